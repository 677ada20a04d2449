#pragma once
// The title bar of the examinee screens and test dialogs, which have no
// window frame of their own: a grey strip of the system caption height with
// the caption in white bold at its left and, on some screens, a second text
// (a question counter) at its right.

#include <QFrame>

class QLabel;

namespace widgets {

class TitlePanel : public QFrame {
  Q_OBJECT

 public:
  TitlePanel(const QString& caption, int height, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const;
  void setRightText(const QString& text);
  QString rightText() const;

 private:
  QLabel* m_caption;
  QLabel* m_right;
};

}  // namespace widgets
