/*
 * Returns a replacement text file from the setup folder as one string of LF-separated lines, or
 * the station text when the file is missing or cannot be opened.
 */
#include "intake/SetupText.h"

#include <QFile>
#include <QStringList>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "widgets/Windows1252.h"

namespace intake {

QString SetupText(const QString& setDir, const QString& fileName, const QString& stationText) {
  QFile file(platform::hostPath(setDir + fileName));
  if (!platform::fileExists(setDir + fileName) || !file.open(QIODevice::ReadOnly)) return stationText;
  QStringList lines = widgets::decodeWindows1252(file.readAll()).split(QLatin1Char('\n'));
  // Removing CR turns CRLF into LF, and dropping trailing empty lines removes the empty piece that
  // a final newline leaves after the split.
  for (QString& line : lines) line.remove(QLatin1Char('\r'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace intake
