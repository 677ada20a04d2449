/*
 * Runs the item tutorial window: instruction pages, a page picturing the toolbar, a yes/no
 * question page and two practice items shown in an ItemLayoutView, with a countdown of its own.
 * The page order lives in m_navigation. Each button or key first updates that navigation, saving
 * the practice answer when it leaves a practice item. showPage then redraws texts, panels and
 * toolbar, and arms the clock the first time a practice page is reached. Practice answers are kept
 * as one character per item and are applied again when an item is shown once more. Dialogs are
 * replaceable callbacks, filled with the real screens when the caller leaves them empty.
 */
#include "delivery/MDTPMsgForm.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/HelpScreens.h"
#include "delivery/ItemLayoutView.h"
#include "delivery/MDTPMsgFormList.h"
#include "delivery/QuesErrForm.h"
#include "delivery/QuitTestForm.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/CaptionPanel.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"
#include "widgets/ControlPicture.h"
#include "widgets/ToolbarPictures.h"

namespace delivery {
namespace {

using widgets::ToolbarRole;

constexpr int kScreenHeight = 480;
// The toolbar sits at the bottom of the 480-pixel screen.
constexpr int kToolbarTop = kScreenHeight - TestToolbar::kHeight;
constexpr QPoint kTimeControlPlace(110, 6);  // where List stands under "Remove Time Button"
constexpr int kToolRowStep = 46;              // page 5: one row per toolbar button

// The key captions shown on the toolbar, all Alt combinations. Print has none.
const QMap<ToolbarControl, QString>& keyNames() {
  static const QMap<ToolbarControl, QString> names{
      {ToolbarControl::Next, QStringLiteral("Alt+N")}, {ToolbarControl::Back, QStringLiteral("Alt+P")},
      {ToolbarControl::Quit, QStringLiteral("Alt+Q")}, {ToolbarControl::List, QStringLiteral("Alt+L")},
      {ToolbarControl::Time, QStringLiteral("Alt+T")}, {ToolbarControl::Help, QStringLiteral("Alt+H")}};
  return names;
}

// The return after the switch covers values outside the enumerators.
ToolbarControl controlOf(ToolbarRole role) {
  switch (role) {
    case ToolbarRole::Quit: return ToolbarControl::Quit;
    case ToolbarRole::Time: return ToolbarControl::Time;
    case ToolbarRole::Help: return ToolbarControl::Help;
    case ToolbarRole::List: return ToolbarControl::List;
    case ToolbarRole::Back: return ToolbarControl::Back;
    case ToolbarRole::Next: return ToolbarControl::Next;
  }
  return ToolbarControl::Next;
}

// Every label made here word-wraps and uses the given point size.
QLabel* makeLabel(const QString& name, QWidget* parent, int pointSize, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

// Turns on autofill so the palette colour is actually painted. showPage calls it again to switch
// pnlPage between grey and white.
void paintBackground(QWidget* widget, const QColor& colour) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

}  // namespace

// readItemScreenLook receives testingMode. The two remove flags come from the settings in WorkDir.
ItemTutorialOptions readItemTutorialOptions(core::SessionState& state, bool testingMode) {
  ItemTutorialOptions options;
  options.look = readItemScreenLook(state, testingMode);
  const core::ZoltTaSettings zoltTa = core::ZoltTaSettings::in(state.WorkDir);
  options.removeTimeButton = zoltTa.get(core::ZoltTaSettings::RemoveTimeButton);
  options.removePpReferences = zoltTa.get(core::ZoltTaSettings::RemovePpReferences);
  return options;
}

TMDTPMsgForm::TMDTPMsgForm(const ItemTutorialContent& content, const ItemTutorialOptions& options,
                           core::SessionContext& session, Dialogs dialogs, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state,
                                           [this, base = core::makeKeyGuard(session)](const widgets::ExamineeKey& key) {
                                             // This screen's toolbar keys are exempt from the
                                             // session's key guard, so they reach keyPressEvent.
                                             // Every other key is judged by the base guard.
                                             return !isScreenKey(key) && base(key);
                                           }),
                     parent),
      m_session(session),
      m_content(content),
      m_options(options),
      m_dialogs(std::move(dialogs)),
      m_navigation(options.removePpReferences, content.firstPage),
      m_settings{content.kind, session.state.TestTime, options.removePpReferences, options.removeTimeButton},
      m_practiceAnswers(kPracticeAnswerLength, QLatin1Char(' ')),
      m_clock({[this] { showWarning(); }, [this] { showTimeOut(); }, {}, {},
               [this] { return m_session.state.TimeDisplayOff; }},
              this) {
  setObjectName(QStringLiteral("MDTPMsgForm"));
  setFocusPolicy(Qt::StrongFocus);
  // Only empty slots are filled, so dialogs passed in by the caller are kept.
  if (!m_dialogs.help) m_dialogs.help = [this] { ShowHelpScreen(itemScreenHelpRequest(), m_session, this); };
  if (!m_dialogs.keyboardHelp) m_dialogs.keyboardHelp = [this] { ShowKeyboardHelpScreen(QLatin1Char('S'), m_session, {}, this); };
  if (!m_dialogs.quitExplanation)
    m_dialogs.quitExplanation = [this] { ConfirmQuitTest(m_session.state, this, QuitDialogUse::tutorialPage()); };
  if (!m_dialogs.answerList) {
    m_dialogs.answerList = [this](const QString& answers, int currentItem) {
      return ShowTutorialAnswerList(answers, currentItem, m_content.title, m_options.look.highlight, m_session, this);
    };
  }

  TitlePanel = new widgets::TitlePanel(m_content.title, TestDialogFrame::captionHeight(), this);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());
  lblTimeRemaining = new QLabel(TitlePanel);
  lblTimeRemaining->setObjectName(QStringLiteral("lblTimeRemaining"));
  lblTimeRemaining->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  lblTimeRemaining->setGeometry(250, 0, 220, TitlePanel->height());
  lblTimeRemaining->hide();
  // The clock sets the label's text and hides it once it has stopped for good.
  connect(&m_clock, &TestScreenClock::lineChanged, lblTimeRemaining, &QLabel::setText);
  connect(&m_clock, &TestScreenClock::stoppedForGood, lblTimeRemaining, &QLabel::hide);

