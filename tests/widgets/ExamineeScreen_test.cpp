/*
 * Drives ExamineeScreen through its lock-down flags and placement, its session watch on a test
 * clock, its key guard and its hold on the foreground. LoggingScreen and guardedConduct write into
 * one shared QStringList, so a single list shows the order of saves, guard calls and control
 * reactions. The session-watch tests install a TestClock through ScopedClock and step it from a
 * zero-delay timer that fires inside exec(). Each of them ends with done(99) if the watch has not
 * acted, so a missed close shows as a wrong exec() result instead of a hang. Activation is awaited
 * with showActive and taken away with takeActivationAway.
 */
#include "widgets/ExamineeScreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/TestClock.h"

namespace widgets {
namespace {

// A screen with an entry field and a "&Next" button that logs, in order,
// its saves, what the guard saw and what the controls got.
class LoggingScreen : public ExamineeScreen {
 public:
  // Both controls are children laid out on the screen itself; the connections log what a typed key
  // and a click produced once the guard has let the key through.
  LoggingScreen(Conduct conduct, QStringList& log) : ExamineeScreen(std::move(conduct)), m_log(log) {
    auto* layout = new QVBoxLayout(this);
    entry = new QLineEdit(this);
    entry->setObjectName("edEntry");
    next = new QPushButton("&Next", this);
    next->setObjectName("btnNext");
    layout->addWidget(entry);
    layout->addWidget(next);
    connect(entry, &QLineEdit::textEdited, this, [this](const QString& text) { m_log << "entry:" + text; });
    connect(next, &QPushButton::clicked, this, [this] { m_log << "next clicked"; });
  }

  QLineEdit* entry;
  QPushButton* next;

 protected:
  // Overrides the screen's state save so each call shows in the log; the tests expect one before
  // every guard call and one when the activation is lost.
  void saveState() override { m_log << "save"; }

 private:
  // Held by reference: the list must outlive the screen, which each test ensures by declaring the
  // list before the screen.
  QStringList& m_log;
};

// Builds a Conduct whose keyGuard records every key it is asked about in seen, logs it as a key
// sequence such as "guard:Alt+N", and then lets swallow decide: true consumes the key, false lets
// it go on to the focused control and to shortcuts. log and seen are captured by reference and
// must outlive the screen.
ExamineeScreen::Conduct guardedConduct(QStringList& log, QList<ExamineeKey>& seen,
                                       std::function<bool(const ExamineeKey&)> swallow) {
  ExamineeScreen::Conduct conduct;
  conduct.keyGuard = [&log, &seen, swallow = std::move(swallow)](const ExamineeKey& key) {
    seen << key;
    // Key and modifiers are joined into one sequence, so the Alt key's own press logs as
    // "Alt+Alt": Alt is both its key and its held modifier.
    log << "guard:" + QKeySequence(key.key | key.modifiers).toString();
    return swallow(key);
  };
  return conduct;
}

// Sends a key straight to a widget, without the shortcut check that
// QTest::keyClick makes first (and for keys QTest cannot spell).
void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  // The release follows so the widget sees a whole stroke; seen gets one entry per stroke, so the
  // release is not passed to the guard.
  QApplication::sendEvent(widget, &release);
}

// Shows the window and waits until the application has made it its active
// window (qWaitForWindowActive also counts a window whose dialog is active).
void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // An ASSERT inside a void helper only ends the helper; the calling test goes on and fails at its
  // next check.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

// With an empty Conduct the screen sits at 640 x 480 from the origin, frameless, always on top and
// modal; FullScreen placement takes the primary display's whole geometry instead, still frameless.
TEST(ExamineeScreen, LockedDownAt640x480TopLeftOrOverTheWholeDisplay) {
  ExamineeScreen fixed(ExamineeScreen::Conduct{});
  fixed.show();
  EXPECT_EQ(fixed.geometry(), QRect(0, 0, 640, 480));
  EXPECT_TRUE(fixed.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(fixed.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(fixed.isModal());

  ExamineeScreen::Conduct whole;
  whole.placement = ExamineeScreen::Placement::FullScreen;
  ExamineeScreen full(whole);
  full.show();
  EXPECT_EQ(full.geometry(), QGuiApplication::primaryScreen()->geometry());
  EXPECT_TRUE(full.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(ExamineeScreen, SessionWatchClosesTheScreenWithinOneTickOfTheFlagDropping) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  bool sessionGo = true;
  ExamineeScreen::Conduct conduct;
  conduct.sessionGo = [&] { return sessionGo; };
  ExamineeScreen screen(conduct);

  bool openWhileGoing = false;
  bool openBeforeTick = false;
  // Fires once exec() runs its loop, so the screen is visible while the clock is stepped. It is
  // open at 50 while the flag holds and still open 9 ms after the flag drops, and the watch must
  // have closed it by 60. done(99) runs only if it has not, which makes exec() return 99 instead
  // of Rejected.
  QTimer::singleShot(0, &screen, [&] {
    clock.advance(50);
    openWhileGoing = screen.isVisible();
    sessionGo = false;
    clock.advance(9);
    openBeforeTick = screen.isVisible();
    clock.advance(1);
    if (screen.isVisible()) screen.done(99);
  });
  EXPECT_EQ(screen.exec(), QDialog::Rejected);
  EXPECT_TRUE(openWhileGoing);
  EXPECT_TRUE(openBeforeTick);
  EXPECT_TRUE(screen.closedBySessionWatch());
  EXPECT_EQ(clock.pendingTimers(), 0) << "the watch stops with the screen";
}

// A 1000 ms interval, with the flag false from the start: the watch has not acted at 999 and must
// have closed the screen at 1000.
TEST(ExamineeScreen, WatchIntervalIsTheScreens) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  ExamineeScreen::Conduct conduct;
  conduct.sessionGo = [] { return false; };
  conduct.watchIntervalMs = 1000;
  ExamineeScreen screen(conduct);
  bool openAt999 = false;
  QTimer::singleShot(0, &screen, [&] {
    clock.advance(999);
    openAt999 = screen.isVisible();
    clock.advance(1);
    if (screen.isVisible()) screen.done(99);
  });
  EXPECT_EQ(screen.exec(), QDialog::Rejected);
  EXPECT_TRUE(openAt999);
}

// accept() while the flag still holds closes the screen as Accepted, and closedBySessionWatch
// stays false.
TEST(ExamineeScreen, ClosedOtherwiseIsNotASessionStop) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  ExamineeScreen::Conduct conduct;
  conduct.sessionGo = [] { return true; };
  ExamineeScreen screen(conduct);
  QTimer::singleShot(0, &screen, [&] {
    clock.advance(100);
    screen.accept();
  });
  EXPECT_EQ(screen.exec(), QDialog::Accepted);
  EXPECT_FALSE(screen.closedBySessionWatch());
}

// The log shows the save, then the guard, then the line edit's edit. seen holds one key, so the
// release of A is not passed to the guard.
TEST(ExamineeScreen, EveryKeyGoesToTheGuardAfterASaveAndBeforeTheControls) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey&) { return false; }), log);
  showActive(screen);
  screen.entry->setFocus();

  QTest::keyClick(screen.entry, Qt::Key_A);
  EXPECT_EQ(log, (QStringList{"save", "guard:A", "entry:a"}));
  EXPECT_EQ(seen.size(), 1);
}

