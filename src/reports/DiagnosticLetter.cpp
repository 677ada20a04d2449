/*
 * Lays out the diagnostic letter as a PageDocument. ReadDiagnosticLetterData takes the ASSESS
 * record that matches the session's test code and date, reading its topic scores SS1 to SS10 and
 * the correct count. It adds the test's names, topics and item count from the catalogue and the
 * student's name and ID. PreviewDiagnosticLetterData builds the same data from given scores with a
 * placeholder identity. LetterWriter writes, in order, a heading (print only), the opening with
 * the score and percentage, two rows of column headings, the topics grouped by how near they are
 * to mastery, and then placements and closing text (print only). A footer on each page carries the
 * ID and the test code.
 */
#include "reports/DiagnosticLetter.h"

#include <QRegularExpression>
#include <cmath>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/StdCloseSettings.h"
#include "core/TableDates.h"
#include "core/TestCatalogue.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "reports/IdentityCheck.h"
#include "reports/LetterParts.h"
#include "reports/LetterText.h"
#include "reports/PageWriter.h"
#include "reports/PrintTables.h"
#include "reports/TableText.h"
#include "xbase/index_set.h"

namespace reports {
namespace {

using core::StdCloseSettings;

// Caps the topic count at 10, matching the ten SS score fields read from ASSESS.
constexpr int kMostTopics = 10;
constexpr double kScreenShift = 0.88;
constexpr double kFooterLeft = 1.08;

// Font size, the amount each tab moves left, and the divisor of the page width that gives the x of
// centred lines.
struct Geometry {
  double points;
  double shift;
  double centreDivisor;
};

// Print uses 12 points, no shift and the half page width as centre; the screen layout uses 11
// points, tabs moved left by 0.88 and width/2.1125.
Geometry geometryOf(DiagnosticLayout layout) {
  return layout == DiagnosticLayout::Print ? Geometry{12, 0, 2} : Geometry{11, kScreenShift, 2.1125};
}

// Each (left, width) column moves left by shift. Columns from index rightFrom on are
// right-aligned; the default 99 leaves every column of these sets left-aligned.
TabSet shifted(std::initializer_list<std::pair<double, double>> columns, double shift, int rightFrom = 99) {
  TabSet tabs;
  for (const auto& [left, width] : columns)
    tabs.append({left - shift, width, tabs.size() >= rightFrom ? Qt::AlignRight : Qt::AlignLeft});
  return tabs;
}

class LetterWriter {
 public:
  // The tab sets are built from m_geometry, which works because m_geometry is declared before them
  // and so is set first.
  LetterWriter(const core::SessionState& state, const DiagnosticLetterData& data, DiagnosticLayout layout)
      : m_state(state), m_data(data), m_layout(layout), m_geometry(geometryOf(layout)),
        m_writer(QStringLiteral("Diagnostic Letter"), {1.0, 0.5, 1.0, 0.85}),
        m_sentences(shifted({{1, 7}}, m_geometry.shift)),
        m_secondHeading(shifted({{5.25, 0.76}, {5.9, 0.94}, {6.57, 1}}, m_geometry.shift)),
        m_firstHeading(shifted({{5.25, 0.75}, {5.83, 0.9}, {6.65, 1}}, m_geometry.shift)),
        m_topicRows(shifted({{1.5, 4}, {5.45, 0.75}, {6.1, 0.95}, {6.75, 1}}, m_geometry.shift)) {
    m_writer.setFont({QStringLiteral("Times New Roman"), m_geometry.points});
    const bool removeDashes = core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::RemoveStudentIdDashes);
    const QString id = QStringLiteral("ID: ") + (removeDashes ? core::StripSsnDashes(data.id) : data.id);
    const QString test = QStringLiteral("Test: ") + data.testCode;
    // The lambda captures copies of the ID and test lines, so the footer does not read m_data when
    // pages are drawn.
    m_writer.onPageFooter([id, test](PageWriter& w) {
      const double bottom = w.pageSize().height();
      w.textAt({kFooterLeft, bottom - 0.7}, id);
      w.textAt({kFooterLeft, bottom - 0.5}, test);
    });
  }

