#pragma once
// The bottom toolbar of a test screen: Quit, Time, Help, List, Print, Back and
// Next, as shaped buttons (square ones with a picture above the caption, and
// arrow-shaped Back and Next) or as picture buttons (45 x 40; in the
// keyboard-only mode the variants that carry their key names, which the
// mouse does not work). A disabled picture button is drawn greyed.
//
// Controls (objectName): btnQuit, btnTime, btnHelp, btnList, btnPrint,
// btnBack, btnNext (shaped) or ImgQuit, ImgTime, ImgHelp, ImgList, ImgPrint,
// ImgBack, ImgNext (pictures).

#include <QFrame>
#include <QMap>
#include <QPoint>
#include <optional>

#include "widgets/ControlSet.h"
#include "widgets/ExamineeKey.h"

class QAbstractButton;

namespace delivery {

enum class ToolbarControl { Quit, Time, Help, List, Print, Back, Next };

// The keys that stand for the controls on the test screens' keyboard-only
// pictures: Alt with the control's initial, Alt+P for Back.
const QMap<ToolbarControl, QString>& testScreenKeyNames();

class TestToolbar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 62;

  // keyNames: the keys that stand for the controls in the keyboard-only
  // picture set ("Alt+N"), drawn on their pictures and answered by keyFor.
  TestToolbar(widgets::ControlSet set, const QMap<ToolbarControl, QString>& keyNames, QWidget* parent = nullptr);

  widgets::ControlSet controlSet() const { return m_set; }
  QAbstractButton* control(ToolbarControl which) const { return m_controls.value(which); }

  // A control left out (Remove Time Button, Print outside the preview) is
  // never shown.
  void setPresent(ToolbarControl which, bool present);
  bool isPresent(ToolbarControl which) const;
  void setControlEnabled(ToolbarControl which, bool enabled);
  void moveControl(ToolbarControl which, QPoint topLeft);

  // The control a key stands for in the keyboard picture set (its key name,
  // "Alt+N"), when that control is present and enabled.
  std::optional<ToolbarControl> controlForKey(const widgets::ExamineeKey& key) const;
  // Whether the controls answer keys with Alt: the keyboard picture set's.
  // There the Alt key itself must reach the screen, as the first half of
  // such a key.
  bool holdsAltKeys() const;

 signals:
  void triggered(ToolbarControl which);

 private:
  widgets::ControlSet m_set;
  QMap<ToolbarControl, QAbstractButton*> m_controls;
  QMap<ToolbarControl, QString> m_keyNames;
  QMap<ToolbarControl, bool> m_present;
};

}  // namespace delivery
