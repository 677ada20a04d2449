#pragma once
// An instruction a college may replace with a text file of its own in SetDir
// (COURTEXT.TXT, IDTEXT.TXT, EMAILTXT.TXT): the file's lines, Windows-1252,
// without the trailing empty lines; the station's own text without the file.

#include <QString>

namespace intake {

QString SetupText(const QString& setDir, const QString& fileName, const QString& stationText);

}  // namespace intake
