#pragma once
// TIDForm, the student ID screen: "Enter your student ID number:" (or the
// lines of the college's IDTEXT.TXT) over one entry field of ID Data Size
// characters, 10 pixels wide per character and centred on the working
// panel's 308-pixel mark; any characters shown upper case when ID Data Type
// is set, otherwise digits only. Next stores AQ38 as typed; there is no
// validation. A screen the session watch closed writes nothing.

#include "intake/RegistrationForm.h"

namespace widgets {
class MaskedEdit;
}  // namespace widgets

namespace intake {

struct StudentIdField {
  bool text = false;  // STDID.ini "ID Data Type"
  int size = 8;       // "ID Data Size"
};
StudentIdField ReadStudentIdField(const QString& workDir);
// The entry's picture: "!" (any, upper case) or "9" (a digit) per character.
QString StudentIdPicture(const StudentIdField& field);

class TIDForm : public TRegistrationForm {
  Q_OBJECT

 public:
  static constexpr QChar kHelpTopic{u'T'};
  static constexpr int kCentreMark = 308;
  static constexpr int kPixelsPerCharacter = 10;

  TIDForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent = nullptr);

  QString entry() const;

 protected:
  void save() override;

 private:
  widgets::MaskedEdit* edID;
};

}  // namespace intake
