/*
 * Helpers shared by the login screens: a label at fixed geometry, a bold 12-point fixed-pitch font
 * from the system, and error reporting that shows the dialog over the field's window before giving
 * the field back the focus.
 */
#include "intake/LoginScreenParts.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

#include "intake/LoginErrForm.h"

namespace intake {

QLabel* AddLoginLabel(QWidget* screen, const char* objectName, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, screen);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setGeometry(geometry);
  return label;
}

QFont LoginEntryFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setBold(true);
  font.setPointSize(12);
  return font;
}

void ReportEntryError(QWidget* field, const QString& message) {
  ShowLoginError(message, field->window());
  field->setFocus(Qt::OtherFocusReason);
  // Only line edits get their text selected; any other field just takes the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace intake
