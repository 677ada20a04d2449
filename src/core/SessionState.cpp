/*
 * Derives the four work folders from WorkDir and the executable test folder from ExeDir; they do
 * not follow later changes unless deriveFolders runs again.
 */
#include "core/SessionState.h"

namespace core {

void SessionState::deriveFolders() {
  DataDir = WorkDir + "ZOLTDATA\\";
  SetDir = WorkDir + "ZOLTSET\\";
  TestDir = WorkDir + "ZOLTTEST\\";
  OpenDir = WorkDir + "ZOLTOPEN\\";
  ExeTestDir = ExeDir + "ZOLTTEST\\";
}

}  // namespace core
