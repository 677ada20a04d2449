/*
 * A process-wide atomic slot picks the file system that defaultFileSystem answers, the host one
 * when it is null. ScopedFileSystem puts its own in and restores the previous value when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "xbase/scoped_file_system.h"

#include <atomic>

namespace xbase {
namespace {

// Null: the host file system.
std::atomic<FileSystem*>& defaultSlot() {
  static std::atomic<FileSystem*> slot{nullptr};
  return slot;
}

}  // namespace

FileSystem& defaultFileSystem() {
  FileSystem* scoped = defaultSlot().load();
  return scoped != nullptr ? *scoped : hostFileSystem();
}

ScopedFileSystem::ScopedFileSystem(FileSystem& fileSystem) : previous_(defaultSlot().exchange(&fileSystem)) {}

ScopedFileSystem::~ScopedFileSystem() { defaultSlot().store(previous_); }

}  // namespace xbase
