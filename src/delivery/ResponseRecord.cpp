/*
 * Keeps the answer string at exactly kLength characters and converts the remaining time between
 * milliseconds and a fraction of a day.
 */
#include "delivery/ResponseRecord.h"

#include <cmath>

namespace delivery {
namespace {
constexpr double kMsPerDay = 24.0 * 60 * 60 * 1000;
}

ResponseRecord::ResponseRecord(const QString& stored)
    : m_text(stored.left(kLength).leftJustified(kLength, QLatin1Char(' '))) {}

QChar ResponseRecord::at(int question) const {
  if (question < 1 || question > kLength) return QLatin1Char(' ');
  return m_text.at(question - 1);
}

void ResponseRecord::store(int question, QChar answer) {
  if (question < 1 || question > kLength) return;
  m_text = (m_text.left(question - 1) + answer + m_text.mid(question)).left(kLength);
}

void ResponseRecord::storeChoice(int question, int chosen) {
  // A choice outside 1 to 9 stores '0'.
  store(question, chosen >= 1 && chosen <= 9 ? QChar(u'0' + chosen) : QLatin1Char('0'));
}

// One hour, 3,600,000 ms, becomes 1/24 of a day; the reverse rounds to the nearest millisecond.
double testTimeFromMs(qint64 remainingMs) { return static_cast<double>(remainingMs) / kMsPerDay; }

qint64 msFromTestTime(double testTime) { return std::llround(testTime * kMsPerDay); }

}  // namespace delivery
