/*
 * Checks that the restore list is built from the backup logs. Logged registrations and tests are
 * grouped into one row per examinee and testing period. A row is marked found when the lookup
 * table holds that examinee for the period. Rows can be sorted by ID or by name, and filtered to
 * those not found. Marked rows are then re-posted, keeping one registration record per examinee.
 * SetUp gives each test empty logs made from the templates, so each test appends only what it
 * needs.
 */
#include "maintenance/RestoreBackup.h"

#include "OpenSessionFixture.h"

namespace maintenance::testing {
namespace {

inline const QString kRegistrationLog = QStringLiteral("C:\\ZOLTCPT\\DATA\\ZOLTREGD.DBF");
inline const QString kTestLog = QStringLiteral("C:\\ZOLTCPT\\DATA\\ZOLTTSTD.DBF");
inline const QString kLookup = QStringLiteral("C:\\QEX\\ZOLTDATA\\STUDLOOK.DBF");

class RestoreList : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    emptyTable(kTemplates + QStringLiteral("ZOLTREGT.DBF"), kRegistrationLog);
    emptyTable(kTemplates + QStringLiteral("ZOLTTSTT.DBF"), kTestLog);
  }
  static void emptyTable(const QString& templateFile, const QString& driveText) {
    QDir().mkpath(QFileInfo(platform::hostPath(driveText)).absolutePath());
    xbase::Table::open(host(templateFile), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})
        ->copyStructureTo(host(driveText));
  }
  // The extra fields override or add to the defaults, so a record can carry answer fields or a
  // different first name.
  static void logRegistration(const char* ssn, const char* last, int period, Fields extra = {}) {
    Fields fields = {{"SSN", std::string(ssn)},
                     {"SSNCPT", std::string(ssn)},
                     {"LNAME", std::string(last)},
                     {"FNAME", std::string("Ana")},
                     {"TP", static_cast<double>(period)},
                     {"REGDATE", day(2026, 3, 10)},
                     {"BIRTHDATE", day(1990, 4, 5)}};
    for (const auto& [name, value] : extra) fields[name] = value;
    append(kRegistrationLog, fields);
  }
  static void logTest(const char* ssn, int period, const char* code) {
    append(kTestLog, {{"SSN", std::string(ssn)}, {"TP", static_cast<double>(period)}, {"CODE", std::string(code)}});
  }
  // Flattens each row to "id lastName from>to found|missing tests" so whole lists compare as
  // strings.
  QStringList listed(RestoreOrder order, bool showAll) {
    QStringList texts;
    for (const RestoreRow& row : RestoreRows(state, order, showAll))
      texts.append(QStringLiteral("%1 %2 %3>%4 %5 %6")
                       .arg(row.id, row.lastName)
                       .arg(row.periodFrom)
                       .arg(row.periodTo)
                       .arg(row.found ? QStringLiteral("found") : QStringLiteral("missing"), row.tests));
    return texts;
  }
};

TEST_F(RestoreList, OneRowPerExamineeAndPeriodWithTheTestsOfThatPeriodInLogOrder) {
  logRegistration("111223333", "Baker", 2);
  // The repeated period-2 registration gives no second row. RAVK1 and VUVU2 are joined in log
  // order even though other entries lie between them.
  logRegistration("111223333", "Baker", 2);
  logRegistration("111223333", "Baker", 3);
  logRegistration("222334444", "Adams", 2);
  logTest("111223333", 2, "RAVK1");
  logTest("222334444", 2, "OTHER");
  logTest("111223333", 3, "LATER");
  logTest("111223333", 2, "VUVU2");
  const RestoreTableResult result = BuildRestoreTable(state);
  ASSERT_TRUE(result.built);
  EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
  EXPECT_EQ(listed(RestoreOrder::ById, true),
            (QStringList{QStringLiteral("111-22-3333 Baker 2>2 missing RAVK1,VUVU2"),
                         QStringLiteral("111-22-3333 Baker 3>2 missing LATER"),
                         QStringLiteral("222-33-4444 Adams 2>2 missing OTHER")}));
  // By name, Adams comes first, and Baker's two periods keep their period order.
  EXPECT_EQ(listed(RestoreOrder::ByName, true),
            (QStringList{QStringLiteral("222-33-4444 Adams 2>2 missing OTHER"),
                         QStringLiteral("111-22-3333 Baker 2>2 missing RAVK1,VUVU2"),
                         QStringLiteral("111-22-3333 Baker 3>2 missing LATER")}));
}

