/*
 * Tests the screens shown when a login collides with an existing session or record: the
 * combination-locked TDuplForm, followed by one screen per DuplicateKind, and what each choice
 * does to SessionState and the period master tables. Each test builds a fresh demo college in a
 * temporary folder, with a test clock and a host config that maps drive C: there. The test queues
 * onModal handlers in the order the dialogs will open, then calls ShowDuplicateInterrupt, which
 * blocks until the last screen closes. Other tests call the row, evaluation-line and ID-rewrite
 * helpers directly against the demo masters.
 */
#include "intake/DuplicateInterrupt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "ModalTesting.h"
#include "core/BuildSettings.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/PWForm.h"
#include "democollege/DemoCollege.h"
#include "democollege/DemoItems.h"
#include "intake/ActiveNameForm.h"
#include "intake/DuplForm.h"
#include "intake/DuplInfoForm.h"
#include "intake/DuplNameForm.h"
#include "intake/DuplTestForm.h"
#include "intake/DuplicateIdRewrite.h"
#include "intake/DuplicateSearches.h"
#include "intake/EditInfoForm.h"
#include "intake/EvaluateTPForm.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "platform/HostConfig.h"
#include "platform/TestClock.h"
#include "widgets/MaskedEdit.h"
#include "xbase/index_set.h"

