// Two stations register different examinees into the same period masters at
// the same time. The test runs this test program twice more as the two
// stations (a child runs only ConcurrentPostingChild, told by the
// environment which college and which examinees), then checks that every
// examinee reached every master, the backups and STUDLOOK exactly once, and
// that the xbase tool finds every index of the masters sound.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <set>

#include "ChildStations.h"
#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "core/SsnHelpers.h"
#include "core/StationTables.h"
#include "democollege/DemoCollege.h"
#include "platform/DrivePath.h"
#include "platform/HostConfig.h"
#include "posting/AddDataForm.h"
#include "xbase/table.h"

namespace posting {
namespace {

constexpr int kExamineesPerStation = 40;
constexpr const char* kRootVariable = "QEX_MERGE_CHILD_ROOT";
constexpr const char* kStationVariable = "QEX_MERGE_CHILD_STATION";
const QDate kDay{2026, 3, 10};  // in testing period 2 of the demo college
const QString kData = QStringLiteral("C:\\QEX\\ZOLTDATA\\");

// Nine digits: the station in the first, the examinee in the last four.
QString examineeId(int station, int examinee) { return QString::number(station * 100000000 + examinee); }

std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

void appendRecord(const QString& driveText, const std::map<std::string, xbase::Value>& fields) {
  auto table = xbase::Table::open(host(driveText));
  table->append();
  for (const auto& [name, value] : fields) table->setValue(name, value);
  table->post();
}

// One station's visits: each examinee's session tables filled and merged
// into period 2, as the data-sending steps do after the intake and a test.
void runStation(int station) {
  core::SessionState state;
  state.ExeDir = QStringLiteral("C:\\QEX\\");
  state.WorkDir = state.ExeDir;
  state.StationDir = QStringLiteral("C:\\STATION%1\\").arg(station);
  state.deriveFolders();
  state.TestDate = kDay;
  state.TestingPeriod = 2;
  core::SessionContext session{state, {}};
  core::PrepareStationTables(state.DataDir, state.StationDir);
  const xbase::Date day = xbase::Date::fromYmd(kDay.year(), kDay.month(), kDay.day());
  for (int examinee = 0; examinee < kExamineesPerStation; ++examinee) {
    const std::string ssn = core::FormatSsn(examineeId(station, examinee)).toStdString();
    TAddDataForm(state, session).EmptySessionTables();
    appendRecord(state.StationDir + QStringLiteral("STUDENT.DBF"),
                 {{"SSN", ssn}, {"LNAME", std::string("STATION") + std::to_string(station)}, {"TESTDATE", day}});
    appendRecord(state.StationDir + QStringLiteral("ADDRESS.DBF"), {{"SSN", ssn}, {"STREET", std::string("1 Main St")}, {"FORMDATE", day}});
    appendRecord(state.StationDir + QStringLiteral("QUESTION.DBF"), {{"SSN", ssn}, {"Q7", std::string("2")}, {"FORMDATE", day}});
    TAddDataForm(state, session).MergeIntoMasters(1, 3, 2);
    for (const char* code : {"AR1", "EA1"}) {
      TAddDataForm(state, session).EmptySessionTables();
      appendRecord(state.StationDir + QStringLiteral("ASSESS.DBF"), {{"SSN", ssn}, {"CODE", std::string(code)}, {"DATE", day}});
      TAddDataForm(state, session).MergeIntoMasters(5, 5, 2);
    }
  }
}

// Runs only inside a child started by the test below.
TEST(ConcurrentPostingChild, MergesItsExaminees) {
  const QString root = qEnvironmentVariable(kRootVariable);
  if (root.isEmpty()) GTEST_SKIP() << "runs as one of the stations of ConcurrentPosting";
  const auto config = testing::childHostConfig(root);
  const platform::ScopedHostConfig scope(*config);
  // A master caught mid-update by the other station may fail to open for a
  // moment; the proctor answers the retry question with OK, as at a real
  // station, a few times before a table that never opens ends the child.
  qex::testing::ScriptedInteraction boxes;
  for (int retry = 0; retry < 5; ++retry) boxes.answerNext(core::MessageAnswer::Ok);
  boxes.answerNext(core::MessageAnswer::Cancel);
  EXPECT_NO_THROW(runStation(qEnvironmentVariableIntValue(kStationVariable)));
  for (const QString& text : boxes.shownTexts()) EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to open Table: "))) << text.toStdString();
  if (!boxes.shown().isEmpty()) std::printf("retry questions answered: %d\n", static_cast<int>(boxes.shown().size()));
}

std::multiset<std::string> ssnsIn(const QString& driveText) {
  auto table = xbase::Table::open(host(driveText), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
  std::multiset<std::string> ssns;
  for (bool more = table->first(); more; more = table->next()) ssns.insert(table->getTrimmed("SSN"));
  return ssns;
}

TEST(ConcurrentPosting, TwoStationsMergingDifferentExamineesIntoOnePeriodLoseAndDoubleNothing) {
  QTemporaryDir root;
  testing::writeChildCollege(root.path(), kDay);
  const auto config = testing::childHostConfig(root.path());
  const platform::ScopedHostConfig scope(*config);

  std::vector<std::unique_ptr<QProcess>> stations;
  for (int station = 1; station <= 2; ++station) {
    stations.push_back(testing::startChildStation(QStringLiteral("ConcurrentPostingChild.MergesItsExaminees"),
                                                  {{QString::fromLatin1(kRootVariable), root.path()},
                                                   {QString::fromLatin1(kStationVariable), QString::number(station)}}));
    ASSERT_TRUE(stations.back()->waitForStarted());
  }
  for (const auto& child : stations) {
    ASSERT_TRUE(child->waitForFinished(-1));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
  }

  std::multiset<std::string> expected;
  for (int station = 1; station <= 2; ++station)
    for (int examinee = 0; examinee < kExamineesPerStation; ++examinee)
      expected.insert(core::FormatSsn(examineeId(station, examinee)).toStdString());
  const std::multiset<std::string> twice = [&] {
    std::multiset<std::string> both = expected;
    both.insert(expected.begin(), expected.end());
    return both;
  }();
  const QString periodMasters = kData + QStringLiteral("DATA002\\");
  for (const char* master : {"STUDMAST", "ADDRMAST", "QUESMAST"}) {
    SCOPED_TRACE(master);
    EXPECT_EQ(ssnsIn(periodMasters + QString::fromLatin1(master) + QStringLiteral(".DBF")), expected);
    EXPECT_EQ(ssnsIn(kData + QStringLiteral("DATA000\\") + QString::fromLatin1(master) + QStringLiteral(".ADT")), expected);
  }
  EXPECT_EQ(ssnsIn(periodMasters + QStringLiteral("ASSEMAST.DBF")), twice);
  EXPECT_EQ(ssnsIn(kData + QStringLiteral("DATA000\\ASSEMAST.ADT")), twice);
  EXPECT_EQ(ssnsIn(kData + QStringLiteral("STUDLOOK.DBF")), expected);

  // An independent reader sees the same records.
  for (const char* master : {"STUDMAST", "ASSEMAST"}) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, dbfread; print(len(list(dbfread.DBF(sys.argv[1]))))"),
                  platform::hostPath(periodMasters + QString::fromLatin1(master) + QStringLiteral(".DBF"))});
    ASSERT_TRUE(reader.waitForFinished(-1));
    const int readerCount = QString::fromUtf8(reader.readAll()).trimmed().toInt();
    EXPECT_EQ(readerCount, static_cast<int>(std::string(master) == "ASSEMAST" ? twice.size() : expected.size())) << master;
  }

  const QString tool = qEnvironmentVariable("QEX_XBASE_TOOL", QStringLiteral(QEX_BINARY_DIR "/bin/xbase"));
  ASSERT_TRUE(QFileInfo(tool).isExecutable()) << tool.toStdString();
  QStringList verified = {kData + QStringLiteral("STUDLOOK.DBF")};
  for (const char* master : {"STUDMAST", "ADDRMAST", "QUESMAST", "SCORMAST", "ASSEMAST", "ESSAMAST", "PLACMAST"}) {
    verified.append(periodMasters + QString::fromLatin1(master) + QStringLiteral(".DBF"));
    verified.append(kData + QStringLiteral("DATA000\\") + QString::fromLatin1(master) + QStringLiteral(".ADT"));
  }
  for (const QString& table : verified) {
    SCOPED_TRACE(table.toStdString());
    QProcess verify;
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start(tool, {QStringLiteral("verify"), platform::hostPath(table)});
    ASSERT_TRUE(verify.waitForFinished(-1));
    EXPECT_EQ(verify.exitCode(), 0) << verify.readAll().toStdString();
  }
}

}  // namespace
}  // namespace posting
