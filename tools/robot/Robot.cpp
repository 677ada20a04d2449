/*
 * Plays a script of steps against the running Qt application by polling. A single-shot timer calls
 * tick, which tries the current step. A step may wait (until the timeout), fail, finish at once,
 * or hand back an action that runs after the step is counted done, so a modal dialog opened by the
 * action keeps ticking inside its own exec(). On failure the robot writes a report that includes a
 * description of the screen. Then it either ends the process at once or marks itself abandoned and
 * closes modal windows. The program's end counts as success only when every step is done or only a
 * final wait-exit remains.
 */
#include "robot/Robot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "robot/ControlText.h"
#include "robot/ScreenReport.h"
#include "robot/WindowLookup.h"

namespace robot {

namespace {

// How long a key step waits for its window to become active before it
// presses the key anyway.
constexpr qint64 kActivationPatienceMs = 1000;

}  // namespace

// The result of trying a step once. action is set only for Act and reason only for NotYet and
// Fail.
struct Robot::Attempt {
  enum class Kind { NotYet, Done, Act, Fail };
  Kind kind;
  QString reason;  // NotYet: what the step waits for; Fail: why it cannot be done
  std::function<void()> action;

  static Attempt notYet(const QString& awaited) { return {Kind::NotYet, awaited, {}}; }
  static Attempt done() { return {Kind::Done, {}, {}}; }
  static Attempt act(std::function<void()> action) { return {Kind::Act, {}, std::move(action)}; }
  static Attempt failed(const QString& reason) { return {Kind::Fail, reason, {}}; }
};

namespace {

// Escapes backslashes, quotes and line ends: a"b plus a newline reads as "a\"b\n".
QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "\\r").replace('\n', "\\n");
  return '"' + escaped + '"';
}

// Message texts are compared with Windows line ends made plain.
QString plainLines(const QString& text) { return QString(text).replace("\r\n", "\n"); }

