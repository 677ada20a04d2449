/*
 * Reads a testing-options definition into TestingOptions, a flat list of name and value pairs.
 * TableReader reads each key from one section of ZOLTOpts.ini and records it under its written
 * name, with flags as 0 or 1, while read() fixes which keys are read and in what order.
 * TestingOptions::get looks a name up again in that list and falls back to the key's default.
 */
#include "core/ZoltOptsSettings.h"

#include <algorithm>

namespace core {
namespace {

QString numbered(const char* name, int n) { return QString::fromLatin1(name) + QString::number(n); }

// One key of the table as read: its name and its value, flags as 0 or 1.
class TableReader {
 public:
  explicit TableReader(SettingsSection section) : m_section(std::move(section)) {}

  // The section get supplies each value, so every key listed in read() is recorded even when the
  // section lacks it.
  void add(const IntegerKey& key) { m_values.append({QString::fromLatin1(key.name), m_section.get(key)}); }
  void add(const FlagKey& key) { m_values.append({QString::fromLatin1(key.name), m_section.get(key) ? 1 : 0}); }
  void add(const IntegerKey& key, int n) { m_values.append({numbered(key.name, n), m_section.get(key, n)}); }
  void add(const FlagKey& key, int n) { m_values.append({numbered(key.name, n), m_section.get(key, n) ? 1 : 0}); }
  void add(const FamilyAppearanceKeys& family) {
    // Each family adds four keys, in the order color, outline, invert, indicator.
    for (const IntegerKey& key : {family.color, family.outline, family.invert, family.indicator}) add(key);
  }

  QList<QPair<QString, int>> values() const { return m_values; }

 private:
  SettingsSection m_section;
  QList<QPair<QString, int>> m_values;
};

}  // namespace

int TestingOptions::get(const IntegerKey& key) const { return valueOf(QString::fromLatin1(key.name), key.defaultValue); }

bool TestingOptions::get(const FlagKey& key) const { return valueOf(QString::fromLatin1(key.name), key.defaultValue) != 0; }

// The numbered name is the key name followed by n, with no separator.
int TestingOptions::get(const IntegerKey& key, int n) const { return valueOf(numbered(key.name, n), key.defaultValue); }

bool TestingOptions::get(const FlagKey& key, int n) const { return valueOf(numbered(key.name, n), key.defaultValue) != 0; }

// A linear search in which the first matching name wins; a name read() never added gives the
// fallback.
int TestingOptions::valueOf(const QString& name, int fallback) const {
  for (const auto& [entry, value] : values) {
    if (entry == name) return value;
  }
  return fallback;
}

ZoltOptsSettings ZoltOptsSettings::in(const QString& folder) {
  return ZoltOptsSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

QString ZoltOptsSettings::sectionFor(const QString& optionsFile) {
  // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole name.
  // "C:\OPTS\A.COP" and "C:/OPTS/A.COP" both give "A.COP".
  const qsizetype separator = std::max(optionsFile.lastIndexOf(u'\\'), optionsFile.lastIndexOf(u'/'));
  return optionsFile.mid(separator + 1);
}

TestingOptions ZoltOptsSettings::read(const QString& optionsFile) const {
  // The order of the add calls is the order of the keys in the values list and in the ZOLTCPT.ini
  // copy.
  TableReader table(section(sectionFor(optionsFile)));
  table.add(MouseKey);
  table.add(Address);
  table.add(Questions);
  table.add(Obru);
  table.add(Messages);
  table.add(BasicRpt);
  table.add(BasicNo);
  table.add(PlaceOpt);
  for (int n = 1; n <= 10; ++n) table.add(PrintReport, n);
  for (int n = 1; n <= 10; ++n) table.add(ReportCopies, n);
  for (int n = 1; n <= 2; ++n) table.add(ReportExit, n);
  for (const FamilyAppearanceKeys& family : {Gene, Mdtp, Ravk, Nuvi}) table.add(family);
  for (const FlagKey& key : {GeneCpt, GeneKey, MdtpCpt, MdtpKey, RavkCpt, RavkKey, NuviCpt, NuviKey}) table.add(key);

  TestingOptions options;
  options.fileName = optionsFile;
  options.values = table.values();
  return options;
}

}  // namespace core
