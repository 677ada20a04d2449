/*
 * Shows a built score report in a read-only, non-wrapping fixed-pitch text box, with a title
 * panel, three message lines from the close settings, and the Next and Print controls; printing
 * goes through ScoreReportDocument and PrintDocument. The constructor stores the keyboard-only and
 * CPT-button options in the session state, and keyPressEvent and the control states read them from
 * there, so a keyboard-only screen works through Alt+N and Alt+P alone. ShowScoreReport chooses
 * from BasicRpt whether to show the report, print it or both, and builds the report anew for each
 * use.
 */
#include "reports/ResultsForm.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "core/MessageBoxes.h"
#include "core/StdCloseSettings.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "reports/PagePrinting.h"
#include "reports/ReportControls.h"
#include "widgets/TitlePanel.h"
#include "widgets/ToolbarPictures.h"

namespace reports {
namespace {

// The vertical scroll bar appears only for reports longer than this many lines.
constexpr int kScrollBarFromLines = 25;

QFont reportFont(int pixelSize) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

QLabel* messageLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

TResultsForm::TResultsForm(core::SessionContext& session, ScoreReportText report, bool printControl, bool sampleMode,
                           QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session)), parent),
      m_session(session),
      m_report(std::move(report)),
      TitlePanel(new widgets::TitlePanel(sampleMode ? QStringLiteral(" Score Report") : QStringLiteral("ZOLT Report"),
                                         QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      memReport(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("ResultsForm"));
  const core::ZoltTaSettings options = core::ZoltTaSettings::in(session.state.WorkDir);
  // A setting of 0 turns keyboard-only mode on; keyPressEvent later reads the value stored here.
  session.state.KeyboardOnly = options.get(core::ZoltTaSettings::ReportKeyboard) == 0;
  session.state.NoCptButtons = options.get(core::ZoltTaSettings::ReportCptInterface) == 0;
  const bool keyboardOnly = session.state.KeyboardOnly;

  memReport->setObjectName(QStringLiteral("memReport"));
  memReport->setReadOnly(true);
  // NoFocus keeps keystrokes on the form, so its own key handling sees them.
  memReport->setFocusPolicy(Qt::NoFocus);
  memReport->setFont(reportFont(12));
  memReport->setLineWrapMode(QPlainTextEdit::NoWrap);
  memReport->setPlainText(m_report.lines.join(QLatin1Char('\n')));
  memReport->setVerticalScrollBarPolicy(!keyboardOnly && m_report.lines.size() > kScrollBarFromLines
                                            ? Qt::ScrollBarAlwaysOn
                                            : Qt::ScrollBarAlwaysOff);
  // The view opens at the report's first line.
  memReport->moveCursor(QTextCursor::Start);

  const bool pictures = session.state.NoCptButtons;
  m_next = MakeReportControl(pictures, QStringLiteral("&Next"), widgets::toolbarPicture(widgets::ToolbarRole::Next), "btnNext",
                       "ImgNext", this);
  m_print = MakeReportControl(pictures, QStringLiteral("&Print"), PrintPicture(), "btnPrint", "ImgPrint", this);
  // The Print control is hidden unless printControl or sampleMode is set; disabled controls below
  // still show.
  m_print->setVisible(printControl || sampleMode);
  // The mouse controls act only when the keyboard is not the only way.
  m_next->setEnabled(!keyboardOnly);
  m_print->setEnabled(!keyboardOnly);
  connect(m_next, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(m_print, &QAbstractButton::clicked, this, &TResultsForm::print);

  const core::StdCloseSettings closeSettings = core::StdCloseSettings::in(session.state.WorkDir);
  lblMessage1 = messageLabel("lblMessage1", closeSettings.get(core::StdCloseSettings::ScoreReportScreenMessageLine1), this);
  lblMessage2 = messageLabel("lblMessage2", closeSettings.get(core::StdCloseSettings::ScoreReportScreenMessageLine2), this);
  lblMessage3 = messageLabel("lblMessage3", closeSettings.get(core::StdCloseSettings::ScoreReportScreenMessageLine3), this);
  auto* messages = new QVBoxLayout;
  for (QLabel* label : {lblMessage1, lblMessage2, lblMessage3}) {
    // Sample reports hide the message lines but keep them in the layout.
    label->setVisible(!sampleMode);
    messages->addWidget(label);
  }

  QHBoxLayout* bottom = ReportBottomBar(messages, m_print, m_next);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->addWidget(TitlePanel);
  layout->addWidget(memReport, 1);
  layout->addLayout(bottom);
}

void TResultsForm::keyPressEvent(QKeyEvent* event) {
  if (m_session.state.KeyboardOnly && event->modifiers() == Qt::AltModifier) {
    // Alt+N and Alt+P stand in for the disabled controls in keyboard-only mode; any other Alt key
    // falls through.
    if (event->key() == Qt::Key_N) return accept();
    if (event->key() == Qt::Key_P) return print();
  }
  // Escape is swallowed so it cannot reject the dialog.
  if (event->key() == Qt::Key_Escape) return;  // the report closes only by Next
  ExamineeScreen::keyPressEvent(event);
}

void TResultsForm::print() { PrintScoreReport(m_report); }

QString PrintScoreReport(const ScoreReportText& report) {
  if (report.lines.isEmpty()) {
    core::MessageBoxes::information(QStringLiteral("No Information is available to print..."));
    return {};
  }
  // The wait cursor covers building and printing the document, and the single
  // restoreOverrideCursor matches this single setOverrideCursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString pdf = PrintDocument(ScoreReportDocument(report));
  QApplication::restoreOverrideCursor();
  return pdf;
}

void ShowScoreReport(core::SessionContext& session, QWidget* parent) {
  const int kind = session.state.BasicRpt;
  // BasicRpt 1 shows the form without Print, 3 shows it with Print, 2 only prints, 4 shows the
  // form and prints once it closes, and 0 or less does nothing.
  if (kind <= 0) return;
  if (kind != 2) {
    TResultsForm form(session, BuildScoreReport(session.state), kind == 3, false, parent);
    form.exec();
  }
  if (kind == 2 || kind == 4) {
    const ScoreReportText report = BuildScoreReport(session.state);
    // A BasicNo of 0 or less still prints one copy; the report is built once and reused for every
    // copy.
    for (int copy = 0; copy < std::max(1, session.state.BasicNo); ++copy) PrintScoreReport(report);
  }
}

}  // namespace reports
