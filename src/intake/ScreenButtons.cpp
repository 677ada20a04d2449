/*
 * Creates the intake toolbar controls for the station's control set. ToolbarButton picks the kind
 * of widget. NamedButton gives it an object name, no focus and its hinted size. NextAndHelpButtons
 * combines both for the pair each screen needs.
 */
#include "intake/ScreenButtons.h"

#include "widgets/PictureButton.h"

namespace intake {

QAbstractButton* ToolbarButton(const QString& caption, widgets::ShapeButton::Shape shape, widgets::ToolbarRole role,
                               const QString& keyName, widgets::ControlSet controls, QWidget* parent) {
  switch (controls) {
    case widgets::ControlSet::ShapedButtons:
      return new widgets::ShapeButton(caption, shape, parent);
    case widgets::ControlSet::MousePanels:
      return new widgets::PictureButton(widgets::toolbarPicture(role), parent);
    case widgets::ControlSet::KeyboardPanels: {
      auto* button = new widgets::PictureButton(widgets::toolbarKeyboardPicture(role, keyName), parent);
      // Keyboard panels have the mouse turned off, so the picture only shows the key chord to
      // press.
      button->setMouseEnabled(false);
      return button;
    }
  }
  // A control-set value outside the three cases yields null.
  return nullptr;
}

QAbstractButton* NamedButton(QAbstractButton* button, const char* name) {
  button->setObjectName(QLatin1String(name));
  // NoFocus keeps a click on the control from taking the focus away from the entry being typed in.
  button->setFocusPolicy(Qt::NoFocus);
  button->resize(button->sizeHint());
  return button;
}

NextAndHelp NextAndHelpButtons(widgets::ControlSet controls, QWidget* parent) {
  return {NamedButton(ToolbarButton(QStringLiteral("&Next"), widgets::ShapeButton::Shape::RightArrow,
                                    widgets::ToolbarRole::Next, QStringLiteral("Alt+N"), controls, parent),
                      "btnNext"),
          NamedButton(ToolbarButton(QStringLiteral("&Help"), widgets::ShapeButton::Shape::LeftArrow,
                                    widgets::ToolbarRole::Help, QStringLiteral("Alt+H"), controls, parent),
                      "btnHelp")};
}

}  // namespace intake
