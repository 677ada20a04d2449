/*
 * Drives TMainForm, the station's main window, through each way it can start. These are: no
 * parameters behind a station login, three or five parameters, seven identity parameters, a
 * hand-over file, a remote start and the download mode. The fixture builds a local college on
 * temporary drives with its settings files, a profile, an options file, the testing-period table
 * and an empty user table; it also fixes the display size and the clock and records message boxes.
 * Modal dialogs are answered by handlers armed before the call that opens them, because that call
 * only returns once the dialog is gone.
 */
#include "station/MainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <functional>

#include "ModalTesting.h"
#include "ScriptedInteraction.h"
#include "core/BuildSettings.h"
#include "core/StationTables.h"
#include "core/TemporaryDrives.h"
#include "core/screens/DisplayResolutionForm.h"
#include "core/screens/MessageForm.h"
#include "core/screens/PasswordForm.h"
#include "core/screens/StartTestForm.h"
#include "intake/NameForm.h"
#include "intake/NameOkForm.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/RecordingDisplaySize.h"
#include "platform/SingleInstance.h"
#include "platform/TestClock.h"
#include "platform/Timer.h"
#include "station/SessionDriver.h"
#include "widgets/VisitLockDown.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace core {
namespace {

using station::MainMenuSettings;
using station::MainMenuVisibility;
using station::MainMenuVisibilityFor;
using station::TMainForm;

// Runs the handler on the modal dialog of that class as soon as it is up.
template <typename Dialog>
void whenModal(std::function<void(Dialog*)> handler, int triesLeft = 500) {
  // The first look is at once, then every 10 ms; triesLeft counts down from 500, so a dialog has
  // about 5 seconds to come up before the test fails.
  QTimer::singleShot(triesLeft == 500 ? 0 : 10, [handler, triesLeft] {
    // Returning the handler's call ends the polling; the handler runs on the dialog's own event
    // loop, while the opening call is still blocked.
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) return handler(dialog);
    if (triesLeft > 0) whenModal<Dialog>(handler, triesLeft - 1);
    else ADD_FAILURE() << "the dialog never came up";
  });
}

// A local station in C:\QEX\ with its station folder C:\ZOLTCPT\ on a display
// of 1280 x 1024, a clock the test moves and boxes the test answers.
class MainFormTest : public ::testing::Test {
 protected:
  // Each test starts from this college: settings naming the station folder, period 5 as the
  // current period, one profile listing the single test MATH, one options file, the period table
  // and the user table.
  MainFormTest() {
    writeZoltTa("");
    drives.writeFile("QEX/STDID.ini", "[Testing Periods]\r\nCurrent Name=Spring 2024\r\nCurrent Number=5\r\n");
    drives.writeFile("QEX/MATH.CPR", "");
    drives.writeFile("QEX/ZOLTSET/ZOLTPros.ini", "[MATH.CPR]\r\nNumber of Tests=1\r\nFile 1=MATH\r\n");
    drives.writeFile("QEX/STANDARD.COP", "");
    writeTestingPeriods();
    writeUserTable();
  }

  // The staff logins: none but the master combination opens this station.
  void writeUserTable() {
    drives.makeFolder("QEX/ZOLTDATA");
    // The table is created exclusive and with the build's password, and no row is ever added to
    // it.
    xbase::OpenOptions options{xbase::ShareMode::Exclusive};
    options.password = BuildSettings().userTablePassword().toStdString();
    xbase::Table::create(drives.onC("QEX/ZOLTDATA/ZoltInfo.adt").toStdString(),
                         xbase::parseFieldList("Name,C,15,0;PassWord,C,15,0;Security,N,3,0;"), options)
        ->close();
  }

  // The station login, answered with OK (a valid login) or Cancel.
  void answerLogin(bool ok) {
    // Must be armed before start, since the login comes up inside FormCreate. Cancel returns at
    // once; OK logs in as PROCTOR with the master combination, the only login the empty user table
    // admits.
    whenModal<TPasswordForm>([ok](TPasswordForm* login) {
      if (!ok) return login->findChild<QPushButton*>("btnCancel")->click();
      login->findChild<QLineEdit*>("edUserName")->setText("PROCTOR");
      login->findChild<QLineEdit*>("edPassword")->setText(BuildSettings().masterCombination());
      login->findChild<QPushButton*>("btnOK")->click();
    });
  }

  // Period 5 runs through March 2024.
  void writeTestingPeriods() {
    drives.makeFolder("QEX/ZOLTSET");
    // Period 5's begin and end dates enclose the test clock's day, which is how the tests expect
    // TestingPeriod 5.
    const auto table = xbase::Table::create(drives.onC("QEX/ZOLTSET/ZOLTTP.DBF").toStdString(),
                                            xbase::parseFieldList("TPNUMBER,N,3,0;TPBEGDATE,D,8,0;TPENDDATE,D,8,0;TPLABEL,C,40,0;"));
    table->append();
    table->setInteger("TPNUMBER", 5);
    table->setDate("TPBEGDATE", xbase::Date::fromYmd(2024, 1, 1));
    table->setDate("TPENDDATE", xbase::Date::fromYmd(2024, 3, 31));
    table->setString("TPLABEL", "Spring 2024");
    table->post();
    // The tag is built after the only row is posted and keys rows by the begin date as DTOS text.
    table->indexes().createTag("TPCATEGORY", "DTOS(TPBEGDATE)");
    table->close();
  }