  // The toolbar must exist before the page, because buildToolbarPage pictures pnlToolbar's
  // controls. The page must exist before showPracticeItem, because buildPage creates ItemArea.
  buildToolbar();
  buildPage();
  // A tutorial that opens on a practice page shows its item with no stored answer, since none has
  // been saved yet.
  if (m_navigation.onPracticePage()) showPracticeItem(false);
  showPage();
}

TMDTPMsgForm::~TMDTPMsgForm() = default;

void TMDTPMsgForm::buildToolbar() {
  pnlToolbar = new TestToolbar(m_options.look.controlSet(), keyNames(), this);
  pnlToolbar->setGeometry(0, kToolbarTop, width(), TestToolbar::kHeight);
  // Print never appears in the tutorial.
  pnlToolbar->setPresent(ToolbarControl::Print, false);
  // Without the time button, List moves into the place Time would have taken.
  if (m_options.removeTimeButton) pnlToolbar->moveControl(ToolbarControl::List, kTimeControlPlace);
  connect(pnlToolbar, &TestToolbar::triggered, this, &TMDTPMsgForm::toolbarTriggered);

  // There are two start controls; showPage shows the button or the panel according to
  // noCptButtons.
  btnStartTest = new QPushButton(QStringLiteral("&Start Test"), pnlToolbar);
  btnStartTest->setObjectName(QStringLiteral("btnStartTest"));
  btnStartTest->setFocusPolicy(Qt::NoFocus);
  btnStartTest->setGeometry(262, 11, 116, 40);
  connect(btnStartTest, &QPushButton::clicked, this, &TMDTPMsgForm::btnStartTestClick);
  const bool keyboardOnly = m_options.look.keyboardOnly;
  // The leading spaces leave room for the key-cap picture in keyboard-only mode.
  PanelStartTest = new widgets::CaptionPanel(keyboardOnly ? QStringLiteral("         START TEST") : QStringLiteral("START TEST"),
                                             widgets::CaptionPanel::Look::Flat, pnlToolbar);
  PanelStartTest->setObjectName(QStringLiteral("PanelStartTest"));
  PanelStartTest->setGeometry(252, 11, 136, 40);
  // In keyboard-only mode the panel cannot be clicked; S starts the test through keyPressEvent
  // instead.
  PanelStartTest->setClickable(!keyboardOnly);
  if (keyboardOnly) PanelStartTest->setPicture(widgets::keyCapPicture(QStringLiteral("S")), QPoint(7, 8));
  connect(PanelStartTest, &widgets::CaptionPanel::pressed, this, &TMDTPMsgForm::btnStartTestClick);
}