namespace intake {
namespace {

// One fixed day is given to both the test clock and the demo college, so the recent-period
// searches and the record dates below are the same on every run.
const QDate kToday{2026, 3, 10};
// The fixture stores this as the administrator combination. It is the only entry that closes the
// interrupt screen.
const QString kCombination = QStringLiteral("open sesame");
// The masters hold IDs in dashed form, while state.ExamineeSSN holds the same ID as digits only.
const QString kExamineeId = QStringLiteral("123-45-6789");
const QString kOtherId = QStringLiteral("999-88-7777");

using qex::testing::child;
using qex::testing::onModal;

void click(QWidget& form, const char* button) { child<QPushButton>(form, button)->click(); }

// Presses the administrator's chord on the interrupt screen and answers the
// combination dialog with the entry; answers whether the screen is still up.
bool tryCombination(TDuplForm& form, const QString& entry) {
  // The handler must be queued before the key chord, because the chord opens TPWForm modally and
  // blocks until it closes. The handler types the entry and accepts the dialog.
  onModal<core::TPWForm>([entry](core::TPWForm& combination) {
    combination.findChild<QLineEdit*>(QStringLiteral("PassWord"))->setText(entry);
    combination.accept();
  });
  // Ctrl+Shift+1 is the administrator's chord. After the combination dialog closes, the form's
  // visibility tells whether the entry was accepted: a right combination closes the interrupt.
  QTest::keyClick(&form, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
  return form.isVisible();
}

// Queues the opening of the next TDuplForm with the right combination. Callers queue it before the
// handler for the per-kind screen, because the dialogs appear in that order.
void openInterrupt() {
  onModal<TDuplForm>([](TDuplForm& form) { EXPECT_FALSE(tryCombination(form, kCombination)); });
}

using Fields = std::vector<std::pair<const char*, xbase::Value>>;

// These helpers wrap plain values into xbase::Value for append().
xbase::Value text(const QString& value) { return xbase::Value(value.toStdString()); }
xbase::Value date(int year, int month, int day) { return xbase::Value(xbase::Date::fromYmd(year, month, day)); }
xbase::Value number(double value) { return xbase::Value(value); }

// A fresh demo college per test: the tests change its masters.
class DuplicateInterruptTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order. This constructor depends on root existing before
  // config uses its paths, and on each scope following the object it installs. The demo college is
  // written under c/QEX, and the station folder is c/ZOLTCPT.
  DuplicateInterruptTest()
      : clock(QDateTime(kToday, QTime(9, 0))),
        clockScope(clock),
        config({{QStringLiteral("QEX_DRIVE_C"), root.filePath(QStringLiteral("c"))}},
               root.filePath(QStringLiteral("drives"))),
        hostScope(config) {
    QDir(root.path()).mkpath(QStringLiteral("c/QEX"));
    QDir(root.path()).mkpath(QStringLiteral("c/ZOLTCPT"));
    democollege::WriteDemoCollege({root.filePath(QStringLiteral("c/QEX")), QStringLiteral("C:\\ZOLTCPT\\"),
                                   root.filePath(QStringLiteral("c/ZOLTCPT")), kToday});
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    // deriveFolders runs after WorkDir and StationDir are set. The DataDir, SetDir and OpenDir
    // used by the tests are not assigned anywhere else here.
    state.deriveFolders();
    core::ZoltTaSettings::in(state.WorkDir).setAdministratorCombination(kCombination);
    // This is the examinee at the station. The digits-only ID matches kExamineeId, and the birth
    // date matches the one addStudent writes.
    state.ExamineeSSN = QStringLiteral("123456789");
    state.LastName = QStringLiteral("SMITH");
    state.FirstName = QStringLiteral("JOHN");
    state.MiddleInitial = QStringLiteral("A");
    state.BirthDate = QStringLiteral("04/05/1990");
    state.TestDate = kToday;
    state.TestingPeriod = 2;
    // With LoginAtStation true, terminating ends only the session. With it false, terminating
    // throws ProgramTerminated (see the test after next).
    state.LoginAtStation = true;
  }

  QString master(int period) const { return core::MasterFolderOf(state, period); }

  // Opens the table through OpenTableOrTerminate and appends one record with just the given fields
  // set. post() writes the record.
  static void append(const QString& folder, const QString& name, const Fields& fields) {
    core::TableComponent table(folder, name);
    core::OpenTableOrTerminate(table);
    table->append();
    for (const auto& [field, value] : fields) table->setValue(field, value);
    table->post();
  }

  // The number of records whose SSN is the ID.
  static int countOf(const QString& folder, const QString& name, const QString& id) {
    // countOf scans every record and compares the trimmed SSN, without using an index. It
    // therefore counts correctly even in masters that have lost their CDX file.
    core::TableComponent table(folder, name);
    core::OpenTableOrTerminate(table);
    int count = 0;
    for (bool more = table->first(); more; more = table->next()) {
      if (QString::fromStdString(table->getTrimmed("SSN")) == id) ++count;
    }
    return count;
  }

  // The records share the examinee's birth date and carry a test date that falls before kToday.
  void addStudent(int period, const QString& id, const char* last, const char* first, const char* middle) const {
    append(master(period), QStringLiteral("STUDMAST"),
           {{"SSN", text(id)},
            {"LNAME", text(QString::fromLatin1(last))},
            {"FNAME", text(QString::fromLatin1(first))},
            {"MNAME", text(QString::fromLatin1(middle))},
            {"BIRTHDATE", date(1990, 4, 5)},
            {"TESTDATE", date(2026, 3, 2)}});
  }

  // The open session folder is OpenDir plus the name derived from the digits-only SSN, with a
  // trailing backslash.
  QString openSessionFolder() const { return state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + "\\"; }

  QTemporaryDir root;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  platform::HostConfig config;
  platform::ScopedHostConfig hostScope;
  core::SessionState state;
  // session holds a reference to state, so it has to be declared after state.
  core::SessionContext session{state, {}};
};

// ---- The interrupt screen ----

TEST_F(DuplicateInterruptTest, OnlyTheConfiguredCombinationOpensTheInterrupt) {
  // Escape and Alt+F4 leave the screen up. A wrong entry and the build's master combination also
  // leave it up. Only kCombination closes it, after which the active-session screen's OK keeps the
  // session going.
  DuplicateInterrupt request;
  request.kind = DuplicateKind::ActiveSession;
  request.firstLine = QStringLiteral("Probable Active Record with same ID");
  bool upAfterWrong = false;
  bool upAfterMaster = false;
  onModal<TDuplForm>([&](TDuplForm& form) {
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), request.firstLine);
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("Please contact test administrator."));
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(form.isVisible());
    upAfterWrong = tryCombination(form, QStringLiteral("wrong"));
    upAfterMaster = tryCombination(form, core::BuildSettings().masterCombination());
    EXPECT_FALSE(tryCombination(form, kCombination));
  });
  bool adminScreenShown = false;
  onModal<TActiveNameForm>([&](TActiveNameForm& form) {
    adminScreenShown = true;
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_TRUE(upAfterWrong);
  EXPECT_TRUE(upAfterMaster);
  EXPECT_TRUE(adminScreenShown);
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_FALSE(state.ActiveElsewhere);
}

// No firstLine is set, so Label1 shows the default text. Setting SessionGo to 0 while the screen
// is up closes it with no decision. Even with LoginAtStation false, nothing is thrown and
// ActiveElsewhere stays false.
TEST_F(DuplicateInterruptTest, StoppedSessionClosesTheInterruptWithoutADecision) {
  DuplicateInterrupt request;
  request.kind = DuplicateKind::ActiveSession;
  onModal<TDuplForm>([&](TDuplForm& form) {
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Possible duplicate records."));
    state.SessionGo = 0;
    clock.advance(10);
  });
  state.LoginAtStation = false;
  EXPECT_NO_THROW(ShowDuplicateInterrupt(request, session));
  EXPECT_FALSE(state.ActiveElsewhere);
}

// ---- Active session ----

TEST_F(DuplicateInterruptTest, TerminatingAnActiveSessionLeavesTheOtherSessionActive) {
  // Terminate is the default button. The name reads "LAST, FIRST M" and the ID is shown dashed.
  // Pressing Terminate stops this session and marks the other one as active elsewhere.
  DuplicateInterrupt request;
  request.kind = DuplicateKind::ActiveSession;
  openInterrupt();
  onModal<TActiveNameForm>([](TActiveNameForm& form) {
    EXPECT_TRUE(child<QPushButton>(form, "btnTerminate")->isDefault());
    EXPECT_EQ(child<QLabel>(form, "lblName")->text(), QStringLiteral("SMITH, JOHN A"));
    EXPECT_EQ(child<QLabel>(form, "lblID")->text(), kExamineeId);
    click(form, "btnTerminate");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_TRUE(state.ActiveElsewhere);
}

// Without a login at the station, terminating leaves the program by throwing
// core::ProgramTerminated, after SessionGo is cleared.
TEST_F(DuplicateInterruptTest, TerminatingEndsTheProgramWhenTheStationDoesNotLogIn) {
  state.LoginAtStation = false;
  DuplicateInterrupt request;
  request.kind = DuplicateKind::ActiveSession;
  openInterrupt();
  onModal<TActiveNameForm>([](TActiveNameForm& form) { click(form, "btnTerminate"); });
  EXPECT_THROW(ShowDuplicateInterrupt(request, session), core::ProgramTerminated);
  EXPECT_EQ(state.SessionGo, 0);
}

// ---- Same name, another ID ----

class DuplicateNameTest : public DuplicateInterruptTest {
 protected:
  // Two records should match the login: "Smith, John B" in period 2 and "SMITH JOHN" with no
  // initial in period 901. So matching ignores case and the middle initial. SMITHERS has a
  // different last name and must not match. The score record lets the ID-change test check that
  // other masters move too.
  DuplicateNameTest() {
    addStudent(2, kOtherId, "Smith", "John", "B");
    addStudent(2, QStringLiteral("111-22-3333"), "SMITHERS", "JOHN", "C");
    addStudent(901, QStringLiteral("222-33-4444"), "SMITH", "JOHN", "");
    append(master(2), QStringLiteral("SCORMAST"),
           {{"SSN", text(kOtherId)}, {"CODE", text(QStringLiteral("S23"))}, {"SCORE", number(50)},
            {"DATE", date(2026, 3, 2)}});
    request.kind = DuplicateKind::SameNameOtherId;
    request.searchPeriods = 4;
  }

  // Opens the interrupt, highlights the row of the ID (none: no row) on the
  // name screen, takes the choice and presses the button.
  void decide(const QString& highlightId, const char* choice, const char* button) {
    // The order matters: first the combination, then the name screen. The highlighted row is found
    // by the ID in column 1. An empty highlightId leaves no row current.
    openInterrupt();
    onModal<TDuplNameForm>([=](TDuplNameForm& form) {
      auto* list = child<QTreeWidget>(form, "lbDuplicates");
      for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(1) == highlightId) list->setCurrentItem(list->topLevelItem(i));
      }
      child<QRadioButton>(form, choice)->setChecked(true);
      click(form, button);
    });
    ShowDuplicateInterrupt(request, session);
  }

  DuplicateInterrupt request;
};

TEST_F(DuplicateNameTest, ListsEverySameNameRecordOfTheSearchedPeriods) {
  // Searching four recent periods reaches both period 2 and period 901.
  const QList<core::TestingPeriodDates> periods = core::RecentTestingPeriods(state.SetDir, 4, kToday);
  const QList<SameNameRow> rows = SameNameRows(state, periods);
  ASSERT_EQ(rows.size(), 2);
  QStringList ids;
  for (const SameNameRow& row : rows) ids.append(row.id);
  EXPECT_TRUE(ids.contains(kOtherId));
  EXPECT_TRUE(ids.contains(QStringLiteral("222-33-4444")));
  const SameNameRow& ours = rows[ids.indexOf(kOtherId)];
  const core::TestingPeriodDates period = core::TestingPeriodInfo(state.SetDir, 2);
  // Each row is built from tab-separated parts: the name padded to a fixed width, the dashed ID,
  // the birth date, and then the period label with its first and last dates in brackets.
  EXPECT_EQ(ours.text(), QStringLiteral("Smith, John B            \t999-88-7777\t04/05/1990\t  ") + period.label +
                             QStringLiteral(" (") + period.firstDate + QStringLiteral(" - ") + period.lastDate +
                             QStringLiteral(")"));
}

// The screen opens on "new record". The choices that act on a listed record stay disabled until a
// row is current. OK with "new record" leaves the login ID as it was.
TEST_F(DuplicateNameTest, DuplicateChoicesNeedAHighlightedRow) {
  openInterrupt();
  bool enabledBefore = true;
  bool enabledAfter = false;
  onModal<TDuplNameForm>([&](TDuplNameForm& form) {
    EXPECT_TRUE(child<QRadioButton>(form, "rbNewRecord")->isChecked());
    enabledBefore = child<QRadioButton>(form, "rbUseRecordId")->isEnabled();
    auto* list = child<QTreeWidget>(form, "lbDuplicates");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    list->setCurrentItem(list->topLevelItem(0));
    enabledAfter = child<QRadioButton>(form, "rbChangeRecordId")->isEnabled();
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(state.ExamineeSSN, QStringLiteral("123456789"));
}

TEST_F(DuplicateNameTest, DetailsShowTheSearchAndReturnToTheScreen) {
  state.TestingOptionsFile = QStringLiteral("STANDARD.COP");
  openInterrupt();
  QStringList details;
  bool screenAfterDetails = false;
  onModal<TDuplNameForm>([&](TDuplNameForm& form) {
    // Details opens TEvaluateTPForm as a nested modal dialog. Its handler is queued inside the
    // name screen's handler so that it is waiting before btnDetails is pressed.
    onModal<TEvaluateTPForm>([&](TEvaluateTPForm& information) {
      EXPECT_EQ(information.windowTitle(), QStringLiteral("Testing Options and Branching Profile Information"));
      EXPECT_EQ(information.size(), QSize(400, 300));
      details = child<QPlainTextEdit>(information, "Memo1")->toPlainText().split(QLatin1Char('\n'));
      click(information, "btnOK");
    });
    click(form, "btnDetails");
    screenAfterDetails = form.isVisible();
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_TRUE(screenAfterDetails);
  // The header of EvaluationLines has five lines, plus one line for each of the four periods.
  // RetestCodes is empty, so no retest section follows.
  ASSERT_EQ(details.size(), 9);  // five heading lines and the four periods searched
  EXPECT_EQ(details[0], QStringLiteral("Testing Options: STANDARD.COP"));
}

TEST_F(DuplicateNameTest, UseIdOfTheHighlightedRecordTakesItsIdWithoutDashes) {
  // The examinee takes the highlighted record's ID with the dashes removed, and the session goes
  // on.
  decide(kOtherId, "rbUseRecordId", "btnOK");
  EXPECT_EQ(state.ExamineeSSN, QStringLiteral("999887777"));
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(DuplicateNameTest, ChangeIdOfTheHighlightedRecordMovesItsRecordsToTheExaminee) {
  // Only period 2 is rewritten: its STUDMAST and SCORMAST records move from kOtherId to the
  // examinee's dashed ID. The period 901 match keeps its own ID, and the login ID is not changed.
  decide(kOtherId, "rbChangeRecordId", "btnOK");
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), kOtherId), 0);
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), kExamineeId), 1);
  EXPECT_EQ(countOf(master(2), QStringLiteral("SCORMAST"), kExamineeId), 1);
  EXPECT_EQ(countOf(master(901), QStringLiteral("STUDMAST"), QStringLiteral("222-33-4444")), 1);
  EXPECT_EQ(state.ExamineeSSN, QStringLiteral("123456789"));
}