  void writeZoltTa(const QByteArray& extra) {
    // StationDir2 lacks a trailing backslash; StationDirWithoutTrailingBackslashGetsOne relies on
    // this. Extra sections are appended after the Directories section.
    drives.writeFile("QEX/ZOLT_TA.ini", "[Directories]\r\nStationDir2=C:\\ZOLTCPT\r\n" + extra);
  }

  // FormCreate's result goes to started, and the form stays owned by the fixture, so tests can
  // inspect exit codes and shown state even after a failed start.
  TMainForm& start(const QStringList& parameters) {
    form = std::make_unique<TMainForm>(parameters, instanceName);
    started = form->FormCreate();
    return *form;
  }

  QAction* action(const char* name) const { return form->findChild<QAction*>(name); }
  QWidget* control(const char* name) const { return form->findChild<QWidget*>(name); }

  testing::TemporaryDrives drives{{{"QEX_EXE_DIR", "C:\\QEX\\"}}};
  // Every size the station sets is recorded in order in sizesSet; the scope installs this display
  // for the fixture's lifetime.
  platform::RecordingDisplaySize display{QSize(1280, 1024)};
  platform::ScopedDisplaySize displayScope{display};
  // A morning inside period 5; the station reads its test date from this clock, and tests move it
  // by hand.
  platform::TestClock clock{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
  platform::ScopedClock clockScope{clock};
  qex::testing::ScriptedInteraction boxes;
  // Stations under test never meet a real one, nor each other.
  QString instanceName = QStringLiteral("QEX-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Declared after the display and clock scopes, so a form still alive at teardown is destroyed
  // while both are installed and its restore is still recorded.
  std::unique_ptr<TMainForm> form;
  bool started = false;
};

// With no parameters the station asks for a login and then stays in the framed administrator
// window, sized 500 x 380, without starting a session.
TEST_F(MainFormTest, WithoutParametersTheStationLoginOpensTheAdministratorWindow) {
  answerLogin(true);
  TMainForm& main = start({});
  ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
  EXPECT_TRUE(main.inAdministratorWindow());
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.windowTitle(), "QEX - ZOLT Test Administrator");
  EXPECT_EQ(main.size(), QSize(500, 380));
  EXPECT_FALSE(main.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(main.isMaximized());
  EXPECT_TRUE(main.menuBar()->isVisible());
  EXPECT_TRUE(control("pnlMainForm")->isVisible());
  EXPECT_FALSE(control("lblProcessing")->isVisible());
  EXPECT_FALSE(control("pnlAutoPost")->isVisible());
  EXPECT_FALSE(main.mainFormTimerActive());
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();

  const SessionState& s = main.state();
  EXPECT_EQ(s.ExeDir, "C:\\QEX\\");
  EXPECT_EQ(s.WorkDir, "C:\\QEX\\");
  EXPECT_EQ(s.StationDir, "C:\\ZOLTCPT\\");
  EXPECT_EQ(s.SetDir, "C:\\QEX\\ZOLTSET\\");
  EXPECT_EQ(s.OpenDir, "C:\\QEX\\ZOLTOPEN\\");
  EXPECT_TRUE(s.MultiExamineeStation);
  EXPECT_TRUE(s.LoginAtStation);
  EXPECT_TRUE(s.RequireStationLogin);
  EXPECT_FALSE(s.RemoteMode);
  EXPECT_EQ(s.TestDate, QDate(2024, 3, 10));
  EXPECT_EQ(s.TestingPeriod, 5);
  EXPECT_EQ(s.SessionGo, 1);
  EXPECT_TRUE(s.StopBetweenExaminees);
  // The original screen size is taken from the recording display, so it can be restored later.
  EXPECT_EQ(s.OriginalScreenWidth, 1280);
  EXPECT_EQ(s.OriginalScreenHeight, 1024);
  // The station folder exists for the station tables.
  EXPECT_TRUE(platform::folderExists("C:\\ZOLTCPT\\DATA"));
}

TEST_F(MainFormTest, MenusAndToolButtonsFollowTheSettings) {
  struct Case {
    const char* name;
    QByteArray zoltTa;
    bool download, preview, openSessions, upload;
    // The open-session button sits at x 30, and at 58 when the import button is shown before it.
    int openSessionButtonLeft;
  };
  const Case cases[] = {
      {"defaults", "", false, false, true, false, 30},
      {"CPT options shown", "[General Options]\r\nDisplay CPT Options=1\r\n", true, false, true, false, 58},
      {"preview tests", "[QEX Options]\r\nInclude Preview Tests in QEX=1\r\n", false, true, true, false, 30},
      {"no open sessions", "[QEX Options]\r\nInclude Open Session in QEX=0\r\n", false, false, false, false, 30},
      {"remote testing options", "[General Options]\r\nDisplay Remote Testing Options=1\r\n", false, false, true, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeZoltTa(c.zoltTa);
    // Each round takes a new instance name, so the next form is never treated as a second instance
    // of the last one.
    instanceName += QStringLiteral("x");
    answerLogin(true);
    start({});
    ASSERT_TRUE(started);
    EXPECT_TRUE(action("Exit1")->isVisible());
    EXPECT_TRUE(action("StartTesting1")->isEnabled());
    EXPECT_TRUE(control("sbtnStartTesting")->isVisible());
    EXPECT_EQ(action("AccuplacerOnlineAutomaticDownload1")->isVisible(), c.download);
    EXPECT_EQ(control("sbtnCPTImport")->isVisible(), c.download);
    EXPECT_EQ(action("ViewTest1")->isVisible(), c.preview);
    EXPECT_EQ(action("OpenSessions1")->isVisible(), c.openSessions);
    EXPECT_EQ(control("sbtnOpenSession")->isVisible(), c.openSessions);
    EXPECT_EQ(control("sbtnOpenSession")->x(), c.openSessionButtonLeft);
    EXPECT_TRUE(action("RestoreFromLocalBackup1")->isVisible());
    EXPECT_TRUE(action("DisplayResolution1")->isVisible());
    EXPECT_FALSE(action("EraseFilesfromworkstation1")->isVisible());
    EXPECT_EQ(action("SendDataFilestoFTPSite1")->isVisible(), c.upload);
    EXPECT_TRUE(action("About1")->isVisible());
    // The form is destroyed at the end of each round, before the next start writes new settings
    // and builds a new form.
    form.reset();
  }
}

// Cancel is a normal end: exit code 0 and no message box.
TEST_F(MainFormTest, CancellingTheStationLoginEndsTheProgram) {
  answerLogin(false);
  start({});
  EXPECT_FALSE(started);
  EXPECT_EQ(form->exitCode(), 0);
  EXPECT_TRUE(boxes.shownTexts().isEmpty());
}

// These parameters skip the login and open Start Testing inside FormCreate; the handler cancels
// it, and the station still counts as started.
TEST_F(MainFormTest, TrueFalseFalseOpensStartTestingDuringStartUpWithoutTheLogin) {
  bool startTestingShown = false;
  whenModal<TStartTestForm>([&startTestingShown](TStartTestForm* dialog) {
    startTestingShown = true;
    dialog->findChild<QPushButton*>("btnCancel")->click();
  });
  TMainForm& main = start({"TRUE", "FALSE", "FALSE"});
  EXPECT_TRUE(started);
  EXPECT_TRUE(startTestingShown);
  EXPECT_FALSE(main.state().RequireStationLogin);
  EXPECT_EQ(main.state().TestingPeriod, 5);  // looked up before the dialog
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

TEST_F(MainFormTest, StartTestingRunsTheSessionOnceTheChoicesAreMade) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  // Armed after start and before the trigger, because triggering blocks until the whole visit has
  // unwound.
  whenModal<TStartTestForm>([](TStartTestForm* dialog) {
    dialog->findChild<QComboBox*>("cbBranchingProfiles")->setCurrentText("MATH.CPR");
    dialog->findChild<QComboBox*>("cbTestingOptions")->setCurrentText("STANDARD.COP");
    dialog->findChild<QPushButton*>("btnOK")->click();
    // A dialog still visible after OK refused the choices; rejecting it keeps the test from
    // hanging.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "Start Testing refused the choices";
      dialog->reject();
    }
  });
  // The visit begins with the name screen; the session stops there, and the
  // visit unwinds through the finish page to the administrator window.
  QString finishText;
  // The finish-page handler is armed from inside the name-screen handler, so it is already waiting
  // when the stopped session reaches that page.
  whenModal<intake::TNameForm>([this, &finishText](intake::TNameForm*) {
    whenModal<TMessageForm>([this, &finishText](TMessageForm* page) {
      finishText = page->findChild<QLabel*>("lblFixedText")->text();
      // The clock is moved while the page is up; the test relies on that to carry the visit past
      // the finish page.
      clock.advance(10);
    });
    // SessionGo 0 stops the session at the name screen, and moving the clock lets the stop take
    // effect.
    form->state().SessionGo = 0;
    clock.advance(10);
  });
  main.findChild<QAction*>("StartTesting1")->trigger();
  EXPECT_EQ(finishText, QString::fromLatin1(station::kFinishedText));
  EXPECT_TRUE(main.inAdministratorWindow());
  // After the visit, SessionPhase is back to 0 and AdminExitMode is 3.
  EXPECT_EQ(main.state().SessionPhase, 0);
  EXPECT_EQ(main.state().AdminExitMode, 3);
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

// Needs no form: MainMenuVisibilityFor turns settings alone into what the menus show. A remote
// station hides preview and local restore and shows erase and upload. A station started from the
// command line keeps Start Testing, open sessions and the tool bar.
TEST(MainMenuVisibility, RulesOfTheSettingsTable) {
  MainMenuSettings remote;
  remote.remoteMode = true;
  remote.includePreviewTests = true;
  remote.displayRemoteTestingOptions = true;
  remote.suppressConfirmation = true;
  const MainMenuVisibility r = MainMenuVisibilityFor(remote);
  EXPECT_FALSE(r.previewTests);
  EXPECT_FALSE(r.restoreFromLocalBackup);
  EXPECT_TRUE(r.eraseFilesFromWorkstation);
  EXPECT_TRUE(r.uploadRemoteDataFiles);

  MainMenuSettings commandLine;
  commandLine.interactiveStart = false;
  commandLine.testingPeriodNameSet = false;
  const MainMenuVisibility c = MainMenuVisibilityFor(commandLine);
  EXPECT_TRUE(c.startTestingEnabled);
  EXPECT_TRUE(c.openSessions);
  EXPECT_TRUE(c.toolBar);
}

// Without a current period name, the station still starts but shows one error box and can begin no
// testing.
TEST_F(MainFormTest, WithoutACurrentTestingPeriodNameTestingCannotStart) {
  drives.writeFile("QEX/STDID.ini", "[Testing Periods]\r\nCurrent Number=5\r\n");
  answerLogin(true);
  TMainForm& main = start({});
  EXPECT_TRUE(started);
  EXPECT_TRUE(boxes.shownTexts().contains("The Current Testing Period is not set."));
  // The first box shown is the error kind, not merely the one with that text.
  EXPECT_EQ(boxes.shown().first().request.kind, core::MessageKind::Error);
  EXPECT_FALSE(action("StartTesting1")->isEnabled());
  EXPECT_FALSE(control("sbtnStartTesting")->isVisible());
  EXPECT_FALSE(action("OpenSessions1")->isVisible());
  EXPECT_FALSE(control("pnlMainForm")->isVisible());
  EXPECT_TRUE(main.inAdministratorWindow());
}

// Four, six and eight parameters are all counts the station rejects, each with one error box and
// exit code 1.
TEST_F(MainFormTest, AWrongParameterCountEndsTheProgram) {
  for (const QStringList& parameters : {QStringList{"a", "b", "c", "d"}, QStringList{"a", "b", "c", "d", "e", "f"},
                                        QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}}) {
    // A fresh recorder for each round, so shownTexts holds only the boxes of this start.
    qex::testing::ScriptedInteraction local;
    instanceName += QStringLiteral("x");
    start(parameters);
    EXPECT_FALSE(started);
    EXPECT_EQ(local.shownTexts(), QStringList{"Incorrect number of parameters."});
    EXPECT_EQ(form->exitCode(), 1);
    EXPECT_EQ(local.shown().first().request.kind, core::MessageKind::Error);
    EXPECT_FALSE(form->isVisible());
    form.reset();
  }
}

// A profile name without an extension gets .cpr, and an options name gets .cop; a name that
// already has one, such as NOPE.PRO, is used as given. Six parameters fail on the count before any
// file is looked for. With five, only the profile is checked.
TEST_F(MainFormTest, MissingProfileOrOptionsFilesEndTheProgram) {
  struct Case {
    QStringList parameters;
    QString message;  // empty: the start goes on
  };
  const Case cases[] = {
      {{"NOPE", "STANDARD"}, "Unable to find the Branching Profile File: NOPE.cpr"},
      {{"MATH", "NOPE"}, "Unable to find the Testing Options File: NOPE.cop"},
      {{"NOPE.PRO", "NOPE"}, "Unable to find the Branching Profile File: NOPE.PRO"},
      {{"123456789", "DOE", "JANE", "Q", "01/02/1990", "MATH", "NOPE"}, "Unable to find the Testing Options File: NOPE.cop"},
      {{"TRUE", "TRUE", "FALSE", "FALSE", "NOPE", "STANDARD"}, ""},  // six: the count is wrong first
      {{"TRUE", "FALSE", "TRUE", "NOPE", "STANDARD"}, "Unable to find the Branching Profile File: NOPE.cpr"},
      {{"TRUE", "FALSE", "TRUE", "math", "NOPE"}, ""},  // five: only the profile must exist
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.join(' ').toStdString());
    qex::testing::ScriptedInteraction local;
    instanceName += QStringLiteral("x");
    start(c.parameters);
    if (c.message.isEmpty()) {
      EXPECT_FALSE(local.shownTexts().join('|').contains("Unable to find"));
    } else {
      EXPECT_FALSE(started);
      EXPECT_EQ(local.shownTexts(), QStringList{c.message});
    }
    form.reset();
  }
}

// Names given in lower case get lower-case extensions: math becomes math.cpr and standard becomes
// standard.cop.
TEST_F(MainFormTest, FiveParametersTakeTheProfileAndOptionsFromTheCommandLine) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE", "math", "standard"});
  ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
  EXPECT_EQ(main.state().BranchingProfileFile, "math.cpr");
  EXPECT_EQ(main.state().TestingOptionsFile, "standard.cop");
  EXPECT_FALSE(main.state().RequireStationLogin);
  EXPECT_TRUE(main.state().MultiExamineeStation);
  EXPECT_TRUE(main.inAdministratorWindow());
  // No station login and nothing started: the station just waits.
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

TEST_F(MainFormTest, AHandOverFileStartsOneExamineeWhoseSessionEndsTheProgram) {
  // The hand-over line is fixed width, 110 characters. The SSN is at 0, the last name at 9, the
  // first name at 41 and the middle initial at 65. The birth date is at 89 as YYYYMMDD, the test
  // date at 98 as two spaces then YYMMDD, and the major code at 106. The birth date comes back as
  // MM/DD/YYYY.
  QString line(110, u' ');
  line.replace(0, 9, "123456789");
  line.replace(9, 3, "DOE");
  line.replace(41, 4, "JANE");
  line.replace(65, 1, "Q");
  line.replace(89, 8, "19900214");
  line.replace(98, 8, "  240312");
  line.replace(106, 4, "BI01");
  drives.writeFile("CPT/HAND.TXT", line.toLatin1() + "\r\n");

  // A single parameter that names a file is taken as a hand-over file.
  TMainForm& main = start({"C:\\CPT\\HAND.TXT"});
  ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
  const SessionState& s = main.state();
  EXPECT_TRUE(s.CptHandOver);
  EXPECT_EQ(s.CptFileName, "C:\\CPT\\HAND.TXT");
  EXPECT_EQ(s.ExamineeSSN, "123456789");
  EXPECT_EQ(s.ExamineeID, "123456789");
  EXPECT_EQ(s.LastName, "DOE");
  EXPECT_EQ(s.FirstName, "JANE");
  EXPECT_EQ(s.BirthDate, "02/14/1990");
  EXPECT_EQ(s.TestDate, QDate(2024, 3, 12));
  EXPECT_EQ(s.MajorCode, "BI01");
  EXPECT_EQ(s.TestingPeriod, 5);
  EXPECT_FALSE(s.MultiExamineeStation);
  EXPECT_FALSE(s.LoginAtStation);
  EXPECT_FALSE(main.inAdministratorWindow());
  // Nothing has run yet: the visit is left to the main-form timer, for one examinee and with no
  // login at the station.
  EXPECT_TRUE(main.mainFormTimerActive());
  EXPECT_TRUE(boxes.shownTexts().isEmpty());

  // The identity came with the start: the visit opens with the verification
  // screen, is stopped there, and the program ends after the finish page.
  bool verificationShown = false;
  // The identity came with the file, so the visit opens on the verification screen rather than the
  // name screen.
  whenModal<intake::TNameOkForm>([this, &verificationShown](intake::TNameOkForm*) {
    verificationShown = true;
    whenModal<TMessageForm>([this](TMessageForm*) { clock.advance(10); });
    form->state().SessionGo = 0;
    clock.advance(10);
  });
  // The spy must exist before the clock moves, because the visit and the program's end happen
  // inside that advance.
  QSignalSpy ended(&main, &TMainForm::programEnded);
  // Moving the clock fires the waiting timer, and the whole visit runs before advance returns, so
  // the checks below see it over.
  clock.advance(10);
  EXPECT_TRUE(verificationShown);
  EXPECT_FALSE(main.mainFormTimerActive());
  EXPECT_EQ(ended.count(), 1);
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

TEST_F(MainFormTest, ABrokenHandOverFileEndsTheProgramWithItsMessage) {
  drives.writeFile("CPT/BROKEN.TXT", "123456789DOE\r\n");
  // A line too short to hold the fields and a file that does not exist give the same message
  // naming the path, and the visit's timer is never started.
  for (const char* path : {"C:\\CPT\\BROKEN.TXT", "C:\\CPT\\MISSING.TXT"}) {
    qex::testing::ScriptedInteraction local;
    instanceName += QStringLiteral("x");
    start({path});
    EXPECT_FALSE(started);
    EXPECT_EQ(local.shownTexts(), QStringList{QStringLiteral("There was an error in reading the file passed from CPT.\r\n"
                                                             "The CPT file was: ") +
                                              path + "\r\nPlease report this error to the test administrator."});
    EXPECT_FALSE(form->mainFormTimerActive());
    form.reset();
  }
}

TEST_F(MainFormTest, SevenParametersStartOneExamineeWithTheGivenIdentity) {
  // An SSN given with dashes is kept as typed for both SSN and ID. MATH gets .cpr, and
  // STANDARD.COP is used as given.
  TMainForm& main = start({"123-45-6789", "DOE", "JANE", "Q", "02/14/1990", "MATH", "STANDARD.COP"});
  ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
  EXPECT_EQ(main.state().ExamineeSSN, "123-45-6789");
  EXPECT_EQ(main.state().ExamineeID, "123-45-6789");
  EXPECT_EQ(main.state().BirthDate, "02/14/1990");
  EXPECT_EQ(main.state().BranchingProfileFile, "MATH.cpr");
  EXPECT_EQ(main.state().TestingOptionsFile, "STANDARD.COP");
  EXPECT_TRUE(main.mainFormTimerActive());
}

// The title of the dialog the action opens, which is closed at once.
QString dialogTitleOf(const std::function<void()>& action) {
  QString title;
  // Armed before the action runs; the title stays empty if no dialog comes up. Rejecting closes
  // the dialog so the action can return.
  qex::testing::onModal<QDialog>([&](QDialog& dialog) {
    title = dialog.windowTitle();
    dialog.reject();
  });
  action();
  return title;
}

TEST_F(MainFormTest, ARemoteStartShowsTheQexRemoteDialogAndEndsWhenItIsClosed) {
  // REMOTE is recognised in either case; closing the dialog ends the start without the station
  // running.
  for (const QStringList& parameters : {QStringList{"REMOTE"}, QStringList{"remote"}}) {
    instanceName += QStringLiteral("x");
    EXPECT_EQ(dialogTitleOf([&] { start(parameters); }), "QEX Remote");
    EXPECT_FALSE(started);
    form.reset();
  }
}

TEST_F(MainFormTest, AProgramFolderSpelledInLowerCaseIsRemoteAndItsParametersAreNotLookedAt) {
  // A program folder spelled in lower case is treated as remote. The four parameters, a count that
  // would otherwise be refused, are never checked.
  testing::TemporaryDrives remoteDrives{{{"QEX_EXE_DIR", "c:\\qexremot\\"}}};
  remoteDrives.writeFile("QEXREMOT/DELQEX.DAT", "Delete QEXREMOT\r\n");
  EXPECT_EQ(dialogTitleOf([&] { start({"a", "b", "c", "d"}); }), "QEX Remote");
  EXPECT_FALSE(started);
  // The marker a failed removal left behind goes at the next start.
  EXPECT_FALSE(platform::fileExists("C:\\QEXREMOT\\DELQEX.DAT"));
}

TEST_F(MainFormTest, StationDirWithoutTrailingBackslashGetsOne) {
  // The settings file's StationDir2 lacks the trailing backslash; start-up adds it.
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  EXPECT_EQ(main.state().StationDir, "C:\\ZOLTCPT\\");
}

TEST_F(MainFormTest, StartUpMakesTheStationTablesFromTheTemplates) {
  drives.makeFolder("QEX/ZOLTDATA");
  drives.makeFolder("ZOLTCPT");
  // Only the ZOLTREGT template exists, with a single SSN field; start-up makes from it the
  // ZOLTREGL table in the station folder and the ZOLTREGD table in its DATA folder.
  xbase::Table::create(drives.onC("QEX/ZOLTDATA/ZOLTREGT.DBF").toStdString(), {{"SSN", 'C', 11}})->close();
  start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  EXPECT_TRUE(platform::fileExists("C:\\ZOLTCPT\\ZOLTREGL.DBF"));
  EXPECT_TRUE(platform::fileExists("C:\\ZOLTCPT\\DATA\\ZOLTREGD.DBF"));
}

TEST_F(MainFormTest, StartUpRemovesForgottenOpenSessionsOnThePlatformClock) {
  drives.writeFile("QEX/ZOLTOPEN/075BCD15/ZOLTREGL.DBF", "x");
  drives.writeFile("QEX/ZOLTOPEN/075BCD16/ZOLTREGL.DBF", "x");
  // The folder stamped 15 days before the test clock stays and the one stamped 16 days before
  // goes, so the cut lies between those ages as measured on the platform clock, not the host's.
  platform::setFileTime("C:\\QEX\\ZOLTOPEN\\075BCD15", QDateTime(QDate(2024, 2, 24), QTime(10, 0)));  // 15 days ago
  platform::setFileTime("C:\\QEX\\ZOLTOPEN\\075BCD16", QDateTime(QDate(2024, 2, 23), QTime(10, 0)));  // 16 days ago
  start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  EXPECT_TRUE(platform::folderExists("C:\\QEX\\ZOLTOPEN\\075BCD15"));
  EXPECT_FALSE(platform::folderExists("C:\\QEX\\ZOLTOPEN\\075BCD16"));
}

TEST_F(MainFormTest, ASecondInstanceEndsAndTheFirstComesToTheFront) {
  TMainForm& first = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  first.showMinimized();
  ASSERT_TRUE(first.isMinimized());

  qex::testing::ScriptedInteraction secondBoxes;
  // Same instance name as the first form, so this one meets the running station.
  TMainForm second({"TRUE", "FALSE", "TRUE"}, instanceName);
  EXPECT_FALSE(second.FormCreate());
  EXPECT_EQ(secondBoxes.shownTexts(), QStringList{"QEX is already running!"});
  EXPECT_FALSE(second.isVisible());
  // The request reaches the first window through the event loop, so the test waits up to 5 seconds
  // for it to come back from minimised.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !first.isMinimized(); }, 5000));
  EXPECT_TRUE(first.isVisible());
}

TEST_F(MainFormTest, ScreenResolutionSettingChangesTheDisplayUntilTheStationCloses) {
  // Setting 1 means 640 x 480 while the station runs; destroying the form restores the 1280 x 1024
  // found at start.
  writeZoltTa("[QEX Options]\r\nScreen Resolution=1\r\n");
  start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  EXPECT_EQ(display.sizesSet(), QList<QSize>{QSize(640, 480)});
  form.reset();
  EXPECT_EQ(display.sizesSet(), (QList<QSize>{QSize(640, 480), QSize(1280, 1024)}));
}

// Setting 2 means 800 x 600, which the dialog shows as index 1; index 2 gives 1024 x 768. Close
// restores the size chosen last, so 1024 x 768 is set a second time rather than the original size.
TEST_F(MainFormTest, ADisplayResolutionChosenLaterIsTheOneRestoredAtClose) {
  writeZoltTa("[QEX Options]\r\nScreen Resolution=2\r\n");
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TDisplayResolutionForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedIndex(), 1);  // the 800 x 600 the station set
    dialog->setSelectedIndex(2);
    dialog->accept();
  });
  main.DisplayResolution1Click();
  EXPECT_EQ(display.sizesSet(), (QList<QSize>{QSize(800, 600), QSize(1024, 768)}));
  form.reset();
  EXPECT_EQ(display.sizesSet(), (QList<QSize>{QSize(800, 600), QSize(1024, 768), QSize(1024, 768)}));
}

