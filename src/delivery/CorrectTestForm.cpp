/*
 * Asks the examinee to confirm the chosen test in a fixed 333 x 200 dialog, white and kept above
 * other windows. ConfirmTestChoice builds a TCorrectTestForm, puts the title into Label2 and runs
 * it modally. It returns true only when Yes accepted the dialog; No, or any other rejection, gives
 * false. The session state argument is not read.
 */
#include "delivery/CorrectTestForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "widgets/ForegroundClaim.h"

namespace delivery {
namespace {

// The parent takes ownership of the label, so the result need not be kept.
QLabel* label(const char* name, const QString& text, const QRect& geometry, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  result->setGeometry(geometry);
  return result;
}

QPushButton* button(const char* name, const QString& caption, const QRect& geometry, QWidget* parent) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(QString::fromLatin1(name));
  result->setGeometry(geometry);
  return result;
}

}  // namespace

TCorrectTestForm::TCorrectTestForm(QWidget* parent)
    : QDialog(parent),
      Label2(label("Label2", QStringLiteral("Test name here."), QRect(2, 43, 329, 17), this)) {
  setObjectName(QStringLiteral("CorrectTestForm"));
  setWindowTitle(QStringLiteral("Did you choose the correct test?"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setFixedSize(333, 200);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // The claim object is parented to the dialog, so it is deleted with it.
  new widgets::ForegroundClaim(this);

  label("Label1", QStringLiteral("You chose the following test:"), QRect(12, 18, 265, 17), this);
  Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label("Label3", QStringLiteral("Is this correct?"), QRect(13, 76, 250, 17), this);
  label("Label4", QStringLiteral("Click on \"Yes\"  to proceed."), QRect(55, 102, 214, 17), this);
  label("Label5", QStringLiteral("Click on \"No\"  to make another choice."), QRect(55, 118, 241, 17), this);
  QPushButton* yes = button("Button1", QStringLiteral("&Yes"), QRect(64, 159, 73, 25), this);
  QPushButton* no = button("Button2", QStringLiteral("&No"), QRect(192, 159, 73, 25), this);
  // Yes accepts and No rejects, which is what ConfirmTestChoice compares against.
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
  // rect() already reflects the fixed size, so this centres the dialog on the primary screen.
  // Without a primary screen the dialog keeps Qt's default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void TCorrectTestForm::setTestTitle(const QString& title) { Label2->setText(title); }

bool ConfirmTestChoice(const QString& testTitle, const core::SessionState& /*state*/, QWidget* parent) {
  TCorrectTestForm form(parent);
  form.setTestTitle(testTitle);
  return form.exec() == QDialog::Accepted;
}

}  // namespace delivery