// The guard consumes any key with Alt held, Alt's own press included. Alt+N never clicks Next, the
// plain B still reaches the entry, and the directly sent Alt+N is stopped too. processEvents lets
// a queued shortcut click run before the log is checked, so its absence counts.
TEST(ExamineeScreen, AKeyTheGuardConsumesReachesNoControlAndNoShortcut) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey& key) { return key.has(Qt::AltModifier); }),
                       log);
  showActive(screen);
  screen.entry->setFocus();

  // The Alt key's own press comes first, as from a keyboard.
  QTest::keyClick(screen.entry, Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(screen.entry, Qt::Key_B);
  sendKey(screen.entry, Qt::Key_N, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(log, (QStringList{"save", "guard:Alt+Alt", "save", "guard:Alt+N", "save", "guard:B", "entry:b", "save",
                              "guard:Alt+N"}));
}

// With a guard that consumes nothing, QTest sends Alt and then N. The button's shortcut fires
// after the guard has seen Alt+N, and the exact log proves it clicked only once.
TEST(ExamineeScreen, AShortcutTheGuardLetsThroughActsOnceAfterIt) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey&) { return false; }), log);
  showActive(screen);
  screen.entry->setFocus();

  QTest::keyClick(screen.entry, Qt::Key_N, Qt::AltModifier);
  // A push button's shortcut clicks it a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("next clicked"); }));
  EXPECT_EQ(log, (QStringList{"save", "guard:Alt+Alt", "save", "guard:Alt+N", "next clicked"}));
  ASSERT_EQ(seen.size(), 2);
  // seen[0] is Alt's own press, logged as Alt+Alt; seen[1] is the N with Alt held.
  EXPECT_EQ(seen[0].virtualKey, 0x12);
  EXPECT_EQ(seen[1].virtualKey, 'N');
  EXPECT_TRUE(seen[1].has(Qt::AltModifier));
}

// Each recorded virtualKey names the physical key: 0x31 is the code of the digit 1 although the
// event carries "!", and the keypad 1 gets a code apart from the main row's. The guard consumes
// all four keys, so the entry stays empty.
TEST(ExamineeScreen, GuardSeesTheKeyboardKeyWhateverTheLayoutMadeOfIt) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey&) { return true; }), log);
  showActive(screen);
  screen.entry->setFocus();

  // Ctrl+Shift+1 arrives as "!" on a US layout; Print Screen and the old
  // print key have codes of their own.
  sendKey(screen.entry, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
  sendKey(screen.entry, Qt::Key_Print);
  sendKey(screen.entry, Qt::Key_Printer);
  sendKey(screen.entry, Qt::Key_1, Qt::KeypadModifier);
  ASSERT_EQ(seen.size(), 4);
  EXPECT_EQ(seen[0].virtualKey, 0x31);
  EXPECT_TRUE(seen[0].has(Qt::ControlModifier) && seen[0].has(Qt::ShiftModifier));
  EXPECT_EQ(seen[1].virtualKey, 0x2C);
  EXPECT_EQ(seen[2].virtualKey, 0x2A);
  EXPECT_EQ(seen[3].virtualKey, 0x61);
  EXPECT_TRUE(screen.entry->text().isEmpty());
}

