#pragma once
// Drive texts ("C:\ZOLTCPT\ZOLTRegL.dbf") as the station keeps them, turned
// into host paths only at a file-system call.
//
// Rules:
// - "\" and "/" both separate components.
// - Every component that exists is matched without regard to case
//   (ZOLTRegL.dbf finds ZOLTREGL.DBF; an exact spelling wins when the host
//   folder holds several); from the first missing component on, the text keeps
//   the case it was given, so new files get the case the station gives them.
// - "." is dropped and ".." steps back; stepping above the drive root is
//   refused (FileErrorKind::OutsideDrive), whatever the host folders hold.
// - A removable or CD-ROM drive whose host folder is missing (or empty in the
//   host settings) has no disc (FileErrorKind::NoDisc).
// - "C:" and "C:name" mean the root of C:, as the station keeps no current
//   folder per drive. "\name" is on the drive of ExeDir, and a text without a
//   drive ("name", "ZOLTSET\x") is below ExeDir, the program's own folder, which
//   is where the original always ran.
// - UNC names (\\server\share) and the characters * ? " < > | : inside a
//   component are refused (FileErrorKind::BadPath).

#include <QString>

#include "platform/HostConfig.h"

namespace platform {

// Throws FileError.
QString hostPath(const QString& driveText, const HostConfig& config = HostConfig::current());

// The drive letter (upper case) a drive text refers to. Throws FileError
// (BadPath).
QChar driveLetterOf(const QString& driveText, const HostConfig& config = HostConfig::current());

// Fixed, Removable or CdRom as configured, or NoDisc for a removable or CD-ROM
// drive without its host folder. Throws FileError (BadPath).
DriveKind driveKind(const QString& driveText, const HostConfig& config = HostConfig::current());

}  // namespace platform
