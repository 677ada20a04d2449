#pragma once
// The demo college's passage tests: their catalogue entries and answer keys,
// and their content compiled from the readable sources under passages/ (kept
// in the program as resources) into encrypted content tables in ZOLTTEST.

#include <QString>
#include <vector>

#include "democollege/DemoFolders.h"

namespace democollege {

struct DemoPassageTest {
  int number = 0;         // catalogue number (71 RAVK 1 ...)
  QString file;           // content table, the source's "form" line
  QString code;           // test code of the profiles and setup
  QString title;
  QString shortTitle;
  int timeLimit = 0;      // minutes
  QString answerKey;      // one letter per question
  QString source;         // the source's resource path
  QString scoreName{};    // the one subscore: the whole test
  QString scoreAbbreviation{};
};

const std::vector<DemoPassageTest>& DemoPassageTests();

// Compiles every source into folders.testDir() and writes the catalogue entries.
void WritePassageContent(const DemoFolders& folders);

// The bilingual tests (NUVIK 4, XOV Spanish A), written in the same source
// format: their frames become the screen's panels.
const std::vector<DemoPassageTest>& DemoBilingualTests();

// Compiles their sources into content tables (DBF) in folders.testDir() and
// writes their catalogue entries.
void WriteBilingualContent(const DemoFolders& folders);

}  // namespace democollege
