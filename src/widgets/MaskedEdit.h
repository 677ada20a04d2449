#pragma once
// An entry field with a picture mask, as the login and registration screens
// use: "x99-99-9999" for an ID, "mm/dd/yyyy" for a birth date. The fixed
// characters of the picture are shown and skipped while typing; they are part
// of the display, not of the value.
//
// Picture characters: 9 a digit; x any character; a a letter; ! any
// character, shown upper case; m d y a digit of a date. Every other character
// is fixed.

#include <QLineEdit>

namespace widgets {

class MaskedEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskedEdit(QWidget* parent = nullptr);

  // An empty picture takes the mask off: the field accepts up to maxLength()
  // characters of any kind.
  void setPictureMask(const QString& picture);
  QString pictureMask() const { return m_picture; }

  // Shows every letter typed in upper case (the name fields).
  void setUpperCase(bool upperCase);
  bool isUpperCase() const { return m_upperCase; }

  // The characters of the editable positions, a blank where nothing was typed,
  // without the fixed characters (all of the text when there is no picture).
  QString value() const;

  // Fills the editable positions from the first on (the preface letters of an
  // ID, a value entered before) and puts the cursor after them.
  void setValue(const QString& value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Index in the picture of the editable position with the given ordinal
  // (0 the first); the picture's length when there are fewer.
  qsizetype editablePosition(qsizetype ordinal) const;

  QString m_picture;
  bool m_upperCase = false;
};

// The QLineEdit input mask for a picture (blank positions shown as blanks).
QString inputMaskForPicture(const QString& picture);

// Whether a picture character is an editable position.
bool isPicturePosition(QChar c);
// Whether an editable position of the picture takes the character.
bool pictureAccepts(QChar position, QChar c);

}  // namespace widgets
