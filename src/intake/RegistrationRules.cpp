/*
 * Pure string rules for the registration screens and the ATB dialog; each function reads only its
 * argument and keeps no state.
 */
#include "intake/RegistrationRules.h"

namespace intake {

bool StreetAccepted(const QString& street) {
  return !(street.contains(QLatin1Char('"')) && street.contains(QLatin1Char(',')));
}

QString TelephoneText(const QString& digits) {
  // Truncating pads or cuts to exactly ten positions, so "12345" becomes "(123)45 -    " and extra
  // digits are dropped.
  const QString d = digits.leftJustified(10, QLatin1Char(' '), true);
  return QLatin1Char('(') + d.left(3) + QLatin1Char(')') + d.mid(3, 3) + QLatin1Char('-') + d.mid(6, 4);
}

bool AtbIdComplete(const QString& id) { return id.trimmed().size() == 4; }

bool AtbIdHasBlank(const QString& id) { return id.size() < 4 || id.contains(QLatin1Char(' ')); }

QString AtbChoicesText(const std::array<int, 3>& indexes) {
  QString text;
  for (int index : indexes) text += QLatin1Char('0') + QString::number(index);
  return text;
}

QString AtbFourDigits(const QString& profileValue) {
  bool whole = false;
  const int number = profileValue.trimmed().toInt(&whole);
  // A failed conversion or an out-of-range number such as 12345 gives four blanks, while 7 gives
  // "0007".
  if (!whole || number < 0 || number > 9999) return QStringLiteral("    ");
  return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

}  // namespace intake
