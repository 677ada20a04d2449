/*
 * Builds the bottom toolbar's seven controls from one table, as ShapeButtons for the shaped set or
 * PictureButtons otherwise, keeps them by ToolbarControl, and turns every click into
 * triggered(which). Presence is tracked in m_present apart from the widgets' visibility. In the
 * keyboard picture set a key press is turned into portable text such as "Alt+N" and matched
 * against the key names given to the constructor.
 */
#include "delivery/Toolbar.h"

#include <QKeySequence>
#include <QPainter>

#include "widgets/PictureButton.h"
#include "widgets/ShapeButton.h"
#include "widgets/ToolbarPictures.h"

namespace delivery {
namespace {

struct ControlLook {
  ToolbarControl which;
  const char* name;     // after the "btn" / "Img" prefix
  const char* caption;  // the shaped button's caption
  // Picture buttons are placed 5 pixels below this point, both in the constructor and in
  // moveControl.
  QPoint place;         // the shaped button's top left; the picture stands there too
};

// Quit, Help, Time and List 49 pixels apart from the left; Back and Next at
// the right end.
const ControlLook kLooks[] = {
    {ToolbarControl::Quit, "Quit", "&Quit", {12, 6}},    {ToolbarControl::Help, "Help", "&Help", {61, 6}},
    {ToolbarControl::Time, "Time", "&Time", {110, 6}},   {ToolbarControl::List, "List", "&List", {159, 6}},
    {ToolbarControl::Print, "Print", "&Print", {208, 6}}, {ToolbarControl::Back, "Back", "&Back", {452, 10}},
    {ToolbarControl::Next, "Next", "&Next", {540, 10}},
};

// Print has no role in the shared picture set, so it gives nullopt and the callers draw
// printPicture instead.
std::optional<widgets::ToolbarRole> pictureRole(ToolbarControl which) {
  switch (which) {
    case ToolbarControl::Quit:
      return widgets::ToolbarRole::Quit;
    case ToolbarControl::Time:
      return widgets::ToolbarRole::Time;
    case ToolbarControl::Help:
      return widgets::ToolbarRole::Help;
    case ToolbarControl::List:
      return widgets::ToolbarRole::List;
    case ToolbarControl::Back:
      return widgets::ToolbarRole::Back;
    case ToolbarControl::Next:
      return widgets::ToolbarRole::Next;
    case ToolbarControl::Print:
      break;
  }
  return std::nullopt;
}

// The preview's Print control has no picture of the shared set: a sheet
// coming out of a printer.
QPixmap printPicture() {
  // 45 x 40, the size the constructor gives the picture buttons.
  QPixmap picture(45, 40);
  picture.fill(QColor(236, 236, 236));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 51, 128), 2));
  painter.drawRect(QRectF(1, 1, 43, 38));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(15, 6, 15, 12));
  painter.setBrush(QColor(200, 215, 235));
  painter.drawRoundedRect(QRectF(9, 17, 27, 13), 2, 2);
  return picture;
}

QPixmap pictureFor(ToolbarControl which, widgets::ControlSet set, const QString& keyName) {
  const std::optional<widgets::ToolbarRole> role = pictureRole(which);
  // Print returns early with its own picture. A control without a key name gets the plain picture
  // even in the keyboard set.
  if (!role) return printPicture();
  if (set == widgets::ControlSet::KeyboardPanels && !keyName.isEmpty())
    return widgets::toolbarKeyboardPicture(*role, keyName);
  return widgets::toolbarPicture(*role);
}

}  // namespace

const QMap<ToolbarControl, QString>& testScreenKeyNames() {
  // Built once, on the first call. Print has no entry here, so on the keyboard set it has no key
  // and keeps a plain picture.
  static const QMap<ToolbarControl, QString> names{
      {ToolbarControl::Next, QStringLiteral("Alt+N")}, {ToolbarControl::Back, QStringLiteral("Alt+P")},
      {ToolbarControl::Quit, QStringLiteral("Alt+Q")}, {ToolbarControl::List, QStringLiteral("Alt+L")},
      {ToolbarControl::Time, QStringLiteral("Alt+T")}, {ToolbarControl::Help, QStringLiteral("Alt+H")}};
  return names;
}