// Keys typed in a child dialog go only to the dialog's field; the screen's guard records none of
// them.
TEST(ExamineeScreen, KeysOfADialogOverTheScreenAreNotTheScreens) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey&) { return false; }), log);
  showActive(screen);

  QDialog combination(&screen);
  auto* password = new QLineEdit(&combination);
  showActive(combination);
  password->setFocus();
  QTest::keyClicks(password, "40397");
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(password->text(), "40397");
}

// log is cleared once the screen is up, so only the save caused by the dialog taking the
// activation counts.
TEST(ExamineeScreen, LosingTheActivationSavesTheScreensState) {
  QStringList log;
  QList<ExamineeKey> seen;
  LoggingScreen screen(guardedConduct(log, seen, [](const ExamineeKey&) { return false; }), log);
  showActive(screen);
  log.clear();

  QDialog over(&screen);
  showActive(over);
  EXPECT_EQ(log, QStringList{"save"});
}

// Another program's window takes the activation: a bare QWindow stands in
// for it, as no widget of ours is active while it is.
void takeActivationAway() {
  // Created once and kept for the whole run, so every test that calls this reuses the same window.
  static QWindow* otherProgram = new QWindow;
  otherProgram->show();
  otherProgram->requestActivate();
  // focusWindow is checked, not activeWindow, because a bare QWindow is no widget; callers then
  // expect activeWindow to be null.
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == otherProgram; }));
}

// A panel that counts how often it is drawn.
class CountingPanel : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  // Only counts; the background fill set on the panel happens outside this handler.
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// A compositor may leave what a closed screen showed around its smaller
// successor until the windows beneath hand it a new frame; they get one, in
// full, as each screen comes up (the backdrop's own update() would not reach
// the opaque panel that covers it).
TEST(ExamineeScreen, WindowsBeneathAreDrawnAgainInFullOnceTheScreenIsUp) {
  QWidget backdrop;
  backdrop.resize(800, 600);
  auto* panel = new CountingPanel(&backdrop);
  panel->setAutoFillBackground(true);
  panel->setGeometry(backdrop.rect());
  backdrop.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
  QApplication::processEvents();

  ExamineeScreen::Conduct centred;
  centred.placement = ExamineeScreen::Placement::Centred;
  ExamineeScreen screen(centred, &backdrop);
  screen.setFixedSize(300, 200);
  // Runs twice, so a screen shown again after hide() must also force the panel beneath to be
  // redrawn.
  for (int showing = 1; showing <= 2; ++showing) {
    const int before = panel->paints;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->paints > before; })) << "showing " << showing;

    const int up = panel->paints;
    // Repainting the screen while it is already up must not redraw the panel; the full redraw
    // belongs only to the screen coming up.
    screen.repaint();
    QApplication::processEvents();
    EXPECT_EQ(panel->paints, up) << "only when the screen comes up, showing " << showing;
    screen.hide();
    QApplication::processEvents();
  }
}

// applicationStateChanged is emitted by hand so the test does not depend on the platform sending
// it. The screen holding the claim must then make itself the active window again.
TEST(ForegroundClaim, AnotherProgramTakingTheActivationBringsTheScreenBack) {
  ExamineeScreen screen(ExamineeScreen::Conduct{});
  showActive(screen);
  EXPECT_TRUE(screen.holdsForeground());

  takeActivationAway();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; }));
}

// While a child ExamineeScreen is shown, it holds the claim instead of its parent and is the
// window brought back. It gives the claim up when hidden, and the parent holds it again once
// active.
TEST(ForegroundClaim, ADialogOverTheScreenHoldsTheClaimUntilItCloses) {
  ExamineeScreen screen(ExamineeScreen::Conduct{});
  showActive(screen);

  {
    ExamineeScreen dialog(ExamineeScreen::Conduct{}, &screen);
    showActive(dialog);
    EXPECT_TRUE(dialog.holdsForeground());
    EXPECT_FALSE(screen.holdsForeground());

    takeActivationAway();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    dialog.hide();
    EXPECT_FALSE(dialog.holdsForeground());
  }
  showActive(screen);
  EXPECT_TRUE(screen.holdsForeground());
}

// A hidden screen holds no claim and does not show itself again when the application goes
// inactive, so the other window stays active.
TEST(ForegroundClaim, AHiddenScreenClaimsNothing) {
  auto screen = std::make_unique<ExamineeScreen>(ExamineeScreen::Conduct{});
  showActive(*screen);
  screen->hide();
  EXPECT_FALSE(screen->holdsForeground());
  QWidget other;
  showActive(other);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  QApplication::processEvents();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_TRUE(other.isActiveWindow());
}

}  // namespace
}  // namespace widgets
