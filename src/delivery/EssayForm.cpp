/*
 * Runs the writing sample as a TestScreen with two stacked pages: directions (index 0) and writing
 * (index 1). openTest fills the time limit, the prompt table and, in testing mode, the essay
 * record that startTest and the rest rely on. A saved record resumes straight into the Writing
 * phase. Toolbar clicks reach goNext, goBack, quitTest and toggleTimeDisplay through
 * toolbarTriggered. applyToolbar shows or hides the controls for the phase and the directions
 * page. In testing mode, edits start a single-shot save of the text, key presses and quitting save
 * the remaining time, and done saves both once on closing.
 */
#include "delivery/EssayForm.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/ZoltTaIniSettings.h"
#include "core/ZoltTaSettings.h"
#include "delivery/EssayEditor.h"
#include "delivery/ResponseRecord.h"
#include "widgets/RtfReader.h"

namespace delivery {
namespace {

// With no limit the clock gets twelve hours and one second: 43,201,000 ms.
constexpr qint64 kUnlimitedMs = (12 * 3600 + 1) * 1000LL;
constexpr qint64 kArmingMarginMs = 1000;
// The setup preview always runs with a 30-minute limit, whatever the session's test time.
constexpr int kPreviewMinutes = 30;

const QString kMissingPrompt =
    QStringLiteral("Unable to locate the prompt.\nPlease contact the test administrator.");

TestScreen::Setup screenSetup(const core::SessionState& state) {
  TestScreen::Setup setup;
  setup.watchIntervalMs = 1000;
  setup.controlSet = widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly);
  setup.keyNames = testScreenKeyNames();
  return setup;
}

QTextEdit* readOnlyText(const char* name, QWidget* parent) {
  auto* text = new QTextEdit(parent);
  text->setObjectName(QString::fromLatin1(name));
  text->setReadOnly(true);
  text->setContextMenuPolicy(Qt::NoContextMenu);
  return text;
}

// Content starting with "{\rtf" after trimming is read as rich text; anything else is shown as
// Latin-1 plain text.
void showRich(QTextEdit* view, const QByteArray& rich) {
  QTextDocument* document = view->document();
  document->clear();
  if (rich.trimmed().startsWith("{\\rtf")) widgets::RtfReader::read(rich, *document);
  else view->setPlainText(QString::fromLatin1(rich));
}

}  // namespace

