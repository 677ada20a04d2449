/*
 * Shows the "Must answer" dialog and the timed messages built on it. The constructor lays out two
 * message lines and three return controls, and showControlSet shows those of the session's control
 * set. The button, the mouse panel, R in keyboard mode and the auto-close timer each accept the
 * dialog. ShowTimedMessage builds the form, lets setMessage replace its texts and captions, and
 * runs it modally.
 */
#include "delivery/QuesErrForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "widgets/CaptionPanel.h"
#include "widgets/DialogAutoClose.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

constexpr int kHeight = 217;
constexpr int kPanelHeight = 139;

// Places the label at a fixed point of the message panel and sizes it to its text.
QLabel* lineLabel(const char* name, const QString& text, QPoint place, QWidget* panel) {
  QLabel* label = TestDialogFrame::makeLabel(name, text, panel);
  label->move(place);
  label->adjustSize();
  return label;
}

}  // namespace

TQuesErrForm::TQuesErrForm(const core::SessionState& state, QWidget* parent)
    : TestDialogFrame(QStringLiteral(" Must answer"), kHeight, kPanelHeight, parent),
      m_controlSet(widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly)),
      Label1(lineLabel("Label1", QStringLiteral("You must enter an answer before you can"), QPoint(45, 56),
                       messagePanel())),
      Label2(lineLabel("Label2", QStringLiteral("leave this question"), QPoint(47, 72), messagePanel())),
      btnReturn(makeShapeButton("btnReturn", QStringLiteral("&Return to Question"), QRect(98, 170, 147, 34))),
      PanelMouse(makeMousePanel("PanelMouse", QStringLiteral("Return to Question"), QRect(91, 170, 161, 34))),
      PanelKeyboard(makeKeyboardPanel("PanelKeyboard", QStringLiteral("          Return"), QRect(90, 170, 162, 34),
                                      QStringLiteral("R"), QPoint(39, 5))),
      Timer1(new widgets::DialogAutoClose(this, kAutoCloseMs, widgets::DialogAutoClose::Start::WhenShown,
                                          [this] { accept(); })) {
  setObjectName(QStringLiteral("QuesErrForm"));
  showControlSet(m_controlSet, {btnReturn}, {PanelMouse}, {PanelKeyboard});
  connect(btnReturn, &widgets::ShapeButton::clicked, this, &QDialog::accept);
  connect(PanelMouse, &widgets::CaptionPanel::pressed, this, &QDialog::accept);
  // Initial focus goes to the title panel rather than to a return control.
  titlePanel()->setFocus();
}

void TQuesErrForm::setMessage(const QString& text, const TimedMessageLayout& layout) {
  // An empty text keeps both default lines. A one-line text blanks Label2, and lines after the
  // second are dropped.
  if (!text.isEmpty()) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    Label1->setText(lines.value(0));
    Label2->setText(lines.value(1));
    Label1->adjustSize();
    Label2->adjustSize();
  }
  // Empty layout fields leave the default title and captions in place.
  if (!layout.title.isEmpty()) titlePanel()->setCaption(layout.title);
  if (!layout.returnCaption.isEmpty()) btnReturn->setText(layout.returnCaption);
  if (!layout.mouseCaption.isEmpty()) PanelMouse->setText(layout.mouseCaption);
  if (layout.centred) {
    // Both lines use Label1's width. For example, a 340-wide panel and a 250-wide Label1 put both
    // at x 45, so a longer Label2 is not centred.
    const int left = (messagePanel()->width() - Label1->width()) / 2;
    Label1->move(left, Label1->y());
    Label2->move(left, Label2->y());
  }
}

bool TQuesErrForm::dialogKey(const QKeyEvent& event) {
  // R without Control closes the dialog only when keyboard panels are shown. Returning false
  // reports the key as unhandled.
  if (event.key() == Qt::Key_R && !(event.modifiers() & Qt::ControlModifier) &&
      m_controlSet == widgets::ControlSet::KeyboardPanels) {
    accept();
    return true;
  }
  return false;
}

QString mustSelectAnswerText() {
  return QStringLiteral("You must select an answer before you\ncan leave this page.");
}

void ShowTimedMessage(const QString& text, const core::SessionState& state, QWidget* parent,
                      const TimedMessageLayout& layout) {
  // The form lives on the stack, and exec blocks until the dialog is accepted.
  TQuesErrForm form(state, parent);
  form.setMessage(text, layout);
  form.exec();
}

}  // namespace delivery
