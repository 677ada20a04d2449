/*
 * Builds the "Quit the Test?" dialog on TestDialogFrame and runs it through ConfirmQuitTest, which
 * constructs the form, lets applyUse switch it to the caller's form, blocks in exec, then reads
 * QuitChosen. The constructor creates every control at once: the three question labels, the hidden
 * explanation memo, and the return and quit controls of all three control sets, of which
 * showControlSet leaves one set visible. Every close goes through choose, which records the choice
 * first, except the 20-second close, which leaves the stored choice untouched.
 */
#include "delivery/QuitTestForm.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "widgets/CaptionPanel.h"
#include "widgets/DialogAutoClose.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

// Controls sit at 184 with height 34, so they end at 218, 12 pixels above the dialog's 230-pixel
// bottom.
constexpr int kHeight = 230;
constexpr int kPanelHeight = 150;
constexpr int kControlTop = 184;
constexpr int kControlHeight = 34;

// Eight lines, the sixth blank; joined with line breaks they are Memo1's initial text.
const QStringList kExplanation = {
    QStringLiteral("You clicked on the Quit Test button.  During the"),
    QStringLiteral("actual test, clicking on this button will allow you"),
    QStringLiteral("to quit the test at any time.  You normally do not"),
    QStringLiteral("click on it until you finish.  Once you have quit"),
    QStringLiteral("the test, you cannot go back."),
    QString(),
    QStringLiteral("If you really want to quit the test now, contact a "),
    QStringLiteral("test worker."),
};

// The host's fonts may run wider than the lines were laid out for: a line that
// does not fit takes a smaller font rather than lose its ends.
void setFittedText(QLabel* label, const QString& text) {
  // Starts from the shared 13-pixel label font, not the label's current one, and steps down a
  // pixel while the text is wider than the label; at 9 pixels it stops even if the text still
  // overflows. The label's width must already be set, which is why centredLabel sets the geometry
  // first.
  constexpr int kSmallestPixelSize = 9;
  label->setText(text);
  QFont font = TestDialogFrame::labelFont();
  while (font.pixelSize() > kSmallestPixelSize && QFontMetrics(font).horizontalAdvance(text) > label->width())
    font.setPixelSize(font.pixelSize() - 1);
  label->setFont(font);
}

QLabel* centredLabel(const char* name, const QString& text, const QRect& geometry, QWidget* panel) {
  QLabel* label = TestDialogFrame::makeLabel(name, QString(), panel);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(geometry);
  setFittedText(label, text);
  return label;
}

void moveLeft(QWidget* control, int left) { control->move(left, control->y()); }

}  // namespace

QuitDialogUse QuitDialogUse::endOfItems() {
  QuitDialogUse use;
  use.lines = {QStringLiteral("You have completed the last item of the test."),
               QStringLiteral("You may now quit or return to the test for further work."),
               QStringLiteral("If you quit you will not be allowed to make changes")};
  return use;
}

QuitDialogUse QuitDialogUse::practicePage() {
  QuitDialogUse use;
  use.form = Form::Explanation;
  return use;
}

QuitDialogUse QuitDialogUse::tutorialPage() {
  QuitDialogUse use;
  use.form = Form::TutorialExplanation;
  return use;
}

TQuitTestForm::TQuitTestForm(const core::SessionState& state, QWidget* parent)
    : TQuitTestForm(state,
                    Captions{QStringLiteral("&Return to test"), QStringLiteral("Return to Test"),
                             QStringLiteral("          Return to test"), QStringLiteral("&Quit the test"),
                             QStringLiteral("Quit theTest"), QStringLiteral("         Quit the test")},
                    parent) {}

