/*
 * Runs a passage-based test one page at a time. Page content comes from PassageContent, and the
 * paging rules come from m_paging. Practice pages keep answers under the prefix X in m_practice,
 * and test pages keep them under Q in m_responses. openTest must run before startTest: it fills
 * the session from the catalogue, opens the content and, in testing mode, reads the record to
 * choose the resume page, question and time. showPage rebuilds the toolbar, clock phase,
 * directions, page view, shown answers and titles for one page. Mouse and key answers both go
 * through chooseAnswer, and test answers are written through saveRecord.
 */
#include "delivery/MainRAVKForm.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "core/BuildSettings.h"
#include "core/MessageBoxes.h"
#include "core/TestCatalogue.h"
#include "core/ZoltTaSettings.h"
#include "delivery/BackTestForm.h"
#include "delivery/HelpScreens.h"
#include "delivery/PassagePageView.h"
#include "delivery/PassageScreenSetup.h"
#include "delivery/RAVKListForm.h"
#include "platform/Timer.h"
#include "widgets/CaptionPanel.h"
#include "xbase/error.h"

namespace delivery {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Added to every freshly armed full limit; the default 30 minutes arms for 1,802,000 ms.
constexpr qint64 kArmingMarginMs = 2000;
// Used whenever TestTime is not positive.
constexpr int kUnlimitedMinutes = 30;
constexpr int kControlPitch = 48;

// Gives the characters '0' to '9' for 0 to 9; answers use 1 to 4.
QChar digit(int n) { return QChar(u'0' + n); }

}  // namespace

TMainRAVKForm::TMainRAVKForm(core::SessionContext& session, int formType, int passageTestCount, bool testingMode,
                             QWidget* parent)
    : TestScreen(session, PassageScreenSetup(session.state, testingMode), parent),
      m_form(passageForm(formType)),
      m_paging{m_form, passageTestCount,
               core::ZoltTaSettings::in(session.state.WorkDir).get(core::ZoltTaSettings::RemovePpReferences)},
      m_testingMode(testingMode),
      m_removeTimeButton(core::ZoltTaSettings::in(session.state.WorkDir).get(core::ZoltTaSettings::RemoveTimeButton)),
      m_highlight(readAnswerHighlight(TestEngine::Passage, testingMode, session.state.StationDir, formType)),
      m_directions(new QLabel(this)),
      m_passageLabel(nullptr),
      m_questionLabel(nullptr),
      m_continuedLeft(new QLabel(QStringLiteral("        Continued"), toolbar())),
      m_continuedRight(new QLabel(QStringLiteral("Continued"), toolbar())),
      m_startTest(nullptr),
      m_view(new PassagePageView(this)) {
  setObjectName(QStringLiteral("MainRAVKForm"));
  // Testing mode replaces whatever indicator style readAnswerHighlight returned.
  if (testingMode) m_highlight.indicatorStyle = 1;
  setTitleText(QString::fromLatin1(m_form.title));
  m_directions->setObjectName(QStringLiteral("pnlDirections"));
  m_directions->setAutoFillBackground(true);
  m_directions->setFrameShape(QFrame::Panel);
  m_directions->setFrameShadow(QFrame::Raised);
  m_directions->setContentsMargins(6, 0, 4, 0);
  // Three lines of about 110 characters must fit the 640-pixel width.
  QFont small = m_directions->font();
  small.setPixelSize(10);
  m_directions->setFont(small);

  // The passage and question labels stand in the title bar, left of the position.
  if (auto* titleBar = findChild<QFrame*>(QStringLiteral("pnlTitle"))) {
    m_passageLabel = BoldTitleLabel("lblPassage", titleBar);
    m_passageLabel->setGeometry(418, 0, 84, captionHeight());
    m_questionLabel = BoldTitleLabel("lblQuestion", titleBar);
    m_questionLabel->setGeometry(502, 0, 132, captionHeight());
    m_questionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (auto* title = titleBar->findChild<QLabel*>(QStringLiteral("lblTitle"))) title->setGeometry(196, 0, 220, captionHeight());
  }
  m_continuedLeft->setObjectName(QStringLiteral("lblContinuedLeft"));
  m_continuedRight->setObjectName(QStringLiteral("lblContinuedRight"));
  // The markers start hidden, and updateContinued shows them only while an area can scroll further
  // down.
  for (QLabel* marker : {m_continuedLeft, m_continuedRight}) {
    QFont font = marker->font();
    font.setBold(true);
    marker->setFont(font);
    marker->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
    marker->hide();
  }

  // Both kinds of Start Test control call goNext, which lets the start-test page advance even
  // though Next is disabled. The keyboard-panel panel cannot be clicked.
  if (toolbar()->controlSet() == widgets::ControlSet::ShapedButtons) {
    auto* button = new QPushButton(QStringLiteral("&Start Test"), toolbar());
    button->setObjectName(QStringLiteral("btnStartTest"));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, &TMainRAVKForm::goNext);
    m_startTest = button;
  } else {
    auto* panel = new widgets::CaptionPanel(QStringLiteral("START TEST"), widgets::CaptionPanel::Look::Raised, toolbar());
    panel->setObjectName(QStringLiteral("pnlStartTest"));
    panel->setBold(true);
    panel->setClickable(toolbar()->controlSet() != widgets::ControlSet::KeyboardPanels);
    connect(panel, &widgets::CaptionPanel::pressed, this, &TMainRAVKForm::goNext);
    m_startTest = panel;
  }
  // Placed once here; applyToolbar shows the control only on pages that call for it.
  m_startTest->setGeometry(262, 14, 110, 32);
  m_startTest->hide();

  m_view->onChoice = [this](QChar prefix, int question, int choice) { chooseAnswer(prefix, question, choice); };
  m_view->onButtonCopy = [this](int which) {
    // A copy of button 7 moves one page on and any other copy two pages on; from page 4, button 7
    // leads to 5 and any other button to 6.
    const int target = m_page + (which == 7 ? 1 : 2);
    // Rebuilt after the click has finished with the button it came from.
    platform::Timer::singleShot(1, this, [this, target] { showPage(target); });
  };
  connect(m_view, &PassagePageView::scrollStateChanged, this, &TMainRAVKForm::updateContinued);
  arrangeToolbar();
  connect(toolbar(), &TestToolbar::triggered, this, &TMainRAVKForm::toolbarTriggered);
  // Written into the shared session state, so it lasts beyond this screen.
  if (m_form.listening) state().TimeDisplayOff = true;
}

