// The station folder: installed on first use, its registration, test-record,
// test-list and writing-sample tables made from the templates when missing,
// and emptied for the next examinee.

#include "core/FolderHelpers.h"
#include "core/Interaction.h"
#include "core/OpenTableWithRetry.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/RegistrationTables.h"

namespace posting {
namespace {

// The folder the administrator types for a new station folder; nothing on Cancel.
std::optional<QString> askStationFolder() {
  return core::Interaction::current().enterText({QStringLiteral("StationFolderDialog"), QStringLiteral("ZOLT-CPT Directory"),
                                                 QStringLiteral("Enter path:"), QStringLiteral("C:\\ZOLTCPT")});
}

// Makes the folder with its DATA subfolder and records it in its ZOLTCPT.ini.
// Throws platform::FileError or platform::AtomicFileError when it cannot.
void installStationFolder(const QString& folder) {
  if (!platform::folderExists(folder)) platform::makeFolders(folder);
  try {
    platform::makeFolder(folder + QStringLiteral("DATA"));
  } catch (const platform::FileError&) {
    // The day logs' folder is made again when a log is written.
  }
  core::ZoltCptSettings::in(folder).set(core::ZoltCptSettings::StationDir2, folder);
}

bool missing(const QString& folder, const QString& file) { return !platform::fileExists(folder + file); }

}  // namespace

void TAddDataForm::PrepareStationFolder() {
  if (!platform::folderExists(m_state.StationDir)) {
    const core::MessageAnswer install = core::MessageBoxes::confirm(
        QStringLiteral("ZOLT-CPT Connection has not been installed on this computer.\r\n"
                       "Would you like to install it now?"),
        core::MessageButtons::YesNo);
    std::optional<QString> entered;
    if (install == core::MessageAnswer::Yes) entered = askStationFolder();
    if (!entered) {
      m_state.SessionGo = 0;
      return;
    }
    const QString folder = core::AddBackslash(*entered);
    try {
      installStationFolder(folder);
    } catch (const std::exception&) {
      core::MessageBoxes::error(*entered + QStringLiteral(" is an invalid directory path.  Application will terminate."));
      throw core::ProgramTerminated();
    }
    m_state.StationDir = folder;
  }
  if (m_state.SessionGo != 1) return;

  const QString& station = m_state.StationDir;
  if (!platform::folderExists(station + QStringLiteral("DATA"))) platform::makeFolders(station + QStringLiteral("DATA"));
  const QString registrationTemplate = QStringLiteral("ZOLTREGT");
  const QString testTemplate = QStringLiteral("ZOLTTSTT");
  if (missing(station, QStringLiteral("TEMPTEST.DBF")) || missing(station, QStringLiteral("ZOLTTSTL.DBF"))) {
    // The test record and the test list start afresh, and the day log of
    // tests with them, so the three keep one structure.
    platform::deleteFile(station + QStringLiteral("DATA\\ZOLTTSTD.DBF"));
    CreateFromTemplate(m_periodMasterFolder, testTemplate, station, QStringLiteral("TEMPTEST.DBF"));
    CreateFromTemplate(m_periodMasterFolder, testTemplate, station, QStringLiteral("ZOLTTSTL.DBF"));
  }
  if (missing(station, QStringLiteral("ZOLTREGL.DBF")))
    CreateFromTemplate(m_periodMasterFolder, registrationTemplate, station, QStringLiteral("ZOLTREGL.DBF"));
  if (missing(station, QStringLiteral("DATA\\ZOLTREGD.DBF")))
    CreateFromTemplate(m_periodMasterFolder, registrationTemplate, station, QStringLiteral("DATA\\ZOLTREGD.DBF"));
  if (missing(station, QStringLiteral("DATA\\ZOLTTSTD.DBF")))
    CreateFromTemplate(m_periodMasterFolder, testTemplate, station, QStringLiteral("DATA\\ZOLTTSTD.DBF"));
  const QString& data = m_state.DataDir;
  if (missing(station, QStringLiteral("TEMPESSA.DBF")) && !missing(data, QStringLiteral("ESSAMAST.DBF")) &&
      !missing(data, QStringLiteral("ESSAMAST.FPT")))
    CreateFromTemplate(data, QStringLiteral("ESSAMAST"), station, QStringLiteral("TEMPESSA.DBF"));

  for (const char* name : {"ZOLTREGL", "TEMPTEST", "ZOLTTSTL", "TEMPESSA"}) {
    const QString table = QString::fromLatin1(name);
    if (!missing(station, table + QStringLiteral(".DBF"))) EmptyTable(station, table);
  }
}

}  // namespace posting
