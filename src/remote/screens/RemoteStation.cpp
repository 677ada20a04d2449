/*
 * Runs a remote station's start-up, export and exit steps. The choosing dialog's answers are kept
 * in m_choices, and the college folder and setup source are copied into the shared session state.
 * The install step reuses those answers. The export is split over two calls, and the archive text
 * is held between them. The erase offer at exit uses a choice made from the menu when there is
 * one, and otherwise the stored "Suppress Confirmation" setting.
 */
#include "remote/screens/RemoteStation.h"

#include "core/BuildSettings.h"
#include "core/MessageBoxes.h"
#include "core/StartUpRemoteMode.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "remote/ExamineeExport.h"
#include "remote/WaitingArchives.h"
#include "remote/WorkstationErase.h"
#include "remote/screens/GetCDIDForm.h"
#include "remote/screens/GetRemoteForm.h"

namespace remote {

RemoteStation::RemoteStation(core::SessionState& state) : m_state(state) {}

bool RemoteStation::choose(QWidget* parent) {
  // The choosing form starts from empty choices; what the user picks comes back through
  // form.choices().
  TGetCDIDForm form(TGetCDIDForm::State::Choosing, m_state.StationDir, FtpServer::fromSettings(),
                    core::BuildSettings().archivePassword().toLatin1(), {}, parent);
  if (form.exec() != QDialog::Accepted) return false;
  m_choices = form.choices();
  // Copied into the session so later steps, such as the upload dialog and the export, see the
  // chosen college without asking this object.
  m_state.RemoteCollegeId = m_choices.collegeFolder;
  m_state.RemoteSetupSource = m_choices.setupSource;
  return true;
}

bool RemoteStation::installIfNeeded(QWidget* parent) {
  // When the choice needs no install, this counts as success, so start-up goes on.
  if (!m_choices.mustInstall) return true;
  TGetCDIDForm form(TGetCDIDForm::State::Installing, m_state.StationDir, FtpServer::fromSettings(),
                    core::BuildSettings().archivePassword().toLatin1(), m_choices, parent);
  // The dialog's result code is not checked; only the installed flag it reports decides success.
  form.exec();
  m_choices.installed = form.choices().installed;
  return m_choices.installed;
}

void RemoteStation::prepareFolders() const {
  // Each name is appended straight to StationDir with no separator added, so StationDir must end
  // with one for the folders to land inside it.
  for (const char* folder : {"ZOLTOPEN", "DATA", "REMOTE", "REMOTE\\DATA", "REMOTE\\BACKUP"})
    platform::makeFolders(m_state.StationDir + QString::fromLatin1(folder));
}

void RemoteStation::exportExamineeData(bool afterClosing) {
  ExamineeExport exporter(m_state.StationDir, core::BuildSettings().archivePassword().toLatin1(),
                          FtpServer::fromSettings());
  if (!afterClosing) {
    // The first call of a visit only builds and stores the archive; nothing is sent yet.
    m_archive = exporter.buildArchive();
    return;
  }
  // After the closing step, nothing is sent unless a non-empty archive was built by the earlier
  // call.
  if (m_archive.isEmpty()) return;
  ExportChoices choices;
  choices.destination = m_choices.data;
  choices.floppyDrive = m_choices.dataDrive;
  choices.collegeFolder = m_state.RemoteCollegeId;
  choices.nuvikAtbActive = m_state.NuvikAtbActive;
  exporter.completeAndSend(m_archive, choices);
  // Cleared so that a second after-closing call does not send the same archive again.
  m_archive.clear();
}

void RemoteStation::showUploadDialog(QWidget* parent) {
  QString college = m_state.RemoteCollegeId;
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(m_state.WorkDir);
  // When the session has no college yet, the one stored in the work folder's settings is used
  // instead.
  if (college.isEmpty()) college = settings.get(core::ZoltTaSettings::CollegeId);
  // Any FloppyDrive setting other than 1 is passed as 0.
  TGetRemoteForm form(m_state.StationDir, FtpServer::fromSettings(), core::BuildSettings().archivePassword().toLatin1(),
                      college, settings.get(core::ZoltTaSettings::FloppyDrive) == 1 ? 1 : 0, m_state.NuvikAtbActive,
                      parent);
  form.exec();
}

void RemoteStation::tellOfWaitingArchives() const {
  const int waiting = WaitingArchiveCount(m_state.StationDir);
  if (waiting > 0) core::MessageBoxes::information(WaitingArchivesNotice(waiting));
}

void RemoteStation::chooseEraseQuestion() {
  // Set to false before asking, so any answer but Yes stores a definite "don't ask" that overrides
  // the setting from then on.
  m_askToErase = false;
  if (core::MessageBoxes::confirm(QStringLiteral("Do you want to be asked whether or not to clear all QEX files\r\n"
                                                 "from this workstation when you exit QEX?")) == core::MessageAnswer::Yes)
    m_askToErase = true;
}

void RemoteStation::offerToEraseAtExit() {
  // If the menu choice was never made, the exit asks unless SuppressConfirmation is set; a menu
  // choice, once made, always wins.
  const bool ask =
      m_askToErase.value_or(!core::ZoltTaSettings::in(m_state.WorkDir).get(core::ZoltTaSettings::SuppressConfirmation));
  if (ask) OfferToEraseWorkstation(m_state.StationDir, core::RunsFromCdRom(m_state.ExeDir));
}

}  // namespace remote
