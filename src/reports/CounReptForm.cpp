/*
 * Builds the counseling report for the current examinee. TCounReptForm settles the testing period,
 * the setup folder and the college flags, gathers the content, and hands it to CounselingPrint.
 * CounselingPrint writes heading, address blocks, background answers, results, placements and
 * closing text, in that order, through one PageWriter. The content's information list is used up
 * through a running index shared by the background rows. Which information line sits beside which
 * caption therefore depends on the order of those rows. Every page gets a running header, and a
 * footer with the major's statement appears only when the college flag majorFooter is 5.
 */
#include "reports/CounReptForm.h"

#include <cmath>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/StdCloseSettings.h"
#include "core/StdIdSettings.h"
#include "platform/FileOps.h"
#include "reports/CounselingContent.h"
#include "reports/LetterParts.h"
#include "reports/LetterText.h"
#include "reports/PagePrinting.h"
#include "reports/PageWriter.h"
#include "reports/PrintTables.h"
#include "reports/TableText.h"

namespace reports {
namespace {

using core::StdCloseSettings;

// The left start shared by every tab set below and by the running header.
constexpr double kFirst = 0.35;
constexpr int kPartLength = 60;
constexpr int kOneLinePlacement = 57;

const PageFont kTimes{QStringLiteral("Times New Roman"), 10};

// Takes its own copy of the tabs and right-aligns every column from index first onward.
TabSet rightFrom(TabSet tabs, int first) {
  for (int i = first; i < tabs.size(); ++i) tabs[i].align = Qt::AlignRight;
  return tabs;
}

const TabSet kBlockFirstRows = Columns(kFirst, {5, 0.65, 2.45});
const TabSet kBlockRows = Columns(kFirst, {5, 3});
const TabSet kFullWidth = Columns(kFirst, {8.15});
const TabSet kBackgroundHeadings = Columns(kFirst, {5, 3.35});
const TabSet kAnswerRows = Columns(kFirst, {5.5, 0.25, 2.5});
const TabSet kResultPreHeadings = Columns(kFirst, {0.75, 1, 1.8, 1, 1});
const TabSet kCorrectHeading = Columns(kFirst, {0.75, 1, 1.8, 0.4, 0.6, 0.4, 0.6, 1, 1});
// The columns from index 3 onward, which hold the score and percentile values, are right-aligned.
const TabSet kScoreRows = rightFrom(Columns(kFirst, {0.75, 1, 1.7, 0.5, 1.1}), 3);
const TabSet kCorrectRows = rightFrom(Columns(kFirst, {0.75, 1, 1.6, 0.475, 0.45, 0.55, 0.45, 0.8}), 3);
const TabSet kPlacementHeading = Columns(kFirst, {3});
const TabSet kPlacementRows = Columns(kFirst, {0.75, 1, 6});

// The session's own period wins; otherwise STDID's current number is used; if neither is above 0,
// the program is ended by the throw.
int periodOf(core::SessionState& state) {
  if (state.TestingPeriod > 0) return state.TestingPeriod;
  const int current = core::StdIdSettings::in(state.WorkDir).get(core::StdIdSettings::CurrentTestingPeriodNumber);
  if (current > 0) return current;
  core::MessageBoxes::error(QStringLiteral("Current Testing is not set"));
  state.SessionGo = 0;
  throw core::ProgramTerminated();
}

// The statement of the examinee's major (MajorCod -> StateCod); "" when none.
QString majorStatement(const core::SessionState& state, const QString& setupFolder) {
  core::TableComponent majors(setupFolder, QStringLiteral("MajorCod.dbf"));
  core::TableComponent statements(setupFolder, QStringLiteral("StateCod.dbf"));
  const QString major = state.MajorCode.trimmed();
  // With no major code or either table file missing, the statement is empty, and the footer then
  // prints an empty line.
  if (major.isEmpty() || !platform::fileExists(majors.fileText()) || !platform::fileExists(statements.fileText())) return {};
  majors.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(majors);
  QString scode;
  bool found = false;
  // Only the first row with a matching CODE is used.
  for (bool more = majors->first(); more && !found; more = majors->next())
    if (FieldText(majors.table(), "CODE") == major) {
      scode = FieldText(majors.table(), "SCODE");
      found = true;
    }
  if (!found) return {};
  statements.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(statements);
  for (bool more = statements->first(); more; more = statements->next())
    if (FieldText(statements.table(), "SCODE") == scode) return FieldText(statements.table(), "STATEMENT");
  return {};
}

class CounselingPrint {
 public:
  CounselingPrint(core::SessionState& state, const CounselingContent& content, const CollegeFlags& flags)
      : m_state(state), m_content(content), m_flags(flags), m_writer(QStringLiteral("Counseling Report")) {}

