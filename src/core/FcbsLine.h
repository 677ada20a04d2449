#pragma once
// The sibling WIRM system needs the line "FCBS=64,0" in the DOS start-up
// files of the Windows family the station runs on: "C:\CONFIG.SYS" on the
// 95/98 family (and when the family is unknown), "C:\WINDOWS\SYSTEM32\CONFIG.NT"
// and "C:\WINNT\SYSTEM32\CONFIG.NT" on the NT family (host setting
// QEX_OS_FAMILY).

#include "platform/HostConfig.h"

namespace core {

enum class FcbsAction { Add = 1, Remove = 2 };

// Only when useWirm is on, for each of those files that exists: Add appends
// the line when no line equals it exactly, Remove deletes the first line equal
// to it. A file is rewritten (atomically, CRLF line ends) only when it
// changed. Throws platform::FileError or platform::AtomicFileError.
void SetFcbsLine(bool useWirm, FcbsAction action, const platform::HostConfig& config = platform::HostConfig::current());

}  // namespace core
