/*
 * Builds the Help/About dialog and draws the program icon in code. ProgramIcon paints a blue
 * rounded tile holding a ruled answer sheet with one answer marked. Every measure is scaled from
 * the requested size, so any size keeps the same proportions. The dialog puts the 64-pixel icon
 * beside a column of word-wrapped labels inside a sunken panel, and fixes its own size to what the
 * layout asks for.
 */
#include "core/screens/AboutBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {
namespace {

// Shared by the four texts. Word wrap lets long texts break within the panel's width instead of
// widening the fixed-size dialog.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setObjectName(name);
  result->setWordWrap(true);
  return result;
}

}  // namespace

QPixmap ProgramIcon(int size) {
  QPixmap icon(size, size);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 64 the margin is 4, the tile 56 square, and the corner radius about 10.7.
  const qreal margin = size / 16.0;
  const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
  painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
  // A ruled answer sheet with one answer marked.
  painter.setBrush(Qt::white);
  // The sheet leaves 22% of the tile's width and 14% of its height free on each side; for a
  // 56-pixel tile that is about 12.3 and 7.8.
  const QRectF sheet = tile.adjusted(tile.width() * 0.22, tile.height() * 0.14, -tile.width() * 0.22, -tile.height() * 0.14);
  painter.drawRect(sheet);
  // The pen never drops below one pixel, so small icons still show their rules; at 64 it is 1.6.
  painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), qMax(1.0, size / 40.0)));
  // Four rows at 1/5 to 4/5 of the sheet's height. Each has a bubble centred at 18% of the width
  // and a rule from 35% to 90%.
  for (int row = 1; row <= 4; ++row) {
    const qreal y = sheet.top() + sheet.height() * row / 5.0;
    painter.drawLine(QPointF(sheet.left() + sheet.width() * 0.35, y), QPointF(sheet.right() - sheet.width() * 0.1, y));
    painter.drawEllipse(QPointF(sheet.left() + sheet.width() * 0.18, y), size / 28.0, size / 28.0);
  }
  // The second row's bubble is painted again in orange, with the same centre and radius as in the
  // loop, as the marked answer.
  painter.setBrush(QColor(0xe0, 0x8a, 0x1e));
  painter.drawEllipse(QPointF(sheet.left() + sheet.width() * 0.18, sheet.top() + sheet.height() * 2 / 5.0), size / 28.0,
                      size / 28.0);
  return icon;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  // A fixed-size hint with only title and close buttons, so the dialog offers no resizing or
  // maximising.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(ProgramIcon(64));
  icon->setAlignment(Qt::AlignTop);

  QLabel* product = label(QStringLiteral("ProductName"), QStringLiteral("QEX - ZOLT Test Administrator"), panel);
  QFont bold = product->font();
  bold.setBold(true);
  // Scaled from the label's own point size, so the name grows with the system font.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  product->setFont(bold);
  QLabel* version = label(QStringLiteral("Version"), QStringLiteral("Version ") + QCoreApplication::applicationVersion(), panel);
  QLabel* copyright = label(QStringLiteral("Copyright"), QStringLiteral("The college placement-testing suite, for the colleges that use it."), panel);
  QLabel* comments = label(QStringLiteral("Comments"),
                           QStringLiteral("Gives the college's mathematics placement tests on the item engine, scores them, "
                                          "places the examinee and prints the score report."),
                           panel);

  auto* texts = new QVBoxLayout;
  texts->addWidget(product);
  texts->addWidget(version);
  texts->addSpacing(8);
  texts->addWidget(copyright);
  texts->addWidget(comments);
  texts->addStretch();
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(icon);
  panelLayout->addSpacing(8);
  panelLayout->addLayout(texts, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &TAboutBox::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
  // SetFixedSize makes the dialog take the layout's size hint, so this minimum sets its narrowest
  // width, and the wrapped labels break against it.
  panel->setMinimumWidth(380);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace core