  PageDocument run(const QString& setupFolder) {
    m_writer.setFont(kTimes);
    // Captured by value so the callback keeps working on later pages; value(0) gives an empty
    // header when the left block is empty.
    const QString header = m_content.left.value(0);
    const QString idLine = m_content.idLine;
    m_writer.onPageHeader([header, idLine](PageWriter& w) {
      w.setFont(kTimes);
      w.printLeft(kFirst + kTabMargin, header);
      w.printRight(7.5, QStringLiteral("Page %1").arg(w.pageNumber()));
      w.newLine();
      w.printLeft(kFirst + kTabMargin, idLine);
      w.newLines(3);
    });
    if (m_flags.majorFooter == 5) {
      const QString statement = majorStatement(m_state, setupFolder);
      m_writer.onPageFooter([statement](PageWriter& w) {
        // Saves and restores the font, so drawing the footer in Times does not change the font of
        // the body text that follows.
        PageFont font = w.font();
        w.setFont(kTimes);
        w.textAt({w.margins().left, w.pageSize().height() - w.margins().bottom}, statement);
        w.setFont(font);
      });
    }
    heading();
    blocks();
    background();
    results();
    placements();
    closingText(setupFolder);
    return m_writer.finish();
  }

 private:
  void row(const TabSet& tabs, std::initializer_list<QString> texts) {
    m_writer.setTabs(tabs);
    m_writer.tabs(texts);
    m_writer.newLine();
  }

  void heading() {
    m_writer.setFont({QStringLiteral("Arial"), 10});
    if (!m_flags.title.isEmpty()) {
      m_writer.printCentred(m_flags.title);
      m_writer.newLines(2);
    }
    m_writer.printCentred(QStringLiteral("COUNSELING REPORT"));
    m_writer.setFont(kTimes);
    m_writer.printRight(8.05, Today().toString(QStringLiteral("MM/dd/yyyy")));
    m_writer.newLines(2);
  }

  void blocks() {
    const QStringList& left = m_content.left;
    const QStringList& right = m_content.right;
    row(kBlockFirstRows, {left.value(0), QStringLiteral("Address:"), right.value(0)});
    row(kBlockFirstRows, {left.value(1), QString(), right.value(1)});
    for (qsizetype i = 2; i + 1 < left.size(); ++i) row(kBlockRows, {left.at(i), right.value(i)});
    if (left.size() > 2) row(kFullWidth, {left.last()});
  }

  // Each call takes the next information line; an empty string comes back once all are used.
  QString nextInformation() { return m_information < m_content.information.size() ? m_content.information.at(m_information++) : QString(); }

  void answerRow(const QString& caption) {
    const QString information = nextInformation();
    // The caption takes the full width when no information is left for it.
    if (information.isEmpty())
      row(kFullWidth, {caption});
    else
      row(kAnswerRows, {caption, QStringLiteral(" "), information});
  }

  void background() {
    static const QStringList kLeftOut{QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4"),
                                      QStringLiteral("Q5"), QStringLiteral("Q6"), QStringLiteral("Q21"), QStringLiteral("Q30")};
    static const QStringList kPlans{QStringLiteral("Q17"), QStringLiteral("Q18"), QStringLiteral("Q19"), QStringLiteral("Q20"),
                                    QStringLiteral("Q22"), QStringLiteral("Q23"), QStringLiteral("Q24"), QStringLiteral("Q25"),
                                    QStringLiteral("Q26"), QStringLiteral("Q27"), QStringLiteral("Q28"), QStringLiteral("Q29")};
    QStringList education, plans;
    for (const QuestionCaption& caption : m_content.captions) {
      if (kLeftOut.contains(caption.id)) continue;
      // Captions go to education until the first plans caption appears; after that, every
      // remaining caption goes to plans, even one outside kPlans.
      if (plans.isEmpty() && !kPlans.contains(caption.id)) education << caption.text;
      else plans << caption.text;
    }
    if (!education.isEmpty()) {
      m_writer.setTabs(kBackgroundHeadings);
      m_writer.newLine();
      m_writer.setBold(true);
      m_writer.tab(QStringLiteral("EDUCATIONAL BACKGROUND:"));
      // The second heading appears only when Q21 is marked printable.
      if (m_content.printable(QStringLiteral("Q21"))) m_writer.tab(QStringLiteral("WOULD LIKE INFORMATION ABOUT:"));
      m_writer.setBold(false);
      m_writer.newLine();
      for (const QString& caption : education) answerRow(caption);
    }
    if (!plans.isEmpty()) {
      // The plans section uses up two information lines before its captions: one on a blank row
      // and one beside the heading.
      row(kAnswerRows, {QStringLiteral(" "), QStringLiteral(" "), nextInformation()});
      m_writer.setTabs(kAnswerRows);
      m_writer.setBold(true);
      m_writer.tab(QStringLiteral("COLLEGE PLANS:"));
      m_writer.setBold(false);
      m_writer.tabs({QStringLiteral(" "), nextInformation()});
      m_writer.newLine();
      for (const QString& caption : plans) answerRow(caption);
    }
    // Information left over after all captions still prints, each line on a blank-caption row.
    while (m_information < m_content.information.size())
      row(kAnswerRows, {QStringLiteral(" "), QStringLiteral(" "), nextInformation()});
    m_writer.newLine();
  }

