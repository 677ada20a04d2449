#pragma once
// The tests the proctor may preview: every test of the catalogue whose files
// are installed in ExeTestDir, and the background questionnaire.

#include <QList>
#include <QString>
#include <optional>

#include "core/TestCatalogue.h"

namespace intake {

class TSelectTestForm;

struct PreviewTest {
  QString fileName;  // the catalogue's content table, "ZOLTQUES" for the questionnaire
  QString rowText;
};

// In catalogue order. A test is installed when its title is not empty and
// its files are in exeTestDir: numbers 1-49 ".adt", ".adi", ".adm"; 51-80
// ".dbf", ".cdx", ".fpt" or else ".adt", ".adm", ".adi"; 81-89 ".adt"; 91-99
// ".dbf", ".cdx", ".fpt"; others never. "Assessment Questionnaire (ZOLT)"
// comes last when ZOLTQUES ".adt" and ".adi" are there.
QList<PreviewTest> InstalledPreviewTests(const core::TestCatalogue& catalogue, const QString& exeTestDir);

// Shows the picker; the chosen test's file name when it closed with
// "&Preview Selected Test", nothing when it closed with "&Done".
std::optional<QString> PickPreviewTest(TSelectTestForm& picker);

}  // namespace intake
