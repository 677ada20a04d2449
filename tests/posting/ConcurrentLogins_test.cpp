// Eight stations of one college log their staff in at the same moment. The
// test runs this test program eight more times as the stations (a child runs
// only ConcurrentLoginChild, told by the environment which college and when
// to begin); all of them wait for one starting signal and then log in again
// and again, as the login dialog does: the user table read, the login
// checked. Every login is accepted, and no station ever had to wait for the
// table, let alone ask the proctor whether to retry.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "core/BuildSettings.h"
#include "core/Interaction.h"
#include "core/OpenTableWithRetry.h"
#include "core/PasswordFormCheck.h"
#include "core/UserTables.h"
#include "ChildStations.h"

namespace posting {
namespace {

constexpr int kStations = 8;
constexpr int kLoginsPerStation = 25;
constexpr const char* kRootVariable = "QEX_LOGIN_CHILD_ROOT";
const QDate kDay{2026, 3, 10};
const QString kDataDir = QStringLiteral("C:\\QEX\\ZOLTDATA\\");

QString startSignal(const QString& root) { return QDir(root).filePath(QStringLiteral("go")); }

// The proctor at a station: every retry question is answered Cancel (the
// station would end), and the silent retries are counted by their wait cursor.
class CountingProctor final : public core::Interaction {
 public:
  core::MessageAnswer message(const core::MessageRequest& request) override {
    questions.append(request.text);
    return core::MessageAnswer::Cancel;
  }
  std::optional<QString> enterText(const core::TextRequest&) override { return std::nullopt; }
  void setBusy(bool busy) override { waits += busy ? 1 : 0; }
  void holdForAdministrator(core::SessionContext&) override {}
  void interrupt(const core::DuplicateInterrupt&, core::SessionContext&) override {}
  void whileProcessing(const std::function<void()>& work) override { work(); }

  QStringList questions;
  int waits = 0;
};

// Runs only inside a child started by the test below.
TEST(ConcurrentLoginChild, LogsInAgainAndAgain) {
  const QString root = qEnvironmentVariable(kRootVariable);
  if (root.isEmpty()) GTEST_SKIP() << "runs as one of the stations of ConcurrentLogins";
  const auto config = testing::childHostConfig(root);
  const platform::ScopedHostConfig scope(*config);
  CountingProctor proctor;
  const core::ScopedInteraction interaction(proctor);
  const core::BuildSettings build;
  QFile ready(QDir(root).filePath(QStringLiteral("ready-%1").arg(QCoreApplication::applicationPid())));
  ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
  ready.close();
  while (!QFile::exists(startSignal(root))) QThread::usleep(200);

  int accepted = 0;
  for (int login = 0; login < kLoginsPerStation && proctor.questions.isEmpty(); ++login) {
    try {
      const std::vector<core::StationUser> users = core::ReadStationUsers(kDataDir, false, build.userTablePassword());
      accepted += core::CheckStationLogin(QStringLiteral("proctor"), QStringLiteral("testing"), false, kDay, users, build)
                      .accepted();
    } catch (const core::ProgramTerminated&) {
      break;
    }
  }
  EXPECT_EQ(accepted, kLoginsPerStation);
  EXPECT_TRUE(proctor.questions.isEmpty()) << proctor.questions.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(proctor.waits, 0);
  std::printf("logins accepted: %d, silent waits: %d\n", accepted, proctor.waits);
}

TEST(ConcurrentLogins, EightStationsLoggingInAtOnceAllGetInWithoutARetryQuestion) {
  QTemporaryDir root;
  testing::writeChildCollege(root.path(), kDay);

  std::vector<std::unique_ptr<QProcess>> stations;
  for (int station = 1; station <= kStations; ++station) {
    stations.push_back(testing::startChildStation(QStringLiteral("ConcurrentLoginChild.LogsInAgainAndAgain"),
                                                  {{QString::fromLatin1(kRootVariable), root.path()}}));
    ASSERT_TRUE(stations.back()->waitForStarted());
  }
  // Every station is up and waiting before the signal: they begin together.
  const auto waiting = [&] {
    return QDir(root.path()).entryList({QStringLiteral("ready-*")}, QDir::Files).size() == kStations;
  };
  for (int polls = 0; polls < 60000 && !waiting(); ++polls) QThread::msleep(1);
  ASSERT_TRUE(waiting());
  QFile signal(startSignal(root.path()));
  ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
  signal.close();

  for (const auto& child : stations) {
    ASSERT_TRUE(child->waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child->readAll());
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("logins accepted: %1, silent waits: 0").arg(kLoginsPerStation)))
        << output.toStdString();
  }
}

}  // namespace
}  // namespace posting
