#pragma once
// The host settings of the Linux build: which host folder stands for each
// drive letter, what kind of drive it is, where the program folder is, where
// reports print and which Windows family the station believes it runs on.
//
// Keys (KEY=value lines of $XDG_CONFIG_HOME/qex/host.conf; variables of the
// same names in the environment are ignored, so nobody at the station can
// point it at other folders or secrets by starting it differently):
//   QEX_DRIVE_<L>       host folder of drive <L>:, default
//                       $XDG_DATA_HOME/qex/drives/<l>; "~/" is the home
//                       folder, a relative folder is taken from the current
//                       one at load time, an empty value means no folder
//   QEX_DRIVE_KIND_<L>  fixed | removable | cdrom; A: and B: default to
//                       removable, every other drive to fixed
//   QEX_EXE_DIR         drive text of the program folder, default C:\QEX\ .
//   QEX_PRINTER         pdf:<host folder> prints into PDF files there; any
//                       other text names a system printer; unset: the default
//   QEX_OS_FAMILY       nt | 9x | unknown, default nt
// Other QEX_* keys are kept for the layers above (value()), e.g. the settings
// of the station build that core reads.
//
// A HostConfig is a plain value; the station reads the process-wide current()
// one, which tests replace with ScopedHostConfig.

#include <QChar>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <optional>
#include <stdexcept>

namespace platform {

enum class DriveKind {
  Fixed,
  Removable,  // floppy-like: a missing host folder reads as "no disc"
  CdRom,
  NoDisc,     // only ever the answer for a drive whose medium is absent
};

enum class OsFamily {
  Nt,       // NT, 2000, XP and later
  Win9x,    // Windows 95/98/Me
  Unknown,  // treated like the 9x family where the station must choose
};

struct PrinterChoice {
  enum class Kind { SystemDefault, PdfFolder, NamedPrinter };
  Kind kind = Kind::SystemDefault;
  QString target;  // PdfFolder: host folder; NamedPrinter: printer name
};

// A host setting with a value this build cannot use.
class HostConfigError : public std::runtime_error {
 public:
  explicit HostConfigError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class HostConfig {
 public:
  using Values = QMap<QString, QString>;

  // values: the keys above; defaultDrivesRoot: the folder whose lower-case
  // letter sub-folders stand for drives without a QEX_DRIVE_<L> key.
  // Throws HostConfigError for a value that cannot be understood.
  HostConfig(const Values& values, const QString& defaultDrivesRoot);

  // host.conf over defaults. Only the XDG folders (with HOME as their
  // fallback) are taken from the environment given.
  static HostConfig load(const QProcessEnvironment& environment);

  // KEY=value lines; blank lines and lines starting with '#' are skipped.
  static Values parseConfigText(const QString& text);

  // REQUIRES: letter is A..Z (either case).
  QString driveFolder(QChar letter) const;
  // The configured kind (never NoDisc: that depends on the medium, see DrivePath).
  DriveKind configuredDriveKind(QChar letter) const;
  // Drive text ending in a backslash.
  QString exeDir() const { return m_exeDir; }
  PrinterChoice printer() const { return m_printer; }
  OsFamily osFamily() const { return m_osFamily; }
  // Any key as given, or defaultValue when it was not set.
  QString value(const QString& key, const QString& defaultValue = QString()) const {
    return m_values.value(key, defaultValue);
  }

  // The configuration in force for this process: loaded from host.conf on
  // first use unless a ScopedHostConfig replaced it. Throws
  // HostConfigError while the real settings hold a value that cannot be used.
  static const HostConfig& current();

 private:
  Values m_values;
  QString m_driveFolders[26];
  DriveKind m_driveKinds[26];
  QString m_exeDir;
  PrinterChoice m_printer;
  OsFamily m_osFamily = OsFamily::Nt;
};

// Makes a given configuration current for its lifetime (tests, tools), then
// puts the previous one back.
class ScopedHostConfig {
 public:
  explicit ScopedHostConfig(const HostConfig& config);
  ~ScopedHostConfig();
  ScopedHostConfig(const ScopedHostConfig&) = delete;
  ScopedHostConfig& operator=(const ScopedHostConfig&) = delete;

 private:
  std::optional<HostConfig> m_previous;
};

}  // namespace platform