void TMDTPMsgForm::buildPage() {
  const int top = TitlePanel->height() + 9;
  pnlPage = new QFrame(this);
  pnlPage->setObjectName(QStringLiteral("pnlPage"));
  // The page fills the space between the title and the toolbar, leaving a 6-pixel gap above the
  // toolbar.
  pnlPage->setGeometry(9, top, 622, kToolbarTop - 6 - top);
  paintBackground(pnlPage, Qt::white);

  lblPageTitle = makeLabel(QStringLiteral("lblPageTitle"), pnlPage, 16, true);
  lblPageTitle->setAlignment(Qt::AlignCenter);
  lblPageTitle->setGeometry(0, 6, 622, 28);
  lblHeading = makeLabel(QStringLiteral("lblHeading"), pnlPage, 13, true);
  lblHeading->setAlignment(Qt::AlignCenter);
  lblHeading->setGeometry(10, 36, 602, 26);
  lblPageText = makeLabel(QStringLiteral("lblPageText"), pnlPage, 12);
  lblPageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblPageText->setGeometry(30, 72, 562, pnlPage->height() - 80);
  lblSmallPrint = makeLabel(QStringLiteral("lblSmallPrint"), pnlPage, 7);
  lblSmallPrint->setAlignment(Qt::AlignCenter);
  lblSmallPrint->setGeometry(20, pnlPage->height() - 34, 582, 30);

  buildToolbarPage();

  // The practice panel covers the whole page, and showPage switches it on and off.
  pnlPractice = new QFrame(pnlPage);
  pnlPractice->setObjectName(QStringLiteral("pnlPractice"));
  pnlPractice->setGeometry(0, 0, pnlPage->width(), pnlPage->height());
  lblInstruction = makeLabel(QStringLiteral("lblInstruction"), pnlPractice, 11);
  lblInstruction->setGeometry(0, 0, kItemAreaWidth, 41);
  lblInstruction->setFrameShape(QFrame::Panel);
  lblInstruction->setFrameShadow(QFrame::Raised);
  lblInstruction->setAlignment(Qt::AlignCenter);
  paintBackground(lblInstruction, Qt::white);
  ItemArea = new ItemLayoutView(pnlPractice);
  ItemArea->setObjectName(QStringLiteral("ItemArea"));
  ItemArea->setGeometry(0, 46, kItemAreaWidth, pnlPractice->height() - 46);
  paintBackground(ItemArea, Qt::white);
  // Applied before any showItem, as ItemLayoutView requires.
  ItemArea->setAppearance(m_options.look.highlight, m_content.choiceCount);
  ItemArea->setMouseChoosing(m_options.look.mouseResponses);

  btnYes = new QPushButton(QStringLiteral("&Yes"), pnlPage);
  btnYes->setObjectName(QStringLiteral("btnYes"));
  btnYes->setGeometry(180, 250, 100, 34);
  btnNo = new QPushButton(QStringLiteral("N&o"), pnlPage);
  btnNo->setObjectName(QStringLiteral("btnNo"));
  btnNo->setGeometry(342, 250, 100, 34);
  // With no focus, Space and Enter go to keyPressEvent instead of pressing a button.
  for (QPushButton* button : {btnYes, btnNo}) button->setFocusPolicy(Qt::NoFocus);
  connect(btnYes, &QPushButton::clicked, this, &TMDTPMsgForm::btnYesClick);
  connect(btnNo, &QPushButton::clicked, this, &TMDTPMsgForm::btnNoClick);
}

