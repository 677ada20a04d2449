#pragma once
// TDiscForm, the data privacy notice: the college's DISCLOSE.RTF with "I have
// read and understood the above notice:" and the choices Yes and No, neither
// chosen at first. While the session goes on the notice cannot be left
// without a choice; however it closes otherwise, CONSENT is written (true
// only for Yes), also when the session watch closes it.

#include "intake/RegistrationForm.h"

class QRadioButton;

namespace widgets {
class RichTextView;
}  // namespace widgets

namespace intake {

class TDiscForm : public TRegistrationForm {
  Q_OBJECT

 public:
  static constexpr QChar kHelpTopic{u'S'};

  // answerRequired: the answer-required dialog with the two lines it is given.
  TDiscForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help,
            std::function<void(const QString&)> answerRequired, QWidget* parent = nullptr);

  void done(int result) override;

 protected:
  void save() override {}
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(const QString&)> m_answerRequired;
  widgets::RichTextView* rtNotice;
  QRadioButton* rbYes;
  QRadioButton* rbNo;
};

// The lines of the privacy notice's answer-required dialog.
QString DisclosureAnswerRequiredText();

}  // namespace intake
