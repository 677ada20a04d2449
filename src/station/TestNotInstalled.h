#pragma once
// The engines the test loop hands a test to, by the name it knows them by.
// The passage, bilingual and writing-sample engines are not part of this
// version: until they are, each answers the way the station answers any test
// file it does not have, "File: <name> is not installed", and gives nothing.

#include <QString>

#include "core/SessionContext.h"

namespace station {

// The plain message for a test file the station cannot give.
void ShowTestNotInstalled(const QString& testFile);

// Passage engine of that kind on TestFile; position: 1 for the session's
// first passage-engine test.
void RunPassageEngine(core::SessionContext& session, int kind, int position);
// Bilingual engine of that kind on TestFile.
void RunBilingualEngine(core::SessionContext& session, int kind);
// Writing-sample screen for testCode with that prompt.
void RunWritingSample(core::SessionContext& session, const QString& testCode, int promptNumber);

}  // namespace station
