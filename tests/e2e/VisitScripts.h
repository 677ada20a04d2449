#pragma once
// Pieces of robot scripts for whole visits on the demo college with the
// standard testing options (messages, full intake, score report, placement
// letter and counselor report): the registration screens and the background
// questionnaire, the reading profile, whose passage test the examinee quits
// as soon as it begins, and the mathematics profile of two item tests.

#include <QDate>
#include <QList>
#include <QString>

#include "PassageScripts.h"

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
inline QString startTesting(const QString& profile = QStringLiteral("READING.CPR"),
                            const QString& options = QStringLiteral("STANDARD.COP")) {
  return QStringLiteral(
             "wait TMainForm\n"
             "menu StartTesting1\n"
             "wait TStartTestForm\n"
             "choose cbBranchingProfiles ") +
         quoted(profile) +
         QStringLiteral(
             "\nchoose cbTestingOptions ") +
         quoted(options) + QStringLiteral("\ncheck CheckBox1 on\nclick btnOK\n");
}

inline QString nameAndIdScreens(const Examinee& e) {
  return QStringLiteral("wait TNameForm\nclear edLastName\ntype edLastName ") + quoted(e.lastName) +
         QStringLiteral("\nclear edFirstName\ntype edFirstName ") + quoted(e.firstName) +
         QStringLiteral("\nclear edMiddleName\ntype edMiddleName ") + quoted(e.middleInitial) +
         QStringLiteral("\nkey Return\nwait TSSNForm\nclear edSSN\ntype edSSN ") + quoted(e.id) +
         QStringLiteral("\nclear edBD\ntype edBD ") + quoted(e.birthDate) + QStringLiteral("\nkey Return\n");
}

// The administrator's key on the screen in front and the combination.
inline QString administratorCombination(const QString& combination) {
  return QStringLiteral("key Ctrl+Shift+1\nwait TPWForm\ntype PassWord ") + quoted(combination) +
         QStringLiteral("\nclick btnOK\n");
}

inline QString confirmIdentity() { return QStringLiteral("wait TNameOkForm\nkey Return\n"); }

inline QString nextPage() { return QStringLiteral("wait TMessageForm\nclick btnNext\n"); }

// The privacy notice, the student ID and the e-mail screens: a new
// registration fills them in, and so does a returning examinee.
inline QString privacyIdAndEmail() {
  return QStringLiteral(
      "wait TDiscForm\n"
      "check rbYes on\n"
      "click btnNext\n"
      "wait TIDForm\n"
      "type edID \"4177201\"\n"
      "click btnNext\n"
      "wait TEmailForm\n"
      "type edID \"examinee@cedarvalley.example\"\n"
      "click btnNext\n");
}

inline QString addressScreen() {
  return QStringLiteral(
      "wait TAddressForm\n"
      "type edStreet \"418 Elm St\"\n"
      "type edCity \"Cedar Falls\"\n"
      "type edState \"WI\"\n"
      "type edZip \"53703\"\n"
      "type edPhone \"6085550199\"\n"
      "click btnNext\n");
}

// One question of the background questionnaire answered and left with Next.
inline QString answer(const QString& steps) { return steps + QStringLiteral("click btnNext\n"); }
inline QString response(int n) { return QStringLiteral("click Response%1\n").arg(n); }
inline QString fromList(const QString& item) { return QStringLiteral("choose cbCode ") + quoted(item) + QStringLiteral("\n"); }

// The demo college's questionnaire answered plainly: its high school typed
// and confirmed, no transfer (so the transfer college is skipped).
inline QString backgroundQuestionnaire() {
  QString script = QStringLiteral("wait TQuestViewForm\n");
  for (int q = 1; q <= 3; ++q) script += answer(response(1));
  script += answer(fromList(QStringLiteral("Cedar Valley Community College")));  // Q4
  for (int q = 5; q <= 11; ++q) script += answer(response(2));
  script += answer(response(1) + response(2));  // AQ35
  script += QStringLiteral(
      "type edCode \"3102\"\n"
      "click btnNext\n"
      "expect-message \"You entered the code for:\" Yes\n");  // Q13
  for (int q = 14; q <= 20; ++q) script += answer(response(1));
  script += answer(response(1) + response(7));                        // Q21
  script += answer(fromList(QStringLiteral("Liberal Arts Transfer")));  // Q22
  script += answer(response(2));                                       // Q23: no transfer
  script += answer(response(2));                                       // AQ1
  return script + answer(response(3));                                 // Q25
}

// An inventory from its introduction page to its last question, each
// question answered with the response given for it.
inline QString inventory(const QList<int>& responses) {
  QString script = QStringLiteral("wait TQuestViewForm\nexpect-text rtIntro \"Next\"\nclick btnNext\n");
  for (int r : responses) script += answer(response(r));
  return script;
}

// Everything a new registration fills in, in the driver's order.
inline QString registrationAndQuestionnaire() { return privacyIdAndEmail() + addressScreen() + backgroundQuestionnaire(); }