  enum class Section { Score, Percentile, CorrectAttempted };

  // Maps the two settings to the sections shown, in order. For example, cptFormat 1 with test
  // format 2 gives percentile and then correct/attempted. A cptFormat other than 0 to 2 gives no
  // results section.
  QList<Section> sections(int cptFormat, int testScoreFormat) const {
    switch (cptFormat) {
      case 0:
        return testScoreFormat == 1 ? QList<Section>{Section::Score}
             : testScoreFormat == 2 ? QList<Section>{Section::CorrectAttempted} : QList<Section>{};
      case 1:
        return testScoreFormat == 1 ? QList<Section>{Section::Score, Section::Percentile}
             : testScoreFormat == 2 ? QList<Section>{Section::Percentile, Section::CorrectAttempted}
                                    : QList<Section>{Section::Percentile};
      case 2: return testScoreFormat == 2 ? QList<Section>{Section::CorrectAttempted} : QList<Section>{Section::Score};
      default: return {};
    }
  }

  void results() {
    const StdCloseSettings settings = StdCloseSettings::in(m_state.WorkDir);
    const int cptFormat = settings.get(StdCloseSettings::CounselingReportCptFormat);
    const int cptScoreFormat = settings.get(StdCloseSettings::CounselingReportCptScoreFormat);
    const std::vector<PrintRecord> all = ReadPrintRecords(m_state);
    // When split is on, the percentile section takes only CPT records and every other section
    // takes only non-CPT records; otherwise each section lists all records.
    const bool split = m_state.DisplayCptOptions && cptFormat == 1;
    for (const Section section : sections(cptFormat, settings.get(StdCloseSettings::CounselingReportTestScoreFormat))) {
      std::vector<const PrintRecord*> records;
      for (const PrintRecord& r : all)
        if (!split || (section == Section::Percentile) == r.isCpt()) records.push_back(&r);
      // A section with no records is skipped entirely, headings included.
      if (records.empty()) continue;
      const auto value = [&](const PrintRecord& r) { return LetterValue(r, m_state.DisplayCptOptions, cptScoreFormat).trimmed(); };
      const QString taken = QStringLiteral("TEST TAKEN      ");
      switch (section) {
        case Section::Score:
          row(kResultPreHeadings, {QStringLiteral("TEST")});
          boldRow(kResultPreHeadings, {QStringLiteral("RESULTS:"), QStringLiteral("TEST DATE"), taken, QStringLiteral("SC0RE")});
          for (const PrintRecord* r : records) row(kScoreRows, {QString(), r->date, r->name(), value(*r)});
          break;
        case Section::Percentile:
          row(kResultPreHeadings, {QStringLiteral("TEST")});
          boldRow(kResultPreHeadings, {QStringLiteral("RESULTS:"), QStringLiteral("TEST DATE"), taken, QStringLiteral("SC0RE"),
                                       QStringLiteral("PERCENTILE")});
          for (const PrintRecord* r : records)
            row(kScoreRows, {QString(), r->date, r->test,
                             QString::asprintf(cptScoreFormat == 1 ? "%4.0f" : "%4.1f", r->score / 10.0 + 0.0001).trimmed(),
                             QString::number(std::lround(r->cptRank / 10.0 + 0.0001))});
          break;
        case Section::CorrectAttempted:
          row(kResultPreHeadings, {QStringLiteral("TEST"), QString(), QString(), QStringLiteral("CORRECT"), QStringLiteral("ATTEMPT")});
          boldRow(kCorrectHeading, {QStringLiteral("RESULTS:"), QStringLiteral("TEST DATE"), taken, QStringLiteral("   # "),
                                    QStringLiteral("   % "), QStringLiteral("   # "), QStringLiteral("   % "), QStringLiteral("ACCURACY")});
          for (const PrintRecord* r : records) correctRow(*r, value(*r));
          break;
      }
      m_writer.newLine();
    }
  }

