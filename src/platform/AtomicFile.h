#pragma once
// Replacing a whole file so that a crash leaves either the old contents or the
// new, never a mixture: the new bytes go to a temporary file in the same
// folder, are synced to disc and renamed over the old file.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace platform {

class AtomicFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// hostPath: a path on this machine. A new file gets rw-r--r--; an existing
// one keeps its permissions. Throws AtomicFileError (the old file untouched).
void replaceFileContents(const QString& hostPath, const QByteArray& bytes);

}  // namespace platform
