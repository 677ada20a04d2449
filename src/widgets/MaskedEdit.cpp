/*
 * Maps the picture notation onto a QLineEdit input mask, which shows and skips the fixed
 * characters, and adds its own per-key check that refuses a character not fitting the next
 * editable position. value() and setValue() convert between the displayed text and the editable
 * characters alone, both walking the picture index by index.
 */
#include "widgets/MaskedEdit.h"

#include <QKeyEvent>
#include <QValidator>

namespace widgets {

namespace {

// Characters with a meaning of their own in a QLineEdit input mask.
const QString kInputMaskSpecials = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");

// Upper-cases the text in place and always accepts; what fits where is left to the mask.
class UpperCaseValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

bool isPicturePosition(QChar c) {
  return c == u'9' || c == u'x' || c == u'X' || c == u'a' || c == u'!' || c == u'm' || c == u'd' || c == u'y';
}

QString inputMaskForPicture(const QString& picture) {
  if (picture.isEmpty()) return {};
  QString mask;
  for (const QChar c : picture) {
    // Date letters become mask digits; "mm/dd/yyyy" gives "00/00/0000; ", the slash needing no
    // escape.
    if (c == u'9' || c == u'm' || c == u'd' || c == u'y') {
      mask += u'0';
    } else if (c == u'x' || c == u'X') {
      mask += u'x';
    } else if (c == u'a') {
      mask += u'a';
    } else if (c == u'!') {
      // Turns upper case on, takes any character, then turns case conversion off again for the
      // positions after it.
      mask += QStringLiteral(">x!");
    } else {
      // Fixed characters the mask would read as its own are escaped; a fixed "A" becomes "\A".
      if (kInputMaskSpecials.contains(c)) mask += u'\\';
      mask += c;
    }
  }
  // The "; " suffix makes unfilled positions show as blanks, which value() then reports as spaces.
  return mask + QStringLiteral("; ");
}

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskedEdit::setPictureMask(const QString& picture) {
  m_picture = picture;
  setInputMask(inputMaskForPicture(picture));
}

void MaskedEdit::setUpperCase(bool upperCase) {
  m_upperCase = upperCase;
  setValidator(upperCase ? new UpperCaseValidator(this) : nullptr);
  if (upperCase) setText(text().toUpper());
}

QString MaskedEdit::value() const {
  if (m_picture.isEmpty()) return text();
  const QString shown = displayText();
  QString value;
  // Each picture character yields exactly one displayed character, so picture and display indexes
  // line up; a shorter display yields blanks.
  for (qsizetype i = 0; i < m_picture.size(); ++i) {
    if (isPicturePosition(m_picture[i])) value += i < shown.size() ? shown[i] : QChar(u' ');
  }
  return value;
}

void MaskedEdit::setValue(const QString& value) {
  setText(value);
  if (m_picture.isEmpty()) return;
  // The cursor lands on the editable position after the value; "A12" on "x99-99-9999" puts it at
  // index 4, past the dash.
  setCursorPosition(static_cast<int>(editablePosition(value.size())));
}

qsizetype MaskedEdit::editablePosition(qsizetype ordinal) const {
  for (qsizetype i = 0; i < m_picture.size(); ++i) {
    // Only editable positions count down the ordinal, and the post-decrement makes ordinal 0
    // return the first of them.
    if (isPicturePosition(m_picture[i]) && ordinal-- == 0) return i;
  }
  return m_picture.size();
}

bool pictureAccepts(QChar position, QChar c) {
  switch (position.unicode()) {
    case u'9':
    case u'm':
    case u'd':
    case u'y':
      return c.isDigit();
    case u'a':
      return c.isLetter();
    default:
      // x, X and ! take any character; a fixed character is no editable position and takes none.
      return isPicturePosition(position);
  }
}

// A character that does not fit the position it would fill is refused, as
// the original fields did; a QLineEdit mask would look for a later position
// it fits and leave blanks behind.
void MaskedEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool plainCharacter = typed.size() == 1 && typed[0].isPrint() &&
                              !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // Selections, non-printing keys and Ctrl or Alt chords go to QLineEdit unchecked.
  if (!m_picture.isEmpty() && plainCharacter && !hasSelectedText()) {
    const qsizetype at = cursorPosition();
    // Typing the very fixed character under the cursor, such as "-", is let through so QLineEdit
    // steps over it.
    const bool typesFixedCharacter = at < m_picture.size() && !isPicturePosition(m_picture[at]) && m_picture[at] == typed[0];
    qsizetype target = at;
    while (target < m_picture.size() && !isPicturePosition(m_picture[target])) ++target;
    // The key is swallowed when no editable position is left or the next one refuses it; a letter
    // at index 3 of "x99-99-9999" skips the dash to index 4, a digit position, and is refused.
    if (!typesFixedCharacter && (target >= m_picture.size() || !pictureAccepts(m_picture[target], typed[0]))) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace widgets
