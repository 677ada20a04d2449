#pragma once
// The Next and Print controls of the report screens: shaped buttons, or
// pictures when the station's CPT interface is off (NoCptButtons).

#include <QPixmap>

class QAbstractButton;
class QHBoxLayout;
class QLayout;
class QWidget;

namespace reports {

QPixmap PrintPicture();

// buttonName / pictureName: the object name as a button or as a picture.
QAbstractButton* MakeReportControl(bool pictures, const QString& caption, const QPixmap& picture, const char* buttonName,
                                   const char* pictureName, QWidget* parent);

// The screens' bottom bar: the message lines, then Print and Next.
QHBoxLayout* ReportBottomBar(QLayout* messages, QAbstractButton* print, QAbstractButton* next);

}  // namespace reports