TMainRAVKForm::~TMainRAVKForm() = default;

void TMainRAVKForm::arrangeToolbar() {
  TestToolbar* bar = toolbar();
  bar->setPresent(ToolbarControl::Print, false);
  const bool shaped = bar->controlSet() == widgets::ControlSet::ShapedButtons;
  auto* next = bar->control(ToolbarControl::Next);
  auto* back = bar->control(ToolbarControl::Back);
  // The left "Continued" marker sits at x 215, or at 150 in the ESL layout.
  int leftMarker = 215;
  if (m_form.eslLayout) {
    if (shaped) {
      next->setText(QStringLiteral("&Next"));
      back->setText(QStringLiteral("&Back"));
      next->resize(50, next->height());
      back->resize(50, back->height());
    }
    // In the ESL layout Next moves right by 30 and Back by 60. Controls that are not shaped
    // buttons are also raised by 5 pixels.
    bar->moveControl(ToolbarControl::Next, next->pos() + QPoint(30, shaped ? 0 : -5));
    bar->moveControl(ToolbarControl::Back, back->pos() + QPoint(60, shaped ? 0 : -5));
    leftMarker = 150;
    if (m_form.timeInHelpPlace) {
      const QPoint time = bar->control(ToolbarControl::Time)->pos();
      bar->moveControl(ToolbarControl::Time, time - QPoint(kControlPitch, shaped ? 0 : 5));
    }
  } else if (shaped) {
    next->setText(QStringLiteral("&Next Page"));
    back->setText(QStringLiteral("&Prev Page"));
  }
  // Without a Time button, List moves left by one control pitch.
  if (m_removeTimeButton) {
    const QPoint list = bar->control(ToolbarControl::List)->pos();
    bar->moveControl(ToolbarControl::List, list - QPoint(kControlPitch, shaped ? 0 : 5));
  }
  m_continuedLeft->setGeometry(leftMarker, 20, 110, 20);
}