TEST_F(DuplicateNameTest, TerminatingDeletesTheOpenSessionFolder) {
  // The open session folder exists before the terminate, so the assertion after it checks a real
  // deletion.
  platform::makeFolders(openSessionFolder());
  decide({}, "rbNewRecord", "btnTerminate");
  EXPECT_FALSE(platform::folderExists(openSessionFolder()));
  EXPECT_EQ(state.SessionGo, 0);
}

// ---- Same ID, another name ----

class SameIdTest : public DuplicateInterruptTest {
 protected:
  SameIdTest() {
    // The examinee's own ID is already in period 2 under another name, SMYTHE JON Q, with score,
    // assessment and lookup records. request.record describes that found record: its display name,
    // date text, folder, table, and that it is not the open session's record.
    addStudent(2, kExamineeId, "SMYTHE", "JON", "Q");
    append(master(2), QStringLiteral("SCORMAST"),
           {{"SSN", text(kExamineeId)}, {"CODE", text(QStringLiteral("S21"))}, {"SCORE", number(853)},
            {"DATE", date(2026, 3, 2)}});
    append(master(2), QStringLiteral("ASSEMAST"),
           {{"SSN", text(kExamineeId)}, {"CODE", text(QStringLiteral("ARD"))}, {"CORRECT", number(12)},
            {"DATE", date(2026, 3, 2)}});
    append(state.DataDir, QStringLiteral("STUDLOOK"),
           {{"SSN", text(kExamineeId)}, {"LNAME", text(QStringLiteral("SMYTHE"))},
            {"FNAME", text(QStringLiteral("JON"))}, {"MNAME", text(QStringLiteral("Q"))}, {"TP", number(2)}});
    request.kind = DuplicateKind::SameIdOtherName;
    request.record = {QStringLiteral("SMYTHE, JON Q"), QStringLiteral("03/02/2026"), master(2),
                      QStringLiteral("STUDMAST"), false};
  }

