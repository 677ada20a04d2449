#pragma once
// A message box as the station shows it: a modal QMessageBox with the kind's
// icon and the set's buttons, on top of the locked examinee screens. Escape
// answers Cancel, or No where there is no Cancel.

#include "core/MessageBoxes.h"

namespace core {

MessageAnswer ShowModalMessageBox(const MessageRequest& request);

}  // namespace core