qint64 TMainRAVKForm::limitMs() const {
  // Example: a TestTime of 0 gives 30 minutes, which is 1,800,000 ms.
  const int minutes = state().TestTime > 0 ? state().TestTime : kUnlimitedMinutes;
  return qint64{minutes} * 60 * 1000;
}

bool TMainRAVKForm::openTest() {
  core::SessionState& s = state();
  const core::TestCatalogue catalogue = core::TestCatalogue::in(s.ExeTestDir);
  const int number = m_form.testNumber;
  // Catalogue entries are trimmed, and a blank entry leaves the session value already in place.
  const auto entry = [&catalogue, number](int k) { return catalogue.text(number, k).trimmed(); };
  if (!entry(core::TestCatalogue::FullTitle).isEmpty()) s.TestLabel = entry(core::TestCatalogue::FullTitle);
  if (!entry(core::TestCatalogue::Code).isEmpty()) s.TestCode = entry(core::TestCatalogue::Code);
  if (!entry(core::TestCatalogue::ContentTable).isEmpty()) s.TestFile = entry(core::TestCatalogue::ContentTable);
  bool minutesOk = false;
  // A time entry that is empty or not a number fails toInt, so TestTime keeps its prior value.
  const int minutes = entry(core::TestCatalogue::TimeLimit).toInt(&minutesOk);
  if (minutesOk) s.TestTime = minutes;
  s.TestNumber = number;
  clock().setLimitMinutes(s.TestTime > 0 ? s.TestTime : kUnlimitedMinutes);

  try {
    // Two catch branches: xbase errors are converted with fromStdString, and other exceptions with
    // fromLocal8Bit. Either one shows the message and stops the opening before the record is
    // touched.
    m_content = PassageContent::open(s, core::BuildSettings().contentTablePassword());
  } catch (const xbase::Error& error) {
    core::MessageBoxes::error(QStringLiteral("Unable to open test ") + s.TestFile + QStringLiteral(": ") +
                              QString::fromStdString(error.what()));
    return false;
  } catch (const std::exception& error) {
    core::MessageBoxes::error(QStringLiteral("Unable to open test ") + s.TestFile + QStringLiteral(": ") +
                              QString::fromLocal8Bit(error.what()));
    return false;
  }
  if (!m_content) {
    core::MessageBoxes::error(QStringLiteral("File: ") + s.TestFile + QStringLiteral(" is not installed"));
    return false;
  }

  // Defaults for a fresh test: the start page and the full limit plus the margin.
  m_resumePage = m_paging.startPage();
  m_resumeTimeMs = limitMs() + kArmingMarginMs;
  if (m_testingMode) {
    m_record = std::make_unique<ResponseRecordTable>(s);
    const SavedTestValues saved = m_record->read();
    m_responses = ResponseRecord(saved.responses);
    const bool answered = !saved.responses.trimmed().isEmpty();
    if (saved.testTime > 0) m_resumeTimeMs = msFromTestTime(saved.testTime);
    // The test resumes only when the record holds some non-blank answer, a positive last question
    // and a page for that question. Otherwise the start page and the full time are kept.
    if (answered && saved.lastNumber > 0) {
      const int page = m_content->pageOfQuestion(saved.lastNumber, false);
      if (page > 0) {
        m_resumePage = page;
        m_resumeQuestion = saved.lastNumber;
        m_newTest = false;
      }
    }
  }
  return true;
}

void TMainRAVKForm::startTest() {
  showPage(m_resumePage);
  // m_question is set after showPage, because showPage resets it to the page's first question.
  if (m_resumeQuestion > 0) {
    m_question = m_resumeQuestion;
    m_view->bringQuestionIntoView(u'Q', m_resumeQuestion);
  }
}

QChar TMainRAVKForm::answerPrefix() const { return m_form.isTestPage(m_page) ? QChar(u'Q') : QChar(u'X'); }

