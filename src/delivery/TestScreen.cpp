/*
 * Builds the 640 x 480 test screen: a title bar holding three bold labels, the toolbar along the
 * bottom edge, and a TestScreenClock whose five events call back into this screen's message
 * methods and its inTutorial override. The clock's lineChanged signal writes the time label,
 * stoppedForGood hides it, and startClock shows it again. conductFor gives the examinee-screen
 * base a key guard that first lets through the keys the toolbar answers and leaves every other key
 * to the station's guard.
 */
#include "delivery/TestScreen.h"

#include <QLabel>
#include <algorithm>

#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/QuesErrForm.h"
#include "delivery/TestDialogFrame.h"

namespace delivery {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

QLabel* titleLabel(const char* name, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

widgets::ExamineeScreen::Conduct TestScreen::conductFor(core::SessionContext& session, int watchIntervalMs,
                                                       const TestScreen* screen) {
  widgets::KeyGuard stationGuard = core::makeKeyGuard(session);
  // The screen pointer is captured while the base is still being built, and it is only
  // dereferenced when the guard is asked about a key. Answering false lets the key through, so a
  // toolbar key such as Alt+N never reaches the station guard.
  widgets::KeyGuard keys = [screen, stationGuard](const widgets::ExamineeKey& key) {
    if (screen->isScreenKey(key)) return false;
    return stationGuard(key);
  };
  return core::examineeConduct(session.state, std::move(keys), widgets::ExamineeScreen::Placement::TopLeft640x480,
                               watchIntervalMs);
}

int TestScreen::captionHeight() { return TestDialogFrame::captionHeight(); }

TestScreen::TestScreen(core::SessionContext& session, const Setup& setup, QWidget* parent)
    : widgets::ExamineeScreen(conductFor(session, setup.watchIntervalMs, this), parent),
      m_session(session),
      m_warning{QStringLiteral("Time Remaining"), QStringLiteral("You have 1 minute remaining to"), setup.finishLine,
                QStringLiteral("Return to Test")},
      m_toolbar(new TestToolbar(setup.controlSet, setup.keyNames, this)),
      m_clock({[this] { showWarning(); }, [this] { showTimeOut(); }, [this] { return inTutorial(); },
               [this] { showTutorialOverrun(); }, [this] { return m_session.state.TimeDisplayOff; }},
              this) {
  setFixedSize(kScreenWidth, kScreenHeight);
  auto* titleBar = new QFrame(this);
  titleBar->setObjectName(QStringLiteral("pnlTitle"));
  titleBar->setGeometry(0, 0, kScreenWidth, captionHeight());
  titleBar->setAutoFillBackground(true);
  QPalette grey = titleBar->palette();
  grey.setColor(QPalette::Window, QColor(0, 0, 128));
  grey.setColor(QPalette::WindowText, Qt::white);
  titleBar->setPalette(grey);
  m_time = titleLabel("lblTime", Qt::AlignLeft, titleBar);
  m_time->setGeometry(6, 0, 220, captionHeight());
  m_title = titleLabel("lblTitle", Qt::AlignHCenter, titleBar);
  m_title->setGeometry(200, 0, 240, captionHeight());
  m_position = titleLabel("lblPosition", Qt::AlignRight, titleBar);
  // 640 − 146 puts lblPosition at x 494, so its 140-pixel box ends at 634. That leaves six pixels
  // at the right edge, as lblTime starts six pixels from the left.
  m_position->setGeometry(kScreenWidth - 146, 0, 140, captionHeight());
  // The toolbar fills the last 62 pixels, from y 418 to 480.
  m_toolbar->setGeometry(0, kScreenHeight - TestToolbar::kHeight, kScreenWidth, TestToolbar::kHeight);
  connect(&m_clock, &TestScreenClock::lineChanged, this, &TestScreen::setTimeLine);
  connect(&m_clock, &TestScreenClock::stoppedForGood, m_time, &QLabel::hide);
}

TestScreen::~TestScreen() = default;

void TestScreen::setTitleText(const QString& text) {
  m_title->setText(text);
  setWindowTitle(text);
}

void TestScreen::setPositionText(const QString& text) { m_position->setText(text); }

// While the screen is hidden every child reports not visible, so the label's text is returned.
// Once the screen is up, a label hidden by the time out gives an empty line.
QString TestScreen::timeLine() const { return m_time->isVisible() || !isVisible() ? m_time->text() : QString(); }

void TestScreen::setTimeLine(const QString& text) { m_time->setText(text); }

void TestScreen::startClock(qint64 remainingMs) {
  // Shown again because an earlier time out's stoppedForGood may have hidden the label.
  m_time->show();
  setTimeLine(state().TimeDisplayOff ? QString() : TestScreenClock::startText(remainingMs));
  m_clock.armFor(remainingMs);
}

void TestScreen::toggleTimeDisplay() {
  state().TimeDisplayOff = !state().TimeDisplayOff;
  // The line is restored only on a running clock; a stopped one keeps it blank. A remainder
  // already past the deadline, say −400 ms, shows as 0 min 0 sec rather than as negative numbers.
  if (state().TimeDisplayOff) setTimeLine(QString());
  else if (m_clock.isRunning()) setTimeLine(m_clock.lineText(std::max<qint64>(m_clock.remainingMs(), 0)));
}

bool TestScreen::confirmQuit(const QuitDialogUse& use) { return ConfirmQuitTest(state(), this, use); }

bool TestScreen::isScreenKey(const widgets::ExamineeKey& key) const {
  // On the keyboard picture set the bare Alt press must pass, because it is the first half of the
  // toolbar's Alt keys. Otherwise only a key that maps to a present, enabled control counts.
  if (key.key == Qt::Key_Alt && m_toolbar->holdsAltKeys()) return true;
  return m_toolbar->controlForKey(key).has_value();
}

void TestScreen::setWarningTexts(const WarningTexts& texts) { m_warning = texts; }

void TestScreen::showWarning() {
  TimedMessageLayout layout;
  layout.title = m_warning.title;
  layout.mouseCaption = m_warning.mouseCaption;
  layout.centred = true;
  // The two lines are joined with a newline, by default "You have 1 minute remaining to" followed
  // by the finish line.
  ShowTimedMessage(m_warning.firstLine + QLatin1Char('\n') + m_warning.secondLine, state(), this, layout);
}

void TestScreen::showTimeOut() {
  // Set before the message and testTimedOut run, so timedOut() already answers true in both.
  m_timedOut = true;
  m_time->hide();
  TimedMessageLayout layout;
  layout.title = QStringLiteral("Test is over");
  layout.returnCaption = QStringLiteral("&Return");
  layout.mouseCaption = QStringLiteral("Return");
  layout.centred = true;
  ShowTimedMessage(QStringLiteral("This test is over now.\n"), state(), this, layout);
  testTimedOut();
}

void TestScreen::showTutorialOverrun() {
  TimedMessageLayout layout;
  layout.title = QStringLiteral("Tutorial Message");
  layout.mouseCaption = QStringLiteral("Return to Tutorial");
  layout.centred = true;
  ShowTimedMessage(QStringLiteral("Please contact the test administrator.\n"), state(), this, layout);
}

void TestScreen::testTimedOut() { accept(); }

}  // namespace delivery
