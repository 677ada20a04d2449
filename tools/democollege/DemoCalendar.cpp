#include "democollege/DemoCalendar.h"

namespace democollege {
namespace {

// Terms named the way the college's catalogue names them.
QString termName(QDate begins) {
  const int month = begins.month();
  const char* season = month <= 4 ? "Spring" : month <= 7 ? "Summer" : "Fall";
  return QStringLiteral("%1 %2").arg(QLatin1String(season)).arg(begins.year());
}

QDate monthStart(QDate day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

QString TestingPeriod::digits() const { return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')); }

DemoCalendar::DemoCalendar(QDate today) : m_today(today) {
  // The current term runs from two months before today's month to the end of
  // the third month after it; its neighbours are five-month terms.
  const QDate currentBegins = monthStart(today).addMonths(-2);
  const QDate currentEnds = monthStart(today).addMonths(4).addDays(-1);
  const QDate pastBegins = currentBegins.addMonths(-5);
  const QDate futureEnds = currentEnds.addMonths(5);
  m_periods = {
      {1, pastBegins, currentBegins.addDays(-1), termName(pastBegins)},
      {2, currentBegins, currentEnds, termName(currentBegins)},
      {3, currentEnds.addDays(1), futureEnds, termName(currentEnds.addDays(1))},
      {901, currentBegins, currentEnds, QStringLiteral("Class Diagnostics ") + termName(currentBegins)},
      {999, pastBegins, futureEnds, QStringLiteral("Ability-to-Benefit Testing")},
  };
}

}  // namespace democollege