  PageDocument run() {
    const bool print = m_layout == DiagnosticLayout::Print;
    // The screen layout has no heading, placements or closing; it ends after the topic rows.
    if (print) heading();
    opening();
    // This second heading row sits under the "Your / Mastery / Total" row that opening() writes,
    // so opening() must run first.
    m_writer.setTabs(m_secondHeading);
    m_writer.setBold(true);
    m_writer.tabs({QStringLiteral("Score"), QStringLiteral("Level"), QStringLiteral("Possible")});
    m_writer.setBold(false);
    m_writer.newLine();
    topicClasses();
    if (print) m_writer.newLine();
    m_writer.newLine();
    if (print) placementsAndClosing();
    return m_writer.finish();
  }

 private:
  void centred(const QString& text) {
    m_writer.printCentre(m_writer.pageSize().width() / m_geometry.centreDivisor, text);
  }
  // The screen layout sets the count and the percentage on the lines of the
  // column headings: centred in the room left of the score columns, so they
  // never run into "Your".
  void centredBesideColumns(const QString& text) {
    // The midpoint between the sentence column's start (plus the tab margin) and the first score
    // column.
    const double left = m_sentences.first().left + kTabMargin;
    m_writer.printCentre((left + m_firstHeading.first().left) / 2, text);
  }
  void sentence(const QString& text) {
    m_writer.setTabs(m_sentences);
    m_writer.tab(text);
  }

  void heading() {
    const StdCloseSettings settings = StdCloseSettings::in(m_state.WorkDir);
    m_writer.newLines(2);
    core::InstitutionAddress college = core::ZoltTaSettings::in(m_state.WorkDir).institutionForDiagnosticLetter();
    QString cityLine = college.city + QStringLiteral(", ") + college.state + QStringLiteral("  ") + college.zip;
    // When the ZoltTa settings give no institution name, setupsch.dbf's first record supplies the
    // name, street and a city line taken whole from SCHCITY.
    if (college.name.isEmpty()) {
      core::TableComponent school(m_state.SetDir, QStringLiteral("setupsch.dbf"));
      if (platform::fileExists(school.fileText())) {
        school.options().access = xbase::AccessMode::ReadOnly;
        core::OpenTableOrTerminate(school);
        if (school->first()) {
          college.name = FieldText(school.table(), "SCHTITLE");
          college.street = FieldText(school.table(), "SCHADDRESS");
          cityLine = FieldText(school.table(), "SCHCITY");
        }
      }
    }
    const QString title = settings.get(StdCloseSettings::DiagnosticLetterReportTitle);
    const auto line = [this](const QString& text) {
      centred(text);
      m_writer.newLine();
    };
    if (settings.get(StdCloseSettings::DiagnosticLetterShowReportTitle) && !title.isEmpty()) line(title);
    if (settings.get(StdCloseSettings::DiagnosticLetterShowCollegeName) && !college.name.isEmpty()) line(college.name);
    // A city line built from the settings always holds its separators and so is never empty; only
    // the setupsch.dbf path can leave it empty.
    if (settings.get(StdCloseSettings::DiagnosticLetterShowCollegeAddress) && !college.street.isEmpty() && !cityLine.isEmpty()) {
      line(college.street);
      line(cityLine);
    }
    if (settings.get(StdCloseSettings::DiagnosticLetterShowDate)) line(LongDate(Today()));
    m_writer.newLines(2);
    sentence(QStringLiteral("To: ") + m_data.name);
    m_writer.newLines(2);
  }

