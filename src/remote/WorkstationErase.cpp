/*
 * Builds the exit question, which counts the examinee archives still waiting, and erases the
 * workstation's QEX traces when the answer is Yes. OfferToEraseWorkstation counts the archives,
 * asks EraseWorkstationQuestion and runs EraseWorkstation only on Yes. Every erase step goes
 * through passingOver, so a missing file or drive does not stop the steps after it.
 */
#include "remote/WorkstationErase.h"

#include <QStringList>
#include <functional>

#include "core/FcbsLine.h"
#include "core/MessageBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"
#include "platform/HostConfig.h"
#include "remote/WaitingArchives.h"

namespace remote {
namespace {

const char* const kRemoteProgramFolder = "C:\\QEXREMOT";
const char* const kMarkerFile = "C:\\QEXREMOT\\DELQEX.DAT";

// The NT family gets four shortcuts, each in both the short and the long form of the all-users
// desktop path. Every other family gets the two under C:\windows\desktop.
QStringList shortcuts(platform::OsFamily family) {
  if (family == platform::OsFamily::Nt)
    return {QStringLiteral("C:\\docume~1\\alluse~1\\desktop\\QEX Remote.LNK"),
            QStringLiteral("C:\\documents and settings\\all users\\desktop\\QEX Remote.LNK"),
            QStringLiteral("C:\\docume~1\\alluse~1\\desktop\\QEX Remote CD Install.LNK"),
            QStringLiteral("C:\\documents and settings\\all users\\desktop\\QEX Remote CD Install.LNK")};
  return {QStringLiteral("C:\\windows\\desktop\\REMOTE.LNK"), QStringLiteral("C:\\windows\\desktop\\INSTALL.LNK")};
}

// One step of the erase; a drive or file the host lacks is nothing to erase.
void passingOver(const std::function<void()>& step) {
  // Only FileError and AtomicFileError are swallowed; any other exception ends the erase at that
  // step.
  try {
    step();
  } catch (const platform::FileError&) {
  } catch (const platform::AtomicFileError&) {
  }
}

}  // namespace

// Example: 3 gives "There are 3 data files on the workstation ..." and a line break before the
// question. 0 or less gives the question alone.
QString EraseWorkstationQuestion(int waitingArchives) {
  QString text;
  if (waitingArchives > 0)
    text = (waitingArchives == 1 ? QStringLiteral("There is 1 data file")
                                 : QStringLiteral("There are %1 data files").arg(waitingArchives)) +
           QStringLiteral(" on the workstation that have not been successfully sent to the ZOLT FTP Server.\r\n");
  return text + QStringLiteral("Do you want to erase all QEX files from this workstation?");
}

void EraseWorkstation(bool runsFromCdRom) {
  for (const QString& file : shortcuts(platform::HostConfig::current().osFamily()))
    passingOver([&file] { platform::deleteFile(file); });
  for (const char* file : {"C:\\WINDOWS\\ZOLTCPT.INI", "C:\\WINNT\\ZOLTCPT.INI"})
    passingOver([file] { platform::deleteFile(QString::fromLatin1(file)); });
  passingOver([] { platform::deleteTree(QStringLiteral("C:\\ZOLTCPT")); });
  if (!runsFromCdRom) {
    // This is one step: if deleteTree throws, the marker is not written. The marker is written
    // only when the folder still exists after deleteTree.
    passingOver([] {
      const QString folder = QString::fromLatin1(kRemoteProgramFolder);
      platform::deleteTree(folder);
      if (platform::folderExists(folder))
        platform::replaceFileContents(platform::hostPath(QString::fromLatin1(kMarkerFile)), "Delete QEXREMOT\r\n");
    });
  }
  passingOver([] { core::SetFcbsLine(true, core::FcbsAction::Remove); });
}

bool OfferToEraseWorkstation(const QString& stationDir, bool runsFromCdRom) {
  // Any answer but Yes returns false and erases nothing.
  if (core::MessageBoxes::confirm(EraseWorkstationQuestion(WaitingArchiveCount(stationDir))) != core::MessageAnswer::Yes)
    return false;
  EraseWorkstation(runsFromCdRom);
  core::MessageBoxes::information(QStringLiteral("All QEX files have been erased from this workstation."));
  return true;
}

}  // namespace remote