  DuplicateInterrupt request;
};

TEST_F(SameIdTest, UseEarlierNameReplacesTheLoginNames) {
  // "Later name" is the default. Choosing the earlier name copies the record's three names into
  // the login state.
  openInterrupt();
  onModal<TDuplInfoForm>([](TDuplInfoForm& form) {
    EXPECT_TRUE(child<QRadioButton>(form, "rbLaterName")->isChecked());
    EXPECT_EQ(child<QLabel>(form, "lblRecordName")->text(), QStringLiteral("SMYTHE, JON Q"));
    child<QRadioButton>(form, "rbEarlierName")->setChecked(true);
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_EQ(state.LastName, QStringLiteral("SMYTHE"));
  EXPECT_EQ(state.FirstName, QStringLiteral("JON"));
  EXPECT_EQ(state.MiddleInitial, QStringLiteral("Q"));
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(SameIdTest, LaterNameKeepsTheLogin) {
  // Keeping the later name changes neither the login names nor the number of master records for
  // the ID.
  openInterrupt();
  onModal<TDuplInfoForm>([](TDuplInfoForm& form) { click(form, "btnOK"); });
  ShowDuplicateInterrupt(request, session);
  EXPECT_EQ(state.LastName, QStringLiteral("SMITH"));
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), kExamineeId), 1);
}

