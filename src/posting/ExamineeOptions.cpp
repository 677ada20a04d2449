/*
 * Decides which branching profile and testing options to load for the examinee, then loads them
 * into the session state. CPT result folder names are built from the examinee ID and the CPT
 * version in STDID.ini. When a CPT hand-over applies but its folder is missing, the administrator
 * chooses between empty (default) option names and cancelling the session.
 */
#include "posting/ExamineeOptions.h"

#include "core/BranchingProfilesLoading.h"
#include "core/ConversionError.h"
#include "core/Interaction.h"
#include "core/MessageBoxes.h"
#include "core/ParamIniSettings.h"
#include "core/SsnHelpers.h"
#include "core/StdIdSettings.h"
#include "core/TestingOptionsLoading.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace posting {
namespace {

// Shown when the administrator declines the default options.
const QString kCancelled = QStringLiteral("Cancelled.  ZOLT Data for this session is not stored.");

ExamineeOptionNames namesIn(const core::ZoltCptSettings& settings) {
  return {settings.get(core::ZoltCptSettings::StartBranchingProfile),
          settings.get(core::ZoltCptSettings::StartTestingOptions)};
}

}  // namespace

QString CptFolderName(const QString& examineeId, int cptVersion) {
  const QString id = examineeId.trimmed();
  // With a later CPT version, an ID of eight characters or fewer is used as it stands.
  if (cptVersion > 1 && id.size() <= 8) return id;
  QString name = core::OpenSessionFolderName(id);
  if (cptVersion > 1) {
    const int first = name[0].digitValue();
    // Example: a first character of "2" becomes 'A' + 2, so "2F00A1B3" becomes "CF00A1B3".
    if (first >= 0 && first <= 3) name[0] = QLatin1Char(static_cast<char>('A' + first));
  }
  return name;
}

QString CptResultFolder(const core::SessionState& state) {
  const int version = core::StdIdSettings::in(state.WorkDir).get(core::StdIdSettings::CptVersion);
  return state.ExeDir + QStringLiteral("EPR\\") + CptFolderName(state.ExamineeID, version) + QLatin1Char('\\');
}

ExamineeOptionNames FindExamineeOptionNames(const core::SessionState& state, const QString& examineeFolder) {
  // A station for many examinees (not auto-posting) takes its names from the open-session folder
  // when that folder exists, otherwise from StationDir.
  if (state.MultiExamineeStation && !state.AutoPostMode) {
    const bool openSession = !examineeFolder.isEmpty() && platform::folderExists(examineeFolder);
    return namesIn(core::ZoltCptSettings::in(openSession ? examineeFolder : state.StationDir));
  }
  if (state.CptHandOver) {
    const core::ParamIniSettings param = core::ParamIniSettings::in(CptResultFolder(state));
    return {param.get(core::ParamIniSettings::BranchingProfile), param.get(core::ParamIniSettings::TestingOptions)};
  }
  return {state.BranchingProfileFile, state.TestingOptionsFile};
}

void TAddDataForm::SelectExamineeOptions() {
  ExamineeOptionNames names;
  // Follows the same precedence as FindExamineeOptionNames: the CPT folder is consulted only when
  // the many-examinee branch does not apply.
  const bool fromCpt = m_state.CptHandOver && !(m_state.MultiExamineeStation && !m_state.AutoPostMode);
  QString cptFolder;
  bool cptFolderFound = false;
  if (fromCpt) {
    try {
      cptFolder = CptResultFolder(m_state);
      cptFolderFound = platform::folderExists(cptFolder);
    } catch (const core::ConversionError&) {
      // An ID the CPT program cannot name a folder for: asked like a missing folder.
    }
  }
  if (fromCpt && !cptFolderFound) {
    core::Interaction::current().holdForAdministrator(m_session);
    const core::MessageAnswer answer = core::MessageBoxes::confirm(
        QStringLiteral("The testing options file for CPT cannot be found.\r\nPlease note error: ") +
            m_state.ExamineeID + QStringLiteral(", ") + cptFolder + QStringLiteral("\r\n") +
            QStringLiteral("and report this error to ZOLT Associates") + QStringLiteral("\r\n") +
            QStringLiteral("OK to use default testing options?"),
        core::MessageButtons::OkCancel);
    // Cancelling clears SessionGo and returns before any options are loaded.
    if (answer != core::MessageAnswer::Ok) {
      core::MessageBoxes::information(kCancelled);
      m_state.SessionGo = 0;
      return;
    }
  } else {
    names = FindExamineeOptionNames(m_state, examineeFolder());
  }
  // After OK on a missing CPT folder, the names are still empty; those are the default options the
  // message offers.
  core::LoadTestingOptions(m_state, names.testingOptions);
  core::LoadBranchingProfile(m_state, names.branchingProfile);
}

}  // namespace posting
