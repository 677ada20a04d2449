#pragma once
// The name screen "Test Login": last name, first name and middle initial.
// Enter moves from field to field and, in the middle initial, closes the
// screen once the names pass the entry rules; Tab goes round the three
// fields. Entry errors are shown in the login error dialog.

#include "core/SessionContext.h"
#include "widgets/ExamineeScreen.h"

class QLabel;

namespace widgets {
class MaskedEdit;
}

namespace intake {

struct NameEntry {
  QString lastName;
  QString firstName;
  QString middleInitial;
};

class TNameForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  static constexpr int kLastNameLength = 31;
  static constexpr int kFirstNameLength = 21;

  // simplified: the shorter instructions of "Simplify Name Login".
  // REQUIRES: session outlives the screen.
  TNameForm(core::SessionContext& session, bool simplified, QWidget* parent = nullptr);

  // The fields' texts as typed (not yet cut to what the session keeps).
  NameEntry entry() const;
  void setEntry(const NameEntry& entry);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void btnOkClick();

  const core::SessionState& m_state;
  QLabel* lblInstruction1;
  QLabel* lblInstruction2;
  QLabel* lblEnterHint;
  QLabel* lblTabHint;
  QLabel* lblTabKeyHint;
  QLabel* lblLastName;
  QLabel* lblFirstName;
  QLabel* lblMiddleName;
  QLabel* lblContinue;
  widgets::MaskedEdit* edLastName;
  widgets::MaskedEdit* edFirstName;
  widgets::MaskedEdit* edMiddleName;
};

}  // namespace intake