TEST_F(RestoreList, ExamineeKnownForTheCurrentPeriodIsShownOnlyWithAllRecords) {
  logRegistration("111223333", "Baker", 2);
  logRegistration("222334444", "Adams", 2);
  // The lookup holds the ID in dashed form with TP 2, which marks Baker's period-2 row found.
  // Found rows appear only when showAll is true.
  append(kLookup, {{"SSN", std::string("111-22-3333")}, {"TP", 2.0}});
  ASSERT_TRUE(BuildRestoreTable(state).built);
  EXPECT_EQ(listed(RestoreOrder::ById, false), QStringList{QStringLiteral("222-33-4444 Adams 2>2 missing ")});
  EXPECT_EQ(listed(RestoreOrder::ById, true), (QStringList{QStringLiteral("111-22-3333 Baker 2>2 found "),
                                                           QStringLiteral("222-33-4444 Adams 2>2 missing ")}));
}

TEST_F(RestoreList, ScratchTableIsMadeAnewEachTime) {
  logRegistration("111223333", "Baker", 2);
  ASSERT_TRUE(BuildRestoreTable(state).built);
  // Marking sets restore on the row. Rebuilding replaces the scratch table, so the mark is gone
  // afterwards.
  MarkForRestore(state, {RestoreRows(state, RestoreOrder::ById, true).first().record});
  EXPECT_TRUE(RestoreRows(state, RestoreOrder::ById, true).first().restore);
  logRegistration("222334444", "Adams", 2);
  ASSERT_TRUE(BuildRestoreTable(state).built);
  const QList<RestoreRow> rows = RestoreRows(state, RestoreOrder::ById, true);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_FALSE(rows.at(0).restore);
}

TEST_F(RestoreList, MissingOrDamagedLogsAreReported) {
  QFile::remove(platform::hostPath(kRegistrationLog));
  RestoreTableResult result = BuildRestoreTable(state);
  EXPECT_FALSE(result.built);
  EXPECT_EQ(result.message, QStringLiteral("There are no backup records on this computer."));

  // Sixty-four filler bytes make the log unreadable as a table, and the message mentions damage.
  writeFile(kRegistrationLog, QByteArray(64, '\x55'));
  result = BuildRestoreTable(state);
  EXPECT_FALSE(result.built);
  EXPECT_TRUE(result.message.contains(QStringLiteral("damaged"))) << result.message.toStdString();

  emptyTable(kTemplates + QStringLiteral("ZOLTREGT.DBF"), kRegistrationLog);
  logRegistration("111223333", "Baker", 2);
  // A damaged test log alone does not stop the build: the message names it, and the rows come
  // without tests.
  writeFile(kTestLog, "not a table");
  result = BuildRestoreTable(state);
  ASSERT_TRUE(result.built);
  EXPECT_TRUE(result.message.contains(QStringLiteral("ZOLTTSTD"))) << result.message.toStdString();
  EXPECT_EQ(listed(RestoreOrder::ById, true), QStringList{QStringLiteral("111-22-3333 Baker 2>2 missing ")});
}

struct KeptCase {
  QList<bool> answers;
  int kept;
};

class KeptRecord : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptRecord, LastRecordWithAnswersElseTheFirst) {
  // Each bool says whether a record holds answers. The result is the index of the last true one,
  // or 0 when none is true; for {false, true, false} that is 1.
  EXPECT_EQ(KeptRegistrationRecord(GetParam().answers), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Records, KeptRecord,
                         ::testing::Values(KeptCase{{false, true, true}, 2}, KeptCase{{false, false, false}, 0},
                                           KeptCase{{true, false}, 0}, KeptCase{{false, true, false}, 1},
                                           KeptCase{{false}, 0}));

TEST_F(RestoreList, RepostingKeepsTheLastRecordWithAnswersAndPostsTheExaminee) {
  logRegistration("123456789", "Rivera", 2);
  // Q3 and AQ7 both count as answers, so the third record is the last one with answers. Its first
  // name, Third, is what the station keeps.
  logRegistration("123456789", "Rivera", 2, {{"Q3", std::string("2")}, {"FNAME", std::string("Second")}});
  logRegistration("123456789", "Rivera", 2, {{"AQ7", std::string("1")}, {"FNAME", std::string("Third")}});
  logRegistration("987654321", "Other", 2);
  ASSERT_TRUE(BuildRestoreTable(state).built);
  const QList<RestoreRow> rows = RestoreRows(state, RestoreOrder::ById, false);
  ASSERT_EQ(rows.size(), 2);
  MarkForRestore(state, {rows.at(0).record});
  // One examinee was marked, so one is posted. The station ends with a single registration record,
  // and the state takes that examinee's ID and registration date.
  EXPECT_EQ(RepostMarkedExaminees(session), 1);
  const auto kept = records(kStation + QStringLiteral("ZOLTREGL.DBF"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().at("FNAME"), "Third");
  EXPECT_EQ(state.ExamineeID, QStringLiteral("123456789"));
  EXPECT_EQ(state.TestDate, QDate(2026, 3, 10));
}

}  // namespace
}  // namespace maintenance::testing