TEST_F(MainFormTest, TheExamineeWindowIsFullScreenOnTopWhiteAndBare) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  // The examinee window turns on the visit lock-down, and going back to the administrator window
  // turns it off again.
  main.showExamineeWindow();
  EXPECT_FALSE(main.inAdministratorWindow());
  EXPECT_TRUE(main.isFullScreen());
  EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(main.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_NE(widgets::VisitLockDown::current(), nullptr);
  EXPECT_EQ(main.windowTitle(), "");
  EXPECT_FALSE(main.menuBar()->isVisible());
  EXPECT_FALSE(control("pnlMainForm")->isVisible());
  EXPECT_EQ(control("Workspace")->palette().color(QPalette::Window), QColor(Qt::white));

  main.showAdministratorWindow();
  EXPECT_TRUE(main.inAdministratorWindow());
  EXPECT_FALSE(main.isFullScreen());
  EXPECT_EQ(widgets::VisitLockDown::current(), nullptr);
  EXPECT_EQ(main.size(), QSize(500, 380));
  EXPECT_EQ(main.windowTitle(), "QEX - ZOLT Test Administrator");
  EXPECT_TRUE(main.menuBar()->isVisible());
  EXPECT_TRUE(control("pnlMainForm")->isVisible());
}

TEST_F(MainFormTest, MaintenanceAndPreviewActionsOpenTheirDialogs) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  EXPECT_EQ(dialogTitleOf([&] { main.OpenSessions1Click(); }), "Open Sessions");
  EXPECT_EQ(dialogTitleOf([&] { main.ViewTest1Click(); }), "Preview Test");
  // This station has kept no day logs.
  main.RestoreFromLocalBackup1Click();
  EXPECT_EQ(boxes.shownTexts(), (QStringList{"There are no backup records on this computer."}));
  EXPECT_EQ(dialogTitleOf([&] { main.SendDataFilestoFTPSite1Click(); }), "Upload QEX Remote Data Files");
}

