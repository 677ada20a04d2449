#pragma once
// A whole station run on a freshly written demo college: the station's main
// window starts with the given parameters while the robot plays proctor and
// examinee from a script, on the real message boxes and the real clock or the
// script's test clock. The college's periods lie around today, so the visit's
// TestDate falls into the current one. Printed reports go to PDF files.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/SsnHelpers.h"
#include "core/StdIdSettings.h"
#include "democollege/DemoCollege.h"
#include "platform/HostConfig.h"
#include "robot/Robot.h"
#include "station/MainForm.h"
#include "station/ScreenInteraction.h"
#include "xbase/table.h"

namespace e2e {

// The proctor's parameters: no station login, the administrator window.
inline const QStringList kAdministratorStart{QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("TRUE")};

struct StationRun {
  bool started = false;  // FormCreate answered true
  bool ended = false;    // the main window asked the program to end
  int exitCode = 0;
  robot::RobotOutcome robot;
  QStringList log;
  core::SessionState state;  // as the station left it
};

class VisitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("c"));
    QDir(root.path()).mkpath(QStringLiteral("reports"));
    config = std::make_unique<platform::HostConfig>(hostSettings(), root.filePath(QStringLiteral("drives")));
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
    democollege::WriteDemoCollege(
        {onC(QStringLiteral("QEX")), QStringLiteral("C:\\ZOLTCPT\\"), onC(QStringLiteral("ZOLTCPT")), QDate::currentDate()});
  }

  // Runs the station until the script is done (and, for a one-examinee start,
  // the program has ended), then closes it.
  StationRun play(const QStringList& parameters, const QString& script) {
    StationRun run;
    const robot::ParsedScript parsed = robot::parseScript(script);
    if (parsed.error) {
      ADD_FAILURE() << "script " << parsed.error->toString().toStdString();
      return run;
    }
    robot::Robot::Options options;
    options.log = [&run](const QString& line) { run.log.append(line); };
    options.report = [&run](const QString& line) { run.log.append(line); };
    options.timeoutMs = 30000;
    options.windowFound = windowFound;
    robot::Robot robot(parsed.script, options);
    robot.start();
    station::ScreenInteraction screens;
    const core::ScopedInteraction interaction(screens);
    station::TMainForm form(parameters, QStringLiteral("QEX-e2e-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSignalSpy ended(&form, &station::TMainForm::programEnded);
    // A failed script stops the visit, so screens the robot closes do not come back.
    QObject::connect(&robot, &robot::Robot::finished, &form, [&robot, &form] {
      if (robot.outcome().failed) form.state().SessionGo = 0;
    });
    run.started = form.FormCreate();
    run.robot = run.started ? robot.runUntilDone() : robot.outcome();
    if (run.started && ended.isEmpty()) ended.wait(100);
    run.ended = !ended.isEmpty();
    run.exitCode = form.exitCode();
    run.state = form.state();
    return run;
  }

  static void expectFinished(const StationRun& run) {
    EXPECT_TRUE(run.robot.finished && !run.robot.failed)
        << "line " << run.robot.line << ": " << run.robot.failure.toStdString() << "\n"
        << run.log.join(QLatin1Char('\n')).toStdString();
  }

  // Drive C: in the temporary folder, reports printed to PDF files.
  platform::HostConfig::Values hostSettings() const {
    return {{QStringLiteral("QEX_DRIVE_C"), root.filePath(QStringLiteral("c"))},
            {QStringLiteral("QEX_EXE_DIR"), QStringLiteral("C:\\QEX\\")},
            {QStringLiteral("QEX_PRINTER"), QStringLiteral("pdf:") + reportsFolder()}};
  }
  QString reportsFolder() const { return root.filePath(QStringLiteral("reports")); }
  QString onC(const QString& relative) const { return root.filePath(QStringLiteral("c/") + relative); }
  QString dataDir() const { return onC(QStringLiteral("QEX/ZOLTDATA")); }
  int currentPeriod() const {
    return core::StdIdSettings::in(QStringLiteral("C:\\QEX\\")).get(core::StdIdSettings::CurrentTestingPeriodNumber);
  }
  QString periodFolder() const {
    return dataDir() + QStringLiteral("/DATA") + QStringLiteral("%1").arg(currentPeriod(), 3, 10, QLatin1Char('0'));
  }
  QString openSessionFolder(const QString& ssn) const {
    return onC(QStringLiteral("QEX/ZOLTOPEN/")) + core::OpenSessionFolderName(ssn);
  }

  // The records of a table (host path, any case of the last component) whose
  // field holds the text, blanks around it ignored; each record as field name
  // -> its text, blanks around it removed. Nothing when the table is missing.
  using Record = std::map<std::string, std::string>;
  static std::vector<Record> records(const QString& path, const char* field, const QString& value) {
    const QFileInfo info(path);
    QString found;
    for (const QString& name : QDir(info.path()).entryList(QDir::Files))
      if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) found = info.path() + QLatin1Char('/') + name;
    std::vector<Record> matching;
    if (found.isEmpty()) return matching;
    const auto table = xbase::Table::open(found.toStdString(), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    for (bool more = table->first(); more; more = table->next()) {
      if (table->isDeleted() || QString::fromStdString(table->getTrimmed(field)) != value) continue;
      Record record;
      for (int f = 0; f < table->fieldCount(); ++f) record[table->field(f).name] = table->getTrimmed(table->field(f).name);
      matching.push_back(record);
    }
    return matching;
  }
  static int countRecords(const QString& path, const char* field, const QString& value) {
    return static_cast<int>(records(path, field, value).size());
  }

  static QString combination() { return core::BuildSettings().masterCombination(); }
  // The combination the demo college configures for its stations; the
  // duplicate and retest interrupts open only for it.
  static QString stationCombination() { return core::BuildSettings().defaultAdminCombination(); }

  // Called whenever a "wait" step of the script finds its window.
  std::function<void(QWidget*)> windowFound;

  QTemporaryDir root;
  std::unique_ptr<platform::HostConfig> config;
  std::unique_ptr<platform::ScopedHostConfig> scope;
};

}  // namespace e2e
