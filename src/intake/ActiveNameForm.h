#pragma once
// "Active Record with same ID found": the examinee's ID has an open session
// still marked active, perhaps on another station. Terminating is the
// default; proceeding is right only when that session was left behind by a
// crash.

#include "core/SessionState.h"
#include "intake/DuplicateScreenParts.h"

namespace intake {

class TActiveNameForm : public DuplicateScreen {
  Q_OBJECT

 public:
  explicit TActiveNameForm(const core::SessionState& state, QWidget* parent = nullptr);
};

}  // namespace intake
