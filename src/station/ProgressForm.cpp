#include "station/ProgressForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "widgets/ExamineeArea.h"
#include "widgets/ForegroundClaim.h"
#include "widgets/TitlePanel.h"
#include "widgets/WindowManagerClose.h"

namespace station {
namespace {

// How long the window waits for the window manager to map it before the work
// starts anyway.
constexpr int kExposeWaitMs = 2000;

}  // namespace

TProgressForm::TProgressForm(std::function<void()> work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_work(std::move(work)),
      TitlePanel(new widgets::TitlePanel(QStringLiteral("ZOLT"),
                                         QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)),
      m_claim(nullptr) {
  setObjectName(QStringLiteral("ProgressForm"));
  setWindowTitle(QStringLiteral("ZOLT"));
  setGeometry(widgets::examineeArea(QGuiApplication::primaryScreen()));
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  auto* panel = new QLabel(QStringLiteral("Processing Information.  Please wait..."), this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setAlignment(Qt::AlignCenter);
  QFont font = panel->font();
  font.setPointSize(14);
  font.setBold(true);
  panel->setFont(font);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TitlePanel);
  layout->addWidget(panel, 1);
  m_claim = new widgets::ForegroundClaim(this);
  widgets::refuseWindowManagerClose(this);
}

void TProgressForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_started) return;
  m_started = true;
  QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

// The work runs inside the window's own event loop; its failure is kept
// rather than thrown through Qt and rethrown once the window has closed.
void TProgressForm::FormActivate() {
  paintBeforeWork();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    m_work();
  } catch (...) {
    m_failure = std::current_exception();
  }
  QApplication::restoreOverrideCursor();
  accept();
}

// The work keeps the event loop busy for seconds: the message must be on the
// display before it starts, once the window manager has mapped the window.
void TProgressForm::paintBeforeWork() {
  QTimer patience;
  patience.setSingleShot(true);
  patience.start(kExposeWaitMs);
  while (windowHandle() && !windowHandle()->isExposed() && patience.isActive()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressForm::runModal() {
  exec();
  if (m_failure) std::rethrow_exception(m_failure);
}

}  // namespace station