// Page 5 shows each toolbar control as the examinee will see it.
void TMDTPMsgForm::buildToolbarPage() {
  pnlToolbarPage = new QFrame(pnlPage);
  pnlToolbarPage->setObjectName(QStringLiteral("pnlToolbarPage"));
  pnlToolbarPage->setGeometry(30, 98, 562, pnlPage->height() - 100);
  int row = 0;
  for (const ToolbarExplanation& entry : tutorialToolbarExplanations(m_options.removeTimeButton)) {
    auto* picture = new QLabel(pnlToolbarPage);
    picture->setObjectName(QStringLiteral("ImgTool") + widgets::toolbarRoleName(entry.role));
    // Row r starts at r*46 and is 42 pixels tall, so the third row starts at 92.
    picture->setGeometry(0, row * kToolRowStep, 90, kToolRowStep - 4);
    picture->setPixmap(widgets::controlPicture(pnlToolbar->control(controlOf(entry.role)), picture->size()));
    picture->setAlignment(Qt::AlignCenter);
    QLabel* text = makeLabel(QStringLiteral("lblTool") + widgets::toolbarRoleName(entry.role), pnlToolbarPage, 8);
    text->setText(entry.text);
    text->setGeometry(96, row * kToolRowStep, 466, kToolRowStep - 4);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ++row;
  }
}

// The keyboard picture set's Alt keys (and Alt itself) pass the guard; every
// other key with Alt stays refused.
bool TMDTPMsgForm::isScreenKey(const widgets::ExamineeKey& key) const {
  // Alt on its own passes only when the toolbar holds Alt keys.
  if (key.key == Qt::Key_Alt && pnlToolbar->holdsAltKeys()) return true;
  return pnlToolbar->controlForKey(key).has_value();
}

void TMDTPMsgForm::toolbarTriggered(ToolbarControl control) {
  switch (control) {
    case ToolbarControl::Next: btnNextClick(); break;
    case ToolbarControl::Back: btnBackClick(); break;
    case ToolbarControl::Quit: btnQuitClick(); break;
    case ToolbarControl::Time: btnTimeClick(); break;
    case ToolbarControl::Help: btnHelpClick(); break;
    case ToolbarControl::List: btnListClick(); break;
    // Print is never present, so it has nothing to do.
    case ToolbarControl::Print: break;
  }
}

