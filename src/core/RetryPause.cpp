/*
 * Draws each retry pause with a seeded generator, then doubles the span for the next call.
 */
#include "core/RetryPause.h"

#include <algorithm>

namespace core {

RetryPause::RetryPause() : RetryPause(QRandomGenerator::global()->generate()) {}

RetryPause::RetryPause(quint32 seed) : m_random(seed) {}

int RetryPause::next() {
  const int span = m_spanMs;
  m_spanMs = std::min(span * 2, kLongestMs);
  // e.g. span 10: 5 + bounded(6) gives 5 to 10, and the next span is 20.
  return span / 2 + m_random.bounded(span - span / 2 + 1);
}

}  // namespace core