// The labels stack at 42, 59 and 79 in the message panel; Label3 starts empty, so the default
// question shows two lines.
TQuitTestForm::TQuitTestForm(const core::SessionState& state, const Captions& captions, QWidget* parent)
    : TestDialogFrame(QStringLiteral("Quit the Test?"), kHeight, kPanelHeight, parent),
      Label1(centredLabel("Label1", QStringLiteral("Are you sure you want to quit the test?"), QRect(2, 42, 329, 17),
                          messagePanel())),
      Label2(centredLabel("Label2", QStringLiteral("If you quit you will not be allowed to make changes."),
                          QRect(2, 59, 329, 19), messagePanel())),
      Label3(centredLabel("Label3", QString(), QRect(2, 79, 329, 13), messagePanel())),
      Memo1(new QPlainTextEdit(messagePanel())),
      btnReturn(makeShapeButton("btnReturn", captions.returnButton, QRect(26, kControlTop, 124, kControlHeight))),
      btnQuit(makeShapeButton("btnQuit", captions.quitButton, QRect(190, kControlTop, 124, kControlHeight))),
      PanelRMouse(makeMousePanel("PanelRMouse", captions.returnMouse, QRect(21, kControlTop, 134, kControlHeight))),
      PanelQMouse(makeMousePanel("PanelQMouse", captions.quitMouse, QRect(185, kControlTop, 134, kControlHeight))),
      PanelRKeyboard(makeKeyboardPanel("PanelRKeyboard", captions.returnKeyboard,
                                       QRect(16, kControlTop, 143, kControlHeight), QStringLiteral("R"))),
      PanelQKeyboard(makeKeyboardPanel("PanelQKeyboard", captions.quitKeyboard,
                                       QRect(180, kControlTop, 143, kControlHeight), QStringLiteral("Q"))),
      m_controlSet(widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly)),
      Timer1(nullptr) {
  setObjectName(QStringLiteral("QuitTestForm"));

  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(22, 1, 306, 136);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setPlainText(kExplanation.join(QLatin1Char('\n')));
  Memo1->setFont(Label1->font());
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets eventFilter move the focus away whenever the memo would take it.
  Memo1->installEventFilter(this);
  Memo1->hide();

  showControlSet(m_controlSet, {btnReturn, btnQuit}, {PanelRMouse, PanelQMouse}, {PanelRKeyboard, PanelQKeyboard});
  connect(btnReturn, &widgets::ShapeButton::clicked, this, [this] { choose(false); });
  connect(PanelRMouse, &widgets::CaptionPanel::pressed, this, [this] { choose(false); });
  connect(btnQuit, &widgets::ShapeButton::clicked, this, [this] { choose(true); });
  connect(PanelQMouse, &widgets::CaptionPanel::pressed, this, [this] { choose(true); });

  // Left alone, the dialog returns to the test with the result it holds.
  Timer1 = new widgets::DialogAutoClose(this, kAutoCloseMs, widgets::DialogAutoClose::Start::Now,
                                        [this] { done(QDialog::Rejected); });
  // The buttons take no focus, so the title panel holds it from the start.
  titlePanel()->setFocus();
}

void TQuitTestForm::applyUse(const QuitDialogUse& use) {
  // Lines fill Label1 to Label3 in order; fewer than three leave the rest unchanged, and lines
  // past the third are ignored.
  if (use.form == QuitDialogUse::Form::Question) {
    QLabel* lines[] = {Label1, Label2, Label3};
    for (int i = 0; i < use.lines.size() && i < 3; ++i) setFittedText(lines[i], use.lines[i]);
  } else {
    // The memo text changes only when the caller gives lines, but the memo always moves to
    // explanationLeft (22 unless changed).
    if (!use.explanation.isEmpty()) Memo1->setPlainText(use.explanation.join(QLatin1Char('\n')));
    moveLeft(Memo1, use.explanationLeft);
    if (use.form == QuitDialogUse::Form::Explanation) {
      showExplanation(94, 94, 109);
    } else {
      showExplanation(102, 107, 112);
    }
  }
  // Applies to the shaped buttons only; an empty caption keeps the constructor's.
  if (!use.returnCaption.isEmpty()) btnReturn->setText(use.returnCaption);
  if (!use.quitCaption.isEmpty()) btnQuit->setText(use.quitCaption);
}

// Hides the quit control of every set, leaving only a return control. All three return controls
// are moved, visible or not, so whichever set is showing ends up in place; the practice form puts
// the keyboard panel at 94, the mouse panel at 94 and the button at 109.
void TQuitTestForm::showExplanation(int panelLeft, int mousePanelLeft, int buttonLeft) {
  Memo1->show();
  Label1->hide();
  Label2->hide();
  for (QWidget* quit : {static_cast<QWidget*>(btnQuit), static_cast<QWidget*>(PanelQMouse),
                        static_cast<QWidget*>(PanelQKeyboard)}) {
    quit->hide();
  }
  moveLeft(PanelRKeyboard, panelLeft);
  moveLeft(PanelRMouse, mousePanelLeft);
  moveLeft(btnReturn, buttonLeft);
}

bool TQuitTestForm::dialogKey(const QKeyEvent& event) {
  // A key held with Ctrl is left to the frame, so Ctrl+Q does not quit. Q quits in every control
  // set; R returns only when the keyboard panels are shown.
  if (event.modifiers() & Qt::ControlModifier) return false;
  if (event.key() == Qt::Key_Q) {
    choose(true);
    return true;
  }
  if (event.key() == Qt::Key_R && m_controlSet == widgets::ControlSet::KeyboardPanels) {
    choose(false);
    return true;
  }
  return false;
}

bool TQuitTestForm::eventFilter(QObject* watched, QEvent* event) {
  // No caret may show in the explanation.
  if (watched == Memo1 && event->type() == QEvent::FocusIn) titlePanel()->setFocus();
  return TestDialogFrame::eventFilter(watched, event);
}

// The choice is stored before done so QuitChosen reads it after exec returns; quit closes as
// Accepted, return as Rejected.
void TQuitTestForm::choose(bool quit) {
  m_quitChosen = quit;
  done(quit ? QDialog::Accepted : QDialog::Rejected);
}

// After a 20-second close QuitChosen is still false, so the caller sees a return to the test.
bool ConfirmQuitTest(const core::SessionState& state, QWidget* parent, const QuitDialogUse& use) {
  TQuitTestForm form(state, parent);
  form.applyUse(use);
  form.exec();
  return form.QuitChosen();
}

}  // namespace delivery
