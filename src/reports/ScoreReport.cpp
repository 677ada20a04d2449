/*
 * Builds the score report as fixed-width text lines and lays those lines out for printing.
 * BuildScoreReport gathers, in order, the opening letter text, a centred heading of college name,
 * address and date, the student's name, ID and program lines from STUDENT and the setup tables,
 * the result sections the layout settings choose from ASSE_PRN, the placements from PLAC_PRN, and
 * the closing letter text. It checks each table's SSN with IdentityCheck and, when placements are
 * shown, removes duplicate placements from PLAC_PRN. PrintedPages cuts the lines into pages with a
 * running heading, ScoreReportDocument writes those pages with PageWriter, and
 * BuildSampleScoreReport produces a fixed sample with one test line.
 */
#include "reports/ScoreReport.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/SsnHelpers.h"
#include "core/StdCloseSettings.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "core/ZoltTaSettings.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "reports/IdentityCheck.h"
#include "reports/LetterText.h"
#include "reports/PageWriter.h"
#include "reports/PrintTables.h"
#include "reports/ReportLines.h"
#include "reports/TableText.h"
#include "xbase/index_set.h"

namespace reports {
namespace {

// Each section lists at most this many records.
constexpr int kMostRecordsPerSection = 30;
// PrintedPages counts lines from 1, and the line that would be the 60th starts a new page. After
// the 4 heading lines, counting resumes at 5, so every page holds 59 lines.
constexpr int kLinesBeforeFirstHeading = 60;
constexpr int kCounterAfterHeading = 5;
constexpr int kLongestPlacementLine = 72;
// Eleven points and a little lead: the 59 lines of a page fill it to the bottom margin.
constexpr double kPrintLinePitch = 11.5 / 72.0;

using core::StdCloseSettings;

enum class Section { Score, Percentile, CorrectAttempted };

struct ValueText {
  double value;
  std::string format;
};

ValueText valueOf(const PrintRecord& r, const core::SessionState& state, const ScoreReportLayout& layout) {
  if (r.isScore() && state.DisplayCptOptions && r.isCpt())
    return {r.score / 10.0, ValueFormat(layout.cptScoreFormat == 1 ? 0 : 1)};
  if (r.isScore()) {
    const int decimals = r.form == QLatin1String("1") ? 1 : r.form == QLatin1String("2") ? 2 : r.form == QLatin1String("3") ? 3 : 0;
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    return {r.score / scale, ValueFormat(decimals)};
  }
  return {r.correct, ValueFormat(0)};
}

QStringList sectionLines(Section section, const std::vector<PrintRecord>& all, const core::SessionState& state,
                         const ScoreReportLayout& layout, const IdentityCheck& identity) {
  // When the CPT options are displayed and the CPT format is 1, the Percentile section takes only
  // CPT records and every other section only the rest; otherwise each section lists all records.
  const bool split = state.DisplayCptOptions && layout.cptFormat == 1;
  std::vector<const PrintRecord*> records;
  for (const PrintRecord& r : all) {
    if (split && (section == Section::Percentile) != r.isCpt()) continue;
    records.push_back(&r);
  }
  QStringList lines;
  if (records.empty()) return lines;
  // The array is indexed by the Section value, so the enum order Score, Percentile,
  // CorrectAttempted must match R2, R3, R4.
  static const char* const kErrors[] = {"R2", "R3", "R4"};
  // Only the first listed record's SSN is checked, and only when the section has records.
  identity.verify(records.front()->ssn, kErrors[static_cast<int>(section)]);
  switch (section) {
    case Section::Score:
      lines << FormatLine("%6s %-9s %-36s", "", "Test", "Test")
            << FormatLine("%6s %-9s %-11s %-23s %-6s", "", "Results:", "Date", "Test Name", "Score")
            << FormatLine("%6s %-9s %-11s %-23s %-6s", "", "--------", "----------", "----------------------", "-----");
      break;
    case Section::Percentile:
      lines << FormatLine("%6s %-9s %-36s", "", "Test", "Test")
            << FormatLine("%6s %-9s %-11s %-21s %-6s %-10s", "", "Results:", "Date", "Test Name", "Score", "Percentile")
            << FormatLine("%6s %-9s %-11s %-21s %-6s %-10s", "", "--------", "----------", "--------------------", "-----",
                          "----------");
      break;
    case Section::CorrectAttempted:
      lines << FormatLine("%6s %-9s %-36s %-9s %-9s", "", "Test", "Test", "Correct", "Attempt")
            << FormatLine("%6s %-9s %-11s %-23s %-9s %-9s %-9s", "", "Results:", "Date", "Test Name", " #    %", " #    %",
                          "Accuracy")
            << FormatLine("%6s %-9s %-11s %-23s %-9s %-9s %-9s", "", "--------", "----------", "----------------------",
                          "--------", "--------", "--------");
      break;
  }
  int listed = 0;
  for (const PrintRecord* r : records) {
    // The 31st record ends the loop.
    if (++listed > kMostRecordsPerSection) break;
    const ValueText value = valueOf(*r, state, layout);
    const std::string date = Latin1(r->date);
    switch (section) {
      case Section::Score: {
        const std::string name = Latin1(r->isScore() ? r->test : r->test + QLatin1Char(' ') + r->form);
        lines << FormatLine(("%6s %-9s %-11s %-23s " + value.format).c_str(), "", "", date.c_str(), name.c_str(), value.value);
        break;
      }
      case Section::Percentile: {
        // A score code whose last two characters form a number of 1 or more prints the test name
        // alone; any other record adds FORM.
        const bool scoreCode = r->isScore() && r->code.size() == 3 && r->code.mid(1).toInt() >= 1;
        const std::string name = Latin1(scoreCode ? r->test : r->test + QLatin1Char(' ') + r->form);
        // A CPT score adds its rank, CPT_RANK / 10 with no decimals, after four blanks.
        if (r->isScore() && state.DisplayCptOptions && r->isCpt())
          lines << FormatLine(("%6s %-9s %-11s %-21s " + value.format + " %4s %3.0f").c_str(), "", "", date.c_str(),
                              name.c_str(), r->score / 10.0, "", r->cptRank / 10.0);
        else
          lines << FormatLine(("%6s %-9s %-11s %-21s " + value.format).c_str(), "", "", date.c_str(), name.c_str(),
                              value.value);
        break;
      }
      case Section::CorrectAttempted: {
        // RETEST "N" puts "*Invalid*" in the label column.
        const char* mark = r->retest == QLatin1String("N") ? "*Invalid*" : "";
        if (r->isScore()) {
          lines << FormatLine(("%6s %-9s %-11s %-22s " + value.format).c_str(), "", mark, date.c_str(),
                              Latin1(r->test).c_str(), value.value);
          break;
        }
        // With NO_ITEMS 0 the divisor is 1e9, so both percentages print as 0 instead of dividing
        // by zero. With 20 items, 18 correct prints as 90%.
        const double items = r->noItems == 0 ? 1e9 : r->noItems;
        const std::string accuracy = Latin1(QString::number(static_cast<long long>(r->accuracy)) + QLatin1Char('%'));
        lines << FormatLine("%6s %-9s %-11s %-22s %4.0f %3.0f%-1s %4.0f %3.0f%-1s  %2s%3s", "", mark, date.c_str(),
                            Latin1(r->test + QLatin1Char(' ') + r->form).c_str(), r->correct, r->correct * 100.0 / items,
                            "%", r->attempt, r->attempt * 100.0 / items, "%", "  ", accuracy.c_str());
        break;
      }
    }
  }
  // Every non-empty section ends with a blank line.
  lines << QString();
  return lines;
}

// testScoreFormat 1 picks Score, 2 picks CorrectAttempted, and anything else picks none. cptFormat
// 1 puts Percentile first and then that section; cptFormat 2 uses that section, or Score when
// there is none; any other cptFormat uses only that section, so cptFormat 0 with testScoreFormat 0
// lists no results.
QList<Section> sectionsOf(const ScoreReportLayout& layout) {
  const std::optional<Section> second =
      layout.testScoreFormat == 1 ? std::optional(Section::Score)
                                  : layout.testScoreFormat == 2 ? std::optional(Section::CorrectAttempted) : std::nullopt;
  switch (layout.cptFormat) {
    case 1: return second ? QList<Section>{Section::Percentile, *second} : QList<Section>{Section::Percentile};
    case 2: return second ? QList<Section>{*second} : QList<Section>{Section::Score};
    default: return second ? QList<Section>{*second} : QList<Section>{};
  }
}

QString idText(const QString& examineeSsn, bool removeDashes) {
  // With dashes removed the ID stays as stored; otherwise core::FormatSsn formats it.
  return removeDashes ? examineeSsn : core::FormatSsn(examineeSsn);
}

QStringList programLines(const core::SessionState& state, const ScoreReportLayout& layout, const QString& setupFolder) {
  QStringList lines;
  // Nothing is added, not even the blank line, unless the program or its message is shown.
  if (!layout.showProgramMajor && !layout.showProgramMajorMessage) return lines;
  core::TableComponent majors(setupFolder, QStringLiteral("MajorCod"));
  if (platform::fileExists(majors.fileText())) {
    majors.options().access = xbase::AccessMode::ReadOnly;
    core::OpenTableOrTerminate(majors);
    majors->indexes().setOrder("Code");
    // A blank MajorCode, or a code that MajorCod does not have, leaves only the trailing blank
    // line.
    if (!state.MajorCode.trimmed().isEmpty() && majors->indexes().seekFields({{"CODE", Latin1(state.MajorCode.trimmed())}})) {
      static const char* const kLabels[] = {"Program: ", "Major: ", "Program/Major: "};
      // programMajor is clamped to 1..3 to pick the label, so 2 gives "Major: " and 0 or less
      // falls back to "Program: ".
      const char* label = kLabels[std::clamp(layout.programMajor, 1, 3) - 1];
      if (layout.showProgramMajor) lines << QStringLiteral("       ") + QLatin1String(label) + FieldText(majors.table(), "MAJOR");
      const QString scode = FieldText(majors.table(), "SCODE");
      core::TableComponent statements(setupFolder, QStringLiteral("StateCod"));
      if (layout.showProgramMajorMessage && platform::fileExists(statements.fileText())) {
        statements.options().access = xbase::AccessMode::ReadOnly;
        core::OpenTableOrTerminate(statements);
        // The loop scans StateCod for the first row whose SCODE matches the major's; an empty
        // statement adds nothing.
        for (bool more = statements->first(); more; more = statements->next())
          if (FieldText(statements.table(), "SCODE") == scode) {
            const QString statement = FieldText(statements.table(), "STATEMENT");
            if (!statement.isEmpty()) lines << QStringLiteral("       ") + statement;
            break;
          }
      }
    }
  }
  lines << QString();
  return lines;
}

QStringList placementLines(const core::SessionState& state, const ScoreReportLayout& layout, const QString& setupFolder,
                           const IdentityCheck& identity) {
  QStringList lines;
  // Reading the placements deletes duplicate placements from PLAC_PRN on disk.
  const std::vector<PlacementRecord> placements = DeduplicatedPlacements(state);
  if (placements.empty()) return lines;
  identity.verify(placements.front().ssn, "R5");
  if (layout.usePlacementStatements) {
    lines << FormatLine("%6s %-60s", "", "Course Placements:") << FormatLine("%6s %-60s", "", std::string(67, '-').c_str());
    for (const PlacementRecord& p : placements) {
      const QString whole = p.subject + QStringLiteral(": ") + p.placement + QLatin1Char(' ') + p.comment;
      // A line over 72 characters is split in two. Subject and placement come first, then the
      // comment indented by the subject's length plus 2 so it starts under the placement; subject
      // "Math" indents the comment by 6 blanks.
      if (whole.size() > kLongestPlacementLine) {
        lines << FormatLine("%6s %-72s", "", Latin1(p.subject + QStringLiteral(": ") + p.placement).c_str());
        if (!p.comment.trimmed().isEmpty())
          lines << FormatLine("%6s %-72s", "", Latin1(QString(p.subject.size() + 2, QLatin1Char(' ')) + p.comment).c_str());
      } else {
        lines << FormatLine("%6s %-72s", "", Latin1(whole).c_str());
      }
    }
    return lines;
  }
  core::TableComponent levels(setupFolder, QStringLiteral("PlacLevl"), xbase::TableKind::Adt);
  // Without PlacLevl, no placement lines appear, not even the heading.
  if (!platform::fileExists(levels.fileText())) return lines;
  levels.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(levels);
  levels->indexes().setOrder("code");
  lines << FormatLine("%6s %-60s", "", "Course Placements:") << FormatLine("%6s %-60s", "", std::string(74, '-').c_str());
  for (const PlacementRecord& p : placements) {
    // Placements whose code PlacLevl does not have are skipped. The PLACEMSG memo is split on
    // CRLF, LF or CR, with one report line for each part.
    if (!levels->indexes().seekFields({{"CODE", Latin1(p.code)}})) continue;
    const QString message = QString::fromLatin1(levels->getMemo("PLACEMSG").c_str());
    for (const QString& line : message.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
      lines << FormatLine("%6s %-72s", "", Latin1(line).c_str());
  }
  return lines;
}

}  // namespace

ScoreReportLayout ScoreReportLayout::read(const QString& workDir) {
  const StdCloseSettings s = StdCloseSettings::in(workDir);
  ScoreReportLayout layout;
  layout.cptFormat = s.get(StdCloseSettings::ScoreReportCptFormat);
  layout.testScoreFormat = s.get(StdCloseSettings::ScoreReportTestScoreFormat);
  layout.cptScoreFormat = s.get(StdCloseSettings::ScoreReportCptScoreFormat);
  layout.programMajor = s.get(StdCloseSettings::ScoreReportProgramMajor);
  layout.usePlacementStatements = s.get(StdCloseSettings::ScoreReportUsePlacementStatements);
  layout.showPlacements = s.get(StdCloseSettings::ScoreReportShowPlacements);
  layout.showCollegeName = s.get(StdCloseSettings::ScoreReportShowCollegeName);
  layout.showCollegeAddress = s.get(StdCloseSettings::ScoreReportShowCollegeAddress);
  layout.showDate = s.get(StdCloseSettings::ScoreReportShowDate);
  layout.showProgramMajor = s.get(StdCloseSettings::ScoreReportShowProgramMajor);
  layout.showProgramMajorMessage = s.get(StdCloseSettings::ScoreReportShowProgramMajorMessage);
  layout.showBirthDate = s.get(StdCloseSettings::ScoreReportShowBirthDate);
  return layout;
}

ScoreReportText BuildScoreReport(core::SessionState& state) {
  const QString setupFolder = core::SetupFolderOf(state, state.TestingPeriod);
  const ScoreReportLayout layout = ScoreReportLayout::read(state.WorkDir);
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(state.WorkDir);
  const IdentityCheck identity(state);
  ScoreReportText report;

  QString variant;
  QStringList student;
  {
    core::TableComponent table(state.StationDir, QStringLiteral("STUDENT"));
    if (platform::fileExists(table.fileText())) {
      table.options().access = xbase::AccessMode::ReadOnly;
      core::OpenTableOrTerminate(table);
      if (table->first()) {
        const xbase::Table& t = table.table();
        // The ID check and the whole student block need a first STUDENT record. Without one, the
        // report has no name, ID or program lines and no letter variant.
        identity.verify(QString::fromLatin1(t.getString("SSN").c_str()).trimmed(), "R1");
        // SPECIAL1 chooses the letter variant passed to ReadLetterText below.
        variant = FieldText(t, "SPECIAL1");
        student << QStringLiteral("       Name: ") + FieldText(t, "LNAME") + QStringLiteral(", ") + FieldText(t, "FNAME") +
                       QLatin1Char(' ') + FieldText(t, "MNAME");
        const bool removeDashes = settings.get(core::ZoltTaSettings::RemoveStudentIdDashes);
        // The ID is padded or cut to exactly 11 characters; the birthdate follows after 10 blanks
        // when dashes are removed, or after 8 when they are kept.
        QString idLine = QStringLiteral("       ID: ") + core::PadRight(idText(state.ExamineeSSN, removeDashes), 11).left(11);
        if (layout.showBirthDate)
          idLine += QString(removeDashes ? 10 : 8, QLatin1Char(' ')) + QStringLiteral("Birthdate: ") + core::TableDateText(t, "BIRTHDATE");
        student << idLine << QString();
        student += programLines(state, layout, setupFolder);
      }
    }
  }

  QStringList headingTexts;
  const core::InstitutionAddress institution = settings.institution();
  const QString cityLine = institution.city + QStringLiteral(", ") + institution.state + QStringLiteral("  ") + institution.zip;
  // Each heading text is cut to 40 characters before it is centred on the 88-column line.
  if (layout.showCollegeName) headingTexts << institution.name.left(40);
  if (layout.showCollegeAddress) headingTexts << institution.street.left(40) << cityLine.left(40);
  if (layout.showDate)
    headingTexts << QLocale::c().toString(platform::Clock::current().now().date(), QStringLiteral("MMMM d, yyyy")).left(40);
  // Which text lands in each position depends on which texts are shown: with the name off and the
  // address on, the first is the street and the third is the city line. value() answers an empty
  // string for a missing position.
  report.firstHeadingLine = headingTexts.value(0);
  report.thirdHeadingLine = headingTexts.value(2);
  QStringList heading;
  for (const QString& line : headingTexts) heading << Centred(line);
  // A blank line separates a non-empty heading from the student block.
  if (!heading.isEmpty()) heading << QString();

  QStringList sections;
  const std::vector<PrintRecord> records = ReadPrintRecords(state);
  for (const Section section : sectionsOf(layout)) sections += sectionLines(section, records, state, layout, identity);
  const QStringList placements =
      layout.showPlacements ? placementLines(state, layout, setupFolder, identity) : QStringList();

  const LetterText messages = ReadLetterText(setupFolder, QStringLiteral("letterS"), variant);
  QStringList opening, closing;
  for (const QString& line : messages.opening) opening << QStringLiteral("       ") + line;
  for (const QString& line : messages.closing) closing << QStringLiteral("       ") + line;
  // The opening text and its blank line come before the heading, and only when the letter has an
  // opening.
  if (!opening.isEmpty()) report.lines << opening << QString();
  report.lines << heading << student << sections << placements << QString() << closing;
  return report;
}

ScoreReportText BuildSampleScoreReport(const core::SessionState& state, const QString& testName, int correct, int items,
                                       int attempted) {
  const bool removeDashes = core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::RemoveStudentIdDashes);
  ScoreReportText report;
  // Zero items or zero attempts give 0 percent instead of dividing by zero. For 8 correct of 10
  // items with 9 attempted, the line prints 80%, 90% and an accuracy of 89%.
  const double perItem = items == 0 ? 0.0 : 100.0 / items;
  const double accuracy = attempted == 0 ? 0.0 : correct * 100.0 / attempted;
  const std::string today = Latin1(platform::Clock::current().now().date().toString(QStringLiteral("MM/dd/yyyy")));
  report.lines << QStringLiteral("       Name: Student")
               << QStringLiteral("       ID: ") + (removeDashes ? QStringLiteral("999999999  ") : QStringLiteral("999-99-9999"))
               << QString()
               << FormatLine("%6s %-9s %-36s %-9s %-9s", "", "Test", "Test", "Correct", "Attempt")
               << FormatLine("%6s %-9s %-11s %-23s %-9s %-9s %-9s", "", "Results:", "Date", "Test Name", " #    %", " #    %",
                             "Accuracy")
               << FormatLine("%6s %-9s %-11s %-23s %-9s %-9s %-9s", "", "--------", "----------", "----------------------",
                             "--------", "--------", "--------")
               << FormatLine("%6s %-9s %-11s %-22s %4.0f %3.0f%-1s %4.0f %3.0f%-1s %6.0f%-1s", "", "", today.c_str(),
                             Latin1(testName).c_str(), static_cast<double>(correct), correct * perItem, "%",
                             static_cast<double>(attempted), attempted * perItem, "%", accuracy, "%")
               << QString();
  return report;
}

QList<QStringList> PrintedPages(const ScoreReportText& report) {
  QList<QStringList> pages{QStringList()};
  int counter = 1;
  int page = 1;
  // The running heading is the first heading text, up to 24 characters of the third, 20 blanks and
  // the page number; page 2 is the first page to carry it.
  const QString heading = report.firstHeadingLine + QLatin1Char(' ') + report.thirdHeadingLine.left(24) +
                          QString(20, QLatin1Char(' ')) + QStringLiteral("page ");
  // Three blank lines open the first page.
  QStringList stream{QString(), QString(), QString()};
  stream += report.lines;
  for (const QString& line : stream) {
    if (counter == kLinesBeforeFirstHeading) {
      ++page;
      pages.append({QString(), QString(), heading + QString::number(page), QString()});
      counter = kCounterAfterHeading;
    }
    pages.last() << line;
    ++counter;
  }
  return pages;
}

PageDocument ScoreReportDocument(const ScoreReportText& report) {
  PageWriter writer(QStringLiteral("Score Report"), {0.5, 0.4, 0.5, 0.3});
  writer.setFont({QStringLiteral("Courier New"), 11});
  writer.setLinePitch(kPrintLinePitch);
  const QList<QStringList> pages = PrintedPages(report);
  for (qsizetype p = 0; p < pages.size(); ++p) {
    // Each list from PrintedPages starts a page of its own, and every line, blank ones included,
    // is printed at the left margin and followed by a new line.
    if (p > 0) writer.newPage();
    for (const QString& line : pages.at(p)) {
      writer.printLeft(writer.margins().left, line);
      writer.newLine();
    }
  }
  return writer.finish();
}

}  // namespace reports
