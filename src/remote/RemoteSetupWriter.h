#pragma once
// The college side of a remote setup: the archives a remote station installs,
// written from a college's program folder (settings files and tables at its
// root, ZOLTDATA, ZOLTSET and ZOLTTEST with a folder per testing period) into
// the layout of the server's and the floppy's "SETUP" folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "remote/ZipArchive.h"

namespace remote {

// Writes into setupFolder (host path): ZOLTMAIN.ZIP (the files at the root
// of the program folder), ZOLTDATA.ZIP and ZOLTSET.ZIP (those folders without
// their period folders), ZOLTTEST.ZIP, SETUPnnn.ZIP and DATAnnn.ZIP for every
// period folder, and REMOTEDT.ZIP holding REMOTEDT.DAT with the stamp.
ArchiveStatus WriteRemoteSetup(const QString& programFolder, const QString& setupFolder, const QByteArray& password,
                               const QString& stamp);

}  // namespace remote
