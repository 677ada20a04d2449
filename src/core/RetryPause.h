#pragma once
// The pause before trying again something another station holds (a table
// opened exclusively elsewhere): short at first, doubling with each try up to a
// ceiling, and drawn at random from the upper half of that span, so stations
// that collided once do not try again in step and collide again.

#include <QRandomGenerator>

namespace core {

class RetryPause {
 public:
  static constexpr int kFirstMs = 10;
  static constexpr int kLongestMs = 250;

  // seed: fixes the random draws (tests); by default every pause series differs.
  RetryPause();
  explicit RetryPause(quint32 seed);

  // The next pause in milliseconds: within [span/2, span], where span starts at
  // kFirstMs and doubles with each call up to kLongestMs.
  int next();
  // The next pause is a first one again.
  void restart() { m_spanMs = kFirstMs; }

 private:
  QRandomGenerator m_random;
  int m_spanMs = kFirstMs;
};

}  // namespace core
