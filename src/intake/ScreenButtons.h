#pragma once
// The Next, Back and Help controls of the intake screens in the station's
// control set: arrow-shaped buttons, picture panels for the mouse, or
// keyboard-key pictures that do not react to the mouse.

#include <QAbstractButton>

#include "widgets/ControlSet.h"
#include "widgets/ShapeButton.h"
#include "widgets/ToolbarPictures.h"

namespace intake {

// keyName: the key chord the keyboard picture shows ("Alt+N").
QAbstractButton* ToolbarButton(const QString& caption, widgets::ShapeButton::Shape shape, widgets::ToolbarRole role,
                               const QString& keyName, widgets::ControlSet controls, QWidget* parent);

// The Next and Help controls of an intake screen, named btnNext and btnHelp,
// at their own size and never taking the focus from the entries.
struct NextAndHelp {
  QAbstractButton* next;
  QAbstractButton* help;
};
NextAndHelp NextAndHelpButtons(widgets::ControlSet controls, QWidget* parent);
// The same for one more control, sized and kept from the focus.
QAbstractButton* NamedButton(QAbstractButton* button, const char* name);

}  // namespace intake