void TMainRAVKForm::showPage(int p, int rightScroll) {
  // A page number below 1, or a call before openTest, does nothing.
  if (!m_content || p < 1) return;
  m_page = p;
  const std::vector<const PassageRow*> rows = m_content->page(p);
  // Toolbar state and the clock phase are set before the page is built, so the Next and Back
  // captions read at 519 are current.
  toolbar()->setControlEnabled(ToolbarControl::Back, m_paging.prevEnabled(p));
  toolbar()->setControlEnabled(ToolbarControl::Next, m_paging.nextEnabled(p));
  applyToolbar();
  applyClockPhase();

  // A page whose first row has parent 'C' is full-width: it shows no directions and no right area.
  const bool fullWidth = !rows.empty() && rows.front()->parent == u'C';
  const bool test = m_form.isTestPage(p);
  const PassageDirections& directions = test ? m_form.testDirections : m_form.practiceDirections;
  // Directions show only on test or practice pages, and never on full-width pages or forms with
  // directionsClosed.
  int directionsHeight = test || m_form.inPractice(p) ? directions.height : 0;
  if (fullWidth || m_form.directionsClosed) directionsHeight = 0;
  if (!test && !m_form.inPractice(p)) directionsHeight = 0;
  m_directions->setText(directionsHeight > 0 ? directions.lines.join(u'\n') : QString());
  const int top = captionHeight();
  m_directions->setGeometry(0, top, kScreenWidth, directionsHeight);
  m_directions->setVisible(directionsHeight > 0);

  PassagePageSetup setup;
  // Example: a rightWidth of 300 leaves 340 for the left area. With leftAreaClosed, the right area
  // takes all 640. On a full-width page, the left area takes all 640.
  int rightWidth = m_form.rightWidth;
  if (m_form.firstTestPageRightWidth > 0 && p == m_form.firstTestPage) rightWidth = m_form.firstTestPageRightWidth;
  if (fullWidth) rightWidth = 0;
  setup.rightWidth = rightWidth;
  setup.leftWidth = m_form.leftAreaClosed && !fullWidth ? 0 : kScreenWidth - rightWidth;
  if (setup.leftWidth == 0) setup.rightWidth = kScreenWidth;
  setup.highlight = m_highlight;
  setup.pictureButtons = toolbar()->controlSet() != widgets::ControlSet::ShapedButtons;
  setup.removeTimeButton = m_removeTimeButton;
  setup.greyFrames = m_form.greyFrames;
  setup.tutorialPicturesRight = m_form.rightPicturesAfterStart && p > m_form.startTestPage[0];
  setup.sentenceBlanks = m_form.sentenceBlanks;
  setup.pictureAnswers = m_form.formType == 22 && p < 18;
  setup.leftScrollBar = m_form.leftScrollBar;
  setup.nextCaption = toolbar()->control(ToolbarControl::Next)->text();
  setup.backCaption = toolbar()->control(ToolbarControl::Back)->text();
  // Example: a resume time of 1,260,000 ms is 21 minutes. If TestTime is 30, page 3 gets an
  // overlay of 21 with anchor 11.
  if (m_form.formType <= 5 && (p == 3 || p == 12) && m_testingMode) {
    const int recordMinutes = static_cast<int>(m_resumeTimeMs / 60000);
    if (recordMinutes != state().TestTime) {
      setup.overlayMinutes = recordMinutes;
      setup.overlayAnchor = p == 3 ? 11 : 12;
    }
  }
  const int viewTop = top + directionsHeight;
  // The view fills the height between the bottom of the directions and the top of the toolbar.
  m_view->setGeometry(0, viewTop, kScreenWidth, toolbar()->y() - viewTop);
  m_view->buildPage(rows, setup);
  m_view->setRightScroll(rightScroll);
  // Answers are put back after buildPage, because the build creates fresh answer controls.
  reapplyAnswers(rows);
  applyTitles(rows);
  const QList<int> questions = pageQuestions();
  // The current question is kept if it is on this page; otherwise it becomes the page's first
  // question, or 0 when the page has none.
  if (!questions.contains(m_question)) m_question = questions.isEmpty() ? 0 : questions.front();
  updateContinued();
}

void TMainRAVKForm::applyToolbar() {
  const PassageToolbarState bar = passageToolbarFor(m_form, m_page, m_removeTimeButton);
  toolbar()->setPresent(ToolbarControl::Quit, bar.quit);
  toolbar()->setPresent(ToolbarControl::Help, bar.help);
  toolbar()->setPresent(ToolbarControl::Time, bar.time);
  toolbar()->setPresent(ToolbarControl::List, bar.list);
  m_startTest->setVisible(bar.startTest);
  const bool moved = m_form.rightContinuedMoves && m_form.inPractice(m_page);
  // The right marker sits at x 275 on practice pages of forms with rightContinuedMoves, and at 330
  // otherwise.
  m_continuedRight->setGeometry(moved ? 275 : 330, 20, 90, 20);
}

