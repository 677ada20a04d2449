/*
 * The essay's text box filters everything that would go in. Typed printable characters, tabs,
 * Enter and pasted or dropped text pass through admissible. admissible keeps what codePageText
 * accepts, cuts it to the room left under kCharacterLimit and reports the rest through onRefused.
 * essayText and setEssayText convert between the box's blocks and CR LF storage.
 */
#include "delivery/EssayEditor.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "delivery/WritingCodePage.h"

namespace delivery {

EssayEditor::EssayEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("memoEssay"));
  setContextMenuPolicy(Qt::NoContextMenu);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(false);
}

QString EssayEditor::essayText() const {
  QStringList lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) lines.append(block.text());
  // Each block is one line. For example, blocks "a" and "b" give "a\r\nb", and an empty box gives
  // an empty string.
  return lines.join(QStringLiteral("\r\n"));
}

void EssayEditor::setEssayText(const QString& stored) {
  QString text = stored;
  // CR LF becomes LF first, so stored line breaks do not leave stray carriage returns in the box.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(text);
  moveCursor(QTextCursor::End);
}

QString EssayEditor::admissible(const QString& text) {
  QString refused;
  QString kept = codePageText(text, &refused);
  // characterCount includes the document's final paragraph separator, hence the minus one.
  // Selected text will be replaced, so its length adds to the room. For example, 64,990 characters
  // and no selection leave room for 10.
  const qsizetype room = kCharacterLimit - (document()->characterCount() - 1) + textCursor().selectedText().size();
  QString notice;
  if (!refused.isEmpty()) notice = QStringLiteral("This character cannot be stored in the essay and was not typed: ") + refused;
  if (kept.size() > room) {
    // A negative room, when the box already holds more than the limit, keeps nothing.
    kept.truncate(std::max<qsizetype>(room, 0));
    // When both happen, the limit notice replaces the code-page notice.
    notice = QStringLiteral("The essay is at its limit of %1 characters.").arg(kCharacterLimit);
  }
  if (!notice.isEmpty() && onRefused) onRefused(notice);
  return kept;
}

void EssayEditor::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Only these keys insert text; arrows, deletions and shortcuts go straight to the base class.
  const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || typed == QStringLiteral("\t") ||
                                            event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  // The Paste shortcut is left to the base class, which routes it through insertFromMimeData.
  if (inserts && !event->matches(QKeySequence::Paste)) {
    const QString plain = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? QStringLiteral("\n") : typed;
    const QString kept = admissible(plain);
    // The box inserts the text itself only when admissible changed it; otherwise the base class
    // handles the key as usual.
    if (kept != plain) {
      if (!kept.isEmpty()) insertPlainText(kept);
      if (onKeyPressed) onKeyPressed();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
  if (onKeyPressed) onKeyPressed();
}

// Any source with text is accepted; insertFromMimeData then inserts only its plain text.
bool EssayEditor::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void EssayEditor::insertFromMimeData(const QMimeData* source) {
  // Pasted text goes in as plain text, held to the code page and the limit.
  const QString kept = admissible(source->text());
  if (!kept.isEmpty()) insertPlainText(kept);
}

}  // namespace delivery
