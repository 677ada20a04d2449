/*
 * Reads and writes one settings file through typed keys. Reads go through a cached copy of the
 * file's contents, of which SettingsSection views one section; every write first drops the cache,
 * so the next read loads the file again and sees the write. SectionEntries collects name-value
 * pairs for replacing a whole section.
 */
#include "core/SettingsFile.h"

#include "core/FolderHelpers.h"
#include "platform/DrivePath.h"

namespace core {
namespace {

// Numbered keys, e.g. name "Rept_No" and n 3 give "Rept_No3".
QString numbered(const char* name, int n) { return QString::fromLatin1(name) + QString::number(n); }

}  // namespace

SettingsSection::SettingsSection(platform::ProfileFile::Contents contents, QString section)
    : m_contents(std::move(contents)), m_section(std::move(section)) {}

QString SettingsSection::text(const QString& name, const QString& defaultValue) const {
  return m_contents.readString(m_section, name, defaultValue);
}

int SettingsSection::integer(const QString& name, int defaultValue) const {
  return m_contents.readInteger(m_section, name, defaultValue);
}

bool SettingsSection::flag(const QString& name, bool defaultValue) const {
  return m_contents.readFlag(m_section, name, defaultValue);
}

QString SettingsSection::get(const TextKey& key) const {
  return text(QString::fromLatin1(key.name), QString::fromLatin1(key.defaultValue));
}
int SettingsSection::get(const IntegerKey& key) const { return integer(QString::fromLatin1(key.name), key.defaultValue); }
bool SettingsSection::get(const FlagKey& key) const { return flag(QString::fromLatin1(key.name), key.defaultValue); }

QString SettingsSection::get(const TextKey& key, int n) const {
  return text(numbered(key.name, n), QString::fromLatin1(key.defaultValue));
}
int SettingsSection::get(const IntegerKey& key, int n) const { return integer(numbered(key.name, n), key.defaultValue); }
bool SettingsSection::get(const FlagKey& key, int n) const { return flag(numbered(key.name, n), key.defaultValue); }

SectionEntries& SectionEntries::add(const TextKey& key, const QString& value) {
  m_entries.append({QString::fromLatin1(key.name), value});
  return *this;
}
SectionEntries& SectionEntries::add(const IntegerKey& key, int value) {
  // Integer and flag entries reuse the text form with the number as text, a flag as "1" or "0";
  // the empty default of the temporary key is never used here.
  return add(TextKey{key.name, ""}, QString::number(value));
}
SectionEntries& SectionEntries::add(const FlagKey& key, bool value) {
  return add(TextKey{key.name, ""}, QString::number(value ? 1 : 0));
}
SectionEntries& SectionEntries::add(const TextKey& key, int n, const QString& value) {
  m_entries.append({numbered(key.name, n), value});
  return *this;
}
SectionEntries& SectionEntries::add(const IntegerKey& key, int n, int value) {
  return add(TextKey{key.name, ""}, n, QString::number(value));
}
SectionEntries& SectionEntries::add(const FlagKey& key, int n, bool value) {
  return add(TextKey{key.name, ""}, n, QString::number(value ? 1 : 0));
}

// The cache sits behind a shared pointer so const methods can fill and reset it; it starts empty,
// so nothing is read until first needed.
SettingsFile::SettingsFile(QString hostPath)
    : m_file(std::move(hostPath)), m_contents(std::make_shared<std::optional<platform::ProfileFile::Contents>>()) {}

const platform::ProfileFile& SettingsFile::forWriting() const {
  // Dropped before each write so a later contents() reloads the file.
  m_contents->reset();
  return m_file;
}

platform::ProfileFile::Contents SettingsFile::contents() const {
  // Loads once, then returns a copy of the cached contents.
  if (!*m_contents) *m_contents = m_file.contents();
  return **m_contents;
}

// Joins folder and file name through AddBackslash, then converts the drive text to a host path.
QString SettingsFile::pathIn(const QString& folder, const QString& fileName) {
  return platform::hostPath(AddBackslash(folder) + fileName);
}

Appearance SettingsFile::get(const AppearanceSettings& settings) const {
  const SettingsSection from = section(QString::fromLatin1(settings.section));
  const auto read = [&from](const IntegerKey& key) { return key.name ? from.get(key) : key.defaultValue; };
  return {read(settings.indicator),   read(settings.indicatorMethod), read(settings.backgroundColor),
          read(settings.textColor),   read(settings.itemOutline),     read(settings.itemInvert)};
}

// Each setter writes straight to the file through forWriting, which drops the cache first.
void SettingsFile::set(const TextSetting& setting, const QString& value) const {
  forWriting().writeString(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key.name), value);
}

void SettingsFile::set(const IntegerSetting& setting, int value) const {
  forWriting().writeInteger(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key.name), value);
}

void SettingsFile::set(const FlagSetting& setting, bool value) const {
  forWriting().writeFlag(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key.name), value);
}

// Hands the collected entries, in the order they were added, to the file's section replacement.
void SettingsFile::replaceSection(const QString& section, const SectionEntries& entries) const {
  forWriting().replaceSection(section, entries.entries());
}

}  // namespace core
