#pragma once
// Collects the settings of one settings file by section, through the typed
// setting constants of core, and writes each section in one replacement.

#include <QList>
#include <QPair>

#include "core/SettingsFile.h"

namespace democollege {

class SettingsWriter {
 public:
  SettingsWriter& set(const core::TextSetting& setting, const QString& value);
  SettingsWriter& set(const core::IntegerSetting& setting, int value);
  SettingsWriter& set(const core::FlagSetting& setting, bool value);
  SettingsWriter& set(const core::AppearanceSettings& settings, const core::Appearance& values);
  // The entries of a section chosen at run time.
  core::SectionEntries& section(const QString& name);

  void writeTo(const core::SettingsFile& file) const;

 private:
  QList<QPair<QString, core::SectionEntries>> m_sections;
};

}  // namespace democollege