  void opening() {
    const QString correctLine = QStringLiteral("%1 correct out of a total of %2").arg(m_data.correct).arg(m_data.items);
    // percentage() rounds to nearest, so 17 of 23 shows "which is 74%".
    const QString percentLine = QStringLiteral("which is %1%").arg(m_data.percentage());
    const QString intro = QStringLiteral("Here are the results of the diagnostic test in ") + m_data.testName +
                          QStringLiteral(" which you took on ");
    if (m_layout == DiagnosticLayout::Print) {
      m_writer.setTabs(m_sentences);
      m_writer.tab(intro);
      m_writer.newLine();
      sentence(LongDate(m_data.testDate) + QStringLiteral(".  Your score was"));
      m_writer.newLines(2);
      centred(correctLine);
      m_writer.newLine();
      centred(percentLine);
      m_writer.newLine();
      m_writer.setTabs(m_firstHeading);
      m_writer.setBold(true);
      m_writer.tabs({QStringLiteral("Your"), QStringLiteral("Mastery"), QStringLiteral("Total")});
      m_writer.setBold(false);
      m_writer.newLine();
      return;
    }
    // With fewer than 9 topics the screen layout starts one line lower.
    if (m_data.topics.size() < 9) m_writer.newLine();
    sentence(intro + m_data.testDate.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('.'));
    m_writer.newLine();
    sentence(QStringLiteral("Your score was"));
    m_writer.newLine();
    // The count is written on the same line as the first heading row, and the percentage on the
    // line of the second row that run() writes next.
    centredBesideColumns(correctLine);
    m_writer.setTabs(m_firstHeading);
    m_writer.setBold(true);
    m_writer.tabs({QStringLiteral("Your"), QStringLiteral("Mastery"), QStringLiteral("Total")});
    m_writer.setBold(false);
    m_writer.newLine();
    centredBesideColumns(percentLine);
  }

  void rows(const QList<DiagnosticTopic>& topics) {
    for (const DiagnosticTopic& topic : topics) {
      m_writer.setTabs(m_topicRows);
      m_writer.tabs({topic.name, QString::number(topic.score), QString::number(topic.mastery), QString::number(topic.items)});
      m_writer.newLine();
    }
  }

  // A topic is mastered when score >= mastery, close when exactly one short, and for review
  // otherwise. With mastery 5, scores 5 and 7 are mastered, 4 is close and 3 is for review.
  void topicClasses() {
    QList<DiagnosticTopic> mastered, close, review;
    for (const DiagnosticTopic& topic : m_data.topics)
      (topic.score >= topic.mastery ? mastered : topic.score == topic.mastery - 1 ? close : review) << topic;
    const auto plural = [](const QList<DiagnosticTopic>& list, const char* one, const char* many) {
      return QLatin1String(list.size() == 1 ? one : many);
    };
    if (!mastered.isEmpty()) {
      m_writer.newLine();
      sentence(QStringLiteral("Congratulations! Your results indicate that you did well in ") +
               plural(mastered, "the following topic:", "each of the following topics:"));
      m_writer.newLines(2);
      rows(mastered);
    }
    if (!close.isEmpty()) {
      m_writer.newLine();
      sentence((mastered.isEmpty() ? QStringLiteral("Your") : QStringLiteral("However, your")) +
               QStringLiteral(" results indicate you need review in the following topic") + plural(close, ":", "s:"));
      m_writer.newLines(2);
      rows(close);
    }
    if (!review.isEmpty()) {
      m_writer.newLine();
      // "However, your" opens the review sentence only when mastered topics exist and no close
      // ones came between.
      sentence((!mastered.isEmpty() && close.isEmpty() ? QStringLiteral("However, your") : QStringLiteral("Your")) +
               QStringLiteral(" results indicate you need substantial review in the following topic") + plural(review, ":", "s:"));
      m_writer.newLines(2);
      rows(review);
    }
  }