// The download mode needs the session tables' templates and finds its saved
// choices in the station folder.
class DownloadModeTest : public MainFormTest {
 protected:
  // Each session table gets a template in ZOLTDATA with only an SSN field. The download and backup
  // folders are made, and the import options are shown so the menu item exists.
  DownloadModeTest() {
    drives.makeFolder("QEX/ZOLTDATA");
    drives.makeFolder("ZOLTCPT/download/backup");
    for (const QString& name : SessionTableNames())
      xbase::Table::create(drives.onC("QEX/ZOLTDATA/" + name + ".DBF").toStdString(), {{"SSN", 'C', 11}})->close();
    writeZoltTa("[General Options]\r\nDisplay CPT Options=1\r\n");
  }
  // Empty names mean no saved choices.
  void saveChoices(const QByteArray& profile, const QByteArray& options) {
    drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[Accuplacer Start Testing]\r\nBranching Profile=" + profile +
                                                "\r\nTesting Options=" + options + "\r\n");
  }
  // The timer that polls for downloads in this mode.
  platform::Timer* timer2() const { return form->findChild<platform::Timer*>("Timer2"); }
  bool menuEnabled(const char* name) const { return form->findChild<QMenu*>(name)->menuAction()->isEnabled(); }
};

// The mode entered at start polls at once every 1000 ms, locks every menu but Help and the main
// panel, and Close ends the program.
TEST_F(DownloadModeTest, TheCommandLineEntersTheModeWhichPollsAtOnceAndEndsTheProgramAtClose) {
  saveChoices("MATH.CPR", "STANDARD.COP");
  TMainForm& main = start({"TRUE", "TRUE", "FALSE"});
  ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
  EXPECT_TRUE(main.state().AutoPostMode);
  EXPECT_TRUE(main.state().AutoPostActive);
  EXPECT_FALSE(main.state().LoginAtStation);
  EXPECT_EQ(main.state().BranchingProfileFile, "MATH.CPR");
  ASSERT_NE(timer2(), nullptr);
  EXPECT_TRUE(timer2()->isActive());
  EXPECT_EQ(timer2()->interval(), 1000);
  EXPECT_TRUE(control("pnlAutoPost")->isVisible());
  EXPECT_FALSE(control("pnlMainForm")->isEnabled());
  for (const char* menu : {"File1", "Testing1", "Maintenance1"}) EXPECT_FALSE(menuEnabled(menu)) << menu;
  EXPECT_TRUE(menuEnabled("Help1"));
  EXPECT_FALSE(main.isMinimized());

  QSignalSpy ended(&main, &TMainForm::programEnded);
  qobject_cast<QPushButton*>(control("btnClose"))->click();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(timer2()->isActive());
}

