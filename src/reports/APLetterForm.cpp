/*
 * Builds the placement letter, or the assessment and placement letter, for the current examinee as
 * a finished page document. One PageWriter is passed through helpers that print, in order: the
 * college address and date heading, the "To" line, the opening text, the results and/or
 * placements, and the closing text. Each helper sets the tabs it needs before writing. A footer
 * callback, set before any text is written, puts the examinee ID on every page. print hands the
 * stored document to PrintDocument.
 */
#include "reports/APLetterForm.h"

#include "core/PeriodFolders.h"
#include "core/StdCloseSettings.h"
#include "core/ZoltTaSettings.h"
#include "reports/LetterParts.h"
#include "reports/LetterText.h"
#include "reports/PagePrinting.h"
#include "reports/PageWriter.h"
#include "reports/PrintTables.h"

namespace reports {
namespace {

using core::StdCloseSettings;

// At most 21 test results are listed; later records are dropped.
constexpr int kMostResultLines = 21;
// Each part of a placement line is cut to 60 characters; a placement and its comment share one
// line only if together they fit in 57.
constexpr int kPartLength = 60;
constexpr int kOneLinePlacement = 57;
constexpr double kFooterLine = 0.5;  // inches above the bottom edge

const TabSet& textLines() {
  static const TabSet tabs = Columns(1, {7});
  return tabs;
}

void printHeading(PageWriter& writer, const core::SessionState& state) {
  const core::InstitutionAddress college = core::ZoltTaSettings::in(state.WorkDir).institution();
  for (const QString& line : {college.name, college.street,
                              college.city + QStringLiteral(", ") + college.state + QStringLiteral("  ") + college.zip}) {
    // Each address line is cut to 40 characters before it is centred.
    writer.printCentred(line.left(40));
    writer.newLine();
  }
  writer.printCentred(LongDate(Today()).toUpper());
  writer.newLines(3);
}

void printResults(PageWriter& writer, const core::SessionState& state) {
  writer.setTabs(textLines());
  writer.tab(QStringLiteral("Your test results are:"));
  writer.newLines(2);
  const std::vector<PrintRecord> records = ReadPrintRecords(state);
  // With no print records, only the caption is printed, without column headings.
  if (records.empty()) return;
  TabSet results = Columns(1, {1.2, 2.2, 0.56});
  results[2].align = Qt::AlignRight;
  writer.setTabs(results);
  writer.tabs({QStringLiteral("Date"), QStringLiteral("Test"), QStringLiteral("Score")});
  writer.newLine();
  writer.tabs({QStringLiteral("----------"), QStringLiteral("--------------------"), QStringLiteral("-----")});
  writer.newLine();
  const int cptScoreFormat = StdCloseSettings::in(state.WorkDir).get(StdCloseSettings::AssessmentLetterCptScoreFormat);
  int listed = 0;
  for (const PrintRecord& r : records) {
    // The counter rises before the test, so records 1 to 21 print and the 22nd ends the loop.
    if (++listed > kMostResultLines) break;
    writer.tabs({r.date, r.name(), LetterValue(r, state.DisplayCptOptions, cptScoreFormat).trimmed()});
    writer.newLine();
  }
  writer.newLine();
}

void printPlacements(PageWriter& writer, const core::SessionState& state, bool showDate) {
  writer.setTabs(textLines());
  writer.tab(QStringLiteral("Your course placements are:"));
  writer.newLines(2);
  const TabSet placementLine = Columns(1, {8});
  for (const PlacementRecord& p : DeduplicatedPlacements(state)) {
    QString subject = p.subject.left(kPartLength);
    // The date and three spaces go in front of the subject, and the result is cut to 60 again, so
    // a long subject loses its tail to the date.
    if (showDate) subject = (p.date + QStringLiteral("   ") + subject).left(kPartLength);
    const QString placement = (subject + QStringLiteral(": ") + p.placement).left(kPartLength);
    const QString comment = p.comment.left(kPartLength);
    writer.setTabs(placementLine);
    // For example, a 40-character placement and a 20-character comment give 40 + 1 + 20 = 61,
    // which is over 57, so the comment moves to its own line.
    if ((placement + QLatin1Char(' ') + comment).size() > kOneLinePlacement) {
      writer.tab(placement);
      writer.newLine();
      if (!comment.trimmed().isEmpty()) {
        // The comment stands under the placement, after "subject:".
        const double after = writer.textWidth(subject + QLatin1Char(':'));
        // The comment column's width is whatever is left of the 7-inch span after that offset.
        writer.setTabs(Columns(0.35, {0.75, after, 7 - after}));
        writer.tabs({QString(), QString(), comment});
        writer.newLine();
      }
    } else {
      // Here the combined text has already passed the 57-character test, so the cut to 60 leaves
      // it unchanged.
      writer.tab((placement + QLatin1Char(' ') + comment).left(kPartLength));
      writer.newLine();
    }
  }
  writer.newLine();
}

}  // namespace

TAPLetterForm::TAPLetterForm(const core::SessionState& state, Kind kind) {
  const bool assessment = kind == Kind::AssessmentAndPlacement;
  PageWriter writer(assessment ? QStringLiteral("Assessment & Placement Letter") : QStringLiteral("Placement Letter"),
                    {1.0, 1.0, 1.0, 1.0});
  writer.setFont({QStringLiteral("Courier New"), 11});
  const QString id = QStringLiteral("ID: ") + ExamineeIdText(state);
  // The ID is captured by value, so the footer callback still has it on every page, after this
  // local is gone.
  writer.onPageFooter([id](PageWriter& w) {
    // Written at the left margin, kFooterLine inches above the bottom edge of the page.
    w.textAt({w.margins().left, w.pageSize().height() - kFooterLine}, id);
  });

  const StudentRecord student = ReadStudent(state);
  const LetterText text = ReadLetterText(core::SetupFolderOf(state, state.TestingPeriod),
                                         assessment ? QStringLiteral("letter2") : QStringLiteral("letter1"),
                                         student.special1);
  printHeading(writer, state);
  writer.setTabs(textLines());
  // Each name part is cut to 40 before ProperName, and the joined name is cut to 40 again.
  const QString name = (ProperName(student.firstName.left(40)) + QLatin1Char(' ') + ProperName(student.lastName.left(40))).left(40);
  writer.tab(QStringLiteral("To ") + name + QLatin1Char(':'));
  writer.newLines(2);
  for (const QString& line : text.opening) {
    writer.setTabs(textLines());
    writer.tab(line);
    writer.newLine();
  }
  writer.newLine();

  const StdCloseSettings settings = StdCloseSettings::in(state.WorkDir);
  if (assessment) printResults(writer, state);
  // The placement letter always lists placements; the assessment letter lists them only when
  // AssessmentLetterShowPlacements is set.
  if (!assessment || settings.get(StdCloseSettings::AssessmentLetterShowPlacements))
    printPlacements(writer, state,
                    settings.get(assessment ? StdCloseSettings::AssessmentLetterShowPlacementDate
                                            : StdCloseSettings::PlacementLetterShowPlacementDate));
  for (const QString& line : text.closing) {
    writer.setTabs(textLines());
    writer.tab(line);
    writer.newLine();
    // After any closing line, fewer than 3 lines left starts a new page, even when that line was
    // the last one.
    if (writer.linesLeft() < 3) writer.newPage();
  }
  writer.newLine();
  // finish closes the writer; its document is kept for document() and print().
  m_document = writer.finish();
}

QString TAPLetterForm::print() const { return PrintDocument(m_document); }

}  // namespace reports
