#pragma once
// A display that only remembers: it starts at a configured size, answers the
// size last set, and keeps every size it was asked for.

#include <QList>

#include "platform/DisplaySize.h"

namespace platform {

class RecordingDisplaySize final : public DisplaySize {
 public:
  explicit RecordingDisplaySize(const QSize& initial) : m_size(initial) {}

  QSize current() override { return m_size; }
  void set(const QSize& size) override {
    m_sizesSet.append(size);
    m_size = size;
  }

  // Every size set, oldest first.
  const QList<QSize>& sizesSet() const { return m_sizesSet; }

 private:
  QSize m_size;
  QList<QSize> m_sizesSet;
};

}  // namespace platform
