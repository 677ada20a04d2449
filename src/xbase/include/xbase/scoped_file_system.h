#pragma once
// The file system of tables opened or created without one of their own
// (OpenOptions::fileSystem null): the host file system, or, for the life of a
// ScopedFileSystem, the one it names. It lets a test put a failing file system
// under a whole posting step that opens its tables by path, as a ScopedClock
// puts a test clock under the station. Only code built into a program can set
// one; nothing outside the program switches it.

#include "xbase/file.h"

namespace xbase {

// The file system in force for tables opened without one.
FileSystem& defaultFileSystem();

// Makes `fileSystem` the default for its lifetime, then puts the previous one
// back. Tables keep the file system they were opened with.
// REQUIRES: `fileSystem` outlives every table opened while the scope lasts;
// scopes end in the reverse order of their start.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fileSystem);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace xbase
