#pragma once
// ScoreTest: one test scored with its key from the right source. The college's
// own (WIRM) setup keeps keys, subscore patterns and weights in the setup
// tables of the testing period the test's date falls in; otherwise the test
// catalogue holds key and pattern. A catalogue conversion table overrides the
// transformed score of either.

#include <QDate>
#include <QString>

#include "core/SessionState.h"
#include "posting/Scoring.h"

namespace posting {

struct ScoredTest {
  ScoreResult result;
  QString groupCode;  // WIRM setup: BatchPA's Defaults for the code, else empty
};

// testNumber: the test's catalogue number (the catalogue key and conversion
// table). answers: prepared (prepareAnswers). periodOverride: the period whose
// setup folder holds the WIRM tables when the caller knows it (MainAuxList),
// else the period is looked up by the date. Reads UseWirmSetup, SetDir and
// ExeTestDir from the state. Shows the setup messages; throws
// core::ConversionError for a conversion entry that is not a whole number and
// core::ProgramTerminated when a setup table cannot be opened.
ScoredTest ScoreTest(const core::SessionState& state, int testNumber, const QString& testCode, const QString& answers,
                     const QDate& testDate, std::optional<int> periodOverride = std::nullopt);

}  // namespace posting