void TMainRAVKForm::armClock(qint64 remainingMs) {
  // Nothing shows before the first tick, which writes the line in minutes and
  // seconds; the hh:mm:ss start reading is the item screen's.
  blankTimeLine();
  clock().armFor(remainingMs);
}

// Practice arms the full limit once. Tutorial stops and blanks the clock. Test clears m_newTest
// and arms the resume time in testing mode, or the full limit in the preview.
void TMainRAVKForm::applyClockPhase() {
  switch (passageClockPhase(m_form, m_page)) {
    case PassageClockPhase::Practice:
      if (!m_clockRunning) {
        armClock(limitMs() + kArmingMarginMs);
        m_clockRunning = true;
      }
      break;
    case PassageClockPhase::Tutorial:
      clock().stop();
      m_clockRunning = false;
      blankTimeLine();
      break;
    case PassageClockPhase::Test: {
      m_newTest = false;
      // With restartClockAtTest, the first test page re-arms a clock that practice already
      // started. Later test pages do not, because m_testClockArmed stays set.
      const bool restart = m_form.restartClockAtTest && !m_testClockArmed;
      if (!m_clockRunning || restart) {
        armClock(m_testingMode ? m_resumeTimeMs : limitMs() + kArmingMarginMs);
        m_clockRunning = true;
        m_testClockArmed = true;
      }
      break;
    }
  }
}

void TMainRAVKForm::applyTitles(const std::vector<const PassageRow*>& rows) {
  setTitleText(passageTitle(m_form, m_page));
  QString passageName;
  int first = 0;
  int last = 0;
  for (const PassageRow* row : rows) {
    // The first row whose name starts with P names the passage; the question range covers Q and X
    // rows.
    if (passageName.isEmpty() && row->name.startsWith(u'P')) passageName = row->name;
    if (row->question > 0 && (row->name.startsWith(u'Q') || row->name.startsWith(u'X'))) {
      first = first == 0 ? row->question : std::min(first, row->question);
      last = std::max(last, row->question);
    }
  }
  if (!m_passageLabel || !m_questionLabel) return;
  // Without a passage row, both labels are cleared even if the page has questions.
  if (passageName.isEmpty()) {
    m_passageLabel->clear();
    m_questionLabel->clear();
    return;
  }
  // passageLabel also receives the label's current text.
  m_passageLabel->setText(passageLabel(m_form, passageName, m_passageLabel->text()));
  m_passageLabel->setVisible(!m_form.listening);
  m_questionLabel->setText(questionLabel(m_form, first, last));
}

QString TMainRAVKForm::passageText() const { return m_passageLabel ? m_passageLabel->text() : QString(); }
QString TMainRAVKForm::questionText() const { return m_questionLabel ? m_questionLabel->text() : QString(); }
QString TMainRAVKForm::directionsText() const { return m_directions->isVisible() ? m_directions->text() : QString(); }

QList<int> TMainRAVKForm::pageQuestions() const {
  QList<int> questions;
  if (!m_content) return questions;
  const QChar prefix = answerPrefix();
  for (const PassageRow* row : m_content->page(m_page))
    if (row->question > 0 && row->choice > 0 && row->name.startsWith(prefix) && !questions.contains(row->question))
      questions.append(row->question);
  std::sort(questions.begin(), questions.end());
  return questions;
}

void TMainRAVKForm::reapplyAnswers(const std::vector<const PassageRow*>& rows) {
  const QChar prefix = answerPrefix();
  int first = 0;
  int last = 0;
  for (const PassageRow* row : rows) {
    if (row->question <= 0 || !row->name.startsWith(prefix)) continue;
    first = first == 0 ? row->question : std::min(first, row->question);
    last = std::max(last, row->question);
  }
  const PassageMarking marking = passageMarkingFor(m_form, m_page);
  // Every number from first to last is checked, and only stored answers '1' to '4' are drawn; '0'
  // and blanks stay unmarked.
  for (int q = first; q > 0 && q <= last; ++q) {
    const QChar stored = storedAnswer(prefix, q);
    if (stored > u'0' && stored <= u'4') m_view->showAnswer(prefix, q, stored.digitValue(), marking);
  }
}

