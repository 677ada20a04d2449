// The test record before each test: a fresh record with the time limit, or
// the examinee folder's checkpoint of an interrupted test; the writing-sample
// record likewise.

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace posting::testing {
namespace {

// Fixture for preparing the test and writing-sample records on the station, either fresh or taken
// from a checkpoint in the examinee folder.
class TestRecordTest : public RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    // Prepares the station folder whose TEMPTEST.DBF later tests read; the visit must still be
    // going (SessionGo 1), otherwise no test here would mean anything.
    TAddDataForm(state, session).PrepareStationFolder();
    ASSERT_EQ(state.SessionGo, 1);
  }

  // Puts a checkpoint of one test record into the examinee folder, with the layout of the period's
  // ZOLTTSTT.DBF: code, finished flag, last item number and responses "ABCD".
  void checkpoint(const char* code, bool finished, int lastNo) {
    makeTable(kPeriodMasters + QStringLiteral("ZOLTTSTT.DBF"), kExamineeFolder + QStringLiteral("TEMPTEST.DBF"),
              {{"CODE", std::string(code)}, {"TESTCOMPLT", finished}, {"TESTLASTNO", double(lastNo)},
               {"RESPONSES", std::string("ABCD")}});
  }

  // A writing-sample checkpoint with the layout of ESSAMAST.DBF, with an essay text that shows
  // whether the checkpoint was taken over.
  void essayCheckpoint(const char* code, bool finished) {
    makeTable(QStringLiteral("C:\\QEX\\ZOLTDATA\\ESSAMAST.DBF"), kExamineeFolder + QStringLiteral("TEMPESSA.DBF"),
              {{"CODE", std::string(code)}, {"TESTCOMPLT", finished}, {"ESSAY", std::string("My first summer")}});
  }

  std::vector<std::map<std::string, std::string>> testRecord() {
    return records(kStation + QStringLiteral("TEMPTEST.DBF"));
  }
};

// TESTTIME is kept in days: 75 minutes / 1440 minutes a day = 0.052083…, read back as a double
// because the text form would hide the precision.
TEST_F(TestRecordTest, AFreshRecordCarriesTheTimeLimitAsAFractionOfADay) {
  state.TestTime = 75;
  state.TestingPeriod = 2;

  TAddDataForm(state, session).PrepareTestRecord(QStringLiteral("ARD"));

  const auto rows = testRecord();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("CODE"), "ARD");
  EXPECT_EQ(rows[0].at("SSN"), "123456789");
  // The SSN is the state's unhyphenated id, and both dates are the demo day in YYYYMMDD form.
  EXPECT_EQ(rows[0].at("DATE"), "20260310");
  EXPECT_EQ(rows[0].at("REGDATE"), "20260310");
  EXPECT_EQ(rows[0].at("TP"), "2");
  EXPECT_EQ(rows[0].at("TESTCOMPLT"), "F");
  EXPECT_EQ(rows[0].at("TESTLASTNO"), "0");
  auto table = xbase::Table::open(host(kStation + QStringLiteral("TEMPTEST.DBF")));
  table->first();
  EXPECT_NEAR(table->getDouble("TESTTIME"), 75.0 / 1440.0, 1e-8) << "1 hour 15 minutes";
  // No examinee folder exists here, which is the case with no open session, so nothing may be
  // written there.
  EXPECT_FALSE(exists(kExamineeFolder)) << "no checkpoint without an open session";
}

TEST_F(TestRecordTest, TheFreshRecordIsCheckpointedInTheOpenSession) {
  // Creating the examinee folder stands for an open session, so the fresh record must also be
  // copied there.
  platform::makeFolders(kExamineeFolder);

  TAddDataForm(state, session).PrepareTestRecord(QStringLiteral("EAD"));

  const auto copy = records(kExamineeFolder + QStringLiteral("TEMPTEST.DBF"));
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].at("CODE"), "EAD");
}

