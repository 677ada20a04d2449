/*
 * Builds the privacy-notice screen: the DISCLOSE.RTF text fills the panel above a bottom strip
 * that holds the consent line and the Yes and No radio buttons. The keyboard goes to the panel,
 * where Space moves the choice. done only lets the screen close once an answer is chosen while the
 * session goes on, and it writes the consent every time it does close.
 */
#include "intake/DiscForm.h"

#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "posting/RegistrationEntries.h"
#include "widgets/RichTextView.h"

namespace intake {
namespace {

// The height of the consent strip along the panel's bottom edge.
constexpr int kStripHeight = 40;

// A missing or unreadable file gives empty bytes, so the notice area shows nothing.
QByteArray noticeText(const QString& setDir) {
  const QString file = setDir + QStringLiteral("DISCLOSE.RTF");
  if (!platform::fileExists(file)) return {};
  QFile notice(platform::hostPath(file));
  return notice.open(QIODevice::ReadOnly) ? notice.readAll() : QByteArray();
}

}  // namespace

QString DisclosureAnswerRequiredText() {
  return QStringLiteral("You must select an answer before you\ncan leave this page.");
}

TDiscForm::TDiscForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help,
                     std::function<void(const QString&)> answerRequired, QWidget* parent)
    : TRegistrationForm(state, std::move(keyGuard), std::move(help), QStringLiteral("Data Privacy Notice"), kHelpTopic, parent),
      m_answerRequired(std::move(answerRequired)),
      rtNotice(new widgets::RichTextView(panel())),
      rbYes(new QRadioButton(QStringLiteral("&Yes"), panel())),
      rbNo(new QRadioButton(QStringLiteral("N&o"), panel())) {
  setObjectName(QStringLiteral("DiscForm"));
  rtNotice->setObjectName(QStringLiteral("rtNotice"));
  // The notice fills the panel above the strip, with 9 px margins.
  rtNotice->setGeometry(9, 9, panel()->width() - 18, panel()->height() - kStripHeight - 18);
  rtNotice->setRtf(noticeText(state.SetDir));

  auto* strip = new QLabel(QStringLiteral("I have read and understood the above notice:     "), panel());
  strip->setObjectName(QStringLiteral("lblConsent"));
  strip->adjustSize();
  const int stripTop = panel()->height() - kStripHeight;
  // The label is centred vertically within the strip.
  strip->move(40, stripTop + (kStripHeight - strip->height()) / 2);
  rbYes->setObjectName(QStringLiteral("rbYes"));
  rbNo->setObjectName(QStringLiteral("rbNo"));
  // The buttons follow the label from left to right, with a 24 px gap after each one.
  int left = strip->x() + strip->width();
  for (QRadioButton* choice : {rbYes, rbNo}) {
    // The buttons cannot take focus, so keys keep reaching the form's keyPressEvent through the
    // panel.
    choice->setFocusPolicy(Qt::NoFocus);
    choice->adjustSize();
    choice->move(left, stripTop + (kStripHeight - choice->height()) / 2);
    left += choice->width() + 24;
  }
  // Exclusive once one is chosen; neither is chosen at first.
  auto* choices = new QButtonGroup(this);
  choices->addButton(rbYes);
  choices->addButton(rbNo);

  panel()->setFocusPolicy(Qt::StrongFocus);
  panel()->setFocus();
}

void TDiscForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !(event->modifiers() & Qt::AltModifier)) {
    (rbYes->isChecked() ? rbNo : rbYes)->setChecked(true);
    panel()->setFocus();
    event->accept();
    return;
  }
  TRegistrationForm::keyPressEvent(event);
}

// Every way out comes here: without a choice the notice stays while the
// session goes on; otherwise the answer is written, whatever closed it.
void TDiscForm::done(int result) {
  const bool chosen = rbYes->isChecked() || rbNo->isChecked();
  // While the session goes on, an unanswered notice stays on screen and the answer-required
  // callback, if set, is given the message.
  if (going() && !chosen) {
    if (m_answerRequired) m_answerRequired(DisclosureAnswerRequiredText());
    panel()->setFocus();
    return;
  }
  // Once the screen may close, consent is stored as true only when Yes is checked; No, or no
  // answer at all after the session has stopped, stores false.
  posting::StoreConsent(state(), rbYes->isChecked());
  TRegistrationForm::done(going() ? result : Rejected);
}

}  // namespace intake
