// Fifty visits in a row on a real desktop (Xvfb with openbox): at every
// screen the robot waits for, from the name screen to the finish page, the
// screen is on top and active over the full-screen backdrop.

#include <QMessageBox>

#include "e2e/VisitScripts.h"
#include "lockdown/LockDownFixture.h"
#include "robot/WindowLookup.h"

namespace lockdown {
namespace {

constexpr int kVisits = 50;

// A new examinee for every visit: no retest or duplicate-name interrupt.
e2e::Examinee visitor(int n) {
  const QString letters = QString(QChar('A' + n / 26)) + QChar('A' + n % 26);
  return {QStringLiteral("VISITOR") + letters, QStringLiteral("PAT"), QStringLiteral("Q"),
          QStringLiteral("5550%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("05061997")};
}

class BackdropVisitsTest : public LockDownFixture {};

TEST_F(BackdropVisitsTest, FiftyVisitsKeepTheBackdropFromTheNameScreenToTheFinishPage) {
  int screensSeen = 0;
  QStringList failures;
  windowFound = [&](QWidget* window) {
    // The proctor's windows before and after a visit stand on the desktop.
    if (robot::windowMatches(window, "TMainForm") || robot::windowMatches(window, "TStartTestForm")) return;
    ++screensSeen;
    if (!waitUntilHeld(window))
      failures << window->objectName() + ": " + QString::fromStdString(holdsDisplay(window).message());
  };
  QString script = QStringLiteral("timeout 60\n");
  for (int n = 0; n < kVisits; ++n) script += e2e::newExamineeVisit(visitor(n), combination());
  const e2e::StationRun run = play(e2e::kAdministratorStart, script);
  expectFinished(run);
  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  // Name, ID, verification, three message pages, the score report and the finish page of each visit.
  EXPECT_GE(screensSeen, kVisits * 8);
}

}  // namespace
}  // namespace lockdown
