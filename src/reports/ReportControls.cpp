/*
 * Builds the report screens' controls: a drawn Print picture, a picture or a shaped button
 * carrying the object name for its kind, and the bottom bar that puts the message lines beside
 * Print and Next.
 */
#include "reports/ReportControls.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "widgets/PictureButton.h"
#include "widgets/ShapeButton.h"

namespace reports {

QPixmap PrintPicture() {
  // The picture is 45 by 40 pixels, with an outline in the upper part and "Print" centred in the
  // 18 pixels below it.
  QPixmap picture(45, 40);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawRect(8, 4, 28, 18);
  painter.drawText(QRect(0, 22, 45, 18), Qt::AlignCenter, QStringLiteral("Print"));
  return picture;
}

QAbstractButton* MakeReportControl(bool pictures, const QString& caption, const QPixmap& picture, const char* buttonName,
                                   const char* pictureName, QWidget* parent) {
  if (pictures) {
    auto* button = new widgets::PictureButton(picture, parent);
    button->setObjectName(QLatin1String(pictureName));
    return button;
  }
  auto* button = new widgets::ShapeButton(caption, widgets::ShapeButton::Shape::RoundRect, parent);
  button->setObjectName(QLatin1String(buttonName));
  return button;
}

QHBoxLayout* ReportBottomBar(QLayout* messages, QAbstractButton* print, QAbstractButton* next) {
  auto* bottom = new QHBoxLayout;
  // Stretch factor 1 gives the message lines all spare width, which pushes both controls to the
  // right edge.
  bottom->addLayout(messages, 1);
  bottom->addWidget(print);
  bottom->addWidget(next);
  return bottom;
}

}  // namespace reports
