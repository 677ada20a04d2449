#pragma once
// Whether the station starts as a remote-testing station: it is installed in
// one of the remote program folders, it was told so on the command line, or
// it runs from a CD.

#include <QString>
#include <QStringList>

namespace core {

// ExeDir, in upper case, is "C:\ZOLTCPT\" or "C:\QEXREMOT\", or the only
// parameter is "REMOTE" (any case).
bool IsRemoteCandidate(const QString& exeDir, const QStringList& parameters);

// The drive of ExeDir is a CD-ROM drive (host settings QEX_DRIVE_KIND_<L>).
bool RunsFromCdRom(const QString& exeDir);

bool StartsInRemoteMode(const QString& exeDir, const QStringList& parameters);

}  // namespace core
