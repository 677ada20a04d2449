#include "platform/FileMask.h"

#include <vector>

namespace platform {

namespace {

// The matching form: Windows rewrites a listing mask into its own wildcard
// alphabet before it compares names; these stand for those wildcards.
constexpr char16_t kAnyRun = u'*';    // any characters
constexpr char16_t kRunToDot = u'<';  // any characters up to the last "." of the name
constexpr char16_t kOneOrEnd = u'>';  // one non-"." character, or nothing at "." or the end
constexpr char16_t kDotOrEnd = u'"';  // a "." or the end of the name

QString matchingForm(const QString& mask) {
  QString pattern;
  pattern.reserve(mask.size());
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    const QChar next = i + 1 < mask.size() ? mask[i + 1] : QChar();
    if (c == u'?') {
      pattern += QChar(kOneOrEnd);
    } else if (c == u'.' && (next.isNull() || next == u'?' || next == u'*')) {
      pattern += QChar(kDotOrEnd);
    } else if (c == u'*' && next == u'.') {
      pattern += QChar(kRunToDot);
    } else {
      pattern += c;
    }
  }
  return pattern;
}

bool sameLetter(QChar a, QChar b) {
  return a == b || a.toCaseFolded() == b.toCaseFolded();
}

}  // namespace

FileMask::FileMask(const QString& mask) : m_text(mask), m_pattern(matchingForm(mask)) {}

bool FileMask::matches(const QString& name) const {
  const qsizetype n = name.size();
  const qsizetype lastDot = name.lastIndexOf(u'.');

  // reachable[i]: the pattern read so far can end just before name[i].
  std::vector<char> reachable(size_t(n) + 1, 0);
  std::vector<char> next(size_t(n) + 1, 0);
  reachable[0] = 1;
  for (const QChar p : m_pattern) {
    std::fill(next.begin(), next.end(), 0);
    for (qsizetype i = 0; i <= n; ++i) {
      if (!reachable[size_t(i)]) continue;
      switch (p.unicode()) {
        case kAnyRun:
          for (qsizetype j = i; j <= n; ++j) next[size_t(j)] = 1;
          break;
        case kRunToDot: {
          const qsizetype limit = lastDot >= i ? lastDot : n;
          for (qsizetype j = i; j <= limit; ++j) next[size_t(j)] = 1;
          break;
        }
        case kOneOrEnd:
          if (i == n || name[i] == u'.') {
            next[size_t(i)] = 1;
          } else {
            next[size_t(i + 1)] = 1;
          }
          break;
        case kDotOrEnd:
          if (i == n) {
            next[size_t(i)] = 1;
          } else if (name[i] == u'.') {
            next[size_t(i + 1)] = 1;
          }
          break;
        default:
          if (i < n && sameLetter(name[i], p)) next[size_t(i + 1)] = 1;
          break;
      }
    }
    reachable.swap(next);
  }
  return reachable[size_t(n)] != 0;
}

}  // namespace platform
