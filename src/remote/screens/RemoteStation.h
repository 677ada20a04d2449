#pragma once
// A remote station's part of the main window's work: the "QEX Remote"
// dialog at start-up and the install it asks for, the station folders of a
// remote station, the export of each examinee's data around the closing step,
// and the upload dialog of the Maintenance menu.

#include <QString>
#include <optional>

#include "core/SessionState.h"
#include "remote/RemoteChoices.h"

class QWidget;

namespace remote {

class RemoteStation {
 public:
  // REQUIRES: state outlives the station; StationDir is set.
  explicit RemoteStation(core::SessionState& state);

  // The choosing state. false: anything but OK, the program ends.
  bool choose(QWidget* parent);
  // The installing state when the choice asked for an install. false: the
  // install failed or was aborted, the program ends.
  bool installIfNeeded(QWidget* parent);
  // "ZOLTOPEN", "DATA", "REMOTE", "REMOTE\DATA", "REMOTE\BACKUP" in StationDir.
  void prepareFolders() const;

  // Called twice per visit: before the closing step (builds the archive) and
  // after it (adds the placement table and sends the archive).
  void exportExamineeData(bool afterClosing);

  // Maintenance / "Upload Remote Testing Data Files".
  void showUploadDialog(QWidget* parent);

  // After the station login: the archives still waiting, if any, and how to send them.
  void tellOfWaitingArchives() const;

  // Maintenance / "Erase Files from workstation": whether the exit is to ask.
  void chooseEraseQuestion();
  // The close sequence: unless "Suppress Confirmation" (or the choice above)
  // keeps it back, offers to erase the workstation.
  void offerToEraseAtExit();

  const RemoteChoices& choices() const { return m_choices; }

 private:
  core::SessionState& m_state;
  RemoteChoices m_choices;
  QString m_archive;  // the visit's archive between the two export calls
  std::optional<bool> m_askToErase;  // chosen from the menu, over the setting
};

}  // namespace remote
