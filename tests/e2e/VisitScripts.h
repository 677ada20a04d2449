#pragma once
// Pieces of robot scripts for whole visits on the demo college with the
// reading profile (its passage test is announced as not installed) and the
// standard testing options (messages, full intake, score report, placement
// letter and counselor report).

#include <QString>

namespace e2e {

struct Examinee {
  QString lastName;
  QString firstName;
  QString middleInitial;
  QString id;         // as typed: digits only
  QString birthDate;  // as typed: mmddyyyy
};

inline QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The proctor opens Start Testing from the administrator window.
inline QString startTesting() {
  return QStringLiteral(
      "wait TMainForm\n"
      "menu StartTesting1\n"
      "wait TStartTestForm\n"
      "choose cbBranchingProfiles \"READING.CPR\"\n"
      "choose cbTestingOptions \"STANDARD.COP\"\n"
      "check CheckBox1 on\n"
      "click btnOK\n");
}

inline QString nameAndIdScreens(const Examinee& e) {
  return QStringLiteral("wait TNameForm\nclear edLastName\ntype edLastName ") + quoted(e.lastName) +
         QStringLiteral("\nclear edFirstName\ntype edFirstName ") + quoted(e.firstName) +
         QStringLiteral("\nclear edMiddleName\ntype edMiddleName ") + quoted(e.middleInitial) +
         QStringLiteral("\nkey Return\nwait TSSNForm\nclear edSSN\ntype edSSN ") + quoted(e.id) +
         QStringLiteral("\nclear edBD\ntype edBD ") + quoted(e.birthDate) + QStringLiteral("\nkey Return\n");
}

inline QString confirmIdentity() { return QStringLiteral("wait TNameOkForm\nkey Return\n"); }

inline QString nextPage() { return QStringLiteral("wait TMessageForm\nclick btnNext\n"); }

// The intake screens this version does not have, in the driver's order.
inline QString intakeNotAvailable() {
  return QStringLiteral(
      "expect-message \"The disclosure screen is not available in this version.\" OK\n"
      "expect-message \"The ID screen is not available in this version.\" OK\n"
      "expect-message \"The e-mail address screen is not available in this version.\" OK\n"
      "expect-message \"The address screen is not available in this version.\" OK\n"
      "expect-message \"The background questionnaire is not available in this version.\" OK\n");
}

inline QString readingTestAndClosing() {
  return QStringLiteral(
      "expect-message \"File: RAVKRA is not installed\" OK\n"
      "wait TResultsForm\n"  // the score report, after scoring and placement
      "click btnNext\n"
      "expect-message \"The placement record letter is not available in this version.\" OK\n"
      "expect-message \"The counselor report is not available in this version.\" OK\n");
}

// The finish page waits for the administrator, whose combination releases the station.
inline QString administratorReleasesFinishPage(const QString& combination) {
  return QStringLiteral("wait TMessageForm\nkey Ctrl+Shift+1\nwait TPWForm\ntype PassWord ") + quoted(combination) +
         QStringLiteral("\nclick btnOK\nwait TMainForm\n");
}

// A new examinee's whole visit from Start Testing to the administrator window.
inline QString newExamineeVisit(const Examinee& e, const QString& combination) {
  return startTesting() + nameAndIdScreens(e) + confirmIdentity() + nextPage() /* welcome */ +
         nextPage() /* before the intake */ + intakeNotAvailable() + nextPage() /* after the intake */ +
         readingTestAndClosing() + administratorReleasesFinishPage(combination);
}

}  // namespace e2e
