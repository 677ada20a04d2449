// The per-test posting's scoring: the finished test record scored into the
// session ASSESS table (and the study-skills score into SCORES).

#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/AssessmentRecord.h"

namespace posting {

void TAddDataForm::PostAssessment() {
  core::TableComponent testRecord(m_state.StationDir, QStringLiteral("TEMPTEST"));
  if (!platform::fileExists(testRecord.fileText())) return;
  testRecord.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(testRecord);
  if (!testRecord->first()) return;
  AssessmentTables session = OpenAssessmentTables(m_state);
  AppendAssessment(m_state, testRecord.table(), AssessmentPosting::AfterTest, session.assess.table(),
                   session.scores.table());
}

}  // namespace posting
