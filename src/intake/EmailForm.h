#pragma once
// TEmailForm, the e-mail screen: "Enter your email address:" (or the lines of
// the college's EMAILTXT.TXT) over one entry field of up to 50 characters of
// any kind. Next stores EMAIL as typed, an empty entry included; there is no
// validation. A screen the session watch closed writes nothing.

#include "intake/RegistrationForm.h"

namespace widgets {
class MaskedEdit;
}  // namespace widgets

namespace intake {

class TEmailForm : public TRegistrationForm {
  Q_OBJECT

 public:
  static constexpr QChar kHelpTopic{u'T'};
  static constexpr int kLength = 50;

  TEmailForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent = nullptr);

  QString entry() const;

 protected:
  void save() override;

 private:
  widgets::MaskedEdit* edID;
};

}  // namespace intake
