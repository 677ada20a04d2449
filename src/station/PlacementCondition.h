#pragma once
// Placement conditions: whether a conditional test of a branching profile is
// given to this examinee. The college keeps the conditions in the table
// "Condition" of SetDir, one WHERE line per row, grouped by profile and test
// code; each row may name an examinee value the lines compare (a
// questionnaire answer, a score, a subscore of an earlier test). The values go
// into the one-record table PCONDTMP in StationDir and the lines run as one
// query against it.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/SessionState.h"

namespace station {

// Where a value of the examinee-values table comes from, by its field name.
enum class ConditionValueSource {
  Student,     // Q1-Q6: the working student table
  Question,    // other names beginning with Q or AQ: the working questionnaire table
  Score,       // other names beginning with S: the best SCORE of that score code
  Assessment,  // "EAD_SS2": the best SS2 among the assessments of test EAD
};
ConditionValueSource ConditionValueSourceOf(const QString& fieldName);

// The query for one test code: "SELECT * FROM PCONDTMP", "WHERE" and the
// lines in upper case, and whether a line holds "<> 0" (the test is then given
// when no record matches).
struct ConditionQuery {
  QString text;
  bool givenWhenNoMatch = false;
};
ConditionQuery BuildConditionQuery(const QStringList& conditionLines);

// Refills the session response tables with this examinee's records of the
// period, so that the values come from every test of the period.
using SessionRecordsGather = std::function<void(int period)>;

// Whether the test testCode of the profile profileFile is to be given. Yes
// without a condition table or without value definitions; no when the code
// has no condition rows. A query that fails shows "Criteria for <code> are
// illogical." and answers no. The tables CondTemp and PCONDTMP stay in
// StationDir until the next evaluation. A condition table that cannot be
// opened gets the retry question; giving up throws core::ProgramTerminated.
bool EvaluatePlacementCondition(const core::SessionState& state, const QString& profileFile, const QString& testCode,
                                const SessionRecordsGather& gather = {});

}  // namespace station