// Terminating writes the digits-only login ID followed by CRLF to StdidOut.dat in the station
// folder, then stops the session.
TEST_F(SameIdTest, TerminatingWritesTheExamineeIdToStdidOut) {
  openInterrupt();
  onModal<TDuplInfoForm>([](TDuplInfoForm& form) { click(form, "btnTerminate"); });
  ShowDuplicateInterrupt(request, session);
  QFile out(platform::hostPath(state.StationDir + QStringLiteral("StdidOut.dat")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("123456789\r\n"));
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(SameIdTest, EditIsOffForTheOpenSessionsOwnRecord) {
  // The found record is marked as the open session's own ZOLTREGL record. For such a record the
  // Edit button is disabled.
  request.record.fromOpenSession = true;
  request.record.table = QStringLiteral("ZOLTREGL");
  openInterrupt();
  bool editEnabled = true;
  onModal<TDuplInfoForm>([&](TDuplInfoForm& form) {
    editEnabled = child<QPushButton>(form, "btnEdit")->isEnabled();
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);
  EXPECT_FALSE(editEnabled);
}

TEST_F(SameIdTest, EditMovesTheRecordsIdAndNamesAndTheLoginTakesThePresentBlock) {
  // Block 1 of the edit dialog is the found record and block 2 is the login. MaskedEdit takes
  // digits only. The new record ID reaches STUDMAST, SCORMAST, ASSEMAST and STUDLOOK in dashed
  // form. The login takes block 2's ID and first name, and the name label updates before OK.
  openInterrupt();
  onModal<TDuplInfoForm>([](TDuplInfoForm& form) {
    onModal<TEditInfoForm>([](TEditInfoForm& edit) {
      EXPECT_EQ(child<QLineEdit>(edit, "edLastName1")->text(), QStringLiteral("SMYTHE"));
      child<QLineEdit>(edit, "edLastName1")->setText(QStringLiteral("SMYTHE-JONES"));
      child<widgets::MaskedEdit>(edit, "edID1")->setValue(QStringLiteral("555443333"));
      child<QLineEdit>(edit, "edFirstName2")->setText(QStringLiteral("JOHNNY"));
      child<widgets::MaskedEdit>(edit, "edID2")->setValue(QStringLiteral("123456780"));
      edit.accept();
    });
    click(form, "btnEdit");
    EXPECT_EQ(child<QLabel>(form, "lblLoginName")->text(), QStringLiteral("SMITH, JOHNNY A"));
    click(form, "btnOK");
  });
  ShowDuplicateInterrupt(request, session);

  const QString movedId = QStringLiteral("555-44-3333");
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), kExamineeId), 0);
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), movedId), 1);
  EXPECT_EQ(countOf(master(2), QStringLiteral("SCORMAST"), movedId), 1);
  EXPECT_EQ(countOf(master(2), QStringLiteral("ASSEMAST"), movedId), 1);
  EXPECT_EQ(countOf(state.DataDir, QStringLiteral("STUDLOOK"), movedId), 1);
  EXPECT_EQ(countOf(state.DataDir, QStringLiteral("STUDLOOK"), kExamineeId), 0);

  core::TableComponent students(master(2), QStringLiteral("STUDMAST"));
  core::OpenTableOrTerminate(students);
  // Seeking through the SSN index checks that the index follows the new key, not just the record
  // data.
  students->indexes().setOrder("SSN");
  ASSERT_TRUE(students->indexes().seek(movedId.toStdString()));
  EXPECT_EQ(students->getTrimmed("LNAME"), "SMYTHE-JONES");

  EXPECT_EQ(state.ExamineeSSN, QStringLiteral("123456780"));
  EXPECT_EQ(state.FirstName, QStringLiteral("JOHNNY"));
}

