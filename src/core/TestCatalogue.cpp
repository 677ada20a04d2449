/*
 * Loads the "Test n" sections of a catalogue file into memory as maps from positive integer keys
 * to texts, and answers lookups from that copy. It also writes one test's section back as a whole.
 * A loaded catalogue does not see later changes to the file; load again to pick them up.
 */
#include "core/TestCatalogue.h"

#include <algorithm>

#include "core/SettingsFile.h"
#include "platform/ProfileFile.h"

namespace core {
namespace {

// ProfileFile trims values and drops matching quotes around them, so a value
// that must keep its outer blanks is quoted.
QString quotedWhenPadded(const QString& value) {
  // A value with a leading or trailing blank, such as ' Math', is wrapped in double quotes; others
  // go unchanged.
  if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()))
    return u'"' + value + u'"';
  return value;
}

}  // namespace

QString TestCatalogue::sectionFor(int testNumber) { return QStringLiteral("Test %1").arg(testNumber); }

TestCatalogue TestCatalogue::load(const QString& hostPath) {
  TestCatalogue catalogue;
  const platform::ProfileFile file(hostPath);
  // Only numbers from kFirstNumber to kLastNumber are read; other sections are ignored.
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    const platform::ProfileFile::Entries entries = file.readSection(sectionFor(n));
    if (entries.isEmpty()) continue;
    QMap<int, QString>& texts = catalogue.m_entries[n];
    for (const auto& [key, value] : entries) {
      bool ok = false;
      const int k = key.toInt(&ok);
      // Keys that are not positive integers are skipped; of repeated keys, the first one read is
      // kept.
      if (ok && k > 0 && !texts.contains(k)) texts.insert(k, value);
    }
  }
  return catalogue;
}

TestCatalogue TestCatalogue::in(const QString& folder) {
  return load(SettingsFile::pathIn(folder, QString::fromLatin1(kFileName)));
}

QString TestCatalogue::text(int testNumber, int k) const {
  const auto test = m_entries.constFind(testNumber);
  // A missing test or key gives an empty string.
  return test == m_entries.constEnd() ? QString() : test->value(k);
}

QList<int> TestCatalogue::numbers() const {
  QList<int> result = m_entries.keys();
  std::sort(result.begin(), result.end());
  return result;
}

void TestCatalogue::writeEntry(const QString& hostPath, int testNumber, const QMap<int, QString>& texts) {
  platform::ProfileFile::Entries entries;
  for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
    entries.append({QString::number(it.key()), quotedWhenPadded(it.value())});
  platform::ProfileFile(hostPath).replaceSection(sectionFor(testNumber), entries);
}

int CatalogueNumber(const TestCatalogue& catalogue, const QString& name) {
  if (name.isEmpty()) return 0;
  for (int n = TestCatalogue::kFirstNumber; n <= TestCatalogue::kLastNumber; ++n) {
    // Exact, case-sensitive match on either text; the first number in range wins. The empty-name
    // check above is needed because a missing entry reads as empty and would match.
    if (catalogue.text(n, TestCatalogue::ContentTable) == name || catalogue.text(n, TestCatalogue::Code) == name)
      return n;
  }
  return 0;
}

}  // namespace core
