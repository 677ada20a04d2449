#pragma once
// Typed reading and writing of one settings file through the keys of
// SettingKeys.h. The per-file accessors (ZoltTaSettings ...) derive from it
// and add their keys and the rules that go beyond one key.

#include <QString>
#include <memory>
#include <optional>

#include "core/SettingKeys.h"
#include "platform/ProfileFile.h"

namespace core {

// One section of a settings file, as the file read when it was taken.
class SettingsSection {
 public:
  SettingsSection(platform::ProfileFile::Contents contents, QString section);

  QString get(const TextKey& key) const;
  int get(const IntegerKey& key) const;
  bool get(const FlagKey& key) const;
  // Numbered keys: the key's name followed by n ("File " + 3 is "File 3").
  QString get(const TextKey& key, int n) const;
  int get(const IntegerKey& key, int n) const;
  bool get(const FlagKey& key, int n) const;

  const QString& name() const { return m_section; }

  // Keys whose names are made at run time.
  QString text(const QString& name, const QString& defaultValue) const;
  int integer(const QString& name, int defaultValue) const;
  bool flag(const QString& name, bool defaultValue) const;

 private:
  platform::ProfileFile::Contents m_contents;
  QString m_section;
};

// The keys of one whole section in the order added, for tools that write a
// settings file at once (SettingsFile::replaceSection) rather than key by key.
class SectionEntries {
 public:
  SectionEntries& add(const TextKey& key, const QString& value);
  SectionEntries& add(const IntegerKey& key, int value);
  SectionEntries& add(const FlagKey& key, bool value);  // 1 or 0
  // Numbered keys: the key's name followed by n.
  SectionEntries& add(const TextKey& key, int n, const QString& value);
  SectionEntries& add(const IntegerKey& key, int n, int value);
  SectionEntries& add(const FlagKey& key, int n, bool value);

  const platform::ProfileFile::Entries& entries() const { return m_entries; }

 private:
  platform::ProfileFile::Entries m_entries;
};

// One use of a settings file: the file is read at the first read and every
// further read answered from that reading (a file of many keys, or a large
// one, is not parsed again per key); a write through this object makes the
// next read take the file afresh. Take a new object for each use, so that
// changes made meanwhile by other programs are seen.
class SettingsFile {
 public:
  explicit SettingsFile(QString hostPath);

  // The host path of fileName in a folder given as a drive text.
  static QString pathIn(const QString& folder, const QString& fileName);

  SettingsSection section(const QString& name) const { return SettingsSection(contents(), name); }

  template <typename K>
  auto get(const Setting<K>& setting) const {
    return section(QString::fromLatin1(setting.section)).get(setting.key);
  }
  template <typename K>
  auto get(const Setting<K>& setting, int n) const {
    return section(QString::fromLatin1(setting.section)).get(setting.key, n);
  }
  Appearance get(const AppearanceSettings& settings) const;

  // Writes throw platform::AtomicFileError.
  void set(const TextSetting& setting, const QString& value) const;
  void set(const IntegerSetting& setting, int value) const;
  void set(const FlagSetting& setting, bool value) const;
  // Writes a whole section in one replacement of the file.
  void replaceSection(const QString& section, const SectionEntries& entries) const;

  const platform::ProfileFile& profile() const { return m_file; }

 protected:
  // The file for a write of the derived class's own; the next read takes the
  // file afresh.
  const platform::ProfileFile& forWriting() const;

 private:
  platform::ProfileFile::Contents contents() const;

  platform::ProfileFile m_file;
  // Shared by copies of this object; emptied by a write.
  std::shared_ptr<std::optional<platform::ProfileFile::Contents>> m_contents;
};

}  // namespace core
