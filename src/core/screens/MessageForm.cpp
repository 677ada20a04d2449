/*
 * Builds the message screen. It has a title strip and a white working panel that holds either the
 * rich-text view or the fixed-text labels. The way out is the Next button, an Enter prompt or a
 * clickable Proceed panel. The constructor lays everything out and picks the way out from
 * NoCptButtons and KeyboardOnly. showPage then hides the half of the panel the page kind does not
 * use, and removes every way out when the page may not be left. An event tap sends events of the
 * view and of the Proceed panel to pageEvent; keyPressEvent handles Enter.
 */
#include "core/screens/MessageForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

#include "core/screens/ExamineeConduct.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/RichTextView.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace core {
namespace {

// The working panel's fixed geometry: 620 by 395 pixels with its top-left corner at (9, 32).
const QRect kPanel1(9, 32, 620, 395);

// Autofill with a white Window colour paints the frame's background white, whatever the style's
// palette.
QFrame* whitePanel(const char* name, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  panel->setPalette(palette);
  return panel;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* result = new QLabel(text, parent);
  result->setObjectName(QString::fromLatin1(name));
  return result;
}

// Hands the events of a few controls to their screen. (The screen's own
// eventFilter is the key guard's, installed on the whole application.)
class EventTap : public QObject {
 public:
  // The tap is parented to the form, so it is deleted with the form.
  EventTap(std::function<bool(QObject*, QEvent*)> tap, QObject* parent) : QObject(parent), m_tap(std::move(tap)) {}