// Testing mode is always off in the setup preview, so a preview never creates or writes an essay
// record.
TEssayForm::TEssayForm(core::SessionContext& session, int promptNumber, bool testingMode, bool setupPreview, QWidget* parent)
    : TestScreen(session, screenSetup(session.state), parent),
      m_promptNumber(promptNumber),
      m_testingMode(testingMode && !setupPreview),
      m_setupPreview(setupPreview),
      m_removeTimeButton(core::ZoltTaSettings::in(session.state.WorkDir).get(core::ZoltTaSettings::RemoveTimeButton)),
      m_pages(new QStackedWidget(this)),
      m_notice(new QLabel(toolbar())),
      m_topic(new QPushButton(QStringLiteral("&Hide Topic"), toolbar())),
      m_startTest(new QPushButton(QStringLiteral("&Start Test"), toolbar())),
      m_saveTimer(this) {
  setObjectName(QStringLiteral("EssayForm"));
  setTitleText(QStringLiteral("Writing Sample"));
  // The one-minute warning is switched off for the essay's clock.
  clock().setWarns(false);
  const int top = captionHeight();
  // The stacked pages fill the space from the caption down to the toolbar.
  m_pages->setGeometry(0, top, 640, toolbar()->y() - top);
  auto* directions = new QWidget;
  directions->setObjectName(QStringLiteral("pgDirections"));
  m_directionsView = readOnlyText("memoDirections", directions);
  m_directionsView->setGeometry(18, 18, 596, 370);
  auto* writing = new QWidget;
  writing->setObjectName(QStringLiteral("pgWriting"));
  m_promptView = readOnlyText("memoPrompt", writing);
  m_promptView->setGeometry(18, 16, 596, 100);
  QPalette grey = m_promptView->palette();
  grey.setColor(QPalette::Base, QColor(192, 192, 192));
  m_promptView->setPalette(grey);
  // The filter is on the viewport because mouse presses arrive there, not on the text view itself.
  m_promptView->viewport()->installEventFilter(this);
  m_editor = new EssayEditor(writing);
  m_editor->setGeometry(18, 134, 596, 256);
  m_pages->addWidget(directions);
  m_pages->addWidget(writing);

  toolbar()->setPresent(ToolbarControl::Help, false);
  toolbar()->setPresent(ToolbarControl::List, false);
  toolbar()->setPresent(ToolbarControl::Print, false);
  m_topic->setObjectName(QStringLiteral("btnTopic"));
  m_topic->setFocusPolicy(Qt::NoFocus);
  m_topic->setGeometry(262, 14, 110, 32);  // Start Test's place: the two are never shown together
  m_startTest->setObjectName(QStringLiteral("btnStartTest"));
  m_startTest->setFocusPolicy(Qt::NoFocus);
  m_startTest->setGeometry(262, 14, 110, 32);
  m_notice->setObjectName(QStringLiteral("lblNotice"));
  m_notice->setWordWrap(true);
  m_notice->setGeometry(384, 4, 250, 54);
  m_notice->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
  connect(m_topic, &QPushButton::clicked, this, &TEssayForm::toggleTopic);
  connect(m_startTest, &QPushButton::clicked, this, &TEssayForm::startWriting);
  connect(toolbar(), &TestToolbar::triggered, this, &TEssayForm::toolbarTriggered);

  m_editor->onRefused = [this](const QString& text) { m_notice->setText(text); };
  m_editor->onKeyPressed = [this] { saveTime(); };
  // The timer starts only if it is not already running. Continued typing does not postpone a save,
  // so the text is written at most once per interval after changes begin.
  connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
    if (m_testingMode && !m_saveTimer.isActive()) m_saveTimer.start();
  });
  m_saveTimer.setSingleShot(true);
  m_saveTimer.setInterval(kSaveIntervalMs);
  connect(&m_saveTimer, &platform::Timer::timeout, this, &TEssayForm::saveText);
}

TEssayForm::~TEssayForm() {
  // The box goes with the base class, after this screen's timer: it must not call back.
  disconnect(m_editor, nullptr, this, nullptr);
  m_editor->onRefused = nullptr;
  m_editor->onKeyPressed = nullptr;
}

bool TEssayForm::openTest() {
  core::SessionState& s = state();
  m_limitMinutes = m_setupPreview ? kPreviewMinutes : s.TestTime;
  // The limit gets one extra second. For example, 45 minutes gives (2,700 + 1) * 1,000 = 2,701,000
  // ms, and 0 or fewer minutes gives kUnlimitedMs.
  m_availableMs = m_limitMinutes > 0 ? (qint64{m_limitMinutes} * 60 + 1) * 1000 : kUnlimitedMs;
  // The preview always shows prompt 1.
  if (m_setupPreview) m_promptNumber = 1;
  try {
    // An exception and a missing table end the same way: SessionGo becomes 0, an error is shown
    // and openTest returns false.
    m_prompts = EssayPrompts::open(s);
  } catch (const std::exception& error) {
    s.SessionGo = 0;
    core::MessageBoxes::error(QStringLiteral("Unable to open the prompt table: ") + QString::fromLocal8Bit(error.what()));
    return false;
  }
  if (!m_prompts) {
    s.SessionGo = 0;
    core::MessageBoxes::error(QStringLiteral("File: Prompts is not installed"));
    return false;
  }
  m_directions = m_prompts->directions();
  if (m_directions.isEmpty() && m_setupPreview)
    m_directions.append(QByteArrayLiteral(
        "Place the directions for the writing sample here.  You can have more than one page, if needed."));

  if (m_testingMode) {
    m_record = std::make_unique<EssayRecordTable>(s);
    const EssayRecordValues saved = m_record->read();
    // A saved record with a non-zero test time resumes the visit with its remaining time and
    // essay. m_savedText is set to that essay, so saveText does not rewrite it unchanged.
    // Otherwise a new record starts with the prompt number and the full time.
    if (saved.exists && saved.testTime != 0) {
      m_phase = Phase::Writing;
      m_availableMs = msFromTestTime(saved.testTime);
      m_editor->setEssayText(saved.essay);
      m_savedText = m_editor->essayText();
    } else {
      m_record->create(QString::number(m_promptNumber), testTimeFromMs(m_availableMs));
    }
    try {
      m_record->makeOpenSessionCopy();
    } catch (const std::exception&) {
      // Without its copy the visit goes on; it can still resume on this station.
    }
  }
  return true;
}

