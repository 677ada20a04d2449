/*
 * Drives the bilingual test screen. The constructor lays out the page view, the title-bar labels,
 * the Start Test control and the toolbar, and routes page-layout clicks back into chooseAnswer,
 * showPage and setLanguage. openTest must run before startTest: it loads the content and, in
 * testing mode, reads the saved answers, time left and last question to choose the resume page.
 * Each showPage sets the toolbar, runs the clock phase (practice, test or tutorial), rebuilds the
 * page, redraws stored answers and relabels for the language in force. Test answers live in
 * m_responses and practice answers in m_practice; saveRecord writes the test side out on answers,
 * list, help, quit and time-out.
 */
#include "delivery/NuvikForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/ZoltTaSettings.h"
#include "delivery/BilingualPage.h"
#include "delivery/BilingualTexts.h"
#include "delivery/HelpScreens.h"
#include "delivery/PassagePageView.h"
#include "delivery/PassageScreenSetup.h"
#include "delivery/BilingualListForm.h"
#include "platform/Timer.h"
#include "widgets/CaptionPanel.h"
#include "xbase/error.h"

namespace delivery {
namespace {

// Added to every time handed to startClock, so the clock is armed one second beyond the limit or
// the time left.
constexpr qint64 kArmingMarginMs = 1000;
// Minutes used by limitMs and openTest whenever state().TestTime is zero or negative.
constexpr int kUnlimitedMinutes = 30;
// The page view's rectangle, offset below the caption; its height is cut in the constructor when
// the toolbar sits higher.
const QRect kPageArea(6, 6, 628, 403);

// A bold label whose text is repainted white to stand on the title bar.
QLabel* titleBarLabel(const char* name, QWidget* parent) {
  QLabel* label = BoldTitleLabel(name, parent);
  QPalette white = label->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(white);
  return label;
}

// Turns a choice number into its stored character, e.g. 3 gives '3'; only single digits map to
// digit characters.
QChar digit(int n) { return QChar(u'0' + n); }

}  // namespace

TNuvikForm::TNuvikForm(core::SessionContext& session, int kind, bool testingMode, QWidget* parent)
    : TestScreen(session, PassageScreenSetup(session.state, testingMode), parent),
      m_form(bilingualForm(kind)),
      m_testingMode(testingMode),
      m_removeTimeButton(core::ZoltTaSettings::in(session.state.WorkDir).get(core::ZoltTaSettings::RemoveTimeButton)),
      m_highlight(readAnswerHighlight(TestEngine::Bilingual, testingMode, session.state.StationDir)),
      m_legal(new QLabel(QStringLiteral("\u00A9"), toolbar())),
      m_startTest(nullptr),
      m_view(new PassagePageView(this)),
      m_pageLayout(new BilingualPage(m_view, this)) {
  setObjectName(QStringLiteral("NuvikForm"));
  // Indicator style 1 is forced over whatever readAnswerHighlight returned.
  m_highlight.indicatorStyle = 1;
  setTitleText(QString::fromLatin1(m_form.title));
  m_view->setObjectName(QStringLiteral("pnlPage"));
  // The view starts 6 px below the caption and is 403 px tall, or less so its bottom stays 6 px
  // above the toolbar: caption 30 and toolbar at y 420 give min(403, 420 - 30 - 12) = 378.
  m_view->setGeometry(kPageArea.x(), captionHeight() + kPageArea.y(), kPageArea.width(),
                      std::min(kPageArea.height(), toolbar()->y() - captionHeight() - 2 * kPageArea.y()));

  // Without the title bar frame both labels stay null, which pageText, questionText and
  // applyLanguage check for.
  if (auto* titleBar = findChild<QFrame*>(QStringLiteral("pnlTitle"))) {
    m_pageLabel = titleBarLabel("lblPage", titleBar);
    m_pageLabel->setGeometry(440, 0, 70, captionHeight());
    m_questionLabel = titleBarLabel("lblQuestion", titleBar);
    m_questionLabel->setGeometry(510, 0, 124, captionHeight());
    m_questionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  m_legal->setObjectName(QStringLiteral("lblLegal"));
  m_legal->setGeometry(8, 40, 16, 16);
  // showPage shows the mark on page 1 only.
  m_legal->hide();

  if (toolbar()->controlSet() == widgets::ControlSet::ShapedButtons) {
    auto* button = new QPushButton(QStringLiteral("&Start Test"), toolbar());
    button->setObjectName(QStringLiteral("btnStartTest"));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, &TNuvikForm::startTestPressed);
    m_startTest = button;
  } else {
    auto* panel = new widgets::CaptionPanel(QStringLiteral("START TEST"), widgets::CaptionPanel::Look::Raised, toolbar());
    panel->setObjectName(QStringLiteral("pnlStartTest"));
    panel->setBold(true);
    // With the keyboard panel set the panel takes no mouse press.
    panel->setClickable(toolbar()->controlSet() != widgets::ControlSet::KeyboardPanels);
    connect(panel, &widgets::CaptionPanel::pressed, this, &TNuvikForm::startTestPressed);
    m_startTest = panel;
  }
  m_startTest->setGeometry(262, 14, 110, 32);
  // Stays hidden until applyToolbar finds the page asks for it.
  m_startTest->hide();

  toolbar()->setPresent(ToolbarControl::Print, false);
  // applyToolbar also sets Time's presence, from bilingualToolbarFor, which receives the same
  // flag.
  if (m_removeTimeButton) toolbar()->setPresent(ToolbarControl::Time, false);
  m_view->onChoice = [this](QChar prefix, int question, int choice) {
    // The view's question 0 is handled as question 100; chooseAnswer takes question % 100 to
    // address the view again.
    chooseAnswer(prefix, question == 0 ? 100 : question, choice);
  };
  m_pageLayout->onButtonCopy = [this](int which) {
    // Buttons 7 and 9 move one page on (two on XOV forms), any other button two (four on XOV): on
    // page 5 of a XOV form button 7 leads to page 7, button 8 to page 9.
    const bool yes = which == 7 || which == 9;
    const int step = m_form.xov() ? (yes ? 2 : 4) : (yes ? 1 : 2);
    const int target = m_page + step;
    // Rebuilt after the click has finished with the button it came from.
    platform::Timer::singleShot(1, this, [this, target] { showPage(target); });
  };
  m_pageLayout->onLanguage = [this](BilingualLanguage language) { setLanguage(language); };
  connect(toolbar(), &TestToolbar::triggered, this, &TNuvikForm::toolbarTriggered);
}

TNuvikForm::~TNuvikForm() = default;

qint64 TNuvikForm::limitMs() const {
  // TestTime 0 gives 30 minutes, 1,800,000 ms; TestTime 20 gives 1,200,000 ms.
  const int minutes = state().TestTime > 0 ? state().TestTime : kUnlimitedMinutes;
  return qint64{minutes} * 60 * 1000;
}

bool TNuvikForm::openTest() {
  core::SessionState& s = state();
  clock().setLimitMinutes(s.TestTime > 0 ? s.TestTime : kUnlimitedMinutes);
  try {
    m_content = BilingualContent::open(s);
  } catch (const std::exception& error) {
    s.SessionGo = 0;
    core::MessageBoxes::error(QStringLiteral("Unable to open test ") + s.TestFile + QStringLiteral(": ") +
                              QString::fromLocal8Bit(error.what()));
    return false;
  }
  // An empty result, as opposed to an exception, is reported as not installed.
  if (!m_content) {
    s.SessionGo = 0;
    core::MessageBoxes::error(QStringLiteral("File: ") + s.TestFile + QStringLiteral(" is not installed"));
    return false;
  }
  // The full limit, replaced below by the saved time when that is positive.
  m_resumeTimeMs = limitMs();
  if (m_testingMode) {
    m_record = std::make_unique<ResponseRecordTable>(s);
    const SavedTestValues saved = m_record->read();
    m_responses = ResponseRecord(saved.responses);
    if (saved.testTime > 0) m_resumeTimeMs = msFromTestTime(saved.testTime);
    // Resumes only with a positive last question and non-blank answers; a question found on no
    // page falls back to page 1 and keeps m_newTest true, so inTutorial still reports the
    // tutorial.
    if (saved.lastNumber > 0 && !saved.responses.trimmed().isEmpty()) {
      const int page = m_content->pageOfQuestion(saved.lastNumber);
      m_resumePage = page > 0 ? page : 1;
      m_question = saved.lastNumber;
      m_newTest = page <= 0;
    }
  }
  return true;
}

void TNuvikForm::startTest() {
  const int question = m_question;
  showPage(m_resumePage);
  // After the resume page is built, m_question is reasserted only when that page is a test page.
  if (question > 0 && m_form.isTestPage(m_page)) m_question = question;
}

// Practice and tutorial pages both keep their answers under "X".
QChar TNuvikForm::answerPrefix() const { return m_form.isTestPage(m_page) ? QChar(u'Q') : QChar(u'X'); }

void TNuvikForm::showPage(int p) {
  // Pages below 1 are ignored and pages past lastPage are clamped to it.
  if (!m_content || p < 1) return;
  m_page = std::min(p, m_form.lastPage);
  toolbar()->setControlEnabled(ToolbarControl::Back, bilingualBackEnabled(m_form, m_page));
  toolbar()->setControlEnabled(ToolbarControl::Next, bilingualNextEnabled(m_form, m_page));
  applyToolbar();
  // Runs before the build so the clock phase matches the new page; answers are redrawn after the
  // build because they mark the freshly built view, and labels are set last.
  applyClockPhase();

  BilingualPageLook look;
  look.highlight = m_highlight;
  look.shapedButtons = toolbar()->controlSet() == widgets::ControlSet::ShapedButtons;
  look.removeTimeButton = m_removeTimeButton;
  look.language = m_language;
  // Choices take clicks only on test and practice pages.
  look.answersClickable = m_form.isTestPage(m_page) || m_form.inPractice(m_page);
  m_pageLayout->build(m_content->page(m_page), look);
  m_legal->setVisible(m_page == 1);
  reapplyAnswers();
  applyLanguage();
}

void TNuvikForm::applyToolbar() {
  const BilingualToolbarState bar = bilingualToolbarFor(m_form, m_page, m_removeTimeButton);
  toolbar()->setPresent(ToolbarControl::Quit, bar.quit);
  toolbar()->setPresent(ToolbarControl::Time, bar.time);
  toolbar()->setPresent(ToolbarControl::Help, bar.help);
  toolbar()->setPresent(ToolbarControl::List, bar.list);
  m_startTest->setVisible(bar.startTest);
}

void TNuvikForm::applyClockPhase() {
  if (m_form.inPractice(m_page)) {
    // Practice starts the clock once, from the full limit rather than the resume time, and keeps
    // its display off across practice pages.
    if (!clock().isRunning()) startClock(limitMs() + kArmingMarginMs);
    m_clockRunning = true;
    state().TimeDisplayOff = true;
    blankTimeLine();
  } else if (m_form.isTestPage(m_page)) {
    // Any test page ends the tutorial; the clock starts only once, from the resumed time in
    // testing mode, else from the full limit.
    m_newTest = false;
    if (!m_clockRunning) {
      startClock((m_testingMode ? m_resumeTimeMs : limitMs()) + kArmingMarginMs);
      m_clockRunning = true;
    }
  } else {
    // A tutorial page: the Deadline is left as it was, but the clock does not count.
    m_clockRunning = false;
    blankTimeLine();
  }
}

void TNuvikForm::applyLanguage() {
  clock().setLineWords(bilingualClockLead(m_language), bilingualClockSeconds(m_language));
  setWarningTexts(bilingualWarning(m_language));
  setTitleText(bilingualTitle(m_form, m_page));
  // Finds the smallest and largest "Q" question on the page, e.g. rows Q12, Q10, Q11 give 10 and
  // 12; both stay 0 when there is none.
  int first = 0;
  int last = 0;
  for (const BilingualRow* row : m_content->page(m_page)) {
    const PassageRow& e = row->element;
    if (e.question <= 0 || !e.name.startsWith(u'Q')) continue;
    first = first == 0 ? e.question : std::min(first, e.question);
    last = std::max(last, e.question);
  }
  if (m_pageLabel) m_pageLabel->setText(bilingualPageLabel(m_form, m_page, m_language));
  if (m_questionLabel) m_questionLabel->setText(bilingualQuestionLabel(m_form, m_page, first, last, m_language));
}

void TNuvikForm::setLanguage(BilingualLanguage language) {
  m_language = language;
  // Both choices of the page show the language in force.
  for (const auto& [digitChar, choiceLanguage] :
       {std::pair{u'1', BilingualLanguage::English}, std::pair{u'2', BilingualLanguage::Spanish}}) {
    for (const BilingualRow* row : m_content->page(m_page)) {
      const QString& name = row->element.name;
      // Rows named with "D" and a sixth character of '1' or '2' are the English and Spanish
      // choices; each is checked only when its language is the one set.
      if (!name.startsWith(u'D') || name.size() < 6 || name.at(5) != digitChar) continue;
      if (auto* choice = qobject_cast<QAbstractButton*>(m_pageLayout->element(name))) choice->setChecked(choiceLanguage == language);
    }
  }
  applyLanguage();
}

QString TNuvikForm::pageText() const { return m_pageLabel ? m_pageLabel->text() : QString(); }
QString TNuvikForm::questionText() const { return m_questionLabel ? m_questionLabel->text() : QString(); }

void TNuvikForm::reapplyAnswers() {
  const QChar prefix = answerPrefix();
  PassageMarking marking;
  for (const BilingualRow* row : m_content->page(m_page)) {
    const PassageRow& e = row->element;
    // Only each question's first-choice row under the current prefix counts; stored '1'-'4' is
    // redrawn, while '0' or blank leaves it unmarked.
    if (e.question <= 0 || e.choice != 1 || !e.name.startsWith(prefix)) continue;
    const QChar stored = storedAnswer(prefix, e.question);
    if (stored > u'0' && stored <= u'4') m_view->showAnswer(prefix, e.question % 100, stored.digitValue(), marking);
  }
}

QChar TNuvikForm::storedAnswer(QChar prefix, int question) const {
  // Practice answers are 1-based in m_practice; a question outside 1 to kBilingualPracticeLength
  // reads as blank.
  if (prefix == u'Q') return m_responses.at(question);
  return question >= 1 && question <= m_practice.size() ? m_practice.at(question - 1) : QChar(u' ');
}

void TNuvikForm::storeAnswer(QChar prefix, int question, QChar answer) {
  if (prefix == u'Q') m_responses.store(question, answer);
  else if (question >= 1 && question <= m_practice.size()) m_practice[question - 1] = answer;
}

void TNuvikForm::chooseAnswer(QChar prefix, int question, int choice) {
  // Choices outside 1-4 are ignored and leave m_question unchanged.
  if (choice < 1 || choice > 4) return;
  m_question = question;
  // The page's view knows question 100 by its name's "00".
  const int shown = question % 100;
  // Clicking the choice already stored clears it: stored '2', click 2 stores '0'; click 3 stores
  // '3' instead.
  if (storedAnswer(prefix, question) == digit(choice)) {
    m_view->clearAnswer(prefix, shown);
    storeAnswer(prefix, question, u'0');
  } else {
    m_view->showAnswer(prefix, shown, choice, PassageMarking{});
    storeAnswer(prefix, question, digit(choice));
  }
  // Only test answers reach the record; practice answers stay in memory.
  if (prefix == u'Q') saveRecord();
}

void TNuvikForm::goNext() {
  if (!bilingualNextEnabled(m_form, m_page)) return;
  // The next page depends on the language, so a tutorial in Spanish can follow its own pages.
  showPage(bilingualNextPage(m_form, m_page, m_language));
}

void TNuvikForm::goBack() {
  if (!bilingualBackEnabled(m_form, m_page)) return;
  // A previous page below 1 is raised to 1.
  showPage(std::max(bilingualPrevPage(m_form, m_page), 1));
}

void TNuvikForm::startTestPressed() {
  if (!m_form.isStartTestPage(m_page)) return;
  // Clearing the flag makes the test page restart the clock from m_resumeTimeMs instead of
  // carrying on the practice countdown, and the time line shows again.
  m_clockRunning = false;
  state().TimeDisplayOff = false;
  showPage(bilingualNextPage(m_form, m_page, m_language));
}

void TNuvikForm::goToQuestion(int question) {
  // Without content, or for a question found on no page, nothing changes; the page is rebuilt only
  // when it differs.
  const int page = m_content ? m_content->pageOfQuestion(question) : 0;
  if (page <= 0) return;
  if (page != m_page) showPage(page);
  m_question = question;
}

void TNuvikForm::openList() {
  // The list exists only on XOV forms.
  if (!m_form.xov()) return;
  // Any page that is not a test page, tutorial included, lists the practice answers.
  const bool practice = !m_form.isTestPage(m_page);
  BilingualListContent list;
  list.spanish = spanish();
  list.highlight = m_highlight;
  list.current = m_question;
  if (practice) {
    for (const int q : m_content->practiceQuestions()) list.cells.append({q, storedAnswer(u'X', q)});
  } else {
    for (const int q : m_content->questions()) list.cells.append({q, m_responses.at(q)});
  }
  // Saved before the modal list so the record is current while it is open.
  saveRecord();
  const int chosen = ShowBilingualList(list, session(), this);
  // Choosing a question moves only in the test list; a practice pick is ignored.
  if (chosen > 0 && !practice) goToQuestion(chosen);
}

void TNuvikForm::showHelp() {
  HelpRequest request;
  request.mode = QLatin1Char('S');
  request.title = bilingualHelpTitle(m_form);
  request.spanish = spanish();
  // Saved before the modal help screen opens.
  saveRecord();
  ShowHelpScreen(request, session(), this);
}

void TNuvikForm::quitTest() {
  saveRecord();
  const bool practice = m_form.inPractice(m_page);
  const bool quit = confirmQuit(bilingualQuitUse(m_language, practice));
  // During practice a confirmed quit only closes the dialog; elsewhere it ends the test.
  if (quit && !practice) finish();
}

void TNuvikForm::finish() {
  m_quitConfirmed = true;
  saveRecord(true);
  clock().stop();
  // Closed 100 ms later, after the record is written as complete and the clock stopped.
  platform::Timer::singleShot(100, this, [this] { accept(); });
}

void TNuvikForm::saveRecord(bool complete) {
  if (!m_testingMode || !m_record) return;
  // The last question and running time are recorded only on a test page after the tutorial;
  // otherwise the stored time stays m_resumeTimeMs.
  const bool onTest = m_form.isTestPage(m_page) && !m_newTest;
  qint64 remaining = m_resumeTimeMs;
  // After a time-out the time left is 0, and a negative reading is clamped to 0.
  if (onTest && m_clockRunning) remaining = timedOut() ? 0 : std::max<qint64>(clock().remainingMs(), 0);
  const SavedTestValues values{m_responses.text(), onTest ? m_question : 0, testTimeFromMs(remaining)};
  try {
    if (onTest || complete) {
      m_record->save(values, complete);
    } else {
      // Off the test, saveBeforeTest also receives the full limit.
      m_record->saveBeforeTest(values, testTimeFromMs(limitMs()));
    }
  } catch (const std::exception&) {
    // A failed save is reported and the screen carries on.
    core::MessageBoxes::error(QStringLiteral("Problem adding data"));
  }
}

void TNuvikForm::saveState() { saveRecord(); }

void TNuvikForm::testTimedOut() {
  // A time-out saves without the complete flag, then closes.
  saveRecord();
  accept();
}

void TNuvikForm::toolbarTriggered(ToolbarControl which) {
  switch (which) {
    case ToolbarControl::Next:
      goNext();
      break;
    case ToolbarControl::Back:
      goBack();
      break;
    case ToolbarControl::List:
      openList();
      break;
    case ToolbarControl::Quit:
      quitTest();
      break;
    case ToolbarControl::Time:
      toggleTimeDisplay();
      break;
    case ToolbarControl::Help:
      showHelp();
      break;
    // Print is removed in the constructor, so it never acts here.
    case ToolbarControl::Print:
      break;
  }
}

}  // namespace delivery