// A hidden start is minimised only when it has a profile and options, either saved or given as the
// fourth and fifth parameters. The poll timer runs exactly when the window is minimised.
TEST_F(DownloadModeTest, AHiddenStartIsMinimisedOnlyWhenThePanelCanPoll) {
  struct Case {
    QStringList parameters;
    bool choicesSaved;
    bool minimised;
  } cases[] = {{{"TRUE", "TRUE", "TRUE"}, true, true},
               {{"TRUE", "TRUE", "TRUE"}, false, false},
               {{"TRUE", "TRUE", "TRUE", "MATH", "STANDARD"}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.join(' ').toStdString() + (c.choicesSaved ? " saved" : " not saved"));
    saveChoices(c.choicesSaved ? "MATH.CPR" : "", c.choicesSaved ? "STANDARD.COP" : "");
    // A freshly made name for each round, so no start meets an earlier one.
    instanceName = QStringLiteral("QEX-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TMainForm& main = start(c.parameters);
    ASSERT_TRUE(started) << boxes.shownTexts().join('|').toStdString();
    EXPECT_EQ(main.isMinimized(), c.minimised);
    EXPECT_EQ(timer2()->isActive(), c.minimised);
    EXPECT_TRUE(main.isVisible()) << "the station stays on the task bar or on the screen";
    form.reset();
  }
}

// From the menu the mode waits: Start begins polling and relabels the button Stop. Close then
// leaves the mode and restores the administrator window and menus, without ending the program.
TEST_F(DownloadModeTest, TheMenuItemEntersTheModeWhichWaitsForStartAndCloseGivesTheWindowBack) {
  saveChoices("MATH.CPR", "STANDARD.COP");
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  ASSERT_TRUE(action("AccuplacerOnlineAutomaticDownload1")->isVisible());
  action("AccuplacerOnlineAutomaticDownload1")->trigger();
  EXPECT_TRUE(main.state().AutoPostMode);
  EXPECT_TRUE(control("pnlAutoPost")->isVisible());
  EXPECT_FALSE(timer2()->isActive()) << "a mode entered from the menu waits for Start";
  EXPECT_TRUE(control("btnStart")->isEnabled());
  EXPECT_FALSE(menuEnabled("Testing1"));

  auto* startButton = qobject_cast<QPushButton*>(control("btnStart"));
  startButton->click();
  EXPECT_TRUE(timer2()->isActive());
  EXPECT_EQ(startButton->text(), "&Stop");

  QSignalSpy ended(&main, &TMainForm::programEnded);
  qobject_cast<QPushButton*>(control("btnClose"))->click();
  EXPECT_TRUE(ended.isEmpty());
  EXPECT_FALSE(main.state().AutoPostMode);
  EXPECT_FALSE(timer2()->isActive());
  EXPECT_FALSE(control("pnlAutoPost")->isVisible());
  EXPECT_TRUE(main.inAdministratorWindow());
  EXPECT_EQ(main.size(), QSize(500, 380));
  EXPECT_TRUE(menuEnabled("Testing1"));
  EXPECT_TRUE(control("pnlMainForm")->isEnabled());
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

TEST_F(MainFormTest, AMinimisedStartMinimisesTheWindowWheneverItIsActivated) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  EXPECT_FALSE(main.isMinimized());

  // After this, each activation of the window minimises it; the window stays visible, on the task
  // bar.
  main.setStartMinimised(true);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(main.isMinimized());
  main.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.isMinimized(); }, 5000));
  EXPECT_TRUE(main.isVisible());
}

// Exit both hides the window and emits programEnded exactly once.
TEST_F(MainFormTest, ExitClosesTheWindowAndEndsTheProgram) {
  TMainForm& main = start({"TRUE", "FALSE", "TRUE"});
  ASSERT_TRUE(started);
  QSignalSpy ended(&main, &TMainForm::programEnded);
  main.findChild<QAction*>("Exit1")->trigger();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(main.isVisible());
}

}  // namespace
}  // namespace core
