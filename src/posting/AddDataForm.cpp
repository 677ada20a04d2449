/*
 * Sets up the posting module from the session state, fixing the period master folder and the two
 * duplicate-update options at construction. examineeFolder turns a failed ID conversion into an
 * empty path. readOmitList collects each ZOLTQues record that passes the OMIT filter as a pair of
 * question ID and response number.
 */
#include "posting/AddDataForm.h"

#include "core/ConversionError.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"

namespace posting {

TAddDataForm::TAddDataForm(core::SessionState& state, core::SessionContext& session)
    : m_state(state), m_session(session), m_periodMasterFolder(masterFolderOf(state.TestingPeriod)) {
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(state.WorkDir);
  m_updateQuestionnaire = settings.get(core::ZoltTaSettings::PostUpdatesFromDuplicateQuestionnaire);
  m_updateAddress = settings.get(core::ZoltTaSettings::PostUpdatesFromDuplicateAddress);
}

QString TAddDataForm::examineeFolder() const {
  try {
    // OpenSessionFolderName throws ConversionError for an ID it cannot convert; callers then get
    // an empty path to test for.
    return m_state.OpenDir + core::OpenSessionFolderName(m_state.ExamineeSSN) + QLatin1Char('\\');
  } catch (const core::ConversionError&) {
    return {};
  }
}

QString TAddDataForm::masterFolderOf(int period) const { return core::MasterFolderOf(m_state, period); }

OmitList TAddDataForm::readOmitList() const {
  OmitList omits;
  core::TableComponent questions(m_state.TestDir, QStringLiteral("ZOLTQues"), xbase::TableKind::Adt);
  // A test without a ZOLTQues file has no omits, which is not an error.
  if (!platform::fileExists(questions.fileText())) return omits;
  // Access must be set before the table is opened.
  questions.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(questions);
  // Only records passing the engine's "OMIT" filter are visited by first and next.
  questions->setFilter("OMIT");
  for (bool more = questions->first(); more; more = questions->next())
    omits.add(QString::fromStdString(questions->getTrimmed("Q_ID")),
              QString::fromStdString(questions->getTrimmed("R_NO")));
  return omits;
}

}  // namespace posting
