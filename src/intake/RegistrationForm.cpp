/*
 * Builds the frame the registration screens share: a title panel, a white working panel, and a
 * bottom bar holding Next and Help. Next calls the subclass's save() and then done(Accepted). Help
 * passes the screen's topic letter to the supplied callback. Keys are handled here, so Alt
 * shortcuts and Enter never reach the dialog's default handling.
 */
#include "intake/RegistrationForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include "core/screens/ExamineeConduct.h"
#include "intake/ScreenButtons.h"
#include "widgets/TitlePanel.h"

namespace intake {
namespace {

// This is the bottom bar's height. The working panel stops above it, and the buttons are centred
// on its middle line at height() - 26.
constexpr int kBottomBar = 52;

}  // namespace

TRegistrationForm::TRegistrationForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help,
                                     const QString& title, QChar helpTopic, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(state, std::move(keyGuard)), parent),
      m_state(state),
      m_help(std::move(help)),
      m_helpTopic(helpTopic),
      TitlePanel(new widgets::TitlePanel(title, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      Panel1(new QFrame(this)) {
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // The panel height is the screen height minus the title height minus 52, taken from the size the
  // screen has when the constructor runs.
  Panel1->setGeometry(0, TitlePanel->height(), width(), height() - TitlePanel->height() - kBottomBar);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);

  // The button shapes follow the session's NoCptButtons and KeyboardOnly flags.
  const NextAndHelp buttons = NextAndHelpButtons(widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly), this);
  btnNext = buttons.next;
  btnHelp = buttons.help;
  const int barMiddle = height() - kBottomBar / 2;
  // Next sits 12 pixels from the right edge and Help 12 pixels from the left.
  btnNext->move(width() - btnNext->width() - 12, barMiddle - btnNext->height() / 2);
  btnHelp->move(12, barMiddle - btnHelp->height() / 2);
  connect(btnNext, &QAbstractButton::clicked, this, &TRegistrationForm::btnNextClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &TRegistrationForm::btnHelpClick);
}

void TRegistrationForm::addInstruction(const QString& text) {
  auto* instruction = new QLabel(text, Panel1);
  instruction->setObjectName(QStringLiteral("lblInstruction"));
  QFont bold = instruction->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  instruction->setFont(bold);
  instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  instruction->setWordWrap(true);
  // The instruction sits 110 pixels down, 40 pixels in from each side, and 60 pixels high.
  instruction->setGeometry(40, 110, Panel1->width() - 80, 60);
}

void TRegistrationForm::btnNextClick() {
  // save() runs before done(), so the entries are written into the record before the screen
  // closes.
  save();
  done(Accepted);
}

void TRegistrationForm::btnHelpClick() {
  // Without a callback, Help does nothing.
  if (m_help) m_help(m_helpTopic);
}

void TRegistrationForm::focusNextEntry() {
  if (m_entries.isEmpty()) return;
  // indexOf gives -1 when focus is outside the entries, so (-1 + 1) % n focuses the first entry.
  // With 3 entries, focus on entry 2 wraps to entry 0.
  const qsizetype at = m_entries.indexOf(QApplication::focusWidget());
  m_entries.at((at + 1) % m_entries.size())->setFocus();
}

void TRegistrationForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Only Alt+N and Alt+H act, and all other Alt combinations are swallowed.
  if (event->modifiers() & Qt::AltModifier) {
    if (key == Qt::Key_N) btnNextClick();
    if (key == Qt::Key_H) btnHelpClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter never submits; only Next or Alt+N closes the screen.
    focusNextEntry();
  }
  // Escape and Enter must not close the screen the way they close a dialog.
  event->accept();
}

}  // namespace intake