void TMDTPMsgForm::showPage() {
  const int page = m_navigation.page();
  const bool practice = m_navigation.onPracticePage();
  const TutorialPageText text = tutorialPageText(page, m_settings);

  lblPageTitle->setText(tutorialTitle(page));
  lblHeading->setText(text.heading);
  // On practice pages the first paragraph becomes the instruction above the item, and the page
  // text is hidden.
  lblPageText->setText(practice ? QString() : text.paragraphs.join(QStringLiteral("\n\n")));
  lblPageText->setVisible(!practice);
  lblSmallPrint->setText(text.smallPrint);
  lblSmallPrint->setVisible(!text.smallPrint.isEmpty());
  pnlToolbarPage->setVisible(page == 5);
  pnlPractice->setVisible(practice);
  lblInstruction->setText(practice ? text.paragraphs.value(0) : QString());
  btnYes->setVisible(page == kTutorialQuestionPage);
  btnNo->setVisible(page == kTutorialQuestionPage);
  // Grey behind a practice item, white on every other page.
  paintBackground(pnlPage, practice ? QColor(192, 192, 192) : QColor(Qt::white));

  // Help, List and Quit appear only on practice pages, and Time also needs the time button to be
  // kept. Next is hidden when unavailable, while Back is only disabled.
  pnlToolbar->setPresent(ToolbarControl::Help, practice);
  pnlToolbar->setPresent(ToolbarControl::List, practice);
  pnlToolbar->setPresent(ToolbarControl::Time, practice && !m_options.removeTimeButton);
  pnlToolbar->setPresent(ToolbarControl::Quit, practice);
  pnlToolbar->setPresent(ToolbarControl::Next, m_navigation.nextAvailable());
  pnlToolbar->setControlEnabled(ToolbarControl::Back, m_navigation.backAvailable());
  const bool startTest = m_navigation.startTestAvailable();
  const bool pictureButtons = m_options.look.noCptButtons;
  // At most one of the two start controls is visible.
  btnStartTest->setVisible(startTest && !pictureButtons);
  PanelStartTest->setVisible(startTest && pictureButtons);

  TitlePanel->setRightText(
      practice ? QStringLiteral("%1 of %2").arg(m_navigation.position().practiceItem).arg(kTutorialPracticeItems) : QString());
  // Armed only on a practice page, while the clock is not running, before any warning and with a
  // positive TestTime, so returning to a practice page does not restart it. TestTime 3 gives
  // 3*60*1000+1000 = 181000 ms; qint64 keeps the product from overflowing int.
  if (practice && !m_clock.isRunning() && !m_clock.warningGiven() && m_session.state.TestTime > 0) {
    m_clock.armFor(qint64{m_session.state.TestTime} * 60 * 1000 + 1000);
    lblTimeRemaining->setText(m_session.state.TimeDisplayOff ? QString() : TestScreenClock::remainingText(m_clock.remainingMs()));
  }
  // The countdown label shows only on practice pages while the clock runs.
  lblTimeRemaining->setVisible(practice && m_clock.isRunning());
}

void TMDTPMsgForm::showPracticeItem(bool applyStoredAnswer) {
  const int item = m_navigation.position().practiceItem;
  // practiceItem is 1-based, so item 1 uses the first entry.
  ItemArea->showItem(m_content.practiceItems[static_cast<std::size_t>(item - 1)]);
  // Applied after showItem has cleared the choice, so the stored response is selected again.
  if (applyStoredAnswer) ItemArea->applyStoredAnswer(m_practiceAnswers.at(item - 1));
}

void TMDTPMsgForm::storePracticeAnswer() {
  const int item = m_navigation.position().practiceItem;
  // Stores '0' to '5', with '0' meaning none. A slot that was never stored keeps its initial
  // blank.
  m_practiceAnswers[item - 1] = QChar(u'0' + ItemArea->chosenResponse());
}

void TMDTPMsgForm::btnNextClick() {
  if (!m_navigation.nextAvailable()) return;
  // The answer is saved before next() changes the position.
  if (m_navigation.onPracticePage()) storePracticeAnswer();
  const TutorialPosition before = m_navigation.position();
  m_navigation.next();
  // Redrawn only when the position really changed, so a Next that stays on the same item keeps its
  // current choice.
  if (m_navigation.onPracticePage() && m_navigation.position() != before) showPracticeItem(true);
  showPage();
}

void TMDTPMsgForm::btnBackClick() {
  if (!m_navigation.backAvailable()) return;
  if (m_navigation.onPracticePage()) storePracticeAnswer();
  m_navigation.back();
  // Going back always redraws the item from its stored answer.
  if (m_navigation.onPracticePage()) showPracticeItem(true);
  showPage();
}

void TMDTPMsgForm::btnYesClick() {
  m_navigation.yes();
  showPage();
}

void TMDTPMsgForm::btnNoClick() {
  m_navigation.no();
  showPage();
}