TestToolbar::TestToolbar(widgets::ControlSet set, const QMap<ToolbarControl, QString>& keyNames, QWidget* parent)
    : QFrame(parent), m_set(set), m_keyNames(keyNames) {
  setObjectName(QStringLiteral("pnlToolbar"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setFixedHeight(kHeight);
  const bool shaped = set == widgets::ControlSet::ShapedButtons;
  for (const ControlLook& look : kLooks) {
    QAbstractButton* button = nullptr;
    const QString name = QString::fromLatin1(look.name);
    if (shaped) {
      // Back and Next become 80 x 40 arrows. The rest are 45 x 50 rounded rectangles whose picture
      // is scaled down to fit 26 x 23 with its aspect kept.
      const auto shape = look.which == ToolbarControl::Back   ? widgets::ShapeButton::Shape::LeftArrow
                         : look.which == ToolbarControl::Next ? widgets::ShapeButton::Shape::RightArrow
                                                              : widgets::ShapeButton::Shape::RoundRect;
      auto* shapeButton = new widgets::ShapeButton(QString::fromLatin1(look.caption), shape, this);
      const bool arrow = shape != widgets::ShapeButton::Shape::RoundRect;
      if (!arrow) {
        if (const auto role = pictureRole(look.which)) shapeButton->setPicture(widgets::toolbarPicture(*role).scaled(26, 23, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else shapeButton->setPicture(printPicture().scaled(26, 23, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      }
      shapeButton->setGeometry(QRect(look.place, arrow ? QSize(80, 40) : QSize(45, 50)));
      button = shapeButton;
      button->setObjectName(QStringLiteral("btn") + name);
    } else {
      auto* pictureButton = new widgets::PictureButton(pictureFor(look.which, set, keyNames.value(look.which)), this);
      // In the keyboard-panel set the pictures only show which key acts, so the mouse is turned
      // off for them.
      pictureButton->setMouseEnabled(set != widgets::ControlSet::KeyboardPanels);
      // Picture buttons sit 5 pixels lower than the table place: Quit at (12, 11), Next at (540,
      // 15).
      pictureButton->setGeometry(QRect(look.place + QPoint(0, 5), QSize(45, 40)));
      // The shortcut marker is stripped, so "&Quit" becomes the tooltip "Quit".
      pictureButton->setToolTip(QString(QString::fromLatin1(look.caption)).remove(QLatin1Char('&')));
      button = pictureButton;
      button->setObjectName(QStringLiteral("Img") + name);
    }
    button->setFocusPolicy(Qt::NoFocus);
    const ToolbarControl which = look.which;
    connect(button, &QAbstractButton::clicked, this, [this, which] { emit triggered(which); });
    m_controls.insert(which, button);
    // Every control starts present; setPresent takes one out later.
    m_present.insert(which, true);
  }
}

void TestToolbar::setPresent(ToolbarControl which, bool present) {
  m_present[which] = present;
  // All seven controls are made in the constructor, so the lookup always finds a button.
  m_controls.value(which)->setVisible(present);
}

bool TestToolbar::isPresent(ToolbarControl which) const { return m_present.value(which, false); }

void TestToolbar::setControlEnabled(ToolbarControl which, bool enabled) { m_controls.value(which)->setEnabled(enabled); }

void TestToolbar::moveControl(ToolbarControl which, QPoint topLeft) {
  QAbstractButton* button = m_controls.value(which);
  const bool picture = m_set != widgets::ControlSet::ShapedButtons;
  // topLeft is given in shaped-button terms, and the picture sets add the same 5-pixel drop as the
  // constructor.
  button->move(topLeft + (picture ? QPoint(0, 5) : QPoint()));
}

std::optional<ToolbarControl> TestToolbar::controlForKey(const widgets::ExamineeKey& key) const {
  // Keys stand for controls only in the keyboard-panel set, and only with Alt held.
  if (m_set != widgets::ControlSet::KeyboardPanels || !key.has(Qt::AltModifier)) return std::nullopt;
  // Only the Alt bit of the modifiers is kept, so Alt+Shift+N also reads "Alt+N", and the
  // comparison below ignores case.
  const QString pressed = QKeySequence(QKeyCombination(key.modifiers & Qt::AltModifier, Qt::Key(key.key)))
                              .toString(QKeySequence::PortableText);
  // The map is walked in ToolbarControl order, and the first present, enabled match wins.
  for (auto it = m_keyNames.constBegin(); it != m_keyNames.constEnd(); ++it) {
    const ToolbarControl which = it.key();
    QAbstractButton* control = m_controls.value(which);
    if (isPresent(which) && control->isEnabled() && it.value().compare(pressed, Qt::CaseInsensitive) == 0) return which;
  }
  return std::nullopt;
}

bool TestToolbar::holdsAltKeys() const { return m_set == widgets::ControlSet::KeyboardPanels && !m_keyNames.isEmpty(); }

}  // namespace delivery
