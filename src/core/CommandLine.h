#pragma once
// How the station was started, from its command-line parameters (the program
// name not included). "TRUE", "FALSE" and "REMOTE" are compared in upper case.
//
//   none                   many examinees, administrator window, station login
//   "REMOTE"               remote station
//   one other              a CPT hand-over file: one examinee, identity from it
//   profile options        one examinee who logs in at the station
//   p1 p2 p3               many examinees: p1 TRUE skips the station login;
//                          p2 FALSE and p3 FALSE open Start Testing at once;
//                          p2 TRUE enters the automatic download, and p3 TRUE
//                          then hides the main window
//   p1 p2 p3 profile options   as for three, with the profile and options given
//   ssn last first mi birth profile options   one examinee, identity given
//
// Any other count is refused ("Incorrect number of parameters."). A profile
// name without a full stop gets ".cpr", an options name ".cop".

#include <QString>
#include <QStringList>

namespace core {

enum class StartForm {
  Administrator,      // no parameters
  Remote,             // "REMOTE"
  CptHandOver,        // one parameter naming the hand-over file
  OneExamineeLogin,   // two parameters
  ManyExaminees,      // three or five parameters
  OneExaminee,        // seven parameters
  IncorrectCount,
};

struct CommandLine {
  StartForm form = StartForm::Administrator;

  QString cptFileName;  // CptHandOver

  // ManyExaminees
  bool skipStationLogin = false;
  bool startTestingAtOnce = false;
  bool automaticDownload = false;
  bool hideMainWindow = false;
  // Five parameters with p2 and p3 TRUE: minimised whatever the download panel holds.
  bool alwaysStartMinimised = false;

  // OneExamineeLogin, OneExaminee, and ManyExaminees with five parameters.
  bool profileOnCommandLine = false;
  QString branchingProfileFile;
  QString testingOptionsFile;

  // OneExaminee, cut to the capacities of the session values.
  QString examineeSsn;
  QString lastName;
  QString firstName;
  QString middleInitial;
  QString birthDate;

  // Whether the station is one for many examinees that returns to its main window.
  bool multiExaminee() const { return form == StartForm::Administrator || form == StartForm::ManyExaminees; }
  bool oneExaminee() const {
    return form == StartForm::CptHandOver || form == StartForm::OneExamineeLogin || form == StartForm::OneExaminee;
  }
};

CommandLine ParseCommandLine(const QStringList& parameters);

// name + extension when name holds no full stop.
QString WithDefaultExtension(const QString& name, const QString& extension);

}  // namespace core
