// The station's placement condition reads the examinee's records of the whole
// testing period from the period masters, not whatever the session tables
// happen to hold: an elementary algebra test taken earlier in the period
// decides whether intermediate algebra is given.

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/SsnHelpers.h"
#include "core/StationTables.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "posting/ClosingRun.h"
#include "station/TestDispatch.h"
#include "xbase/table.h"

namespace {

class ConditionGather : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state = stationState();
    state.TestingPeriod = 2;
    state.TestDate = democollege::testing::kToday;
    core::PrepareStationTables(state.DataDir, state.StationDir);
    posting::ClosingRun(session).EnsureSessionTables();
  }

  // The tests of this suite share one demo college, so each has its own examinee.
  void examinee(const QString& digits) {
    state.ExamineeSSN = digits;
    state.ExamineeID = core::FormatSsn(digits);
  }
  std::string id() const { return state.ExamineeID.toStdString(); }

  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

  // Through the table's production index, as the masters' readers seek it.
  static void appendAssessment(const QString& file, const std::string& ssn, int correct, int accuracy) {
    xbase::OpenOptions options;
    options.kind = xbase::TableKind::Cdx;
    auto table = xbase::Table::open(host(file), options);
    table->append();
    table->setString("SSN", ssn);
    table->setString("CODE", "EAD");
    table->setDouble("CORRECT", correct);
    table->setDouble("ACCURACY", accuracy);
    table->post();
  }
  QString periodMaster() const { return state.DataDir + QStringLiteral("DATA002\\ASSEMAST.DBF"); }
  QString sessionTable() const { return state.StationDir + QStringLiteral("ASSESS.DBF"); }

  bool intermediateAlgebraGiven() {
    return station::StationTestLoopSteps(session).placementCondition(QStringLiteral("MATHCHOS.CPR"), QStringLiteral("IAD"));
  }

  core::SessionState state;
  core::SessionContext session{state, {}};
  qex::testing::ScriptedInteraction boxes;
};

TEST_F(ConditionGather, AGoodResultInThePeriodMasterGivesTheTestWhateverTheSessionTablesHeld) {
  examinee(QStringLiteral("123456789"));
  appendAssessment(periodMaster(), id(), 45, 90);
  appendAssessment(sessionTable(), id(), 1, 20);
  EXPECT_TRUE(intermediateAlgebraGiven());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ConditionGather, AnotherExamineesResultsAndStaleSessionRecordsDoNotCount) {
  examinee(QStringLiteral("222334444"));
  appendAssessment(periodMaster(), "987-65-4321", 45, 90);
  appendAssessment(sessionTable(), id(), 45, 90);
  EXPECT_FALSE(intermediateAlgebraGiven());
}

}  // namespace
