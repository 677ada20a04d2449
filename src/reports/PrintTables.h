#pragma once
// The session's print tables as every report reads them: the test and score
// lines of ASSE_PRN and the placements of PLAC_PRN, both in print order
// (STR(ORDER,2)+CODE+DTOS(DATE), only Order>0), and the one write a report
// makes: PLAC_PRN keeps one placement per subject.

#include <QString>
#include <vector>

#include "core/SessionState.h"

namespace reports {

struct PrintRecord {
  QString ssn, code, test, form, date, retest;
  QString scoreText;  // SCORE as stored, blanks removed
  double score = 0, cptRank = 0, correct = 0, attempt = 0, noItems = 0, accuracy = 0, order = 0;

  // Any code beginning with "S".
  bool isScore() const { return code.startsWith(QLatin1Char('S')); }
  // "S01" to "S99".
  bool isScoreCode() const;
  // "S21" to "S28" and "S39".
  bool isCpt() const;
  // The test's name on a report: TEST, followed by " " + FORM outside the score codes.
  QString name() const;
};

// ASSE_PRN of StationDir in print order; nothing when the table is missing.
std::vector<PrintRecord> ReadPrintRecords(const core::SessionState& state);

// SCORE as stored with a decimal point before its last 1, 2 or 3 characters
// when FORM is "1", "2" or "3".
QString ScoreWithDecimals(const PrintRecord& record);

// The value the letters and the counseling report print for a record: a
// test's CORRECT ("%4.0f"); a CPT score, when the CPT options are displayed,
// SCORE / 10 without decimals (cptScoreFormat 1) or with one; any other
// score as stored with its decimal point.
QString LetterValue(const PrintRecord& record, bool displayCptOptions, int cptScoreFormat);

struct PlacementRecord {
  QString ssn, code, date, subject, placement, comment;
};

// Opens PLAC_PRN exclusively, keeps per subject (the code's first two
// characters) only the first record in the order DESCEND(CODE)+DTOS(DATE),
// removes the others for good, and answers the rest in print order. Nothing
// when the table is missing.
std::vector<PlacementRecord> DeduplicatedPlacements(const core::SessionState& state);

}  // namespace reports
