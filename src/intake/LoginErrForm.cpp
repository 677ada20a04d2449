/*
 * Builds the frameless, modal, white error dialog with a sunken frame, a bold wrapped message
 * label and a fixed return line, and closes it through accept() on any key or mouse press; a timer
 * helper is given kAutoCloseMs, started when shown. setMessage keeps the raw text and shows it
 * with ampersands resolved, showEvent centres the dialog on its screen, and ShowLoginError runs it
 * modally until it closes.
 */
#include "intake/LoginErrForm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "widgets/DialogAutoClose.h"
#include "widgets/ForegroundClaim.h"

namespace intake {
namespace {

constexpr QSize kDialogSize(392, 173);

// The message as its label shows it: "&&" is one ampersand, a single one
// marks no key here and is dropped.
QString displayedMessage(const QString& message) {
  QString shown;
  // Walks the text once: a pair "&&" adds one ampersand and skips the second, a lone ampersand
  // adds nothing, so "A && B & C" shows as "A & B  C".
  for (qsizetype i = 0; i < message.size(); ++i) {
    if (message[i] != u'&') {
      shown += message[i];
    } else if (i + 1 < message.size() && message[i + 1] == u'&') {
      shown += u'&';
      ++i;
    }
  }
  return shown;
}

}  // namespace

TLoginErrForm::TLoginErrForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("LoginErrForm"));
  setModal(true);
  setFixedSize(kDialogSize);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("pnlFrame"));
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The frame covers the whole 392 by 173 dialog.
  frame->setGeometry(rect());
  // Clicks anywhere close the dialog, the frame's and labels' included.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);

  m_lblMessage = new QLabel(this);
  m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
  m_lblMessage->setAlignment(Qt::AlignCenter);
  m_lblMessage->setWordWrap(true);
  QFont bold = m_lblMessage->font();
  bold.setBold(true);
  m_lblMessage->setFont(bold);
  // Margins of 12 pixels on each side leave the message 368 pixels wide and 56 high for its
  // wrapped lines.
  m_lblMessage->setGeometry(12, 30, kDialogSize.width() - 24, 56);

  auto* lblReturn = new QLabel(QStringLiteral("Press any key to return to the entry screen."), this);
  lblReturn->setObjectName(QStringLiteral("lblReturn"));
  lblReturn->setAlignment(Qt::AlignCenter);
  lblReturn->setGeometry(12, 104, kDialogSize.width() - 24, 24);

  new widgets::DialogAutoClose(this, kAutoCloseMs, widgets::DialogAutoClose::Start::WhenShown);
  new widgets::ForegroundClaim(this);
}

void TLoginErrForm::setMessage(const QString& message) {
  m_message = message;
  m_lblMessage->setText(displayedMessage(message));
}

void TLoginErrForm::keyPressEvent(QKeyEvent* event) {
  // Accepting the event keeps it from the parent; every key closes the dialog, Escape and Enter
  // included.
  event->accept();
  accept();
}

void TLoginErrForm::mousePressEvent(QMouseEvent* event) {
  event->accept();
  accept();
}

void TLoginErrForm::showEvent(QShowEvent* event) {
  // Falls back to the primary screen when the dialog has none yet; with neither, the dialog keeps
  // its position.
  if (const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen()) {
    // Moves the dialog so its centre meets the centre of the screen.
    move(display->geometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void ShowLoginError(const QString& message, QWidget* parent) {
  // The dialog lives on the stack, and exec() blocks until a key, a click or the timeout closes
  // it.
  TLoginErrForm form(parent);
  form.setMessage(message);
  form.exec();
}

}  // namespace intake
