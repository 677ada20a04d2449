/*
 * Checks station login: ReadStationUsers reads the encrypted local or remote user table, and
 * CheckStationLogin judges one attempt. It gives a level, an optional message with its kind, the
 * field to focus and whether to clear the password. runStationLogin shows TPasswordForm modally
 * and returns the accepted level, or 0 when cancelled. The fixture writes both tables with the
 * build's user-table password. It fixes the test clock on kToday, so the date checks have a known
 * day, and records every box through a ScriptedInteraction. Dialog tests act on the form through
 * zero-delay timers, because runStationLogin blocks until the form closes.
 */
#include "core/screens/PasswordForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ScriptedInteraction.h"
#include "TemporaryDrives.h"
#include "core/BuildSettings.h"
#include "core/OpenTableWithRetry.h"
#include "core/PasswordFormCheck.h"
#include "core/UserTables.h"
#include "platform/TestClock.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace core {
namespace {

// The fixed day on which the remote date windows below are placed.
const QDate kToday(2024, 1, 15);

// A user record. deleted marks it for removal once written, so it stays in the file but should not
// be read.
struct UserRow {
  const char* name;
  const char* password;
  int security;
  QDate begins;
  QDate ends;
  bool deleted = false;
};

// Turns a QDate into the table library's date, field by field.
xbase::Date day(const QDate& date) { return xbase::Date::fromYmd(date.year(), date.month(), date.day()); }

// The station's user tables as the college's tools write them: encrypted ADT
// tables with the user-table password of the build.
void writeUserTable(const QString& hostPath, bool remote, const std::vector<UserRow>& rows) {
  // Only remote tables have the begin and end date columns.
  std::string fields = "Name,C,15,0;PassWord,C,15,0;Security,N,3,0;";
  if (remote) fields += "BegDate,D,8,0;EndDate,D,8,0;";
  xbase::OpenOptions options{xbase::ShareMode::Exclusive};
  // The table is encrypted with the build's user-table password, so a reader must pass that same
  // password to open it.
  options.password = BuildSettings().userTablePassword().toStdString();
  auto table = xbase::Table::create(hostPath.toStdString(), xbase::parseFieldList(fields), options);
  for (const UserRow& row : rows) {
    table->append();
    table->setString("Name", row.name);
    table->setString("PassWord", row.password);
    table->setInteger("Security", row.security);
    if (remote) {
      table->setDate("BegDate", day(row.begins));
      table->setDate("EndDate", day(row.ends));
    }
    table->post();
    // The record is posted and then removed, so it is in the file as a deleted record.
    if (row.deleted) table->remove();
  }
  table->close();
}

// The two TWIN records differ only in password and level, so a match must check both fields.
// NOACCESS has level 0, and REMOVED is deleted.
const std::vector<UserRow> kLocalUsers = {
    {"PROCTOR", "TESTING", 10, {}, {}},
    {"TWIN", "FIRST", 20, {}, {}},
    {"TWIN", "SECOND", 30, {}, {}},
    {"NOACCESS", "NOPE", 0, {}, {}},
    {"REMOVED", "GONE", 50, {}, {}, true},
};

// PROCTOR's window ends on kToday, EARLY's starts the day after, and OLD's ended before kToday.
const std::vector<UserRow> kRemoteUsers = {
    {"PROCTOR", "TESTING", 10, QDate(2024, 1, 1), kToday},
    {"EARLY", "SOON", 15, QDate(2024, 1, 16), QDate(2024, 2, 1)},
    {"OLD", "PAST", 25, QDate(2023, 1, 1), QDate(2023, 12, 31)},
};

class StationLogin : public ::testing::Test {
 protected:
  StationLogin() : clockScope(clock) {
    drives.makeFolder("QEX/ZOLTDATA");
    writeUserTable(drives.onC("QEX/ZOLTDATA/ZoltInfo.adt"), false, kLocalUsers);
    writeUserTable(drives.onC("QEX/ZOLTDATA/RemotePW.adt"), true, kRemoteUsers);
  }

  // Types into the dialog that is up and presses OK; the dialog's answer
  // comes back through `after`, which runs while it is still up when the
  // login was refused.
  static TPasswordForm* activeForm() { return qobject_cast<TPasswordForm*>(QApplication::activeModalWidget()); }
  // The click runs at once. A refused login leaves the same form up, so a second call types into
  // it again.
  static void typeAndOk(TPasswordForm* form, const QString& user, const QString& password) {
    form->findChild<QLineEdit*>("edUserName")->setText(user);
    form->findChild<QLineEdit*>("edPassword")->setText(password);
    form->findChild<QPushButton*>("btnOK")->click();
  }

