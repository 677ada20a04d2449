#pragma once
// The demo college's testing periods, laid around a given day so that the
// current period always holds it: a past, the current and a future ordinary
// period, a class-diagnostics period beside the current one, and the special
// period of the ability-to-benefit tests.

#include <QDate>
#include <QString>
#include <vector>

namespace democollege {

struct TestingPeriod {
  int number;
  QDate begins;
  QDate ends;
  QString label;

  // "SETUP002", "DATA002": three digits, zero-padded.
  QString digits() const;
};

class DemoCalendar {
 public:
  explicit DemoCalendar(QDate today);

  QDate today() const { return m_today; }
  const std::vector<TestingPeriod>& periods() const { return m_periods; }
  const TestingPeriod& past() const { return m_periods[0]; }
  const TestingPeriod& current() const { return m_periods[1]; }
  const TestingPeriod& future() const { return m_periods[2]; }
  const TestingPeriod& classDiagnostics() const { return m_periods[3]; }
  const TestingPeriod& special() const { return m_periods[4]; }

 private:
  QDate m_today;
  std::vector<TestingPeriod> m_periods;
};

}  // namespace democollege
