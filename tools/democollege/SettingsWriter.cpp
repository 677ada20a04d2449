/*
 * Keeps sections in the order they were first asked for, each with its own entries. The typed set
 * overloads only add entries; nothing reaches the file until writeTo replaces each section there
 * in turn.
 */
#include "democollege/SettingsWriter.h"

namespace democollege {

core::SectionEntries& SettingsWriter::section(const QString& name) {
  // A linear search by name, so repeated calls for one section add to the same entries instead of
  // creating a duplicate section.
  for (auto& [sectionName, entries] : m_sections)
    if (sectionName == name) return entries;
  m_sections.append({name, core::SectionEntries()});
  // The returned reference points into the list, which a later append may reallocate, so it should
  // be used before another new section is requested.
  return m_sections.back().second;
}

SettingsWriter& SettingsWriter::set(const core::TextSetting& setting, const QString& value) {
  section(QString::fromLatin1(setting.section)).add(setting.key, value);
  return *this;
}

SettingsWriter& SettingsWriter::set(const core::IntegerSetting& setting, int value) {
  section(QString::fromLatin1(setting.section)).add(setting.key, value);
  return *this;
}

SettingsWriter& SettingsWriter::set(const core::FlagSetting& setting, bool value) {
  section(QString::fromLatin1(setting.section)).add(setting.key, value);
  return *this;
}

SettingsWriter& SettingsWriter::set(const core::AppearanceSettings& settings, const core::Appearance& values) {
  core::SectionEntries& entries = section(QString::fromLatin1(settings.section));
  const auto add = [&entries](const core::IntegerKey& key, int value) {
    // A key with no name is skipped, so an appearance group writes only the keys its section
    // defines.
    if (key.name) entries.add(key, value);
  };
  add(settings.indicator, values.indicator);
  add(settings.indicatorMethod, values.indicatorMethod);
  add(settings.backgroundColor, values.backgroundColor);
  add(settings.textColor, values.textColor);
  add(settings.itemOutline, values.itemOutline);
  add(settings.itemInvert, values.itemInvert);
  return *this;
}

void SettingsWriter::writeTo(const core::SettingsFile& file) const {
  // Each section is written as a whole replacement, in first-use order.
  for (const auto& [name, entries] : m_sections) file.replaceSection(name, entries);
}

}  // namespace democollege