  const QString dataDir = QStringLiteral("C:\\QEX\\ZOLTDATA\\");
  testing::TemporaryDrives drives;
  // The clock starts on kToday in the morning, so the dialog judges dates as of kToday.
  platform::TestClock clock{QDateTime(kToday, QTime(8, 30))};
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
};

// The deleted record is skipped, which leaves 4 of 5 local users. Local users have no date
// columns, so their dates stay invalid.
TEST_F(StationLogin, UserTablesAreReadInRecordOrderWithoutDeletedRecords) {
  const std::vector<StationUser> local = ReadStationUsers(dataDir, false, BuildSettings().userTablePassword());
  ASSERT_EQ(local.size(), 4u);
  EXPECT_EQ(local[0].name, "PROCTOR");
  EXPECT_EQ(local[0].password, "TESTING");
  EXPECT_EQ(local[2].security, 30);
  EXPECT_FALSE(local[0].endDate.isValid());

  const std::vector<StationUser> remote = ReadStationUsers(dataDir, true, BuildSettings().userTablePassword());
  ASSERT_EQ(remote.size(), 3u);
  EXPECT_EQ(remote[1].name, "EARLY");
  EXPECT_EQ(remote[1].begDate, QDate(2024, 1, 16));
  EXPECT_EQ(remote[1].endDate, QDate(2024, 2, 1));
}

// Stations of one college log in at the same moment: each only reads the
// user table, so one station holding it open keeps no other waiting.
TEST_F(StationLogin, TheUserTableIsReadWhileAnotherStationHasItOpen) {
  // Each other station opens read-only with a single lock try. Reading must still succeed, and a
  // third opener after it must not be kept out either; no box means no retry question was needed.
  for (const bool remote : {false, true}) {
    SCOPED_TRACE(remote ? "remote" : "local");
    xbase::OpenOptions options;
    options.password = BuildSettings().userTablePassword().toStdString();
    options.access = xbase::AccessMode::ReadOnly;
    options.lockTries = 1;
    const QString file = remote ? QStringLiteral("QEX/ZOLTDATA/RemotePW.adt") : QStringLiteral("QEX/ZOLTDATA/ZoltInfo.adt");
    auto otherStation = xbase::Table::open(drives.onC(file).toStdString(), options);
    EXPECT_EQ(ReadStationUsers(dataDir, remote, BuildSettings().userTablePassword()).size(), remote ? 3u : 4u);
    // And the other station, opening after this one, is not kept out either.
    auto thirdStation = xbase::Table::open(drives.onC(file).toStdString(), options);
    EXPECT_TRUE(thirdStation->first());
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownTexts().join('|').toStdString();
}

// Each case is one attempt with its expected level, message, focus and clearing.
TEST_F(StationLogin, RulesOfOneAttempt) {
  const BuildSettings build;
  const std::vector<StationUser> local = ReadStationUsers(dataDir, false, build.userTablePassword());
  const std::vector<StationUser> remote = ReadStationUsers(dataDir, true, build.userTablePassword());
  const QString length = "Please enter at least 3 and no more than 15 characters.";
  const QString invalid = "Invalid Login.  Try again.";
  const QString notYet = "This User/Password is not available yet.";
  const QString expired = "This User/Password has expired.";
  using core::MessageKind;
  struct Case {
    QString user;
    QString password;
    bool remote;
    QDate today;
    int level;
    QString message;  // empty: none
    MessageKind kind;
    LoginField focus;
    bool cleared;
  };
  // The attempts cover these rules. The 3–15 length rule applies to the name, except for the
  // built-in name typed exactly in upper case. A length failure keeps the password and focuses the
  // field that failed. Table names and passwords match in any case. Level 0 or deleted users are
  // invalid. A remote window includes its end day. The master combination accepts any name of
  // valid length, even out of window. Refusals other than length clear the password.
  const Case cases[] = {
      {"QX", "7", false, kToday, 100, "", {}, {}, false},                                    // built-in administrator
      {"QX", "8", false, kToday, 0, "", {}, LoginField::Password, false},                    // no message
      {"qx", "7", false, kToday, 0, length, MessageKind::Warning, LoginField::UserName, false},
      {"AB", "TESTING", false, kToday, 0, length, MessageKind::Warning, LoginField::UserName, false},
      {"PROCTOR", "TE", false, kToday, 0, length, MessageKind::Warning, LoginField::Password, false},
      {"proctor", "testing", false, kToday, 10, "", {}, {}, false},                          // typed in lower case
      {"TWIN", "first", false, kToday, 20, "", {}, {}, false},                               // same name, own level
      {"Twin", "Second", false, kToday, 30, "", {}, {}, false},
      {"PROCTOR", "WRONG", false, kToday, 0, invalid, MessageKind::Warning, LoginField::Password, true},
      {"NOACCESS", "NOPE", false, kToday, 0, invalid, MessageKind::Warning, LoginField::Password, true},
      {"REMOVED", "GONE", false, kToday, 0, invalid, MessageKind::Warning, LoginField::Password, true},
      {"ANYBODY", "40397", false, kToday, 100, "", {}, {}, false},                           // master combination
      {"AB", "40397", false, kToday, 0, length, MessageKind::Warning, LoginField::UserName, false},
      {"PROCTOR", "TESTING", true, kToday, 10, "", {}, {}, false},                           // last valid day
      {"PROCTOR", "TESTING", true, kToday.addDays(1), 0, expired, MessageKind::Information, LoginField::Password, true},
      {"EARLY", "SOON", true, kToday, 0, notYet, MessageKind::Information, LoginField::Password, true},
      {"EARLY", "SOON", true, kToday.addDays(1), 15, "", {}, {}, false},
      {"OLD", "PAST", true, kToday, 0, expired, MessageKind::Information, LoginField::Password, true},
      {"OLD", "40397", true, kToday, 100, "", {}, {}, false},
      {"TWIN", "FIRST", true, kToday, 0, invalid, MessageKind::Warning, LoginField::Password, true},  // local user only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.user + (c.remote ? " remote " : " local ") + c.today.toString(Qt::ISODate)).toStdString());
    const LoginOutcome outcome = CheckStationLogin(c.user, c.password, c.remote, c.today, c.remote ? remote : local, build);
    EXPECT_EQ(outcome.level, c.level);
    // Whether a message is expected is checked on its own; text and kind are compared only when
    // both sides have one.
    EXPECT_EQ(outcome.message.has_value(), !c.message.isEmpty());
    if (outcome.message && !c.message.isEmpty()) {
      EXPECT_EQ(outcome.message->text, c.message);
      EXPECT_EQ(outcome.message->kind, c.kind);
    }
    // Focus and clearing only matter for a refused attempt, so accepted ones skip those checks.
    if (!outcome.accepted()) {
      EXPECT_EQ(outcome.focus, c.focus);
      EXPECT_EQ(outcome.clearPassword, c.cleared);
    }
  }
}

// The settings come from the environment this TemporaryDrives sets up, and BuildSettings is built
// after it. The configured login and combination are accepted, and the usual ones are refused.
TEST_F(StationLogin, BuiltInLoginAndMasterCombinationFollowTheHostSettings) {
  testing::TemporaryDrives configured({{"QEX_ADMIN_LOGIN_USER", "ZZ"}, {"QEX_ADMIN_LOGIN_PASSWORD", "9"},
                                       {"QEX_MASTER_COMBINATION", "24680"}});
  const BuildSettings build;
  EXPECT_EQ(CheckStationLogin("ZZ", "9", false, kToday, {}, build).level, 100);
  EXPECT_FALSE(CheckStationLogin("QX", "7", false, kToday, {}, build).accepted());
  EXPECT_EQ(CheckStationLogin("SOMEONE", "24680", false, kToday, {}, build).level, 100);
  EXPECT_FALSE(CheckStationLogin("SOMEONE", "40397", false, kToday, {}, build).accepted());
}

TEST_F(StationLogin, DialogAcceptsAUserOfTheTableWithItsLevel) {
  // The timer fires once the form's modal loop runs, while runStationLogin is still blocked
  // waiting for the result.
  QTimer::singleShot(0, [] {
    TPasswordForm* form = activeForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Login");
    const auto* password = form->findChild<QLineEdit*>("edPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->maxLength(), 15);
    EXPECT_EQ(form->findChild<QLineEdit*>("edUserName")->maxLength(), 15);
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>()) labels.append(label->text());
    // The form shows just these two labels, in this order.
    EXPECT_EQ(labels, (QStringList{"&User Name:", "&Password:"}));
    typeAndOk(form, "twin", "second");
  });
  // The lower-case name and password match the second TWIN record, so its level 30 comes back and
  // no box is shown.
  EXPECT_EQ(runStationLogin(dataDir, false), 30);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StationLogin, DialogRefusesAWrongPasswordClearsItAndStaysUntilCancelled) {
  QString passwordAfterRefusal;
  bool openAfterRefusal = false;
  QStringList focusAfterRefusals;
  QTimer::singleShot(0, [&] {
    TPasswordForm* form = activeForm();
    ASSERT_NE(form, nullptr);
    // A wrong password shows a box, keeps the form up, clears the password and focuses it. The
    // name that is too short then moves focus to the name field, and Cancel returns 0.
    typeAndOk(form, "PROCTOR", "WRONGONE");
    openAfterRefusal = form->isVisible();
    passwordAfterRefusal = form->findChild<QLineEdit*>("edPassword")->text();
    focusAfterRefusals.append(form->focusWidget()->objectName());
    typeAndOk(form, "PR", "TESTING");
    focusAfterRefusals.append(form->focusWidget()->objectName());
    form->findChild<QPushButton*>("btnCancel")->click();
  });
  EXPECT_EQ(runStationLogin(dataDir, false), 0);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_TRUE(passwordAfterRefusal.isEmpty());
  EXPECT_EQ(focusAfterRefusals, (QStringList{"edPassword", "edUserName"}));
  EXPECT_EQ(boxes.shownTexts(),
            (QStringList{"Invalid Login.  Try again.", "Please enter at least 3 and no more than 15 characters."}));
  EXPECT_EQ(boxes.shown().first().request.kind, core::MessageKind::Warning);
}

TEST_F(StationLogin, DialogOnARemoteStationShowsOnlyTheExpiryForALoginPastItsEndDate) {
  // The clock is moved to the day after PROCTOR's window ends. The first attempt is refused as
  // expired, and the built-in login then succeeds, so exactly one box appears.
  clock.setNow(QDateTime(kToday.addDays(1), QTime(7, 0)));
  QTimer::singleShot(0, [] {
    TPasswordForm* form = activeForm();
    ASSERT_NE(form, nullptr);
    typeAndOk(form, "PROCTOR", "TESTING");
    typeAndOk(form, "QX", "7");
  });
  EXPECT_EQ(runStationLogin(dataDir, true), 100);
  EXPECT_EQ(boxes.shownTexts(), QStringList{"This User/Password has expired."});
}

TEST_F(StationLogin, CancelIsNoLoginEvenWithoutAUserTable) {
  QTimer::singleShot(0, [] {
    TPasswordForm* form = activeForm();
    ASSERT_NE(form, nullptr);
    form->findChild<QLineEdit*>("edUserName")->setText("QX");
    form->findChild<QLineEdit*>("edPassword")->setText("7");
    form->findChild<QPushButton*>("btnCancel")->click();
  });
  // The folder does not exist, but Cancel returns 0 with no box at all.
  EXPECT_EQ(runStationLogin("C:\\NOWHERE\\", false), 0);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StationLogin, GivingUpOnTheUserTableEndsTheProgram) {
  // The user table is replaced by a file that is not a table. Submitting a login fails to open it,
  // and Cancel on the retry question shows the termination notice, which ends runStationLogin with
  // ProgramTerminated.
  drives.writeFile("QEX/ZOLTDATA/ZoltInfo.adt", "not a table");
  boxes.answerNext(core::MessageAnswer::Cancel);
  QTimer::singleShot(0, [] {
    TPasswordForm* form = activeForm();
    ASSERT_NE(form, nullptr);
    typeAndOk(form, "PROCTOR", "TESTING");
  });
  EXPECT_THROW(runStationLogin(dataDir, false), ProgramTerminated);
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_TRUE(boxes.shown().first().request.text.startsWith("Unable to open Table: C:\\QEX\\ZOLTDATA\\ZoltInfo.ADT."));
  EXPECT_EQ(boxes.shown().last().request.text, "Cancelled.  The program will be terminated.");
}

// A wrong table password is handled like any failed open: the retry question comes, and Cancel
// throws ProgramTerminated.
TEST_F(StationLogin, TheUserTableOpensOnlyWithItsPassword) {
  boxes.answerNext(core::MessageAnswer::Cancel);
  EXPECT_THROW(ReadStationUsers(dataDir, false, "NOTRIGHT"), ProgramTerminated);
  EXPECT_TRUE(boxes.shown().first().request.text.startsWith("Unable to open Table: "));
}

}  // namespace
}  // namespace core
