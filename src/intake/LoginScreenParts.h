#pragma once
// Pieces the three login screens share: their fixed-place labels, the fonts
// of their entry fields, and the way an entry error is reported.

#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace intake {

// A label at a fixed place on a login screen.
QLabel* AddLoginLabel(QWidget* screen, const char* objectName, const QString& text, const QRect& geometry);

// The bold fixed-pitch font of the ID and birth-date fields.
QFont LoginEntryFont();

// Shows the message in the login error dialog, then puts the focus back on
// the field at fault (its whole text selected, ready to be typed over).
void ReportEntryError(QWidget* field, const QString& message);

}  // namespace intake
