#pragma once
// TResultsForm: the score report on the examinee's screen, with Next and, when
// the options offer it, a Print control; and the printing of the report text
// on the station printer.

#include <QStringList>

#include "core/SessionContext.h"
#include "reports/ScoreReport.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;

namespace widgets {
class TitlePanel;
}

namespace reports {

class TResultsForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // sampleMode: the preview's sample report (no session tables, no settings
  // of the report; Print always offered, no screen message lines).
  TResultsForm(core::SessionContext& session, ScoreReportText report, bool printControl, bool sampleMode = false,
               QWidget* parent = nullptr);

  const QStringList& reportLines() const { return m_report.lines; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void print();

  core::SessionContext& m_session;
  ScoreReportText m_report;
  widgets::TitlePanel* TitlePanel;
  QPlainTextEdit* memReport;
  QAbstractButton* m_next;
  QAbstractButton* m_print;
  QLabel* lblMessage1;
  QLabel* lblMessage2;
  QLabel* lblMessage3;
};

// Prints the report once on the station printer ("No Information is available
// to print..." for an empty report). Answers the PDF file written, if any.
QString PrintScoreReport(const ScoreReportText& report);

// The session's score report by BasicRpt: 1, 3, 4 or above 4 on screen (the
// Print control only with 3); 2 and 4 then printed BasicNo times; 0 none.
void ShowScoreReport(core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace reports