// ---- Retest ----

TEST_F(SameIdTest, RetestScreenListsTheExamineesTestAndScoreRecords) {
  const QList<core::TestingPeriodDates> periods = core::RecentTestingPeriods(state.SetDir, 4, kToday);
  // The assessment row shows CORRECT right-aligned in four places. The score row shows SCORE
  // divided by ten, so the stored 853 reads as 85.3.
  const QStringList rows = TestScoreRows(state, periods);
  const democollege::DemoItemTest& readiness = democollege::DemoItemTestByCode(QStringLiteral("ARD"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0], QStringLiteral("03/02/2026\t") + readiness.shortTitle + QLatin1Char(' ') + readiness.formLetter.trimmed() +
                         QStringLiteral("\tARD\t  12"));
  EXPECT_EQ(rows[1], QStringLiteral("03/02/2026\tReading Comprehension\tS21\t85.3"));

  DuplicateInterrupt retest;
  // ARD with one allowed attempt sets up the retest screen. Terminating there deletes the open
  // session folder, just as it does on the name screen.
  retest.kind = DuplicateKind::RetestLimit;
  retest.searchPeriods = 4;
  state.RetestCodes = {QStringLiteral("ARD")};
  state.RetestNumbers = {QStringLiteral("1")};
  platform::makeFolders(openSessionFolder());
  openInterrupt();
  onModal<TDuplTestForm>([](TDuplTestForm& form) {
    EXPECT_EQ(child<QTreeWidget>(form, "lbTests")->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLabel>(form, "lblFound")->text(),
              QStringLiteral("The following test/score records (2 records) were found for this student"));
    EXPECT_EQ(child<QLabel>(form, "lblSearched")->text(),
              QStringLiteral("in the testing period(s) searched (4 testing period(s))"));
    click(form, "btnTerminate");
  });
  ShowDuplicateInterrupt(retest, session);
  EXPECT_FALSE(platform::folderExists(openSessionFolder()));
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(DuplicateInterruptTest, InformationLinesNameTheSearchAndTheRetestCodes) {
  state.TestingOptionsFile = QStringLiteral("STANDARD.COP");
  state.BranchingProfileFile = QStringLiteral("MATHPLAC.CPR");
  state.RetestCodes = {QStringLiteral("ARD"), QStringLiteral("XYZ")};
  state.RetestNumbers = {QStringLiteral("1"), QStringLiteral("2")};
  const core::TestingPeriodDates current = core::TestingPeriodInfo(state.SetDir, 2);
  const QList<core::TestingPeriodDates> periods = {current};
  const democollege::DemoItemTest& readiness = democollege::DemoItemTestByCode(QStringLiteral("ARD"));

  // The six header lines name both option files and the searched periods. This is the whole result
  // when the retest flag is off.
  const QStringList header = {QStringLiteral("Testing Options: STANDARD.COP"),
                              QStringLiteral("Branching Profile: MATHPLAC.CPR"), QString(),
                              QStringLiteral("Testing Periods Searched: "),
                              QStringLiteral("------------------------------------- "), PeriodDescription(current)};
  EXPECT_EQ(EvaluationLines(state, periods, false, {}), header);
  // With the flag on, each retest code is listed with its test title and its allowed count. XYZ is
  // unknown to the demo items, so its title is "Not specified".
  const QStringList allCodes = header + QStringList{QString(), QStringLiteral("Duplicate tests searched for: "),
                                                    QStringLiteral("----------------------------- "),
                                                    QStringLiteral("  Test: ") + readiness.shortTitle +
                                                        QStringLiteral(" - ARD, Allowed: 1"),
                                                    QStringLiteral("  Test: Not specified - XYZ, Allowed: 2")};
  EXPECT_EQ(EvaluationLines(state, periods, true, {}), allCodes);
  const QStringList chosenCode = header + QStringList{QString(), QStringLiteral("Selected test searched for: "),
                                                      QStringLiteral("----------------------------- "),
                                                      QStringLiteral("  Test: Not specified - XYZ, Allowed: 2")};
  // Naming one code lists only that code. A code not in RetestCodes, or an empty RetestCodes,
  // gives the single "None" line instead of the section.
  EXPECT_EQ(EvaluationLines(state, periods, true, QStringLiteral("XYZ")), chosenCode);
  const QStringList none = header + QStringList{QStringLiteral("Duplicate record search: None")};
  EXPECT_EQ(EvaluationLines(state, periods, true, QStringLiteral("EAD")), none);
  state.RetestCodes.clear();
  EXPECT_EQ(EvaluationLines(state, periods, true, {}), none);
}

TEST_F(DuplicateInterruptTest, RewriteMovesTheIdInEveryIndexedMasterAndLeavesOtherIdsAlone) {
  int indexed = 0;
  // Each master gets one record with kOtherId and one with an unrelated ID. The test also counts
  // the masters that have a CDX index beside them.
  for (const QString& name : PeriodMasterNames()) {
    const bool hasIndex = platform::fileExists(master(2) + name + QStringLiteral(".CDX"));
    if (hasIndex) ++indexed;
    append(master(2), name, {{"SSN", text(kOtherId)}});
    append(master(2), name, {{"SSN", text(QStringLiteral("444-55-6666"))}});
  }
  ASSERT_GE(indexed, 7);
  // Only masters with an index are rewritten, and the return value equals that count. Masters
  // without one keep kOtherId. The unrelated ID stays in every master.
  EXPECT_EQ(RewriteMasterIds(master(2), kOtherId, kExamineeId), indexed);
  for (const QString& name : PeriodMasterNames()) {
    SCOPED_TRACE(name.toStdString());
    const bool hasIndex = platform::fileExists(master(2) + name + QStringLiteral(".CDX"));
    EXPECT_EQ(countOf(master(2), name, kExamineeId), hasIndex ? 1 : 0);
    EXPECT_EQ(countOf(master(2), name, kOtherId), hasIndex ? 0 : 1);
    EXPECT_EQ(countOf(master(2), name, QStringLiteral("444-55-6666")), 1);
  }
}

TEST_F(DuplicateInterruptTest, RewriteSkipsMastersWithoutTheirIndexFile) {
  addStudent(2, kOtherId, "DOE", "JANE", "");
  append(master(2), QStringLiteral("SCORMAST"), {{"SSN", text(kOtherId)}, {"CODE", text(QStringLiteral("S21"))}});
  // With SCORMAST's index deleted, its record keeps the old ID. The returned count of 1 covers
  // STUDMAST alone, because no other master holds kOtherId.
  platform::deleteFile(master(2) + QStringLiteral("SCORMAST.CDX"));
  EXPECT_EQ(RewriteMasterIds(master(2), kOtherId, kExamineeId), 1);
  EXPECT_EQ(countOf(master(2), QStringLiteral("SCORMAST"), kOtherId), 1);
  EXPECT_EQ(countOf(master(2), QStringLiteral("STUDMAST"), kExamineeId), 1);
}

}  // namespace
}  // namespace intake
