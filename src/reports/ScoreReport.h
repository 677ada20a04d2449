#pragma once
// The text of the score report: an ordered list of fixed-width lines with the
// college's heading, the examinee's name and ID, the tests and scores of the
// print table ASSE_PRN, the placements of PLAC_PRN, framed by the college's
// opening and closing messages. Built from the session tables of StationDir
// and the period setup folder; the only write is the deduplication of
// PLAC_PRN (one placement per subject).

#include <QString>
#include <QStringList>

#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

// StdClose.ini [Score Report].
struct ScoreReportLayout {
  int cptFormat = 1;
  int testScoreFormat = 2;
  int cptScoreFormat = 1;
  int programMajor = 2;
  bool usePlacementStatements = true;
  bool showPlacements = true;
  bool showCollegeName = true;
  bool showCollegeAddress = true;
  bool showDate = true;
  bool showProgramMajor = false;
  bool showProgramMajorMessage = false;
  bool showBirthDate = false;

  static ScoreReportLayout read(const QString& workDir);
};

struct ScoreReportText {
  QStringList lines;
  // The first and third heading texts, uncentred, for the running heading of
  // printed pages.
  QString firstHeadingLine;
  QString thirdHeadingLine;
};

// The session's report, from the setup folder of TestingPeriod. An ID in the tables other than the examinee's
// shows its "Error R1" ... "Error R5" message, clears SessionGo and throws
// core::ProgramTerminated: the report is never shown for another examinee.
ScoreReportText BuildScoreReport(core::SessionState& state);

// The preview's sample: "Student", a placeholder ID and one correct/attempted
// line for the previewed test.
ScoreReportText BuildSampleScoreReport(const core::SessionState& state, const QString& testName, int correct, int items,
                                       int attempted);

// The printed pages: three empty lines, the report lines, and every 55 lines
// (the first time after 59) two empty lines, the running heading with its
// page number and an empty line, each heading starting a new page.
QList<QStringList> PrintedPages(const ScoreReportText& report);

// The printed pages on paper: Courier New 11 points, one report line after
// the other at a fixed pitch, as a line printer would set them.
PageDocument ScoreReportDocument(const ScoreReportText& report);

}  // namespace reports
