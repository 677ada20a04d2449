// democollege: writes the demo college into a program folder.

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "core/BuildSettings.h"
#include "democollege/DemoCalendar.h"
#include "democollege/DemoCollege.h"
#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "platform/HostConfig.h"
#include "platform/ProfileFile.h"
#include "remote/RemoteSetupWriter.h"

namespace {

// A drive text is only a letter followed by a colon at the start, as in C:\QEX\; the rest of the
// text is not checked.
bool isDriveText(const QString& text) { return QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(text).hasMatch(); }

// Drive texts are mapped to host paths; anything else is taken as a host folder and made absolute
// against the working directory.
QString hostFolder(const QString& folder) { return isDriveText(folder) ? platform::hostPath(folder) : QDir(folder).absolutePath(); }

// What a remote station installs: the college's remote settings (its current
// period is the one to install) and the setup archives in the layout of the
// server's and the floppy's SETUP folder. The remote demo's closing step ends
// with the score report: its standard options print no letters.
void writeRemoteSetup(const democollege::DemoCollegeOptions& options, const QString& setupFolder) {
  // The station's settings file in the program folder. It records the calendar's current period
  // for options.today as the one period to install.
  const platform::ProfileFile settings(QDir(options.programFolder).filePath(QStringLiteral("ZOLT_TA.ini")));
  const QString section = QStringLiteral("Remote Testing");
  settings.writeInteger(section, QStringLiteral("Current Testing Period"), democollege::DemoCalendar(options.today).current().number);
  settings.writeInteger(section, QStringLiteral("Number of Testing Periods"), 1);
  settings.writeString(section, QStringLiteral("College ID"), QStringLiteral("Cedar Valley 1234"));
  settings.writeFlag(QStringLiteral("General Options"), QStringLiteral("Display Remote Testing Options"), true);
  const platform::ProfileFile testingOptions(QDir(options.programFolder).filePath(QStringLiteral("ZOLTSET/ZOLTOpts.ini")));
  // The three print flags of the STANDARD.COP section are cleared and Rept_No7 is set to zero in
  // ZOLTSET/ZOLTOpts.ini.
  for (const char* key : {"Prnrept1", "Prnrept2", "Prnrept3"})
    testingOptions.writeFlag(QStringLiteral("STANDARD.COP"), QString::fromLatin1(key), false);
  testingOptions.writeInteger(QStringLiteral("STANDARD.COP"), QStringLiteral("Rept_No7"), 0);
  // The archive password comes from the build settings, and the day is passed as
  // month/day/four-digit year with leading zeros.
  const remote::ArchiveStatus status =
      remote::WriteRemoteSetup(options.programFolder, setupFolder, core::BuildSettings().archivePassword().toLatin1(),
                               options.today.toString(QStringLiteral("MM/dd/yyyy")));
  // A failed status becomes an exception, which main's catch turns into a message and exit code 1.
  if (!status.ok()) throw std::runtime_error("cannot write the remote setup: " + status.message.toStdString());
}

// Prints the message on standard error behind the tool's name and gives exit code 1 for main to
// return.
int fail(const QString& message) {
  std::fprintf(stderr, "democollege: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

// Every option is checked before anything is written. The remote setup, which is given the program
// folder, is written only after the college itself. Any exception ends the program with exit code
// 1.
int main(int argc, char** argv) {
  // The item pictures are drawn with the system's fonts; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application object must exist before parsing, because process() takes it, and the item
  // pictures need it for fonts.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("democollege"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Writes a complete demo college (Cedar Valley Community College) for the testing station:\n"
      "settings files, ZOLTSET setup tables with one setup folder per testing period, ZOLTDATA\n"
      "templates, masters, backups and staff logins, ZOLTTEST test content with its catalogue and\n"
      "the background questionnaire, and sample Accuplacer records in the station's download folder.\n"
      "Existing files of the same names are replaced. The same --today gives the same files; the\n"
      "encrypted tables hold the same records under a fresh random salt each time."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("program-folder"),
                               QStringLiteral("The station's program folder (ExeDir, the work folder of a local station), "
                                              "as a drive text such as C:\\QEX\\ or a host folder. Default: QEX_EXE_DIR."),
                               QStringLiteral("[program-folder]"));
  const QCommandLineOption station(QStringLiteral("station"),
                                   QStringLiteral("The station folder as a drive text, written to ZOLT_TA.ini. Default: C:\\ZOLTCPT\\."),
                                   QStringLiteral("drive-text"), QStringLiteral("C:\\ZOLTCPT\\"));
  const QCommandLineOption noStation(QStringLiteral("no-station"),
                                     QStringLiteral("Leave the station folder alone (no download records, no ZOLTTA.ini)."));
  const QCommandLineOption today(QStringLiteral("today"),
                                 QStringLiteral("The day the testing periods are laid around, yyyy-mm-dd. Default: today."),
                                 QStringLiteral("date"));
  const QCommandLineOption remoteSetup(QStringLiteral("remote-setup"),
                                       QStringLiteral("Also write the setup archives a remote station installs (college ID 1234) "
                                                      "into this host folder, e.g. the server's \"<college>/SETUP\" folder."),
                                       QStringLiteral("folder"));
  parser.addOptions({station, noStation, today, remoteSetup});
  // process() handles --help itself and ends the program on an unknown option.
  parser.process(app);

  try {
    const QStringList positional = parser.positionalArguments();
    // Zero or one positional argument is accepted. With none, the program folder comes from the
    // host configuration's exe folder.
    if (positional.size() > 1) return fail(QStringLiteral("give at most one program folder"));
    democollege::DemoCollegeOptions options;
    options.programFolder = hostFolder(positional.isEmpty() ? platform::HostConfig::current().exeDir() : positional.first());
    options.stationDir = parser.value(station);
    // The station value is checked as a drive text even with --no-station, since stationDir stays
    // in the options either way.
    if (!isDriveText(options.stationDir)) return fail(QStringLiteral("--station needs a drive text such as C:\\ZOLTCPT\\"));
    // With --no-station, stationFolder stays empty, and the closing line about the station folder
    // is then not printed.
    if (!parser.isSet(noStation)) options.stationFolder = platform::hostPath(options.stationDir);
    // An unparsable value, such as a month of 13, gives an invalid QDate, which the next check
    // rejects.
    options.today = parser.isSet(today) ? QDate::fromString(parser.value(today), Qt::ISODate)
                                        : platform::Clock::current().now().date();
    if (!options.today.isValid()) return fail(QStringLiteral("--today needs a date written yyyy-mm-dd"));

    democollege::WriteDemoCollege(options);
    std::printf("Demo college written to %s\n", qPrintable(options.programFolder));
    // The remote folder is made absolute against the working directory, the same way for writing
    // and for the message.
    if (parser.isSet(remoteSetup)) {
      writeRemoteSetup(options, QDir(parser.value(remoteSetup)).absolutePath());
      std::printf("Remote setup archives in %s\n", qPrintable(QDir(parser.value(remoteSetup)).absolutePath()));
    }
    if (!options.stationFolder.isEmpty()) std::printf("Station folder %s\n", qPrintable(options.stationFolder));
    return 0;
  } catch (const std::exception& e) {
    // The exception text is read in the local 8-bit encoding.
    return fail(QString::fromLocal8Bit(e.what()));
  }
}
