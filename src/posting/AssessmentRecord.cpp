/*
 * Scores one test record into a new record of the session ASSESS table. OpenAssessmentTables must
 * run first: it creates ASSESS and SCORES in StationDir from DataDir templates when missing and
 * opens both. AppendAssessment then takes those open tables and, per AssessmentPosting, prepares
 * the answers, chooses the scoring (the study-skills routine with an extra SCORES record, or
 * ScoreTest with a catalogue number and a scoring period) and writes counts, scaled scores,
 * answers and date. Both tables get the same DUPLICATE false and IDENTIFY true marks.
 */
#include "posting/AssessmentRecord.h"

#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TestCatalogue.h"
#include "platform/FileOps.h"
#include "posting/MainAuxPostings.h"
#include "posting/RegistrationTables.h"
#include "posting/ScoreTest.h"
#include "posting/Scoring.h"
#include "xbase/table.h"

namespace posting {
namespace {

void markPosted(xbase::Table& table) {
  table.setLogical("DUPLICATE", false);
  table.setLogical("IDENTIFY", true);
}

void appendStudySkillsScore(const std::string& ssn, const ScoreResult& result, const xbase::Date& date,
                            xbase::Table& scores) {
  scores.append();
  scores.setString("SSN", ssn);
  // The S16 score holds the correct count with a blank group.
  scores.setString("CODE", "S16");
  scores.setString("GRPNUMBER", "");
  scores.setInteger("SCORE", result.CORRECT);
  scores.setDate("DATE", date);
  markPosted(scores);
  scores.post();
}

}  // namespace

AssessmentTables OpenAssessmentTables(const core::SessionState& state) {
  for (const QString& name : {QStringLiteral("ASSESS"), QStringLiteral("SCORES")})
    if (!platform::fileExists(state.StationDir + name + QStringLiteral(".DBF")))
      CreateFromTemplate(state.DataDir, name, state.StationDir, name + QStringLiteral(".DBF"));
  AssessmentTables tables{core::TableComponent(state.StationDir, QStringLiteral("ASSESS")),
                          core::TableComponent(state.StationDir, QStringLiteral("SCORES"))};
  core::OpenTableOrTerminate(tables.assess);
  core::OpenTableOrTerminate(tables.scores);
  return tables;
}

void AppendAssessment(const core::SessionState& state, const xbase::Table& testRecord, AssessmentPosting posting,
                      xbase::Table& assess, xbase::Table& scores) {
  const bool afterTest = posting == AssessmentPosting::AfterTest;
  const QString code = QString::fromStdString(testRecord.getTrimmed("CODE"));
  const xbase::Date date = testRecord.getDate("DATE");
  const std::string ssn = core::FormatSsn(state.ExamineeSSN).toStdString();
  // Kind 1 answers are always used as stored; kind 4 only after a test.
  const bool asStored = state.QuestionnaireKind == 1 || (afterTest && state.QuestionnaireKind == 4);
  const QString answers = prepareAnswers(QString::fromStdString(testRecord.getString("RESPONSES")), asStored);

  ScoredTest scored;
  if (afterTest && state.QuestionnaireKind == 4) {
    scored.result = scoreStudySkills(answers);
    appendStudySkillsScore(ssn, scored.result, date, scores);
  } else {
    const AuxPostings aux = AuxPostingsFor(state.MainAuxList, code);
    const std::optional<int> period =
        afterTest && aux.auxiliaryPeriod && !aux.main ? aux.auxiliaryPeriod : std::optional<int>();
    // At the close the current test is long gone: each record names its own.
    const int number =
        afterTest ? state.TestNumber : core::CatalogueNumber(core::TestCatalogue::in(state.ExeTestDir), code);
    scored = ScoreTest(state, number, code, answers, core::FromXbaseDate(date), period);
  }

  const ScoreResult& r = scored.result;
  assess.append();
  assess.setString("SSN", ssn);
  assess.setString("CODE", code.toStdString());
  QString group = afterTest ? scored.groupCode : QString();
  // With course selection the course code replaces the group code in both postings.
  if (state.ShowCourseSelection) group = state.CourseCode;
  assess.setString("GRPNUMBER", group.toStdString());
  assess.setInteger("CORRECT", r.CORRECT);
  assess.setInteger("ATTEMPT", r.ATTEMPT);
  assess.setInteger("WRONG", r.WRONG);
  assess.setInteger("OMIT", r.OMIT);
  assess.setInteger("LAST_ATMPT", r.LAST_ATMPT);
  assess.setInteger("TRANSF_SCR", r.TRANSF_SCR);
  // One field per scaled score: SS1, SS2, and so on up to r.SS.size().
  for (std::size_t i = 0; i < r.SS.size(); ++i) assess.setInteger("SS" + std::to_string(i + 1), r.SS[i]);
  assess.setInteger("ACCURACY", r.accuracy());
  assess.setInteger("PERCENTILE", 0);
  assess.setString("RESPONSES", answers.toLatin1().toStdString());
  assess.setDate("DATE", date);
  markPosted(assess);
  assess.post();
}

}  // namespace posting