// A value outside the cases gives NoButton, so the caller finds no such button.
QMessageBox::StandardButton standardButton(core::MessageAnswer answer) {
  switch (answer) {
    case core::MessageAnswer::Ok:
      return QMessageBox::Ok;
    case core::MessageAnswer::Cancel:
      return QMessageBox::Cancel;
    case core::MessageAnswer::Yes:
      return QMessageBox::Yes;
    case core::MessageAnswer::No:
      return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

QString answerName(core::MessageAnswer answer) {
  switch (answer) {
    case core::MessageAnswer::Ok:
      return "OK";
    case core::MessageAnswer::Cancel:
      return "Cancel";
    case core::MessageAnswer::Yes:
      return "Yes";
    case core::MessageAnswer::No:
      return "No";
  }
  return QString();
}

// Where a click lands: check boxes and radio buttons only take clicks on
// their box and caption, which need not reach the middle of a wide control.
QPoint clickPoint(QWidget* widget) {
  const auto* check = qobject_cast<QCheckBox*>(widget);
  const auto* radio = qobject_cast<QRadioButton*>(widget);
  // Every other widget is clicked at its centre.
  if (!check && !radio) return widget->rect().center();
  QStyleOptionButton option;
  option.initFrom(widget);
  option.text = static_cast<QAbstractButton*>(widget)->text();
  const auto element = check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect;
  const QRect area = widget->style()->subElementRect(element, &option, widget);
  // Falls back to the centre when the style gives no click rectangle.
  return area.isValid() ? area.center() : widget->rect().center();
}

QString yesNo(bool answer) { return answer ? QStringLiteral("yes") : QStringLiteral("no"); }

QString className(const QObject* object) {
  return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("none");
}

void clickWidget(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, clickPoint(widget)); }

// The window is activated before focus is set, so typed keys reach the control.
void focusControl(QWidget* widget) {
  widget->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

QStringList comboItems(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << quoted(combo.itemText(i));
  return items;
}

// An exact match is preferred; the fallback compares whole strings without regard to case, so
// "yes" finds "Yes".
int comboIndex(const QComboBox& combo, const QString& text) {
  const int exact = combo.findText(text, Qt::MatchExactly);
  return exact >= 0 ? exact : combo.findText(text, Qt::MatchFixedString);
}

// Searches from row 0 of a list's shown column under the view's root, including child rows. An
// exact match is tried before the case-blind one, and the first hit is returned. An empty or
// absent model gives an invalid index.
QModelIndex viewIndex(const QAbstractItemView& view, const QString& text) {
  const QAbstractItemModel* model = view.model();
  if (!model) return {};
  const auto* list = qobject_cast<const QListView*>(&view);
  const QModelIndex first = model->index(0, list ? list->modelColumn() : 0, view.rootIndex());
  if (!first.isValid()) return {};
  for (const auto flags : {Qt::MatchExactly, Qt::MatchFixedString}) {
    const QModelIndexList found = model->match(first, Qt::DisplayRole, text, 1, flags | Qt::MatchRecursive);
    if (!found.isEmpty()) return found.first();
  }
  return {};
}

}  // namespace

// A clock given in the options wins. Otherwise a script with a test-clock start gets a TestClock
// owned by the robot, put in force through a ScopedClock for as long as the robot lives.
Robot::Robot(Script script, Options options, QObject* parent)
    : QObject(parent), m_script(std::move(script)), m_options(std::move(options)), m_timeoutMs(m_options.timeoutMs) {
  m_clock = m_options.clock;
  if (!m_clock && m_script.testClockStart) {
    m_ownClock = std::make_unique<platform::TestClock>(*m_script.testClockStart);
    m_clockScope = std::make_unique<platform::ScopedClock>(*m_ownClock);
    m_clock = m_ownClock.get();
  }
  // If the application quits first, programEnding decides whether the script had finished.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &Robot::programEnding);
}

Robot::~Robot() {
  // The station may end without running its event loop (start-up refused,
  // login cancelled): a script still waiting for a step has failed then too.
  if (m_started && m_options.onFailure == OnFailure::ExitProgram) programEnding();
}

// Runs only once. The first tick is queued, so it runs as soon as an event loop does.
void Robot::start() {
  if (m_started) return;
  m_started = true;
  if (m_ownClock) log("test clock in force from " + m_ownClock->now().toString("yyyy-MM-dd HH:mm"));
  m_stepWait.start();
  QTimer::singleShot(0, this, &Robot::tick);
}

// Returns at once if the outcome is already known; otherwise a local loop runs until finished is
// emitted.
const RobotOutcome& Robot::runUntilDone() {
  start();
  if (!m_outcome.finished) {
    QEventLoop loop;
    connect(this, &Robot::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return m_outcome;
}

// A fresh single-shot timer for every tick: Qt never fires a timer again while
// its own handler runs, and a step may block in a modal exec() for as long as
// the script drives that dialog.
void Robot::scheduleTick() { QTimer::singleShot(m_options.pollIntervalMs, this, &Robot::tick); }

void Robot::tick() {
  // After a failure that did not exit, ticks keep going so modal windows left open can still be
  // closed.
  if (m_outcome.finished && !m_abandoned) return;
  scheduleTick();
  // Skips ticks that arrive while the windowFound callback runs, because that callback may run an
  // event loop of its own.
  if (m_inWindowFound) return;
  if (m_abandoned) {
    closeModalWindows();
    return;
  }
  watchMessageBoxes();
  // Steps that finish at once run in the same tick. The loop stops at the first step that waits,
  // fails or acts.
  while (m_next < m_script.steps.size()) {
    const Step& step = m_script.steps[m_next];
    Attempt attempted = attempt(step);
    switch (attempted.kind) {
      case Attempt::Kind::NotYet:
        // The wait counts from when the step became current. With a 5000 ms limit the message
        // reads "timed out after 5 s".
        if (m_stepWait.elapsed() > m_timeoutMs) {
          fail(&step, QStringLiteral("timed out after %1 s waiting for %2")
                          .arg(static_cast<double>(m_timeoutMs) / 1000.0)
                          .arg(attempted.reason));
        }
        return;
      case Attempt::Kind::Fail:
        fail(&step, attempted.reason);
        return;
      case Attempt::Kind::Done:
        logStep(step);
        nextStep();
        continue;
      case Attempt::Kind::Act: {
        // The step counts as done before it acts: if the action opens a modal
        // window, the next ticks run the following steps inside its exec().
        logStep(step);
        nextStep();
        // If steps ran inside the action's modal loop, m_next has moved past this value and their
        // timer is left alone.
        const std::size_t following = m_next;
        attempted.action();
        // The next step's time starts when a long action (a closing step
        // that posts for seconds) has returned, unless steps ran inside it.
        if (m_next == following) m_stepWait.restart();
        return;
      }
    }
  }
  succeed();
}

// Each new step starts its own wait and may ask once more for window activation.
void Robot::nextStep() {
  ++m_next;
  m_stepWait.restart();
  m_activationRequested = false;
}

// A timeout step changes the limit for the steps after it. A log step's text is written by
// logStep. A wait-exit step never finishes here; only programEnding ends it.
Robot::Attempt Robot::attempt(const Step& step) {
  switch (step.command) {
    case Command::Wait:
      return attemptWait(step);
    case Command::Type:
    case Command::Clear:
    case Command::Key:
    case Command::Click:
    case Command::DoubleClick:
    case Command::Choose:
    case Command::Check:
    case Command::Menu:
      return attemptControlAction(step);
    case Command::ExpectMessage:
    case Command::Answer:
      return attemptMessageBox(step);
    case Command::ExpectText:
      return attemptExpectText(step);
    case Command::Advance:
      return attemptAdvance(step);
    case Command::Timeout:
      m_timeoutMs = step.milliseconds;
      return Attempt::done();
    case Command::Log:
      return Attempt::done();
    case Command::WaitExit:
      return Attempt::notYet("the program to end");
  }
  return Attempt::failed("unhandled command");
}

// The window in front is preferred. Only when none is active are the visible windows scanned, and
// then the last match wins.
Robot::Attempt Robot::attemptWait(const Step& step) {
  QWidget* current = currentWindow();
  QWidget* found = windowMatches(current, step.target) ? current : nullptr;
  if (!found && !current) {
    // Nothing is active (no window manager, or it is still switching): a
    // visible window of that kind is as good.
    for (QWidget* window : visibleWindows()) {
      if (windowMatches(window, step.target)) found = window;
    }
  }
  if (!found) return Attempt::notYet(QStringLiteral("window %1 in front").arg(step.target));
  if (m_options.windowFound) {
    m_inWindowFound = true;
    m_options.windowFound(found);
    m_inWindowFound = false;
  }
  return Attempt::done();
}

Robot::Attempt Robot::attemptControlAction(const Step& step) {
  // An empty target means whatever control has the keyboard focus.
  QObject* object = step.target.isEmpty() ? keyTarget() : findNamed(step.target);
  const QString name = step.target.isEmpty() ? QStringLiteral("the focused control") : step.target;
  if (!object) return Attempt::notYet(QStringLiteral("%1 in the window in front").arg(name));

  // Menu actions take only menu and click steps, and wait until they are visible and enabled.
  if (auto* action = qobject_cast<QAction*>(object)) {
    if (step.command != Command::Menu && step.command != Command::Click) {
      return Attempt::failed(QStringLiteral("%1 is a menu action, not a control").arg(name));
    }
    if (!action->isVisible() || !action->isEnabled()) {
      return Attempt::notYet(QStringLiteral("action %1 to be visible and enabled").arg(name));
    }
    return Attempt::act([action] { action->trigger(); });
  }
  if (step.command == Command::Menu) {
    return Attempt::failed(QStringLiteral("%1 is a %2, not a menu action").arg(name, object->metaObject()->className()));
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return Attempt::failed(QStringLiteral("%1 is not a control").arg(name));
  // A control that is hidden or disabled is waited for, not failed.
  if (!widget->isVisible() || !widget->isEnabled()) {
    return Attempt::notYet(QStringLiteral("control %1 to be visible and enabled").arg(name));
  }

  switch (step.command) {
    case Command::Type:
      return Attempt::act([widget, &step] {
        focusControl(widget);
        QTest::keyClicks(widget, step.text);
      });
    case Command::Clear:
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) return Attempt::act([edit] { edit->clear(); });
      if (auto* text = qobject_cast<QTextEdit*>(widget)) return Attempt::act([text] { text->clear(); });
      if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return Attempt::act([plain] { plain->clear(); });
      return Attempt::failed(QStringLiteral("%1 is a %2, which has no text to clear")
                                 .arg(name, widget->metaObject()->className()));
    case Command::Key:
      // Shortcuts only answer keys of the active window; without a window
      // manager the window may still be waiting for its activation.
      if (QApplication::activeWindow() != widget->window() && m_stepWait.elapsed() < kActivationPatienceMs) {
        if (!m_activationRequested) widget->window()->activateWindow();
        m_activationRequested = true;
        return Attempt::notYet(QStringLiteral("the window of %1 to become active").arg(name));
      }
      return Attempt::act([widget, &step] { QTest::keyClick(widget, step.key.key, step.key.modifiers); });
    case Command::Click:
      return Attempt::act([widget] { clickWidget(widget); });
    case Command::DoubleClick:
      // As a real mouse delivers it: press, release, double-click press, release.
      return Attempt::act([widget] {
        const QPoint point = clickPoint(widget);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
      });
    case Command::Choose:
      if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = comboIndex(*combo, step.text);
        if (index < 0) {
          return Attempt::notYet(QStringLiteral("item %1 in %2 (its items: %3)")
                                     .arg(quoted(step.text), name, comboItems(*combo).join(", ")));
        }
        // setCurrentIndex alone does not emit the activated signals a user's choice would, so they
        // are emitted here by hand.
        return Attempt::act([combo, index] {
          focusControl(combo);
          combo->setCurrentIndex(index);
          emit combo->activated(index);
          emit combo->textActivated(combo->itemText(index));
        });
      }
      if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        const QModelIndex index = viewIndex(*view, step.text);
        if (!index.isValid()) return Attempt::notYet(QStringLiteral("item %1 in %2").arg(quoted(step.text), name));
        // A persistent index stays valid if rows change before the action runs. A visible item is
        // clicked at its centre; otherwise it is only made current.
        return Attempt::act([view, index = QPersistentModelIndex(index)] {
          view->scrollTo(index);
          const QRect area = view->visualRect(index);
          if (area.isValid()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
          } else {
            view->setCurrentIndex(index);
          }
        });
      }
      return Attempt::failed(QStringLiteral("%1 is a %2, not a combo box or list")
                                 .arg(name, widget->metaObject()->className()));
    case Command::Check: {
      auto* button = qobject_cast<QAbstractButton*>(widget);
      if (!button || !button->isCheckable()) return Attempt::failed(QStringLiteral("%1 cannot be ticked").arg(name));
      // A box already in the wanted state counts as done without a click.
      if (button->isChecked() == step.on) return Attempt::done();
      return Attempt::act([this, button = QPointer<QAbstractButton>(button), &step, name] {
        clickWidget(button);
        // The pointer guards against the click having deleted the button. A box still in the wrong
        // state fails the step.
        if (button && button->isChecked() != step.on) {
          fail(&step, QStringLiteral("%1 stayed %2 after a click").arg(name, step.on ? "off" : "on"));
        }
      });
    }
    default:
      return Attempt::failed("not a control action");
  }
}

Robot::Attempt Robot::attemptMessageBox(const Step& step) {
  QMessageBox* box = visibleMessageBox();
  if (!box) return Attempt::notYet("a message box");
  // Passes when the box's text contains the expected text once Windows line ends are made plain.
  if (step.command == Command::ExpectMessage && !plainLines(box->text()).contains(plainLines(step.text))) {
    return Attempt::failed(QStringLiteral("the message box says %1").arg(quoted(box->text())));
  }
  // A named answer must be a button of this box before anything is pressed.
  if (step.answer && !box->button(standardButton(*step.answer))) {
    return Attempt::failed(QStringLiteral("the message box %1 offers no %2")
                               .arg(quoted(box->text()), answerName(*step.answer)));
  }
  return Attempt::act([this, box = QPointer<QMessageBox>(box), &step] {
    if (box) answerBox(box, step);
  });
}

// Picks the named answer's button, else the default button, else the only button, else presses
// Enter. If the click leaves the box up, Space on the button is tried next and then the button's
// own click().
void Robot::answerBox(QMessageBox* box, const Step& step) {
  QAbstractButton* button = step.answer ? box->button(standardButton(*step.answer))
                                          : box->defaultButton();
  if (!button && box->buttons().size() == 1) button = box->buttons().first();
  if (!button) {
    log("answered with Enter");
    QTest::keyClick(box, Qt::Key_Return);
    return;
  }
  log("answered " + quoted(QString(button->text()).remove('&')));
  const QPointer<QAbstractButton> pressed(button);
  const QPointer<QMessageBox> answered(box);
  clickWidget(button);
  if (!answered || !answered->isVisible() || !pressed) return;
  // Seen about once in a hundred visits under a window manager and the
  // lock-down, with Qt's active window still the screen beneath the box: the
  // click left the box up. Say what the box looked like, then answer it the
  // other way an examinee can, with the keyboard on the button.
  log(QStringLiteral("the click on %1 left the box up (box enabled: %2, button enabled: %3, button down: %4, "
                     "popup: %5, modal in front: %6, mouse grabber: %7, active window: %8); pressing it with Space")
          .arg(quoted(QString(pressed->text()).remove('&')))
          .arg(yesNo(answered->isEnabled()))
          .arg(yesNo(pressed->isEnabled()))
          .arg(yesNo(pressed->isDown()))
          .arg(className(QApplication::activePopupWidget()))
          .arg(className(QApplication::activeModalWidget()))
          .arg(className(QWidget::mouseGrabber()))
          .arg(className(QApplication::activeWindow())));
  QTest::keyClick(pressed, Qt::Key_Space);
  if (!answered || !answered->isVisible() || !pressed) return;
  log(QStringLiteral("Space left the box up too; pressing %1 through the button itself").arg(quoted(QString(pressed->text()).remove('&'))));
  pressed->click();
}

// Never fails by itself: a wrong text keeps waiting until the timeout, and the timeout message
// shows what is shown.
Robot::Attempt Robot::attemptExpectText(const Step& step) {
  QObject* control = findNamed(step.target);
  if (!control) return Attempt::notYet(QStringLiteral("control %1 in the window in front").arg(step.target));
  const QString shown = controlText(control);
  if (plainLines(shown).contains(plainLines(step.text))) return Attempt::done();
  return Attempt::notYet(QStringLiteral("%1 to show %2 (it shows %3)").arg(step.target, quoted(step.text), quoted(shown)));
}

Robot::Attempt Robot::attemptAdvance(const Step& step) {
  // advance moves only a test clock, either one given in the options or one started by the script.
  if (!m_clock) return Attempt::failed("advance needs a test clock: start the script with a test-clock line");
  return Attempt::act([clock = m_clock, &step] { clock->advance(step.milliseconds); });
}

// Logs each new message box once and keeps its text for the failure report.
void Robot::watchMessageBoxes() {
  QMessageBox* box = visibleMessageBox();
  if (!box || box == m_seenBox) return;
  m_seenBox = box;
  m_lastMessageText = box->text();
  log("message box " + quoted(m_lastMessageText));
}

void Robot::logStep(const Step& step) {
  if (step.command == Command::Log) {
    log(step.text);
    return;
  }
  QString source = step.source;
  // A step typing into a masked entry is logged with stars: type pwd "******".
  if (step.command == Command::Type && hidesInput(findNamed(step.target))) {
    source = QStringLiteral("type %1 %2").arg(step.target, quoted(QString(step.text.size(), '*')));
  }
  log(QStringLiteral("line %1: %2").arg(step.line).arg(source));
}

void Robot::log(const QString& line) {
  const QString text = "robot: " + line;
  if (m_options.log) {
    m_options.log(text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
  }
}

void Robot::succeed() {
  // Only the first outcome counts, whether success or failure.
  if (m_outcome.finished) return;
  m_outcome.finished = true;
  log("script finished");
  emit finished();
}

void Robot::fail(const Step* step, const QString& reason) {
  if (m_outcome.finished) return;
  m_outcome.finished = true;
  m_outcome.failed = true;
  m_outcome.line = step ? step->line : 0;

  QStringList lines;
  lines << (step ? QStringLiteral("FAILED at line %1: %2").arg(step->line).arg(step->source) : QStringLiteral("FAILED"));
  lines << "  " + reason;
  for (const QString& seen : describeScreen(m_lastMessageText)) lines << "  " + seen;
  m_outcome.failure = lines.join('\n');
  for (const QString& line : lines) {
    // The report goes to the options' report callback when one is set, otherwise to the log.
    if (m_options.report) {
      m_options.report("robot: " + line);
    } else {
      log(line);
    }
  }

  if (m_options.onFailure == OnFailure::ExitProgram) {
    std::fflush(stdout);
    std::fflush(stderr);
    // Not exit(): the failure may come deep inside nested modal loops, and
    // the program's own clean-up could show further windows nobody answers.
    std::_Exit(kFailureExitCode);
  }
  // Without exiting, the abandoned flag keeps ticks running to close the modal windows that
  // remain.
  m_abandoned = true;
  emit finished();
  closeModalWindows();
}

// Rejects dialogs and closes other modal windows until none is in front. It stops when the same
// window stays up, so a window that will not close cannot loop forever.
void Robot::closeModalWindows() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (QApplication::activeModalWidget() == modal) break;
  }
}

void Robot::programEnding() {
  if (m_outcome.finished) return;
  // Success when every step is done, or when the only step left is a final wait-exit, which is
  // then counted done.
  if (m_next == m_script.steps.size() ||
      (m_next + 1 == m_script.steps.size() && m_script.steps[m_next].command == Command::WaitExit)) {
    log("program ended");
    m_next = m_script.steps.size();
    succeed();
    return;
  }
  // Any other step still pending when the program ends makes the script fail at that step.
  fail(&m_script.steps[m_next], "the program ended before this step");
}

}  // namespace robot
