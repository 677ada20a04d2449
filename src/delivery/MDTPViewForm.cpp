/*
 * Runs the item test screen. openTest reads the catalogue, opens the content table and, in testing
 * mode, loads the saved responses, last item and time. startTest starts the clock and draws the
 * resume item, and it must come after a successful openTest because drawItem reads m_content. Each
 * move first stores the current choice through saveItem into m_responses and, in testing mode,
 * into the response record with the time left. Toolbar clicks and their keys both go through
 * toolbarTriggered, and keyboard responses move and toggle the view's arrow.
 */
#include "delivery/MDTPViewForm.h"

#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QPainter>
#include <QPrinter>

#include "core/BuildSettings.h"
#include "core/MessageBoxes.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltTaSettings.h"
#include "delivery/HelpScreens.h"
#include "delivery/ItemLayoutView.h"
#include "delivery/ItemTest.h"
#include "delivery/MDTPViewFormList.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/Timer.h"
#include "xbase/error.h"

namespace delivery {
namespace {

constexpr int kAreaLeft = 9;
constexpr int kPanelGap = 5;
constexpr int kInstructionHeight = 41;
constexpr qint64 kPreviewMarginMs = 2000;
// Where List stands when the Time control is left out.
constexpr int kTimeControlPitch = 49;

// Fills the TestScreen setup from the look's control set and the shared test key names.
TestScreen::Setup screenSetup(const ItemScreenLook& look) {
  TestScreen::Setup setup;
  setup.watchIntervalMs = 10;
  setup.controlSet = look.controlSet();
  setup.keyNames = testScreenKeyNames();
  setup.finishLine = QStringLiteral("finish the test.");
  return setup;
}

// The content table's folder: the program's test folder, else the college's.
int catalogueNumber(const QString& text, int fallback) {
  // Surrounding spaces are ignored. Text that is not a number, such as an empty field, gives the
  // fallback.
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

// With no CPT buttons the highlight is forced to fixed values. Otherwise a nonzero indicator
// method turns keyboard-only off. Example: keyboard-only, buttons present, method 2 gives
// keyboardOnly false, no keyboard help, no keyboard responses, mouse responses on. Mouse responses
// are off only when the screen is keyboard-only and has no buttons.
ItemScreenLook itemScreenLook(bool keyboardOnly, bool noCptButtons, AnswerHighlight highlight) {
  ItemScreenLook look;
  look.noCptButtons = noCptButtons;
  if (noCptButtons) {
    highlight.invert = 0;
    highlight.colour = 3;
    highlight.textColour = 1;
    highlight.indicatorStyle = 1;
    highlight.indicatorMethod = 0;
  } else if (highlight.indicatorMethod != 0) {
    keyboardOnly = false;
  }
  look.keyboardOnly = keyboardOnly;
  look.highlight = highlight;
  look.keyboardHelp = keyboardOnly && highlight.indicatorMethod == 0;
  look.keyboardResponses = keyboardOnly || (!noCptButtons && highlight.indicatorMethod == 0);
  look.mouseResponses = !(keyboardOnly && noCptButtons);
  return look;
}

// In testing mode the station's CPT settings overwrite the session flags, where a setting of 0
// means keyboard-only or no buttons.
ItemScreenLook readItemScreenLook(core::SessionState& state, bool testingMode) {
  if (testingMode) {
    const core::ZoltCptSettings settings = core::ZoltCptSettings::in(state.StationDir);
    state.KeyboardOnly = settings.get(core::ZoltCptSettings::CurrentMouseKey) == 0;
    state.NoCptButtons = settings.get(core::ZoltCptSettings::CurrentCptButtons) == 0;
  }
  const ItemScreenLook look =
      itemScreenLook(state.KeyboardOnly, state.NoCptButtons, readAnswerHighlight(TestEngine::Item, testingMode, state.StationDir));
  // Written back because itemScreenLook may have cleared keyboard-only, and later screens read the
  // flag from the session state.
  state.KeyboardOnly = look.keyboardOnly;
  return look;
}

// Reading the look can change the session state (see readItemScreenLook) before the screen is
// built.
TMDTPViewForm::TMDTPViewForm(core::SessionContext& session, bool testingMode, QWidget* parent)
    : TMDTPViewForm(session, testingMode, readItemScreenLook(session.state, testingMode), parent) {}

TMDTPViewForm::TMDTPViewForm(core::SessionContext& session, bool testingMode, const ItemScreenLook& look,
                             QWidget* parent)
    : TestScreen(session, screenSetup(look), parent),
      m_testingMode(testingMode),
      m_look(look),
      m_view(new ItemLayoutView(this)) {
  setObjectName(QStringLiteral("MDTPViewForm"));
  setTitleText(session.state.TestLabel);
  const int top = captionHeight() + kPanelGap;
  auto* instruction = new QLabel(QStringLiteral("Solve the Problem below.  Use scratch paper as necessary."), this);
  instruction->setObjectName(QStringLiteral("pnlInstruction"));
  instruction->setGeometry(kAreaLeft, top, kItemAreaWidth, kInstructionHeight);
  instruction->setFrameShape(QFrame::Panel);
  instruction->setFrameShadow(QFrame::Raised);
  instruction->setAlignment(Qt::AlignCenter);
  QFont font = instruction->font();
  font.setPointSize(11);
  font.setBold(true);
  instruction->setFont(font);
  const int areaTop = top + kInstructionHeight + kPanelGap;
  // The item area runs from 5 below the instruction panel down to 5 above the toolbar, so the
  // toolbar must already be placed.
  m_view->setGeometry(kAreaLeft, areaTop, kItemAreaWidth, toolbar()->y() - kPanelGap - areaTop);
  // m_choiceCount still holds its initial value here. openTest sets the appearance again once the
  // catalogue gives the real count.
  m_view->setAppearance(m_look.highlight, m_choiceCount);
  m_view->setMouseChoosing(m_look.mouseResponses);
  arrangeToolbar();
  connect(toolbar(), &TestToolbar::triggered, this, &TMDTPViewForm::toolbarTriggered);
}

TMDTPViewForm::~TMDTPViewForm() = default;

// Print is offered only outside testing mode and not with keyboard panels. When ZOLT_TA removes
// the Time control, List moves left by one control pitch, and up 5 more unless the buttons are
// shaped.
void TMDTPViewForm::arrangeToolbar() {
  TestToolbar* bar = toolbar();
  const bool removeTime = core::ZoltTaSettings::in(state().WorkDir).get(core::ZoltTaSettings::RemoveTimeButton);
  bar->setPresent(ToolbarControl::Print, !m_testingMode && m_look.controlSet() != widgets::ControlSet::KeyboardPanels);
  if (removeTime) {
    bar->setPresent(ToolbarControl::Time, false);
    const QPoint list = bar->control(ToolbarControl::List)->pos();
    const bool picture = m_look.controlSet() != widgets::ControlSet::ShapedButtons;
    bar->moveControl(ToolbarControl::List, list - QPoint(kTimeControlPitch, picture ? 5 : 0));
  }
}

bool TMDTPViewForm::openTest() {
  core::SessionState& s = state();
  m_catalogue = core::TestCatalogue::in(s.ExeTestDir);
  // The short title is cut to 40 characters before it becomes the screen title.
  m_testName = m_catalogue.text(s.TestNumber, core::TestCatalogue::ShortTitle).left(40);
  m_catalogueItems = catalogueNumber(m_catalogue.text(s.TestNumber, core::TestCatalogue::ItemCount), 0);
  // An unreadable choice count defaults to 5, and the result is held between 1 and
  // kItemResponseCount.
  m_choiceCount = std::clamp(catalogueNumber(m_catalogue.text(s.TestNumber, core::TestCatalogue::ChoiceCount), 5), 1,
                             kItemResponseCount);
  m_view->setAppearance(m_look.highlight, m_choiceCount);

  const QString folder = ItemTestContentFolder(s);
  if (folder.isEmpty()) {
    core::MessageBoxes::error(QStringLiteral("File: ") + s.TestFile + QStringLiteral(" is not installed"));
    return false;
  }
  m_content = std::make_unique<core::TableComponent>(folder, s.TestFile, xbase::TableKind::Adt);
  m_content->options().password = core::BuildSettings().contentTablePassword().toStdString();
  m_content->options().access = xbase::AccessMode::ReadOnly;
  try {
    m_content->open();
  } catch (const xbase::Error& error) {
    // Only a locked table is retried. Any other open error ends openTest with false.
    if (error.kind() != xbase::ErrorKind::Locked) {
      core::MessageBoxes::error(QStringLiteral("Unable to open test"));
      return false;
    }
    if (!core::OpenTableWithRetry(*m_content)) {
      s.SessionGo = 0;
      // When the retry fails, the session is marked to stop and the program is ended by exception,
      // not by returning false.
      throw core::ProgramTerminated();
    }
  }
  m_rowCount = static_cast<int>(m_content->table().recordCount());
  // A count mismatch only warns. Navigation uses the table's own record count.
  if (m_rowCount != m_catalogueItems)
    core::MessageBoxes::error(QStringLiteral("The number of test items inconsistent with database."));

  // Minutes to milliseconds: 30 minutes gives 1,800,000.
  const qint64 limitMs = qint64{s.TestTime} * 60 * 1000;
  if (m_testingMode) {
    m_record = std::make_unique<ResponseRecordTable>(s);
    const SavedTestValues saved = m_record->read();
    m_responses = ResponseRecord(saved.responses);
    // A saved last number of 0 means no item was reached yet, so the tutorial comes first and the
    // test resumes at item 1.
    m_tutorialFirst = saved.lastNumber == 0;
    m_resumeItem = std::max(saved.lastNumber, 1);
    m_resumeTimeMs = msFromTestTime(saved.testTime);
  } else {
    m_responses = ResponseRecord();
    m_resumeItem = 1;
    // Outside testing mode the clock starts at the full limit plus 2 seconds, so 30 minutes gives
    // 1,802,000 ms.
    m_resumeTimeMs = limitMs + kPreviewMarginMs;
  }
  setTitleText(m_testName);
  return true;
}

void TMDTPViewForm::startTest() {
  // With a test time of 0 no clock runs, and saveItem then keeps the resume time unchanged.
  m_timed = state().TestTime > 0;
  if (m_timed) {
    clock().setLimitMinutes(state().TestTime);
    startClock(m_resumeTimeMs);
  }
  drawItem(m_resumeItem);
}

void TMDTPViewForm::drawItem(int number) {
  std::optional<ItemContent> item;
  try {
    // A read error is treated like a missing item.
    item = findItemContent(m_content->table(), number);
  } catch (const xbase::Error&) {
    item.reset();
  }
  if (!item) {
    core::MessageBoxes::error(QStringLiteral("Unable to find question"));
    // m_item stays on the previous item, so the next save still goes to the item on screen.
    return;
  }
  m_item = number;
  item->number = number;
  m_view->showItem(*item);
  setPositionText(QStringLiteral("%1 of %2").arg(number).arg(m_rowCount));
  toolbar()->setControlEnabled(ToolbarControl::Back, number > 1);
  // The stored answer is applied after showItem, so the new item's choices exist when it is
  // marked.
  m_view->applyStoredAnswer(m_responses.at(number));
}

void TMDTPViewForm::saveItem(bool complete) {
  // Nothing has been drawn yet, so there is no choice to store.
  if (m_item < 1) return;
  m_responses.storeChoice(m_item, m_view->chosenResponse());
  if (!m_testingMode || !m_record) return;
  // After the time out the Deadline lies far ahead: nothing is left.
  const qint64 remaining = !m_timed ? m_resumeTimeMs : timedOut() ? 0 : clock().remainingMs();
  try {
    m_record->save({m_responses.text(), m_item, testTimeFromMs(remaining)}, complete);
  } catch (const std::exception&) {
    // A failed save is reported and the test goes on.
    core::MessageBoxes::error(QStringLiteral("Problem adding data"));
  }
}

void TMDTPViewForm::saveState() { saveItem(); }

// Saving before accept keeps the answer on screen.
void TMDTPViewForm::testTimedOut() {
  // A response clicked just before the time ran out is kept.
  saveItem();
  accept();
}

void TMDTPViewForm::goNext() {
  saveItem();
  // On the last item Next asks the end-of-items quit question instead of moving on.
  if (m_item >= m_rowCount) {
    if (confirmQuit(QuitDialogUse::endOfItems())) finishAfterQuit();
    return;
  }
  drawItem(m_item + 1);
}

void TMDTPViewForm::goBack() {
  saveItem();
  if (m_item > 1) drawItem(m_item - 1);
}

void TMDTPViewForm::goToItem(int number) {
  // The item on screen is not redrawn, which would reapply its stored answer.
  if (number != m_item) drawItem(number);
}

void TMDTPViewForm::openList() {
  // Saved first so the list shows the current item's choice.
  saveItem();
  const int chosen = ShowItemAnswerList(m_responses.text(), m_rowCount, m_item, m_look.highlight, session(), this);
  if (chosen != 0) goToItem(chosen);
}

void TMDTPViewForm::quitTest() {
  if (confirmQuit()) finishAfterQuit();
}

// Marks the quit as confirmed, saves with the complete flag and stops the clock before the delayed
// close.
void TMDTPViewForm::finishAfterQuit() {
  m_quitConfirmed = true;
  saveItem(true);
  clock().stop();
  // Closed from the event loop, after the dialog's own events have settled.
  platform::Timer::singleShot(100, this, [this] { accept(); });
}

void TMDTPViewForm::printScreen() {
  const QImage image = grab().toImage();
  QPrinter printer(QPrinter::HighResolution);
  QPainter painter;
  // If the printer cannot be opened, nothing is printed and no error is shown.
  if (!painter.begin(&printer)) return;
  QSize size = image.size();
  // The screen image is scaled to fit the printer page while keeping its proportions.
  size.scale(painter.viewport().size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(QPoint(0, 0), size), image);
}

void TMDTPViewForm::showHelp() {
  // Keyboard help is used only for keyboard-only screens with indicator method 0, see
  // itemScreenLook.
  if (m_look.keyboardHelp) ShowKeyboardHelpScreen(QLatin1Char('S'), session(), {}, this);
  else ShowHelpScreen(itemScreenHelpRequest(), session(), this);
}

void TMDTPViewForm::toolbarTriggered(ToolbarControl which) {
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
    case ToolbarControl::Print:
      printScreen();
      break;
  }
}

void TMDTPViewForm::keyPressEvent(QKeyEvent* event) {
  const widgets::ExamineeKey key = widgets::ExamineeKey::fromEvent(*event);
  // Toolbar keys are checked first, so they still work when keyboard responses are off.
  if (const auto control = toolbar()->controlForKey(key)) {
    toolbarTriggered(*control);
    return;
  }
  if (!m_look.keyboardResponses) return;
  if (event->key() == Qt::Key_Space) {
    // Space on a response that is already selected toggles it off. Otherwise it moves the arrow,
    // backwards if Shift, Alt or Ctrl is held.
    if (m_view->isResponseSelected(m_view->arrowResponse())) {
      m_view->toggleAtArrow();
    } else {
      const bool back =
          (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) != Qt::NoModifier;
      m_view->moveArrow(back ? -1 : 1);
    }
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter toggles the response under the arrow whether or not it is selected.
    m_view->toggleAtArrow();
  }
}

}  // namespace delivery