QChar TMainRAVKForm::storedAnswer(QChar prefix, int question) const {
  if (prefix == u'Q') return m_responses.at(question);
  // A practice question outside m_practice reads as a blank, and storeAnswer ignores it.
  return question >= 1 && question <= m_practice.size() ? m_practice.at(question - 1) : QChar(u' ');
}

void TMainRAVKForm::storeAnswer(QChar prefix, int question, QChar answer) {
  if (prefix == u'Q') m_responses.store(question, answer);
  else if (question >= 1 && question <= m_practice.size()) m_practice[question - 1] = answer;
}

void TMainRAVKForm::chooseAnswer(QChar prefix, int question, int choice) {
  m_question = question;
  // Choosing the stored choice again clears it and stores '0'. Any other choice replaces it.
  if (storedAnswer(prefix, question) == digit(choice)) {
    m_view->clearAnswer(prefix, question);
    storeAnswer(prefix, question, u'0');
  } else {
    m_view->showAnswer(prefix, question, choice, passageMarkingFor(m_form, m_page));
    storeAnswer(prefix, question, digit(choice));
  }
  // Only test answers are written to the record; practice answers stay in memory.
  if (prefix == u'Q') saveRecord();
}

void TMainRAVKForm::answerByKey(int choice) {
  const QList<int> questions = pageQuestions();
  if (questions.isEmpty()) return;
  // A key answers the current question, or the page's first question when the current one is not
  // on this page.
  if (!questions.contains(m_question)) m_question = questions.front();
  chooseAnswer(answerPrefix(), m_question, choice);
}

void TMainRAVKForm::moveCurrentQuestion(int step) {
  const QList<int> questions = pageQuestions();
  if (questions.isEmpty()) return;
  const qsizetype at = questions.indexOf(m_question);
  // Example: with questions {5,6,7}, moving forward from 7 gives index 3, which is clamped to 2,
  // so 7 stays. A question not on the page goes to index 0 whatever the step.
  const qsizetype next = std::clamp<qsizetype>(at < 0 ? 0 : at + step, 0, questions.size() - 1);
  m_question = questions.at(next);
  m_view->bringQuestionIntoView(answerPrefix(), m_question);
}

void TMainRAVKForm::updateContinued() {
  m_continuedLeft->setVisible(m_view->leftCanScrollDown());
  m_continuedRight->setVisible(m_view->rightCanScrollDown());
}

void TMainRAVKForm::goNext() {
  // A disabled Next is ignored everywhere except on a start-test page.
  if (!toolbar()->control(ToolbarControl::Next)->isEnabled() && !m_paging.isStartTestPage(m_page)) return;
  const int next = m_paging.nextPage(m_page);
  // A next page of 0 ends the test as complete.
  if (next == 0) {
    finish(true);
    return;
  }
  showPage(std::min(next, m_form.lastPage));
}

void TMainRAVKForm::goPrev() {
  if (!m_paging.prevEnabled(m_page)) return;
  showPage(std::max(m_paging.prevPage(m_page), 1));
}

void TMainRAVKForm::goToQuestion(int question, bool practice) {
  // A question with no page, or a call with no content, does nothing.
  const int page = m_content ? m_content->pageOfQuestion(question, practice) : 0;
  if (page <= 0) return;
  if (page != m_page) showPage(page);
  m_question = question;
  m_view->bringQuestionIntoView(practice ? QChar(u'X') : QChar(u'Q'), question);
}

void TMainRAVKForm::openList() {
  const bool practice = !m_form.isTestPage(m_page);
  RAVKListContent list;
  list.form = &m_form;
  list.practice = practice;
  list.highlight = m_highlight;
  if (practice) {
    for (const int q : m_content->practiceQuestions()) list.cells.append({q, 1, storedAnswer(u'X', q)});
  } else {
    for (auto it = m_content->questions().constBegin(); it != m_content->questions().constEnd(); ++it)
      list.cells.append({it.key(), it.value(), m_responses.at(it.key())});
  }
  // The right-area scroll position is put back when the list returns 0. A chosen question moves
  // there instead, which can rebuild the page.
  const int scroll = m_view->rightScroll();
  const int chosen = ShowRAVKList(list, session(), this);
  if (chosen > 0) goToQuestion(chosen, practice);
  else m_view->setRightScroll(scroll);
}

