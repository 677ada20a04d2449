#pragma once
// TVuvuLetterForm: the diagnostic letter on the examinee's screen, the page
// drawn in its screen layout inside a scroll area, with Next and, when the
// closing step offers it, a Print control that prints the letter once more
// in its print layout. Also the closing step's way of giving the letter.

#include <optional>

#include "core/SessionContext.h"
#include "reports/DiagnosticLetter.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QLabel;
class QScrollArea;

namespace reports {

class TVuvuLetterForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  TVuvuLetterForm(core::SessionContext& session, std::optional<DiagnosticLetterData> letter, bool printControl,
                  QWidget* parent = nullptr);
  ~TVuvuLetterForm() override;

  const PageDocument& screenPage() const { return m_screenPage; }
  // The host path of "Diagletr.RPT" in the station folder, the page shown;
  // it lasts as long as the screen.
  QString pageFilePath() const { return m_pageFile; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void print();

  core::SessionContext& m_session;
  std::optional<DiagnosticLetterData> m_data;
  PageDocument m_screenPage;
  QString m_pageFile;
  QScrollArea* sbLetter;
  QAbstractButton* m_next;
  QAbstractButton* m_print;
};

// The letter printed `copies` times in its print layout; answers the PDF files written.
QStringList PrintDiagnosticLetter(const core::SessionState& state, const std::optional<DiagnosticLetterData>& data,
                                  int copies);

// The closing step's letter for the test in TestCode / TestNumber by the
// testing option's mode (Rept_no7): 1 on screen, 2 printed ReportCopies 8
// times, 3 on screen with a Print control, 4 on screen and then printed.
void ShowDiagnosticLetter(core::SessionContext& session, int mode, int copies, QWidget* parent = nullptr);

// The test preview's letter (PreviewDiagnosticLetterData) on the screen, with
// its Print control.
void ShowDiagnosticLetterPreview(core::SessionContext& session, const DiagnosticLetterData& preview,
                                 QWidget* parent = nullptr);

}  // namespace reports