  QStringList placementLines(const QString& setupFolder) {
    const StdCloseSettings settings = StdCloseSettings::in(m_state.WorkDir);
    QStringList lines;
    // Nothing is listed when the setting is off or the letter is a preview.
    if (!settings.get(StdCloseSettings::DiagnosticLetterShowPlacements) || m_data.preview) return lines;
    const std::vector<PlacementRecord> records = DeduplicatedPlacements(m_state);
    if (records.empty()) return lines;
    // The identity check runs on a copy of the session state, so m_state is left unchanged.
    core::SessionState state = m_state;
    IdentityCheck(state).verify(records.front().ssn, "R5");
    const QString introduction = settings.get(StdCloseSettings::DiagnosticLetterPlacementIntroduction);
    // Each placement line is indented by twelve blanks.
    const auto formatted = [](const QString& text) { return QString(11, QLatin1Char(' ')) + QLatin1Char(' ') + text; };
    if (settings.get(StdCloseSettings::DiagnosticLetterUsePlacementStatements)) {
      lines << introduction << QString();
      const bool sequence = settings.get(StdCloseSettings::DiagnosticLetterIncludeSequenceTitle);
      for (const PlacementRecord& p : records) {
        // Only placement codes starting with 'M' are listed.
        if (!p.code.startsWith(QLatin1Char('M'))) continue;
        const QString prefix = sequence ? p.subject + QStringLiteral(": ") : QString();
        const QString text = prefix + p.placement;
        // Past 80 characters the comment goes on its own line, indented two more blanks than the
        // prefix. A blank comment is then left out.
        if ((text + QLatin1Char(' ') + p.comment).size() > 80) {
          lines << formatted(text);
          if (!p.comment.trimmed().isEmpty()) lines << formatted(QString(prefix.size() + 2, QLatin1Char(' ')) + p.comment);
        } else {
          lines << formatted(text + QLatin1Char(' ') + p.comment);
        }
      }
      return lines << QString();
    }
    core::TableComponent levels(setupFolder, QStringLiteral("PlacLevl"), xbase::TableKind::Adt);
    // A missing PlacLevl table drops the whole section, introduction included.
    if (!platform::fileExists(levels.fileText())) return {};
    levels.options().access = xbase::AccessMode::ReadOnly;
    core::OpenTableOrTerminate(levels);
    levels->indexes().setOrder("code");
    lines << introduction << QString();
    // Every placement record adds a blank line, but only M codes found through the "code" index
    // add their PLACEMSG memo. The memo is split on any of the three line endings.
    for (const PlacementRecord& p : records) {
      if (p.code.startsWith(QLatin1Char('M')) && levels->indexes().seekFields({{"CODE", p.code.toStdString()}}))
        lines += QString::fromLatin1(levels->getMemo("PLACEMSG").c_str()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
      lines << QString();
    }
    return lines;
  }

  void placementsAndClosing() {
    // A preview uses an empty setup folder.
    const QString setupFolder = m_data.preview ? QString() : core::SetupFolderOf(m_state, m_state.TestingPeriod);
    for (const QString& line : placementLines(setupFolder)) {
      sentence(line);
      m_writer.newLine();
    }
    const LetterText text = ReadLetterText(setupFolder, QStringLiteral("letterM"), m_data.variant);
    // When no letterM text is found, the two built-in closing lines are used instead.
    const QStringList closing = text.found ? text.all
                                           : QStringList{QStringLiteral("We hope that you find this information helpful.  "
                                                                        "Please contact your teacher for specific activities"),
                                                         QStringLiteral("and assignments which will aid in any necessary review.")};
    for (const QString& line : closing) {
      // A new page starts whenever fewer than 5 lines remain before a closing line.
      if (m_writer.linesLeft() < 5) m_writer.newPage();
      sentence(line);
      m_writer.newLine();
    }
  }

  const core::SessionState& m_state;
  const DiagnosticLetterData& m_data;
  DiagnosticLayout m_layout;
  Geometry m_geometry;
  PageWriter m_writer;
  TabSet m_sentences, m_secondHeading, m_firstHeading, m_topicRows;
};

// The test's names and its topics from the catalogue, each topic with its
// score from the list (0 where the list is short).
DiagnosticLetterData catalogueLetter(const core::SessionState& state, int testNumber, const QList<int>& scores) {
  const core::TestCatalogue catalogue = core::TestCatalogue::in(state.ExeTestDir);
  const int n = testNumber;
  DiagnosticLetterData data;
  data.testCode = catalogue.text(n, core::TestCatalogue::Code);
  data.testName = catalogue.text(n, core::TestCatalogue::ShortTitle);
  // The catalogue's topic count is capped at kMostTopics. Topic i reads the catalogue entries at
  // offset i; names are cut to 60 characters, and a missing score counts as 0.
  const int topics = std::min(catalogue.text(n, core::TestCatalogue::SubscoreCount).toInt(), kMostTopics);
  for (int i = 1; i <= topics; ++i)
    data.topics.append({catalogue.text(n, core::TestCatalogue::SubscoreNames + i).left(60), scores.value(i - 1),
                        catalogue.text(n, core::TestCatalogue::SubscoreLetterValues + i).toInt(),
                        catalogue.text(n, core::TestCatalogue::SubscoreItems + i).toInt()});
  return data;
}

}  // namespace

// Fewer than one item gives 0. nearbyint rounds in the current rounding mode, by default half to
// even, so 1 of 8 (12.5) gives 12.
int DiagnosticLetterData::percentage() const {
  if (items < 1) return 0;
  return static_cast<int>(std::nearbyint(correct * 100.0 / items));
}

std::optional<DiagnosticLetterData> ReadDiagnosticLetterData(const core::SessionState& state) {
  core::TableComponent assess(state.StationDir, QStringLiteral("ASSESS"));
  if (!platform::fileExists(assess.fileText())) return std::nullopt;
  assess.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(assess);
  const xbase::Table& t = assess.table();
  const QString code = state.TestCode.left(3);
  bool found = false;
  for (bool more = assess->first(); more; more = assess->next()) {
    // Only undeleted records match, on the first three characters of the test code and on the test
    // date. The break leaves the table on the first match, so the field reads below come from that
    // record.
    found = !assess->isDeleted() && FieldText(t, "CODE") == code && core::FromXbaseDate(t.getDate("DATE")) == state.TestDate;
    if (found) break;
  }
  if (!found) return std::nullopt;

  QList<int> scores;
  for (int i = 1; i <= kMostTopics; ++i) scores << static_cast<int>(FieldNumber(t, ("SS" + std::to_string(i)).c_str()));
  DiagnosticLetterData data = catalogueLetter(state, state.TestNumber, scores);
  // The item count comes from the catalogue, not from ASSESS.
  data.items = core::TestCatalogue::in(state.ExeTestDir).text(state.TestNumber, core::TestCatalogue::ItemCount).toInt();
  data.testDate = state.TestDate;
  data.correct = static_cast<int>(FieldNumber(t, "CORRECT"));
  const StudentRecord student = ReadStudent(state);
  data.name = ProperName(student.firstName) + QLatin1Char(' ') + ProperName(student.lastName);
  // An ID that already contains a dash is kept as stored; otherwise it is passed through
  // FormatSsn.
  data.id = student.ssn.contains(QLatin1Char('-')) ? student.ssn : core::FormatSsn(student.ssn);
  // SPECIAL1 picks the letterM text variant used in the closing.
  data.variant = student.special1;
  return data;
}

DiagnosticLetterData PreviewDiagnosticLetterData(const core::SessionState& state, int testNumber, int correct, int items,
                                                 const QList<int>& topicScores) {
  DiagnosticLetterData data = catalogueLetter(state, testNumber, topicScores);
  data.name = QStringLiteral("Your Name");
  data.id = QStringLiteral("999-99-9999");
  data.testDate = Today();
  data.correct = correct;
  data.items = items;
  // preview suppresses the placement lines and the setup folder lookup.
  data.preview = true;
  return data;
}

PageDocument DiagnosticLetterDocument(const core::SessionState& state, const std::optional<DiagnosticLetterData>& data,
                                      DiagnosticLayout layout) {
  // Without data the document is titled and holds one empty page.
  if (!data) {
    PageDocument empty;
    empty.title = QStringLiteral("Diagnostic Letter");
    empty.pages.append(Page());
    return empty;
  }
  return LetterWriter(state, *data, layout).run();
}

}  // namespace reports