void TMDTPMsgForm::btnStartTestClick() {
  if (!m_navigation.startTestAvailable()) return;
  // The clock is stopped before closing, so the time-out cannot fire afterwards. m_startTestChosen
  // tells this close apart from a time-out.
  m_startTestChosen = true;
  m_clock.stop();
  accept();
}

void TMDTPMsgForm::btnQuitClick() {
  // The quit explanation is offered only on practice pages.
  if (m_navigation.onPracticePage()) m_dialogs.quitExplanation();
}

// Opens the keyboard help or the normal help, as the look asks.
void TMDTPMsgForm::btnHelpClick() {
  if (!m_navigation.onPracticePage()) return;
  (m_options.look.keyboardHelp ? m_dialogs.keyboardHelp : m_dialogs.help)();
}

void TMDTPMsgForm::btnTimeClick() {
  if (!m_navigation.onPracticePage() || m_options.removeTimeButton) return;
  // The flag lives in the session state, so the clock's display query sees the change.
  bool& off = m_session.state.TimeDisplayOff;
  off = !off;
  if (m_clock.isRunning()) lblTimeRemaining->setText(off ? QString() : TestScreenClock::remainingText(m_clock.remainingMs()));
}

void TMDTPMsgForm::btnListClick() {
  if (!m_navigation.onPracticePage()) return;
  // Stored first, so the list shows the current choice.
  storePracticeAnswer();
  const int current = m_navigation.position().practiceItem;
  const int chosen = m_dialogs.answerList(m_practiceAnswers, current);
  // A result outside 1..2, or the current item itself, changes nothing.
  if (chosen < 1 || chosen > kTutorialPracticeItems || chosen == current) return;
  m_navigation.showPracticeItem(chosen);
  showPracticeItem(false);
  showPage();
}

void TMDTPMsgForm::showWarning() {
  TimedMessageLayout layout;
  layout.title = QStringLiteral("Time Remaining");
  layout.mouseCaption = QStringLiteral("Return to Test");
  layout.centred = true;
  ShowTimedMessage(QStringLiteral("You have 1 minute remaining to\nto finish the tutorial."), m_session.state, this, layout);
}

void TMDTPMsgForm::showTimeOut() {
  TimedMessageLayout layout;
  layout.title = QStringLiteral("Tutorial is over");
  layout.returnCaption = QStringLiteral("&Return");
  layout.mouseCaption = QStringLiteral("Return");
  layout.centred = true;
  ShowTimedMessage(QStringLiteral("This tutorial is over now.\n"), m_session.state, this, layout);
  // The form closes after the message, with m_startTestChosen left false.
  accept();
}

void TMDTPMsgForm::keyPressEvent(QKeyEvent* event) {
  // Toolbar keys are checked before any other key.
  if (const auto control = pnlToolbar->controlForKey(widgets::ExamineeKey::fromEvent(*event))) {
    toolbarTriggered(*control);
    return;
  }
  const bool keyboardOnly = m_options.look.keyboardOnly;
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  // In keyboard-only mode, S or keypad minus without Alt starts the test. btnStartTestClick
  // ignores it while Start Test is unavailable.
  if (keyboardOnly && !alt &&
      (event->key() == Qt::Key_S || (event->key() == Qt::Key_Minus && event->modifiers().testFlag(Qt::KeypadModifier)))) {
    btnStartTestClick();
    return;
  }
  // Answer keys work only on practice pages, and only when keyboard responses are on.
  if (!m_navigation.onPracticePage() || !m_options.look.keyboardResponses) return;
  if (event->key() == Qt::Key_Space) {
    // Space on a selected response clears it instead of moving. Otherwise the arrow moves
    // forwards, or backwards with Shift, Alt or Ctrl.
    if (ItemArea->isResponseSelected(ItemArea->arrowResponse())) {
      ItemArea->toggleAtArrow();
    } else {
      const bool backwards = (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) != Qt::NoModifier;
      ItemArea->moveArrow(backwards ? -1 : 1);
    }
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter chooses or clears the response under the arrow.
    ItemArea->toggleAtArrow();
  }
}

}  // namespace delivery
