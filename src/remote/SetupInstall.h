#pragma once
// The install of a college's setup on a remote station. The archives are
// fetched (from the FTP server or a floppy) into the station folder, each is
// extracted into one staging folder, and only when every archive of the step
// has been extracted whole are the files moved into place: a failed or
// aborted install leaves the previous setup as it was.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "remote/ZipArchive.h"

namespace remote {

// One archive of a setup and the folder below the station folder it fills
// ("" is the station folder itself).
struct SetupArchive {
  QString name;          // "ZOLTMAIN.ZIP"
  QString targetFolder;  // "ZOLTDATA", "ZOLTSET/SETUP001"
  bool optional = false;
  // The drive text of a folder outside the station folder that the archive
  // also fills, when that folder exists ("C:\WINNT"); empty for none.
  QString alsoInto = {};
};

// What the choosing state installs: the main archive into the station folder
// and the data archive into ZOLTDATA.
QList<SetupArchive> MainSetupArchives();

// What the installing state installs: the tests, the local files (optional;
// from a floppy also into C:\WINNT), the settings, and the setup and data of
// each testing period (three digits).
QList<SetupArchive> PeriodSetupArchives(const QList<int>& periods, bool fromFloppy = false);

// Where the archives come from: fetch answers whether the archive is now at
// localFile (host path); a missing optional archive answers false without a
// message. The source shows its own messages.
class SetupSource {
 public:
  virtual ~SetupSource() = default;
  enum class Fetched { Yes, Missing, Failed };
  virtual Fetched fetch(const SetupArchive& archive, const QString& localFile) = 0;
};

enum class InstallOutcome { Installed, FetchFailed, Corrupt, Aborted };

struct InstallProgress {
  std::function<void(const QString& archiveName)> installing;  // "Installing: " + name
  std::function<void()> stepDone;                             // one archive fetched and extracted
  std::function<bool()> aborted;                              // the administrator chose Abort
};

// Fetches and extracts the archives into stationFolder (host path), then
// swaps them in; an archive with a second folder is then extracted there
// too. Shows "Archive file is corrupt: ..." and the library's words for an
// archive that cannot be extracted.
InstallOutcome InstallSetup(SetupSource& source, const QList<SetupArchive>& archives, const QString& stationFolder,
                            const QByteArray& password, const InstallProgress& progress = {});

}  // namespace remote
