#pragma once
// Help / About: the program's name, version, ownership line and what it gives.

#include <QDialog>
#include <QPixmap>

namespace core {

// The program icon: the main window and the About box show it.
QPixmap ProgramIcon(int size);

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace core