void TEssayForm::startTest() {
  // A resumed visit skips the directions.
  if (m_phase == Phase::Writing) startWriting();
  else showDirections(0);
}

QString TEssayForm::promptText() const { return m_promptView->toPlainText(); }
QString TEssayForm::directionsText() const { return m_directionsView->toPlainText(); }
QString TEssayForm::notice() const { return m_notice->text(); }

void TEssayForm::showDirections(int page) {
  m_phase = Phase::Directions;
  // The page is clamped into range. For example, page 5 of 3 pages gives 2, and with no pages it
  // gives 0.
  m_directionsPage = std::clamp(page, 0, std::max(directionsPageCount() - 1, 0));
  m_pages->setCurrentIndex(0);
  showRich(m_directionsView, m_directions.value(m_directionsPage));
  applyToolbar();
}

// Next and Back appear only on directions of more than one page, and Start Test only on the last
// directions page. Quit and Hide Topic appear only while writing. Time also needs a limit and the
// time button not removed.
void TEssayForm::applyToolbar() {
  const bool directions = m_phase == Phase::Directions;
  const bool onePage = directionsPageCount() <= 1;
  const bool lastPage = m_directionsPage >= directionsPageCount() - 1;
  toolbar()->setPresent(ToolbarControl::Next, directions && !onePage);
  toolbar()->setPresent(ToolbarControl::Back, directions && !onePage);
  toolbar()->setControlEnabled(ToolbarControl::Back, m_directionsPage > 0);
  toolbar()->setControlEnabled(ToolbarControl::Next, !lastPage);
  m_startTest->setVisible(directions && lastPage);
  // The examinee cannot quit during the directions.
  toolbar()->setPresent(ToolbarControl::Quit, !directions);
  toolbar()->setPresent(ToolbarControl::Time, !directions && !m_removeTimeButton && m_limitMinutes > 0);
  m_topic->setVisible(!directions);
}

void TEssayForm::goNext() {
  if (m_phase != Phase::Directions) return;
  // Next on the last directions page starts the writing, as Start Test does.
  if (m_directionsPage >= directionsPageCount() - 1) startWriting();
  else showDirections(m_directionsPage + 1);
}

void TEssayForm::goBack() {
  // m_promptLocated is set once startWriting has run, so from then on Back while writing returns
  // to the last directions page.
  if (m_phase == Phase::Writing && m_promptLocated) {
    showDirections(directionsPageCount() - 1);
    return;
  }
  if (m_directionsPage > 0) showDirections(m_directionsPage - 1);
}

void TEssayForm::startWriting() {
  // The prompt is looked up only once per screen. When it is missing outside the preview, an error
  // is shown and the writing page opens with an empty prompt.
  if (!m_promptLocated) {
    m_promptLocated = true;
    const std::optional<QByteArray> prompt = m_prompts ? m_prompts->prompt(m_promptNumber) : std::nullopt;
    if (prompt) {
      showRich(m_promptView, *prompt);
    } else if (m_setupPreview) {
      m_promptView->setPlainText(QStringLiteral(
          "Place the prompt for the writing sample here.  You can have many prompts available for testing."));
      m_editor->setPlainText(QStringLiteral(
          "Students type their essay here.  These essays are stored in a database and can be evaluated at any time "
          "as part of English assessment."));
    } else {
      core::MessageBoxes::error(kMissingPrompt);
    }
  }
  m_phase = Phase::Writing;
  m_pages->setCurrentIndex(1);
  applyToolbar();
  // The clock starts only once, so going back to the directions and on again keeps the time
  // running. Without a limit the lblTime label is hidden.
  if (!m_clockStarted) {
    m_clockStarted = true;
    startClock(m_availableMs);
    if (m_limitMinutes <= 0)
      if (auto* line = findChild<QLabel*>(QStringLiteral("lblTime"))) line->hide();
  }
  m_editor->setFocus();
}