void TMainRAVKForm::showHelp() {
  HelpRequest request;
  request.mode = QLatin1Char('W');
  // An empty helpTitle falls back to the form title.
  request.title = QString::fromLatin1(*m_form.helpTitle != '\0' ? m_form.helpTitle : m_form.title);
  request.nextCaption = QStringLiteral("&Next Page");
  request.backCaption = QStringLiteral("&Prev Page");
  // The record is written before the help screen opens.
  saveRecord();
  ShowHelpScreen(request, session(), this);
}

void TMainRAVKForm::quitTest() {
  saveRecord();
  const bool practice = m_form.inPractice(m_page);
  const QuitDialogUse use = practice ? QuitDialogUse::practicePage() : QuitDialogUse{};
  // On a practice page, a confirmed quit still does not end the test.
  const bool quit = m_form.backDialog ? ConfirmEndOrBack(state(), this, use) : confirmQuit(use);
  if (quit && !practice) finish(true);
}

void TMainRAVKForm::finish(bool complete) {
  // Both flags are set before the save, and accept runs 100 ms after the clock stops.
  m_quitConfirmed = complete;
  m_completed = complete;
  saveRecord(complete);
  clock().stop();
  platform::Timer::singleShot(100, this, [this] { accept(); });
}

void TMainRAVKForm::saveRecord(bool complete) {
  if (!m_testingMode || !m_record) return;
  // Outside a test page, or before the test has begun, the saved last question is 0 and the time
  // is the resume time. On a test page with the clock running, it is the clock's remaining time,
  // or 0 after a timeout.
  const bool onTest = m_form.isTestPage(m_page) && !m_newTest;
  qint64 remaining = m_resumeTimeMs;
  if (onTest && m_clockRunning) remaining = timedOut() ? 0 : std::max<qint64>(clock().remainingMs(), 0);
  const int last = onTest ? m_question : 0;
  const SavedTestValues values{m_responses.text(), last, testTimeFromMs(remaining)};
  try {
    // Before the test, saveBeforeTest also receives the full limit.
    if (onTest || complete) {
      m_record->save(values, complete);
    } else {
      m_record->saveBeforeTest(values, testTimeFromMs(limitMs()));
    }
  } catch (const std::exception&) {
    core::MessageBoxes::error(QStringLiteral("Problem adding data"));
  }
}

void TMainRAVKForm::saveState() { saveRecord(); }

void TMainRAVKForm::testTimedOut() {
  // timedOut() already holds here, so a save on a test page records 0 time left. m_completed and
  // m_quitConfirmed are left untouched.
  saveRecord();
  accept();
}

void TMainRAVKForm::toolbarTriggered(ToolbarControl which) {
  switch (which) {
    case ToolbarControl::Next:
      goNext();
      break;
    case ToolbarControl::Back:
      goPrev();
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
    case ToolbarControl::Print:
      break;
  }
}

void TMainRAVKForm::keyPressEvent(QKeyEvent* event) {
  const widgets::ExamineeKey key = widgets::ExamineeKey::fromEvent(*event);
  // A key bound to a toolbar control wins over answer and navigation keys.
  if (const auto control = toolbar()->controlForKey(key)) {
    toolbarTriggered(*control);
    return;
  }
  const int k = event->key();
  // A to D and 1 to 4 both choose answers 1 to 4.
  if (k >= Qt::Key_A && k <= Qt::Key_D) answerByKey(k - Qt::Key_A + 1);
  else if (k >= Qt::Key_1 && k <= Qt::Key_4) answerByKey(k - Qt::Key_1 + 1);
  else if (k == Qt::Key_Down || k == Qt::Key_Tab) moveCurrentQuestion(1);
  else if (k == Qt::Key_Up || k == Qt::Key_Backtab) moveCurrentQuestion(-1);
  else if (k == Qt::Key_PageDown || k == Qt::Key_PageUp) {
    // Page keys scroll the right area while it is visible, and the left area otherwise.
    QScrollBar* bar = m_view->rightArea()->isVisible() ? m_view->rightArea()->verticalScrollBar() : m_view->leftArea()->verticalScrollBar();
    bar->triggerAction(k == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
  }
}

}  // namespace delivery