// An unfinished checkpoint of the same code is resumed: the station record takes over the last
// item number 17 and the responses "ABCD".
TEST_F(TestRecordTest, AnUnfinishedTestIsResumedFromTheCheckpoint) {
  checkpoint("ARD", false, 17);
  TAddDataForm module(state, session);
  EXPECT_TRUE(module.IsTestUnfinished(QStringLiteral("ARD")));

  module.PrepareTestRecord(QStringLiteral("ARD"));

  const auto rows = testRecord();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("TESTLASTNO"), "17");
  EXPECT_EQ(rows[0].at("RESPONSES"), "ABCD");
}

// A finished checkpoint is not resumed: the station gets a fresh record with no responses, and the
// checkpoint is overwritten with that fresh record.
TEST_F(TestRecordTest, AFinishedTestOfTheSameCodeIsReplaced) {
  checkpoint("ARD", true, 40);
  TAddDataForm module(state, session);
  EXPECT_FALSE(module.IsTestUnfinished(QStringLiteral("ARD")));

  module.PrepareTestRecord(QStringLiteral("ARD"));

  const auto rows = testRecord();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("TESTLASTNO"), "0");
  EXPECT_EQ(rows[0].at("RESPONSES"), "");
  EXPECT_EQ(records(kExamineeFolder + QStringLiteral("TEMPTEST.DBF")).at(0).at("TESTLASTNO"), "0")
      << "the checkpoint follows the fresh record";
}

// An unfinished checkpoint belongs only to its own code; preparing ARD over an EAD checkpoint
// gives a fresh ARD record.
TEST_F(TestRecordTest, AnUnfinishedTestOfAnotherCodeIsNotResumed) {
  checkpoint("EAD", false, 5);
  TAddDataForm module(state, session);
  EXPECT_FALSE(module.IsTestUnfinished(QStringLiteral("ARD")));

  module.PrepareTestRecord(QStringLiteral("ARD"));

  EXPECT_EQ(testRecord().at(0).at("CODE"), "ARD");
}

// With the visit stopped the station table is left without any record.
TEST_F(TestRecordTest, NothingHappensOnceTheVisitStopped) {
  state.SessionGo = 0;
  TAddDataForm(state, session).PrepareTestRecord(QStringLiteral("ARD"));
  EXPECT_TRUE(testRecord().empty());
}

// Unlike a test record, a writing-sample checkpoint of the same code is taken over even when
// finished; the memo text shows that it came from the checkpoint.
TEST_F(TestRecordTest, AWritingSampleCheckpointOfTheCodeIsTakenOverFinishedOrNot) {
  essayCheckpoint("ESSAY1", true);
  TAddDataForm module(state, session);
  EXPECT_FALSE(module.IsTestUnfinished(QStringLiteral("ESSAY1")));

  module.PrepareWritingSampleRecord(QStringLiteral("ESSAY1"));

  auto table = xbase::Table::open(host(kStation + QStringLiteral("TEMPESSA.DBF")));
  ASSERT_TRUE(table->first());
  EXPECT_EQ(table->getMemo("ESSAY"), "My first summer");
}

TEST_F(TestRecordTest, AnUnfinishedWritingSampleCountsAsAnUnfinishedTest) {
  essayCheckpoint("ESSAY1", false);
  EXPECT_TRUE(TAddDataForm(state, session).IsTestUnfinished(QStringLiteral("ESSAY1")));
}

// A checkpoint of another code is not taken over: the station table stays empty for the writing
// screen, and the checkpoint is emptied as well.
TEST_F(TestRecordTest, AnotherWritingSampleLeavesTheRecordEmptyForTheScreen) {
  essayCheckpoint("ESSAY1", false);

  TAddDataForm(state, session).PrepareWritingSampleRecord(QStringLiteral("ESSAY2"));

  EXPECT_TRUE(records(kStation + QStringLiteral("TEMPESSA.DBF")).empty());
  EXPECT_TRUE(records(kExamineeFolder + QStringLiteral("TEMPESSA.DBF")).empty()) << "the checkpoint is emptied too";
}

}  // namespace
}  // namespace posting::testing
