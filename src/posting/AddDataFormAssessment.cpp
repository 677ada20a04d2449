// The per-test posting's scoring: the finished test record scored into the
// session ASSESS table (and the study-skills score into SCORES).

#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/AssessmentRecord.h"
#include "posting/RegistrationTables.h"

namespace posting {

void TAddDataForm::PostAssessment() {
  core::TableComponent testRecord(m_state.StationDir, QStringLiteral("TEMPTEST"));
  if (!platform::fileExists(testRecord.fileText())) return;
  testRecord.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(testRecord);
  if (!testRecord->first()) return;
  for (const QString& name : {QStringLiteral("SCORES"), QStringLiteral("ASSESS")})
    if (!platform::fileExists(m_state.StationDir + name + QStringLiteral(".DBF")))
      CreateFromTemplate(m_state.DataDir, name, m_state.StationDir, name + QStringLiteral(".DBF"));
  core::TableComponent assess(m_state.StationDir, QStringLiteral("ASSESS"));
  core::OpenTableOrTerminate(assess);
  core::TableComponent scores(m_state.StationDir, QStringLiteral("SCORES"));
  core::OpenTableOrTerminate(scores);
  AppendAssessment(m_state, testRecord.table(), AssessmentPosting::AfterTest, assess.table(), scores.table());
}

}  // namespace posting
