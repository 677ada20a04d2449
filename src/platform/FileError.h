#pragma once
// Every failure of a drive-text file operation is a platform::FileError with a
// kind, so the station can tell "no disc in A:" from "file missing" from a path
// that tries to leave its drive.

#include <QString>
#include <stdexcept>

namespace platform {

enum class FileErrorKind {
  NotFound,      // the file or folder does not exist
  NoDisc,        // a removable or CD-ROM drive whose host folder is missing
  OutsideDrive,  // the text climbs above its drive root with ".."
  BadPath,       // not a text this layer can map (UNC name, empty, unknown drive)
  AlreadyExists, // the target of a move or a fail-if-exists copy is there
  Io,            // the host refused the operation
};

class FileError : public std::runtime_error {
 public:
  FileError(FileErrorKind kind, const QString& message);

  FileErrorKind kind() const { return m_kind; }
  QString message() const { return m_message; }

 private:
  FileErrorKind m_kind;
  QString m_message;
};

}  // namespace platform