 protected:
  // Returning the tap's answer means a true result swallows the event before the watched object
  // sees it.
  bool eventFilter(QObject* watched, QEvent* event) override { return m_tap(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> m_tap;
};

}  // namespace

TMessageForm::TMessageForm(const MessagePage& page, const SessionState& state, widgets::KeyGuard keyGuard,
                           QWidget* parent)
    : ExamineeScreen(examineeConduct(state, std::move(keyGuard)), parent),
      TitlePanel(new widgets::TitlePanel(QStringLiteral("Message"),
                                         QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      Panel1(whitePanel("Panel1", this)),
      dbMsg(new widgets::RichTextView(Panel1)),
      Panel3(whitePanel("Panel3", Panel1)),
      lblFixedText(label("lblFixedText", page.fixedText, Panel3)),
      lblFinished(label("lblFinished", QStringLiteral("Do not turn off the computer"), Panel3)),
      btnNext(new widgets::ShapeButton(QStringLiteral("&Next"), widgets::ShapeButton::Shape::RightArrow, this)),
      PanelEnter(whitePanel("PanelEnter", this)),
      PanelProceed(whitePanel("PanelProceed", this)) {
  setObjectName(QStringLiteral("MessageForm"));
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  // The title spans the form's width as it is when the constructor runs; no layout stretches it
  // later.
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());

  Panel1->setGeometry(kPanel1);
  // StrongFocus lets the panel itself hold the focus, which pageEvent keeps handing back to it.
  Panel1->setFocusPolicy(Qt::StrongFocus);
  dbMsg->setObjectName(QStringLiteral("dbMsg"));
  dbMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Mouse tracking on both the view and its viewport makes plain moves, not only drags, produce
  // MouseMove events for the tap.
  dbMsg->setMouseTracking(true);
  dbMsg->viewport()->setMouseTracking(true);
  auto* tap = new EventTap([this](QObject* watched, QEvent* event) { return pageEvent(watched, event); }, this);
  dbMsg->installEventFilter(tap);
  // A scroll area's content events arrive at its viewport, so the tap is installed on both the
  // view and the viewport.
  dbMsg->viewport()->installEventFilter(tap);
  auto* pageLayout = new QVBoxLayout(Panel1);
  pageLayout->addWidget(dbMsg);
  pageLayout->addWidget(Panel3);

  lblFixedText->setWordWrap(true);
  lblFixedText->setAlignment(Qt::AlignCenter);
  QFont bold = lblFinished->font();
  bold.setBold(true);
  lblFinished->setFont(bold);
  lblFinished->setAlignment(Qt::AlignCenter);
  // The label stays hidden until showPage finds the page is the after page of number 1.
  lblFinished->hide();
  auto* fixedLayout = new QVBoxLayout(Panel3);
  fixedLayout->addStretch();
  fixedLayout->addWidget(lblFixedText);
  fixedLayout->addWidget(lblFinished);
  fixedLayout->addStretch();

  btnNext->setObjectName(QStringLiteral("btnNext"));
  // NoFocus keeps the focus on Panel1, so Enter and Space never act on the button.
  btnNext->setFocusPolicy(Qt::NoFocus);
  const QSize nextSize = btnNext->sizeHint();
  // The button is placed from its size hint, 12 pixels from the right and 8 from the bottom; e.g.
  // a 75 by 23 hint on a 640 by 480 form puts it at (553, 449).
  btnNext->setGeometry(width() - nextSize.width() - 12, height() - nextSize.height() - 8, nextSize.width(),
                       nextSize.height());
  connect(btnNext, &widgets::ShapeButton::clicked, this, &TMessageForm::accept);

  auto* enterLayout = new QHBoxLayout(PanelEnter);
  enterLayout->addWidget(label("lblEnter", QStringLiteral("Press the ENTER key to continue."), PanelEnter));
  auto* enterKey = label("imgEnter", {}, PanelEnter);
  enterKey->setPixmap(widgets::keyCapPicture(QStringLiteral("ENTER"), QSize(58, 24)));
  enterLayout->addWidget(enterKey);
  // adjustSize comes before move so that the margins are measured from the laid-out size.
  PanelEnter->adjustSize();
  PanelEnter->move(width() - PanelEnter->width() - 12, height() - PanelEnter->height() - 10);
  PanelEnter->hide();

  auto* proceedLayout = new QHBoxLayout(PanelProceed);
  proceedLayout->addWidget(label("lblProceed", QStringLiteral("Proceed"), PanelProceed));
  PanelProceed->setCursor(Qt::PointingHandCursor);
  // With the tap installed, a press on the Proceed panel becomes accept in pageEvent.
  PanelProceed->installEventFilter(tap);
  PanelProceed->adjustSize();
  PanelProceed->move(width() - PanelProceed->width() - 12, height() - PanelProceed->height() - 10);
  PanelProceed->hide();

  // Without on-screen buttons, the way out is the Enter prompt for keyboard-only testing and the
  // Proceed panel otherwise; with buttons, both panels stay hidden.
  if (state.NoCptButtons) {
    btnNext->hide();
    (state.KeyboardOnly ? PanelEnter : PanelProceed)->show();
  }
  // showPage runs after the way out is chosen, so a page that may not be left can hide what was
  // just shown.
  showPage(page);
  Panel1->setFocus();
}

void TMessageForm::showPage(const MessagePage& page) {
  if (page.kind == MessageScreenKind::TablePage) {
    Panel3->hide();
    dbMsg->setRtf(page.richText);
  } else {
    dbMsg->hide();
    // The finished label is shown only on the after page of number 1; every other fixed-text page
    // leaves it hidden.
    lblFinished->setVisible(page.number == 1 && page.after);
  }
  if (!page.mayProceed) {
    // Next is disabled rather than hidden, so it stays on screen but cannot be clicked.
    btnNext->setEnabled(false);
    PanelEnter->hide();
    PanelProceed->hide();
  }
}

bool TMessageForm::pageEvent(QObject* watched, QEvent* event) {
  // A press counts only while the form itself has the panel shown, so a page that may not be left
  // cannot be accepted this way.
  if (watched == PanelProceed && event->type() == QEvent::MouseButtonPress && PanelProceed->isVisibleTo(this)) {
    accept();
    return true;
  }
  // The page is only to be read: entering or hovering it hands the focus back
  // to the working panel, so nothing on it can be selected.
  if ((watched == dbMsg || watched == dbMsg->viewport()) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
    Panel1->setFocus();
  }
  // All other events go on unchanged, so the view still scrolls and paints.
  return false;
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter accepts only while the Enter prompt is shown; when Next or Proceed is the way out, Enter
  // does nothing.
  if (enter && PanelEnter->isVisibleTo(this)) {
    accept();
    return;
  }
  // Escape and Enter must not close the page the way they close a dialog.
  event->accept();
}

}  // namespace core
