/*
 * Decides, before Qt opens any window, whether the command line or the environment stops the
 * station, and later, once the program folder is known, whether a college is there.
 * refuseBeforeStart applies three checks in a fixed order. A help flag anywhere gives the usage
 * text with exit code 0. Any other parameter starting with "--" is refused with exit code 2. A
 * platform that shows nothing is refused with exit code 1. missingCollegeMessage follows the
 * program folder from its drive letter to the host folder and on to ZOLTDATA, and names the first
 * of these that is missing.
 */
#include "station/FirstRun.h"

#include <QDir>
#include <QFileInfo>

#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/HostConfig.h"

namespace station {
namespace {

// Returned whole as the help answer, with exit code 0 and isHelp set so the caller knows to print
// it to standard output.
const char* const kUsage =
    "usage: qex [PARAMETERS]\n"
    "The testing station. Its parameters say how it is started:\n"
    "  qex                              many examinees: the station login, then the\n"
    "                                   administrator window (Testing / Start Testing)\n"
    "  qex HANDOVER-FILE                one examinee handed over by a CPT program\n"
    "  qex PROFILE OPTIONS              one examinee who logs in at the station\n"
    "                                   (branching profile .cpr, testing options .cop)\n"
    "  qex SKIP-LOGIN DOWNLOAD HIDE [PROFILE OPTIONS]\n"
    "                                   many examinees; each of the three TRUE or FALSE:\n"
    "                                   TRUE FALSE FALSE skips the station login and opens\n"
    "                                   Start Testing at once\n"
    "  qex SSN LAST FIRST MI BIRTHDATE PROFILE OPTIONS\n"
    "                                   one examinee, identity given (BIRTHDATE mm/dd/yyyy)\n"
    "  qex REMOTE                       a remote station\n"
    "  qex --help                       this text\n"
    "\n"
    "The station's folders are Windows drive texts (C:\\QEX\\); the host settings\n"
    "QEX_DRIVE_C, QEX_EXE_DIR and QEX_PRINTER of ~/.config/qex/host.conf\n"
    "say which host folders the drives stand for. scripts/demo writes a demo college\n"
    "and runs the station on it.\n";

// %1 is filled with the reason that missingDisplay gives.
const char* const kNoDisplay =
    "qex: there is no display to show the station on (%1).\n"
    "Start it on a desktop, in the kiosk session (scripts/kiosk-session), or watch\n"
    "the robot take a visit without a display: scripts/demo.\n";

// "--help" also starts with "--", so refuseBeforeStart has to look for help before it looks for
// unknown options; otherwise --help would be refused with exit code 2.
bool isHelp(const QString& parameter) {
  return parameter == u"--help" || parameter == u"-help" || parameter == u"-h" || parameter == u"-?";
}

// The platform Qt will open: QT_QPA_PLATFORM without its options; empty for
// Qt's own choice. Qt never sees the command line, so "-platform" there is a
// station parameter like any other.
QString platformAsked(const QProcessEnvironment& environment) {
  // Only the first platform name is kept. For example, "xcb:display=:1;wayland" becomes "xcb",
  // because the text is cut at the first ';' and then at the first ':'.
  return environment.value(QStringLiteral("QT_QPA_PLATFORM")).section(u';', 0, 0).section(u':', 0, 0).trimmed();
}

// The checks run in order. A named platform that is not listed here, such as eglfs, passes
// whatever DISPLAY holds. "wayland-egl" counts as Wayland. Only with no platform named must both
// DISPLAY and WAYLAND_DISPLAY be empty before the start is refused.
std::optional<QString> missingDisplay(const QProcessEnvironment& environment) {
  const QString platform = platformAsked(environment);
  const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
  const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
  if (platform == u"offscreen" || platform == u"minimal")
    return QStringLiteral("QT_QPA_PLATFORM=%1 draws the windows where nobody sees them").arg(platform);
  if (platform == u"xcb" && !x11) return QStringLiteral("QT_QPA_PLATFORM=xcb and DISPLAY is not set");
  if (platform.startsWith(u"wayland") && !wayland)
    return QStringLiteral("QT_QPA_PLATFORM=%1 and WAYLAND_DISPLAY is not set").arg(platform);
  if (platform.isEmpty() && !x11 && !wayland) return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
  return std::nullopt;
}

}  // namespace

std::optional<StartRefusal> refuseBeforeStart(const QStringList& parameters, const QProcessEnvironment& environment) {
  for (const QString& parameter : parameters) {
    // Help wins from any position. "qex a.cpr --help" prints the usage and does not start the
    // station.
    if (isHelp(parameter)) return StartRefusal{0, QString::fromLatin1(kUsage), true};
  }
  for (const QString& parameter : parameters) {
    // A station parameter never starts with "--"; a mistyped option must not
    // pass for the name of a hand-over file.
    if (parameter.startsWith(u"--")) {
      return StartRefusal{2, QStringLiteral("qex: unknown option %1 (qex --help lists the command-line forms)\n").arg(parameter)};
    }
  }
  // The display is checked last, so help and unknown-option answers still work on a host without a
  // display.
  if (const std::optional<QString> why = missingDisplay(environment))
    return StartRefusal{1, QString::fromLatin1(kNoDisplay).arg(*why)};
  return std::nullopt;
}

std::optional<QString> missingCollegeMessage(const QString& exeDir, const platform::HostConfig& config) {
  QString programFolder;
  try {
    // programFolder is filled before ZOLTDATA is tested so the message can name the host folder.
    // If hostPath throws, programFolder stays empty and the "(host folder …)" part is left out.
    programFolder = QDir::cleanPath(platform::hostPath(exeDir, config));
    if (QFileInfo(platform::hostPath(exeDir + QStringLiteral("ZOLTDATA"), config)).isDir()) return std::nullopt;
  } catch (const platform::FileError&) {
    // A drive without a folder is reported below like a missing college.
  }
  // The drive is the first character of the drive text, upper-cased. For example, "d:\QEX\" gives
  // 'D', and an empty exeDir falls back to C.
  const QChar drive = exeDir.isEmpty() ? QLatin1Char('C') : exeDir.at(0).toUpper();
  const QString driveFolder = config.driveFolder(drive);
  QString text = QStringLiteral("There is no college set up in the program folder %1").arg(exeDir);
  if (!programFolder.isEmpty()) text += QStringLiteral(" (host folder %1)").arg(programFolder);
  text += QStringLiteral(":\r\n");
  // The three cases go from the outermost link inward: the drive has no host folder, the host
  // folder is absent, or the folder is there but ZOLTDATA is not.
  if (driveFolder.isEmpty()) {
    text += QStringLiteral("drive %1: stands for no host folder.\r\n").arg(drive);
  } else if (!QFileInfo(driveFolder).isDir()) {
    text += QStringLiteral("drive %1: stands for the host folder %2, which does not exist.\r\n").arg(drive).arg(driveFolder);
  } else {
    text += QStringLiteral("its folder ZOLTDATA is missing.\r\n");
  }
  // %2 is the drive letter, so for drive D the message names the host setting QEX_DRIVE_D.
  text += QStringLiteral(
              "Write the demo college there with scripts/demo, or with the democollege tool:\r\n"
              "democollege '%1' --station 'C:\\ZOLTCPT\\'\r\n"
              "The host settings QEX_DRIVE_%2 and QEX_EXE_DIR choose other folders.")
              .arg(exeDir)
              .arg(drive);
  return text;
}

}  // namespace station