  void boldRow(const TabSet& tabs, std::initializer_list<QString> texts) {
    m_writer.setBold(true);
    row(tabs, texts);
    m_writer.setBold(false);
  }

  void correctRow(const PrintRecord& r, const QString& value) {
    // A retest value of "N" puts "*Invalid*" in the first column.
    const QString mark = r.retest == QLatin1String("N") ? QStringLiteral("*Invalid*") : QString();
    // Score-type records show only their value, with no counts or percentages.
    if (r.isScore()) return row(kCorrectRows, {mark, r.date, r.name(), value});
    // With zero items the divisor becomes 1e9, so both percentages round to 0 instead of dividing
    // by zero. For example, 18 correct of 25 items prints 72%.
    const double items = r.noItems == 0 ? 1e9 : r.noItems;
    const auto whole = [](double v) { return QString::number(std::lround(v)); };
    row(kCorrectRows, {mark, r.date, r.name(), whole(r.correct), whole(r.correct * 100 / items) + QLatin1Char('%'),
                       whole(r.attempt), whole(r.attempt * 100 / items) + QLatin1Char('%'), whole(r.accuracy) + QLatin1Char('%')});
  }

  void placements() {
    const std::vector<PlacementRecord> records = DeduplicatedPlacements(m_state);
    if (!records.empty()) {
      // Starts a new page when fewer lines are left than the heading plus one per placement, so
      // the list begins on the page that has room for it.
      if (m_writer.linesLeft() < static_cast<int>(records.size()) + 1) m_writer.newPage();
      boldRow(kPlacementHeading, {QStringLiteral("COURSE PLACEMENTS:")});
      for (const PlacementRecord& p : records) {
        const QString subject = p.subject.left(kPartLength);
        const QString placement = (subject + QStringLiteral(": ") + p.placement).left(kPartLength);
        const QString comment = p.comment.left(kPartLength);
        // The same fit rule as above: placement, a space and the comment must fit in 57 characters
        // to share one line.
        if ((placement + QLatin1Char(' ') + comment).size() > kOneLinePlacement) {
          row(kPlacementRows, {QString(), p.date, placement});
          if (!comment.trimmed().isEmpty()) {
            // Measured in the current font, so the comment's column starts under the text that
            // follows "subject: ".
            const double after = m_writer.textWidth(subject + QStringLiteral(": "));
            row(Columns(kFirst, {0.75, 1, after, 6 - after}), {QString(), QString(), QString(), comment});
          }
        } else {
          row(kPlacementRows, {QString(), p.date, (placement + QLatin1Char(' ') + comment).left(kPartLength)});
        }
      }
    }
    // Runs even when there are no placements, leaving full-width tabs in place for the closing
    // text.
    m_writer.newLine();
    m_writer.setTabs(kFullWidth);
  }

  void closingText(const QString& setupFolder) {
    const LetterText text = ReadLetterText(setupFolder, QStringLiteral("letterc"), ReadStudent(m_state).special1);
    // Without a letterc text for this examinee, the report ends after the placements.
    if (!text.found) return;
    // The closing text prints at 11 points; the size goes back to 10 afterwards.
    m_writer.setPoints(11);
    for (const QString& line : text.all) row(kFullWidth, {line});
    m_writer.setPoints(10);
    m_writer.newLine();
  }

  core::SessionState& m_state;
  const CounselingContent& m_content;
  const CollegeFlags& m_flags;
  PageWriter m_writer;
  // Index of the next unused line in m_content.information; shared by answerRow, background and
  // nextInformation.
  qsizetype m_information = 0;
};

}  // namespace

TCounReptForm::TCounReptForm(core::SessionState& state) {
  // The resolved period is written back to the session, so later readers of TestingPeriod see it.
  state.TestingPeriod = periodOf(state);
  const QString setupFolder = core::SetupFolderOf(state, state.TestingPeriod);
  const CollegeFlags flags = CollegeFlags::read(state.SetDir);
  const CounselingContent content = GatherCounselingContent(state, setupFolder, flags);
  // content and flags are locals that outlive the run call, which CounselingPrint needs because it
  // keeps only references to them.
  m_document = CounselingPrint(state, content, flags).run(setupFolder);
}

QString TCounReptForm::print() const { return PrintDocument(m_document); }

}  // namespace reports
