/*
 * Reads what a control shows by trying Qt types in a fixed order and returning at the first match.
 * A masked line edit gives one star per typed character, a rich-text label gives its plain text,
 * and a top-level widget with no better match gives its title. Anything else gives its "text"
 * property, or an empty string when it has none. The order matters: a message box is matched
 * before the window test, so it gives its message and not its title.
 */
#include "robot/ControlText.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace robot {

namespace {

// A label counts as rich when set to rich text, or when left to decide and its text looks like
// markup. "<b>Hi</b>" then reads as "Hi".
QString labelText(const QLabel& label) {
  const QString text = label.text();
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

}  // namespace

// Password, NoEcho and PasswordEchoOnEdit all count as masked. A null or non-edit control does
// not.
bool hidesInput(const QObject* control) {
  const auto* edit = qobject_cast<const QLineEdit*>(control);
  return edit && edit->echoMode() != QLineEdit::Normal;
}

QString controlText(const QObject* control) {
  if (!control) return QString();
  // Goes first so a masked entry never reaches the plain-text branch: "secret" becomes "******".
  if (hidesInput(control)) return QString(qobject_cast<const QLineEdit*>(control)->text().size(), '*');
  if (const auto* box = qobject_cast<const QMessageBox*>(control)) return box->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return labelText(*label);
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* list = qobject_cast<const QListWidget*>(control))
    return list->currentItem() ? list->currentItem()->text() : QString();
  if (const auto* text = qobject_cast<const QTextEdit*>(control)) return text->toPlainText();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return plain->toPlainText();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
  if (const auto* status = qobject_cast<const QStatusBar*>(control)) return status->currentMessage();
  if (const auto* action = qobject_cast<const QAction*>(control)) return action->text();
  // Only top-level widgets give their title; child widgets fall through to the property.
  if (const auto* widget = qobject_cast<const QWidget*>(control); widget && widget->isWindow()) {
    return widget->windowTitle();
  }
  // Controls of our own (shaped buttons, rich-text labels) offer a "text" property.
  return control->property("text").toString();
}

}  // namespace robot
