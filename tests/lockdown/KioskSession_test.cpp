// The kiosk session (scripts/kiosk-session): the cage compositor on its
// headless output runs the station, here the robot's program, on Qt's
// Wayland platform as its only program; a whole visit goes through and the
// session ends with the station. cage does not run as root: a root test
// runs it as the unprivileged "nobody".

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

#include "core/BuildSettings.h"
#include "democollege/DemoCollege.h"
#include "e2e/VisitScripts.h"
#include "platform/HostConfig.h"

namespace lockdown {
namespace {

constexpr int kUnprivileged = 65534;

TEST(KioskSessionTest, AVisitRunsThroughUnderTheKioskCompositorAndTheSessionEndsWithTheStation) {
  if (QStandardPaths::findExecutable("cage").isEmpty()) GTEST_SKIP() << "cage is needed (scripts/setup-deps installs it)";
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString drive = root.filePath("c");
  const QString reports = root.filePath("reports");
  const QString runtime = root.filePath("runtime");
  for (const QString& folder : {drive, reports, runtime}) QDir().mkpath(folder);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    const platform::HostConfig config({{"QEX_DRIVE_C", drive}, {"QEX_EXE_DIR", "C:\\QEX\\"}}, root.filePath("drives"));
    const platform::ScopedHostConfig scope(config);
    democollege::WriteDemoCollege({drive + "/QEX", "C:\\ZOLTCPT\\", drive + "/ZOLTCPT", QDate::currentDate()});
  }
  const e2e::Examinee examinee{"KIOSKA", "LEE", "M", "555030303", "02031996"};
  QFile script(root.filePath("visit.robot"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("timeout 60\nwait TPasswordForm\ntype edUserName \"proctor\"\ntype edPassword \"testing\"\nclick btnOK\n" +
                e2e::newExamineeVisit(examinee, core::BuildSettings().masterCombination()) + "menu Exit1\nwait-exit\n")
                   .toUtf8());
  script.close();

  // The station's host settings, in the session user's own configuration folder.
  QDir().mkpath(root.filePath(".config/qex"));
  QFile hostConf(root.filePath(".config/qex/host.conf"));
  ASSERT_TRUE(hostConf.open(QIODevice::WriteOnly));
  hostConf.write(("QEX_DRIVE_C=" + drive + "\nQEX_EXE_DIR=C:\\QEX\\\nQEX_PRINTER=pdf:" + reports + "\n").toUtf8());
  hostConf.close();

  QStringList command{QStringLiteral(QEX_SOURCE_DIR "/scripts/kiosk-session"), "--headless", "--program",
                      QStringLiteral(QEX_BINARY_DIR "/bin/qex-robot"), "--", "--script", script.fileName(), "--log",
                      root.filePath("robot.log")};
  if (geteuid() == 0) {
    ASSERT_EQ(QProcess::execute("chown", {"-R", QString::number(kUnprivileged) + ":" + QString::number(kUnprivileged), root.path()}), 0);
    command = QStringList{"--reuid=" + QString::number(kUnprivileged), "--regid=" + QString::number(kUnprivileged),
                          "--clear-groups"} + command;
    command.prepend("setpriv");
  }
  QProcess session;
  QProcessEnvironment environment;
  for (const auto& [key, value] : std::initializer_list<std::pair<QString, QString>>{
           {"PATH", "/usr/bin:/bin"},
           {"HOME", root.path()},
           {"XDG_RUNTIME_DIR", runtime}})
    environment.insert(key, value);
  session.setProcessEnvironment(environment);
  session.setProcessChannelMode(QProcess::MergedChannels);
  session.start(command.takeFirst(), command);
  ASSERT_TRUE(session.waitForFinished(240000)) << "the kiosk session did not end";
  QFile log(root.filePath("robot.log"));
  log.open(QIODevice::ReadOnly);
  const QByteArray robotLog = log.readAll();
  EXPECT_EQ(session.exitCode(), 0) << session.readAll().toStdString() << robotLog.toStdString();
  EXPECT_TRUE(robotLog.contains("robot: script finished")) << robotLog.toStdString();
  // The closing step ran under the kiosk: the score report was on the screen.
  EXPECT_TRUE(robotLog.contains("wait TResultsForm")) << robotLog.toStdString();
}

}  // namespace
}  // namespace lockdown
