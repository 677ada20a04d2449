/*
 * Shows the list of test labels and records the chosen row, with one of three proceed controls
 * chosen by the station's control set: a shaped button, a keyboard hint panel answered by Enter,
 * or a clickable panel. Every route out, whether the button, the panel press, Enter or any other
 * close, goes through done(). done() rejects and clears the choice once SessionGo is 0. Otherwise
 * it closes only after acceptChoice finds a selected row and the optional confirmation agrees.
 * m_chosen holds that row, or -1 after a rejection.
 */
#include "intake/ChooseTestForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

#include "core/screens/ExamineeConduct.h"
#include "intake/LoginErrForm.h"
#include "widgets/ControlSet.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace intake {
namespace {

// Panel1's fixed rectangle; the 420 by 220 list and its caption are centred inside it.
const QRect kPanel1(9, 32, 620, 395);
constexpr int kListWidth = 420;
constexpr int kListHeight = 220;

// A white panel that acts on a mouse press (the mouse panels of the station's
// button style).
class PressPanel : public QFrame {
 public:
  // pressed may be empty, as for Panel1 and PanelEnter; then a press is still accepted and does
  // nothing.
  PressPanel(const char* name, std::function<void()> pressed, QWidget* parent)
      : QFrame(parent), m_pressed(std::move(pressed)) {
    setObjectName(QString::fromLatin1(name));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (m_pressed) m_pressed();
  }

 private:
  std::function<void()> m_pressed;
};

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  return result;
}

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

}  // namespace

TChooseTestForm::TChooseTestForm(const QStringList& labels, int position, const core::SessionState& state,
                                 widgets::KeyGuard keyGuard, Confirmation confirm, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(state, std::move(keyGuard)), parent),
      m_state(state),
      m_confirm(std::move(confirm)),
      TitlePanel(new widgets::TitlePanel(QStringLiteral("Test Selection"),
                                         QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      Panel1(new PressPanel("Panel1", {}, this)),
      lblSelect(label("lblSelect", QStringLiteral("Select a test: "), Panel1)),
      lbTests(new QListWidget(Panel1)),
      btnProceed(new widgets::ShapeButton(QStringLiteral("&Proceed"), widgets::ShapeButton::Shape::RoundRect, this)),
      PanelEnter(new PressPanel("PanelEnter", {}, this)),
      PanelProceed(new PressPanel("PanelProceed", [this] { done(Accepted); }, this)) {
  setObjectName(QStringLiteral("ChooseTestForm"));
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());
  Panel1->setGeometry(kPanel1);

  lbTests->setObjectName(QStringLiteral("lbTests"));
  lbTests->addItems(labels);
  const int left = (Panel1->width() - kListWidth) / 2;
  const int top = (Panel1->height() - kListHeight) / 2;
  lbTests->setGeometry(left, top, kListWidth, kListHeight);
  lblSelect->adjustSize();
  lblSelect->move(left, top - lblSelect->height() - 6);
  // The starting row is clamped to the list. With three labels, position 5 selects row 2 and -1
  // selects row 0. An empty list gets no current row, so acceptChoice will refuse.
  if (lbTests->count() > 0) lbTests->setCurrentRow(qBound(0, position, lbTests->count() - 1));

  btnProceed->setObjectName(QStringLiteral("btnProceed"));
  btnProceed->setFocusPolicy(Qt::NoFocus);
  const QSize proceedSize = btnProceed->sizeHint();
  // The button, PanelEnter and PanelProceed are all centred 10 px above the bottom edge, in the
  // same place, and the visibility lines below show only the one matching the control set.
  btnProceed->setGeometry((width() - proceedSize.width()) / 2, height() - proceedSize.height() - 10,
                          proceedSize.width(), proceedSize.height());
  connect(btnProceed, &widgets::ShapeButton::clicked, this, [this] { done(Accepted); });

  auto* enterLayout = new QHBoxLayout(PanelEnter);
  enterLayout->addWidget(label("lblEnter", QStringLiteral("Press the ENTER key after making your selection."), PanelEnter));
  auto* enterKey = label("imgEnter", {}, PanelEnter);
  enterKey->setPixmap(widgets::keyCapPicture(QStringLiteral("ENTER"), QSize(58, 24)));
  enterLayout->addWidget(enterKey);
  PanelEnter->adjustSize();
  PanelEnter->move((width() - PanelEnter->width()) / 2, height() - PanelEnter->height() - 10);

  auto* proceedLayout = new QHBoxLayout(PanelProceed);
  proceedLayout->addWidget(label("lblProceed", QStringLiteral("Proceed"), PanelProceed));
  PanelProceed->setFrameStyle(QFrame::Box | QFrame::Plain);
  PanelProceed->setToolTip(QStringLiteral("Click on 'Proceed' after making your selection"));
  PanelProceed->setCursor(Qt::PointingHandCursor);
  PanelProceed->adjustSize();
  PanelProceed->move((width() - PanelProceed->width()) / 2, height() - PanelProceed->height() - 10);

  const widgets::ControlSet controls = widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly);
  btnProceed->setVisible(controls == widgets::ControlSet::ShapedButtons);
  PanelEnter->setVisible(controls == widgets::ControlSet::KeyboardPanels);
  PanelProceed->setVisible(controls == widgets::ControlSet::MousePanels);
  lbTests->setFocus();
}

bool TChooseTestForm::acceptChoice() {
  // A current item that is not also selected counts as no choice and gives -1.
  const int row = lbTests->currentItem() && lbTests->currentItem()->isSelected() ? lbTests->currentRow() : -1;
  if (row < 0) {
    // Returning false keeps the screen open after the error, with the focus back on the list.
    ShowLoginError(QStringLiteral("You must select one of the test options."), this);
    lbTests->setFocus();
    return false;
  }
  // The row is stored before the confirmation. If the confirmation declines, the screen stays open
  // and a later choice overwrites it.
  m_chosen = row;
  // With no confirmation callback the choice stands; otherwise the chosen row's label is passed
  // and its answer decides.
  return !m_confirm || m_confirm(lbTests->item(row)->text());
}

// Every way out of the screen comes here: while the session goes on, only a
// (confirmed) choice closes it, whatever asked for the close.
void TChooseTestForm::done(int /*result*/) {
  // The session has stopped, so the screen closes as Rejected with no choice, whatever result was
  // asked for.
  if (m_state.SessionGo == 0) {
    m_chosen = -1;
    ExamineeScreen::done(Rejected);
    return;
  }
  if (!acceptChoice()) return;
  ExamineeScreen::done(Accepted);
}

void TChooseTestForm::keyPressEvent(QKeyEvent* event) {
  // Enter proceeds only when PanelEnter is visible relative to the form, which holds only in the
  // keyboard-panel control set; in the others it is swallowed below.
  if (isEnter(*event) && PanelEnter->isVisibleTo(this)) {
    done(Accepted);
    return;
  }
  // Escape and Enter must not close the screen the way they close a dialog.
  event->accept();
}

}  // namespace intake
