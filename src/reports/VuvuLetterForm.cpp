/*
 * Shows and prints the diagnostic letter. The form builds the letter's screen layout, writes it to
 * Diagletr.RPT in the station folder and shows the page read back, or the page in memory when that
 * fails; the destructor removes that file. Next accepts the dialog, and Print, like
 * PrintDiagnosticLetter, builds the print layout and sends it to PrintDocument once for each copy.
 * ShowDiagnosticLetter chooses screen, print or both from the mode, and
 * ShowDiagnosticLetterPreview shows a preview's letter with its Print control.
 */
#include "reports/VuvuLetterForm.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "core/StdCloseSettings.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "reports/PageFile.h"
#include "reports/PagePrinting.h"
#include "reports/ReportControls.h"
#include "widgets/TitlePanel.h"
#include "widgets/ToolbarPictures.h"

namespace reports {
namespace {

// The page at 70 dots per inch fills the 620-pixel scroll area across, beside
// its vertical scroll bar.
constexpr double kScreenDpi = 70.0;

}  // namespace

TVuvuLetterForm::TVuvuLetterForm(core::SessionContext& session, std::optional<DiagnosticLetterData> letter,
                                 bool printControl, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session)), parent),
      m_session(session),
      m_data(std::move(letter)),
      sbLetter(new QScrollArea(this)) {
  setObjectName(QStringLiteral("VuvuLetterForm"));
  // The ZoltTa settings in WorkDir choose the input: a ReportKeyboard of 0 sets KeyboardOnly and a
  // ReportCptInterface of 0 sets NoCptButtons, both written into the shared session state.
  const core::ZoltTaSettings options = core::ZoltTaSettings::in(session.state.WorkDir);
  session.state.KeyboardOnly = options.get(core::ZoltTaSettings::ReportKeyboard) == 0;
  session.state.NoCptButtons = options.get(core::ZoltTaSettings::ReportCptInterface) == 0;

  auto* title = new widgets::TitlePanel(QStringLiteral("VUVU Diagnostic Report"),
                                        QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this);
  m_screenPage = DiagnosticLetterDocument(session.state, m_data, DiagnosticLayout::Screen);
  // The screen shows the page file; where the station folder cannot take it,
  // the letter is still shown from memory.
  std::optional<PageDocument> shown;
  try {
    // A FileError from any of these calls clears m_pageFile, so the destructor removes nothing; a
    // false from WritePageFile keeps the path and shows the page from memory.
    m_pageFile = platform::hostPath(session.state.StationDir + QStringLiteral("Diagletr.RPT"));
    if (WritePageFile(m_screenPage, m_pageFile)) shown = ReadPageFile(m_pageFile);
  } catch (const platform::FileError&) {
    m_pageFile.clear();
  }
  auto* page = new QLabel;
  page->setObjectName(QStringLiteral("lblPage"));
  page->setPixmap(QPixmap::fromImage(RenderPage(shown.value_or(m_screenPage), 0, kScreenDpi)));
  sbLetter->setObjectName(QStringLiteral("sbLetter"));
  sbLetter->setWidget(page);
  sbLetter->setFocusPolicy(Qt::NoFocus);
  sbLetter->setFixedSize(620, 400);

  const bool pictures = session.state.NoCptButtons;
  m_next = MakeReportControl(pictures, QStringLiteral("&Next"), widgets::toolbarPicture(widgets::ToolbarRole::Next), "btnNext",
                       "ImgNext", this);
  m_print = MakeReportControl(pictures, QStringLiteral("&Print"), PrintPicture(), "btnPrint", "ImgPrint", this);
  m_print->setVisible(printControl);
  // With KeyboardOnly the controls stay but are disabled, and keyPressEvent takes Alt+N and Alt+P
  // in their place.
  m_next->setEnabled(!session.state.KeyboardOnly);
  m_print->setEnabled(!session.state.KeyboardOnly);
  connect(m_next, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(m_print, &QAbstractButton::clicked, this, &TVuvuLetterForm::print);

  const core::StdCloseSettings settings = core::StdCloseSettings::in(session.state.WorkDir);
  auto* messages = new QVBoxLayout;
  messages->setSpacing(0);
  int n = 0;
  for (const auto* key : {&core::StdCloseSettings::DiagnosticLetterScreenMessageLine1,
                          &core::StdCloseSettings::DiagnosticLetterScreenMessageLine2,
                          &core::StdCloseSettings::DiagnosticLetterScreenMessageLine3}) {
    // A preview letter leaves the three message labels empty; a real letter, or none at all, shows
    // the StdClose screen message lines.
    auto* label = new QLabel(m_data && m_data->preview ? QString() : settings.get(*key), this);
    label->setObjectName(QStringLiteral("lblMessage%1").arg(++n));
    messages->addWidget(label);
  }
  QHBoxLayout* bottom = ReportBottomBar(messages, m_print, m_next);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(2);
  layout->addWidget(title);
  auto* pageRow = new QHBoxLayout;
  pageRow->setContentsMargins(9, 0, 0, 0);
  pageRow->addWidget(sbLetter);
  pageRow->addStretch(1);
  layout->addLayout(pageRow, 1);
  layout->addLayout(bottom);
}

// m_pageFile is empty after a caught FileError, so then no removal is attempted.
TVuvuLetterForm::~TVuvuLetterForm() {
  if (!m_pageFile.isEmpty()) QFile::remove(m_pageFile);
}

void TVuvuLetterForm::keyPressEvent(QKeyEvent* event) {
  // Alt+N and Alt+P act only in keyboard-only mode; Alt+P also needs the Print control to be
  // visible, so a form built without printControl never prints from the keyboard.
  if (m_session.state.KeyboardOnly && event->modifiers() == Qt::AltModifier) {
    if (event->key() == Qt::Key_N) return accept();
    if (event->key() == Qt::Key_P && m_print->isVisible()) return print();
  }
  if (event->key() == Qt::Key_Escape) return;  // the letter closes only by Next
  ExamineeScreen::keyPressEvent(event);
}

void TVuvuLetterForm::print() {
  // The box lives on the stack and goes away when print() returns; each press prints a single
  // copy.
  QLabel box(QStringLiteral("Printing Letter"), this, Qt::FramelessWindowHint | Qt::Tool);
  box.setObjectName(QStringLiteral("lblPrinting"));
  box.setFrameStyle(QFrame::Box);
  box.setMargin(12);
  box.show();
  PrintDiagnosticLetter(m_session.state, m_data, 1);
}

QStringList PrintDiagnosticLetter(const core::SessionState& state, const std::optional<DiagnosticLetterData>& data,
                                  int copies) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PageDocument document = DiagnosticLetterDocument(state, data, DiagnosticLayout::Print);
  QStringList files;
  // std::max(1, copies) prints at least once: copies 0 or -2 still gives one file, copies 3 gives
  // three, all from the one document built above.
  for (int copy = 0; copy < std::max(1, copies); ++copy) files << PrintDocument(document);
  QApplication::restoreOverrideCursor();
  return files;
}

void ShowDiagnosticLetter(core::SessionContext& session, int mode, int copies, QWidget* parent) {
  // Any mode outside 1 to 4 returns before the letter data are read, so nothing is shown or
  // printed.
  if (mode < 1 || mode > 4) return;
  const std::optional<DiagnosticLetterData> data = ReadDiagnosticLetterData(session.state);
  if (mode == 2) {
    PrintDiagnosticLetter(session.state, data, copies);
    return;
  }
  // Only mode 3 gets the Print control; modes 1 and 4 show the letter with Next alone.
  TVuvuLetterForm form(session, data, mode == 3, parent);
  form.exec();
  // Mode 4 prints only after the form closes, and only if SessionGo is still 1 by then.
  if (mode == 4 && session.state.SessionGo == 1) PrintDiagnosticLetter(session.state, data, copies);
}

void ShowDiagnosticLetterPreview(core::SessionContext& session, const DiagnosticLetterData& preview, QWidget* parent) {
  TVuvuLetterForm form(session, preview, true, parent);
  form.exec();
}

}  // namespace reports