void TEssayForm::toggleTopic() {
  m_topicHidden = !m_topicHidden;
  m_promptView->setVisible(!m_topicHidden);
  // With the topic hidden, the box moves up to 16 and grows to 372 high, taking the prompt's
  // place.
  m_editor->setGeometry(18, m_topicHidden ? 16 : 134, 596, m_topicHidden ? 372 : 256);
  m_topic->setText(m_topicHidden ? QStringLiteral("&Show Topic") : QStringLiteral("&Hide Topic"));
  m_editor->setFocus();
}

void TEssayForm::quitTest() {
  // The time is saved before the confirmation, so the record holds it while the dialog is open.
  // The screen closes after a confirmed quit even if marking the record complete fails.
  if (m_phase != Phase::Writing) return;
  saveTime();
  if (!confirmQuit()) {
    m_editor->setFocus();
    return;
  }
  m_quitConfirmed = true;
  if (m_record) {
    try {
      m_record->setComplete();
    } catch (const std::exception&) {
      core::MessageBoxes::error(QStringLiteral("Problem adding data"));
    }
  }
  accept();
}

void TEssayForm::saveTime() {
  if (!m_record || m_phase != Phase::Writing || !clock().isRunning()) return;
  const qint64 remaining = clock().remainingMs();
  // A negative remaining time is not saved.
  if (remaining < 0) return;
  try {
    m_record->saveTime(testTimeFromMs(remaining), testTimeFromMs(remaining));
  } catch (const std::exception&) {
    core::MessageBoxes::error(QStringLiteral("Problem adding data"));
  }
}

void TEssayForm::saveText() {
  if (!m_record) return;
  const QString text = m_editor->essayText();
  // Unchanged text is not written again. m_savedText changes only after a successful save, so a
  // failed save is retried on the next call.
  if (text == m_savedText) return;
  try {
    m_record->saveEssay(text);
    m_savedText = text;
  } catch (const std::exception&) {
    core::MessageBoxes::error(QStringLiteral("Problem adding data"));
  }
}

void TEssayForm::saveState() {
  if (m_phase == Phase::Writing) {
    saveTime();
    saveText();
  }
}

void TEssayForm::testTimedOut() { accept(); }

// m_closing makes the final saves run only once. Stopping the timer first keeps saveText from
// firing again after closing. The time is saved only while SessionGo is non-zero, and the text
// only when writing began or something was saved before.
void TEssayForm::done(int result) {
  if (!m_closing) {
    m_closing = true;
    m_saveTimer.stop();
    if (state().SessionGo != 0) saveTime();
    if (m_phase == Phase::Writing || !m_savedText.isEmpty()) saveText();
  }
  TestScreen::done(result);
}

void TEssayForm::toolbarTriggered(ToolbarControl which) {
  switch (which) {
    case ToolbarControl::Next:
      goNext();
      break;
    case ToolbarControl::Back:
      goBack();
      break;
    case ToolbarControl::Quit:
      quitTest();
      break;
    case ToolbarControl::Time:
      toggleTimeDisplay();
      // The focus goes back to the box so typing continues after the toolbar click.
      m_editor->setFocus();
      break;
    case ToolbarControl::Help:
    case ToolbarControl::List:
    case ToolbarControl::Print:
      break;
  }
}

bool TEssayForm::eventFilter(QObject* watched, QEvent* event) {
  // Clicking the prompt gives the writing box the focus.
  if (m_promptView && watched == m_promptView->viewport() && event->type() == QEvent::MouseButtonPress) m_editor->setFocus();
  // The base class's result is returned, so the press still reaches the prompt view.
  return TestScreen::eventFilter(watched, event);
}

}  // namespace delivery