inline QString readingTestAndClosing() {
  return passageTestQuitAtOnce() + QStringLiteral(
      "wait TResultsForm\n"  // the score report, after scoring and placement
      "click btnNext\n");
}

// The finish page waits for the administrator, whose combination releases the
// station; on the test clock the page sees it at its watch's next tick.
inline QString administratorReleasesFinishPage(const QString& combination, bool onTestClock = false) {
  return QStringLiteral("wait TMessageForm\n") + administratorCombination(combination) +
         (onTestClock ? QStringLiteral("advance 1000\n") : QString()) + QStringLiteral("wait TMainForm\n");
}

// A new examinee's whole visit from Start Testing to the administrator window.
inline QString newExamineeVisit(const Examinee& e, const QString& combination) {
  return startTesting() + nameAndIdScreens(e) + confirmIdentity() + nextPage() /* welcome */ +
         nextPage() /* before the intake */ + registrationAndQuestionnaire() + nextPage() /* after the intake */ +
         readingTestAndClosing() + administratorReleasesFinishPage(combination);
}

// Item-test visits run on the script's test clock, so that the test clock and
// the screens' timers move only when the script says; its day is today, the
// day the demo college's periods lie around.
inline QString onTestClock() {
  return QStringLiteral("test-clock \"") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(" 09:00\"\ntimeout 30\n");
}

// The item tutorial of a new test, page by page to Start Test (the demo
// college's tutorial leaves out the pages that refer to paper and pencil).
inline QString itemTutorial() {
  QString script = QStringLiteral("wait MDTPMsgForm\n");
  for (int page = 0; page < 8; ++page) script += QStringLiteral("click btnNext\n");
  return script + QStringLiteral("click btnStartTest\nwait MDTPViewForm\n");
}

// Answers the current item with a choice (1 for the first) by mouse.
inline QString choose(int choice) { return QStringLiteral("click ImgResponse%1\n").arg(choice); }
inline QString nextItem() { return QStringLiteral("click btnNext\n"); }

// Answers items 1, 2, ... with the choices given, moving on after each but the last.
inline QString answerItems(const QList<int>& choices) {
  QString script;
  for (int i = 0; i < choices.size(); ++i) script += (i > 0 ? nextItem() : QString()) + choose(choices.at(i));
  return script;
}

// A confirmed quit; the screen closes 100 ms later on the station's clock.
inline QString quitItemTest() {
  return QStringLiteral("click btnQuit\nwait QuitTestForm\nclick btnQuit\nadvance 200\n");
}

// One item test of the mathematics profile between its two message pages.
inline QString mathTest(const QString& steps, bool tutorial = true) {
  return nextPage() /* before */ + (tutorial ? itemTutorial() : QStringLiteral("wait MDTPViewForm\n")) + steps +
         nextPage() /* after */;
}

// The score report printed once, then the diagnostic letter on the screen for
// each item test the visit gave; the assessment and placement letter and the
// counselor report print without a screen.
inline QString printedReportAndLetters(int itemTestsGiven) {
  QString script = QStringLiteral(
      "wait TResultsForm\n"
      "click btnPrint\n"
      "click btnNext\n");
  for (int n = 0; n < itemTestsGiven; ++n)
    script += QStringLiteral("wait TVuvuLetterForm\nclick btnNext\n");
  return script;
}

// The retest check of an examinee tested before stops the login until the
// administrator lets the examinee go on with the station's combination.
inline QString administratorAllowsRetest(const QString& stationCombination) {
  return QStringLiteral("wait DuplForm\n") + administratorCombination(stationCombination) +
         QStringLiteral("wait DuplTestForm\nclick btnOK\n");
}

// The administrator stops the test on the screen with the combination and
// takes one of the exit options (rbTerminate, rbContinue, rbClose, rbChoice);
// the test screen sees it at its watch's next tick.
inline QString administratorExitFromTest(const QString& combination, const QString& option) {
  return administratorCombination(combination) + QStringLiteral("wait TerminateTestForm\ncheck ") + option +
         QStringLiteral(" on\nclick btnOK\nadvance 1000\n");
}

// A new examinee's visit on a profile of item tests up to its first test.
inline QString newExamineeUpToTheTests(const Examinee& e, const QString& profile = QStringLiteral("MATHPLAC.CPR")) {
  return startTesting(profile) + nameAndIdScreens(e) + confirmIdentity() + nextPage() /* welcome */ +
         nextPage() /* before the intake */ + registrationAndQuestionnaire() + nextPage() /* after the intake */;
}

// A returning examinee's visit on the mathematics profile up to its first test.
inline QString returningExamineeUpToTheTests(const Examinee& e, const QString& stationCombination) {
  return startTesting(QStringLiteral("MATHPLAC.CPR")) + nameAndIdScreens(e) + confirmIdentity() +
         administratorAllowsRetest(stationCombination) + nextPage() /* welcome */ + privacyIdAndEmail();
}

}  // namespace e2e
