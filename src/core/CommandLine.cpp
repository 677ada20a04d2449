/*
 * Turns the parameter list into a CommandLine by its count alone. The station switches and the
 * profile definitions shared by several counts are filled in by two helpers.
 */
#include "core/CommandLine.h"

namespace core {
namespace {

// A parameter such as "yes" is neither true nor false. For example, p2 "x" with p3 "FALSE" neither
// opens Start Testing nor enters the download.
bool isTrue(const QString& parameter) { return parameter.toUpper() == QStringLiteral("TRUE"); }
bool isFalse(const QString& parameter) { return parameter.toUpper() == QStringLiteral("FALSE"); }

void takeDefinitions(CommandLine& line, const QString& profile, const QString& options) {
  line.profileOnCommandLine = true;
  line.branchingProfileFile = WithDefaultExtension(profile, QStringLiteral(".cpr"));
  line.testingOptionsFile = WithDefaultExtension(options, QStringLiteral(".cop"));
}

void takeStationSwitches(CommandLine& line, const QStringList& p) {
  line.form = StartForm::ManyExaminees;
  line.skipStationLogin = isTrue(p[0]);
  line.startTestingAtOnce = isFalse(p[1]) && isFalse(p[2]);
  line.automaticDownload = isTrue(p[1]);
  // p3 TRUE hides the window only together with p2 TRUE.
  line.hideMainWindow = line.automaticDownload && isTrue(p[2]);
}

}  // namespace

// "PROF" becomes "PROF.cpr", while "PROF.CPR" is kept. A full stop anywhere in the text, even in a
// folder name, stops the extension from being added.
QString WithDefaultExtension(const QString& name, const QString& extension) {
  return name.contains(u'.') ? name : name + extension;
}

CommandLine ParseCommandLine(const QStringList& p) {
  CommandLine line;
  switch (p.size()) {
    case 0:
      line.form = StartForm::Administrator;
      break;
    case 1:
      if (p[0].toUpper() == QStringLiteral("REMOTE")) {
        line.form = StartForm::Remote;
      } else {
        line.form = StartForm::CptHandOver;
        line.cptFileName = p[0];
      }
      break;
    case 2:
      line.form = StartForm::OneExamineeLogin;
      takeDefinitions(line, p[0], p[1]);
      break;
    case 3:
      takeStationSwitches(line, p);
      break;
    case 5:
      takeStationSwitches(line, p);
      // Only the five-parameter form sets this; three parameters leave it false.
      line.alwaysStartMinimised = line.hideMainWindow;
      takeDefinitions(line, p[3], p[4]);
      break;
    case 7:
      line.form = StartForm::OneExaminee;
      // Each value is cut to its capacity, for example an SSN to its first 11 characters.
      line.examineeSsn = p[0].left(11);
      line.lastName = p[1].left(30);
      line.firstName = p[2].left(20);
      line.middleInitial = p[3].left(1);
      line.birthDate = p[4].left(10);
      takeDefinitions(line, p[5], p[6]);
      break;
    default:
      line.form = StartForm::IncorrectCount;
      break;
  }
  return line;
}

}  // namespace core
