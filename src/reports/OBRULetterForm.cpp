/*
 * Prints the OBRU inventory letter, one page per added record. Each page has a heading, the eight
 * scale scores with their descriptions and the total, a bar chart of standard scores, an
 * interventions grid and optional signature lines. Settings come from StdCloseSettings; norms come
 * from MeanSD.dbf and interventions from Interven.dbf, with built-in values when a file is
 * missing. TOBRULetterForm creates or empties the OBRUTemp work table, and addRecord both keeps
 * each record for printing and appends it to that table. PrintInventoryLetter picks one ASSESS
 * record joined to STUDENT, preferring the session's test code, and prints it through a new form.
 */
#include "reports/OBRULetterForm.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/OpenTableWithRetry.h"
#include "core/StdCloseSettings.h"
#include "core/TableDates.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "reports/PagePrinting.h"
#include "reports/PageWriter.h"
#include "reports/TableText.h"
#include "xbase/error.h"
#include "xbase/field_list.h"

namespace reports {
namespace {

using core::StdCloseSettings;

// The field list used to create OBRUTemp gives name, type, width and decimals for each field. Its
// narrow numeric widths are why a write in addRecord can fail.
constexpr const char* kWorkFields =
    "SSN,   C, 11,0;LNAME, C, 15,0;FNAME, C, 13,0;MNAME, C, 1,0;DATE,  D, 8,0;CORRECT, N, 3,0;SS1, N, 2,0;SS2, N, 2,0;"
    "SS3, N, 2,0;SS4, N, 2,0;SS5, N, 2,0;SS6, N, 2,0;SS7, N, 2,0;SS8, N, 2,0;SS9, N, 2,0;SS10, N, 2,0;";

// The tops, in inches, of the chart block and the interventions block; every element of those
// blocks is placed relative to them.
constexpr double kChartTop = 5.5;      // y0
constexpr double kInterventions = 8.65;  // y1
// The blocks' baselines stand this far below their places, clear of the note
// under the heading.
constexpr double kBlockDrop = 0.2;

const PageFont kTimes10{QStringLiteral("Times New Roman"), 10};
const PageFont kCourier10{QStringLiteral("Courier New"), 10};

struct Description {
  QString first, second;
};

// Entry k - 1 describes scale k for scales 1 to 8. The second line is empty when one line is
// enough.
const std::array<Description, 8>& descriptions() {
  static const std::array<Description, 8> texts = {{
      {QStringLiteral("If we do not have control over the responsibilities we assume at college, less success is possible."), {}},
      {QStringLiteral("The need to compete is part of our culture and thus an aspect of college and career success.  For successful"),
       QStringLiteral("students, competition becomes internalized - they compete with themselves.")},
      {QStringLiteral("A strong goal or task orientation and a desire to complete the task in a near perfect manner are very"),
       QStringLiteral("important in college success.")},
      {QStringLiteral("Successful students have goals that are related to assignments, areas of study, and future careers."), {}},
      {QStringLiteral("People need ways to handle their problems.  Stress, anger, sleeplessness, alcohol/drugs use, and inadequate "),
       QStringLiteral("diets are deterrents to college success.")},
      {QStringLiteral("How people maximize the time they have and schedule activities affects productivity."), {}},
      {QStringLiteral("Being involved in the college environment and knowing how to use school facilities are important"),
       QStringLiteral("factors in persistence and retention.")},
      {QStringLiteral("Family encouragement and/or participation is a factor in a student's success."), {}},
  }};
  return texts;
}

// A filled arrow pointing down, its tip at the point given.
QPolygonF arrowOnto(QPointF tip) {
  // Seven points in inches: the tip, barbs 0.08 to each side and 0.12 above it, and a 0.06-wide
  // shaft up to 0.25 above the tip.
  return QPolygonF({tip, {tip.x() - 0.08, tip.y() - 0.12}, {tip.x() - 0.03, tip.y() - 0.12}, {tip.x() - 0.03, tip.y() - 0.25},
                    {tip.x() + 0.03, tip.y() - 0.25}, {tip.x() + 0.03, tip.y() - 0.12}, {tip.x() + 0.08, tip.y() - 0.12}});
}

// Draws one record's page on a shared writer. It holds only references, so the writer, settings,
// norms, interventions and record must outlive draw().
class LetterPage {
 public:
  LetterPage(PageWriter& writer, const ObruSettings& settings, const std::array<ObruScale, 9>& norms,
             const QList<std::pair<QString, QString>>& interventions, const ObruWorkRecord& record)
      : w(writer), m_settings(settings), m_norms(norms), m_interventions(interventions), m_record(record) {}

  void draw() {
    heading();
    scales();
    chart();
    interventions();
    signatures();
  }

 private:
  // Scale 0 is the total, CORRECT. Scales 1 to 8 read subscores 0 to 7, and m_norms uses the same
  // numbering, with index 0 for the total.
  double score(int scale) const { return scale == 0 ? m_record.correct : m_record.subscores[static_cast<std::size_t>(scale - 1)]; }
  double z(int scale) const { return m_norms[static_cast<std::size_t>(scale)].standardScore(score(scale)); }

  void text(double x, double baseline, const QString& t, const PageFont& font) {
    w.setFont(font);
    w.textAt({x, baseline}, t);
  }
  void centred(double x, double baseline, const QString& t, const PageFont& font) {
    w.setFont(font);
    w.textAt({x - w.textWidth(t) / 2, baseline}, t);
  }
  double pageCentre() const { return w.pageSize().width() / 2; }

  void heading() {
    const PageFont arial16{QStringLiteral("Arial"), 16};
    centred(pageCentre(), 0.5 + Ascent(arial16), QStringLiteral("OBRU INDEX"), arial16);
    const double line = LineHeight(kTimes10);
    const QStringList lines{QStringLiteral("Name: ") + m_record.firstName + QLatin1Char(' ') + m_record.lastName,
                            QStringLiteral("Soc. Sec. #: ") + m_record.ssn, QStringLiteral("Date: ") + m_record.date};
    w.setFont(kTimes10);
    // The three identity lines start at x 1.0, one Times 10 line apart from 0.85, and each is
    // fitted to 7 inches.
    for (int i = 0; i < lines.size(); ++i) text(0.5 + 0.5, 0.85 + Ascent(kTimes10) + i * line, w.fitted(lines.at(i), 7), kTimes10);
    w.line({0.5, 1.5}, {8, 1.5});
    PageFont bold12{QStringLiteral("Times New Roman"), 12, true};
    centred(pageCentre(), 1.75 + Ascent(bold12),
            QStringLiteral("SOURCES OF COLLEGE SUCCESS: Eight areas of life which affect your college success"), bold12);
    // The note appears only for print modes 1 and 3, the modes PrintedObruScore does not invert.
    if (m_settings.printScores == 1 || m_settings.printScores == 3) {
      const double noteTop = 1.75 + LineHeight(bold12) + LineHeight(kCourier10);
      centred(pageCentre(), noteTop + Ascent(kCourier10),
              QStringLiteral("(Lower scores for each scale indicate higher probability for success)"), kCourier10);
    }
  }

  // A score over its short rule; answers nothing.
  void scoreOnRule(double baseline, double ruleEnd, const QString& printed) {
    // Scores of three or more characters start 0.08 inch further left so they stay over the short
    // rule.
    text(printed.size() >= 3 ? 0.42 : 0.5, baseline, printed, kCourier10);
    w.line({0.5, baseline + 0.02}, {ruleEnd, baseline + 0.02});
  }

  void scales() {
    const PageFont bold10{QStringLiteral("Times New Roman"), 10, true};
    int twoLines = 0;
    for (int k = 1; k <= 8; ++k) {
      // Each scale sits 0.25 inch below the previous one, plus 0.17 for every earlier scale whose
      // description took two lines. For example, scale 3 follows the two-line scale 2, so its
      // baseline is 2 + 0.75 + 0.17 + 0.2 = 3.12.
      const double baseline = 2 + 0.25 * k + 0.17 * twoLines + kBlockDrop;
      const Description& description = descriptions()[static_cast<std::size_t>(k - 1)];
      scoreOnRule(baseline, 0.65, PrintedObruScore(m_settings.printScores, score(k), z(k), false));
      text(0.7, baseline, QString(QChar(u'A' + k - 1)), bold10);
      const QString name = m_norms[static_cast<std::size_t>(k)].name + QLatin1Char('.');
      text(0.9, baseline, name, bold10);
      // The description starts after the bold name and the width of two Times 10 spaces.
      text(0.9 + TextWidth(bold10, name) + TextWidth(kTimes10, QStringLiteral("  ")), baseline, description.first, kTimes10);
      if (!description.second.isEmpty()) {
        text(0.93, baseline + 0.17, description.second, kTimes10);
        ++twoLines;
      }
    }
    // The total takes the ninth step with the same two-line allowance. It has a longer rule, and
    // PrintedObruScore is told it is the total.
    const double baseline = 2 + 0.25 * 9 + 0.17 * twoLines + kBlockDrop;
    scoreOnRule(baseline, 0.75, PrintedObruScore(m_settings.printScores, score(0), z(0), true));
    text(0.9, baseline, QStringLiteral("Total Score"), bold10);
  }

  void chart() {
    const double y0 = kChartTop;
    const QString first = m_record.firstName;
    const PageFont times14{QStringLiteral("Times New Roman"), 14};
    // Only the rest of the first name is lowercased; its first letter is kept as stored.
    centred(pageCentre(), y0 - 0.35, first.left(1) + first.mid(1).toLower() + QStringLiteral("'s Personal Profile"), times14);
    const auto label = [this](double y, const QString& t) {
      w.setFont(kTimes10);
      // The labels end at x 1.3, just left of the chart lines that start at 1.5, and sit 0.04
      // below the line they name.
      w.textAt({1.3 - w.textWidth(t), y + 0.04}, t);
    };
    if (m_settings.good) label(y0 + 0.75, QStringLiteral("Good"));
    label(y0 + 1, QStringLiteral("Average"));
    if (m_settings.watchline) label(y0 + 1.25, QStringLiteral("Watchline"));
    if (m_settings.averageLine) w.line({1.5, y0 + 1}, {7, y0 + 1});
    if (m_settings.watchline) w.line({1.5, y0 + 1.25}, {7, y0 + 1.25});
    const PageFont bold10{QStringLiteral("Times New Roman"), 10, true};
    const PageFont small{QStringLiteral("Times New Roman"), 8};
    // Bar i shows norm i - 1: the total first, then scales 1 to 8, 0.6 inch apart from x 1.85.
    // Each bar runs from the average line shifted by ObruBarOffset down to the base at y0 + 2. The
    // first bar, the total, gets no letter above it.
    for (int i = 1; i <= 9; ++i) {
      const double x = 1.85 + 0.6 * (i - 1);
      const double h = ObruBarOffset(z(i - 1));
      w.rectangle(QRectF(QPointF(x - 0.2, y0 + 1 + h), QPointF(x + 0.2, y0 + 2)), true);
      // An arrow is drawn when the bar's top falls below the watchline at y0 + 1.25, that is h >
      // 0.25 or z above 1. For example, z 2 gives h 0.5 and a top at y0 + 1.5.
      if (m_settings.arrows && h > 0.25) w.polygon(arrowOnto({x, y0 + 1.25}));
      if (i > 1) centred(x, y0 - 0.1, QString(QChar(u'A' + i - 2)), bold10);
      const QString name = m_norms[static_cast<std::size_t>(i - 1)].name;
      // The scale name prints one character at a time, each 0.09 right of and 0.03 below the one
      // before, as a slanted label under the bar.
      for (int c = 0; c < name.size(); ++c)
        text(x - 0.04 + 0.09 * c, y0 + 2.15 + 0.03 * c + Ascent(small), name.mid(c, 1), small);
    }
    w.line({1.5, y0 + 2}, {7, y0 + 2});
    w.line({1.5, y0 + 2.025}, {7, y0 + 2.025});
    // The legend is drawn only in arrow mode, where it explains the arrows.
    if (!m_settings.arrows) return;
    const PageFont legend{QStringLiteral("Times New Roman"), 9, true};
    w.polygon(arrowOnto({0.6, y0 + 2.5 + 0.05}));
    text(0.7, y0 + 2.5, QStringLiteral("= YOUR SCORES"), legend);
    const QStringList lines{QStringLiteral("BELOW WATCHLINE"), QStringLiteral("INDICATE AREAS THAT"),
                            QStringLiteral("MAY NEED IMPROVEMENT")};
    for (int i = 0; i < lines.size(); ++i) text(0.5, y0 + 2.5 + LineHeight(legend) * (i + 1), lines.at(i), legend);
  }

  void interventions() {
    const double y1 = kInterventions;
    const PageFont times14{QStringLiteral("Times New Roman"), 14};
    const PageFont times12{QStringLiteral("Times New Roman"), 12};
    centred(pageCentre(), y1 + 0.2, QStringLiteral("INTERVENTIONS"), times14);
    centred(w.pageSize().width() / 4, y1 + 0.4, QStringLiteral("CLASSES"), times12);
    centred(w.pageSize().width() * 3 / 4, y1 + 0.4, QStringLiteral("COUNSELING"), times12);
    w.setFont(kCourier10);
    const double line = LineHeight(kCourier10);
    // The rows are one Courier line apart from 0.6 below the heading. Classes go at x 1 with boxes
    // at 0.75, and counseling goes at x 5 with boxes at 4.75.
    for (int row = 0; row < m_interventions.size(); ++row) {
      const double top = y1 + 0.6 + row * line;
      option(m_interventions.at(row).first, 1, 4, 0.75, top);
      option(m_interventions.at(row).second, 5, 3.5, 4.75, top);
    }
  }

  void option(const QString& stored, double x, double width, double boxX, double top) {
    // A blank entry draws nothing. A leading '#' is dropped from the text and suppresses the box.
    if (stored.trimmed().isEmpty()) return;
    const bool noBox = stored.startsWith(QLatin1Char('#'));
    const QString shown = w.fitted(noBox ? stored.mid(1) : stored, width);
    w.setFont(kCourier10);
    w.textAt({x, top + Ascent(kCourier10)}, shown);
    // The 0.2 by 0.1 inch box sits just above the baseline, left of the text.
    if (!noBox) w.rectangle(QRectF(boxX, top + Ascent(kCourier10) - 0.1, 0.2, 0.1));
  }

  void signatures() {
    const double y1 = kInterventions;
    if (m_settings.studentSignature) w.line({1, y1 + 1.85}, {4, y1 + 1.85});
    if (m_settings.counselorSignature) w.line({5, y1 + 1.85}, {8, y1 + 1.85});
    // Each label is centred under its line: the student line runs from 1 to 4 with its centre at
    // 2.5, the counselor line from 5 to 8 with its centre at 6.5.
    if (!m_settings.studentSignature && !m_settings.counselorSignature) return;
    if (m_settings.studentSignature) centred(1 + 1.5, y1 + 2, QStringLiteral("Student Signature"), kTimes10);
    if (m_settings.counselorSignature) centred(4 + 2.5, y1 + 2, QStringLiteral("Counselor Signature"), kTimes10);
  }

  PageWriter& w;
  const ObruSettings& m_settings;
  const std::array<ObruScale, 9>& m_norms;
  const QList<std::pair<QString, QString>>& m_interventions;
  const ObruWorkRecord& m_record;
};

// Reads the ASSESS fields. PrintInventoryLetter then replaces the names with STUDENT's. A table
// without DATE leaves the date text empty, and addRecord then leaves DATE unset.
ObruWorkRecord workRecordOf(const xbase::Table& t) {
  ObruWorkRecord record;
  record.ssn = FieldText(t, "SSN");
  record.lastName = FieldText(t, "LNAME");
  record.firstName = FieldText(t, "FNAME");
  record.middleName = FieldText(t, "MNAME");
  record.date = t.fieldIndex("DATE") ? core::TableDateText(t, "DATE") : QString();
  record.correct = FieldNumber(t, "CORRECT");
  for (std::size_t i = 0; i < record.subscores.size(); ++i)
    record.subscores[i] = FieldNumber(t, ("SS" + std::to_string(i + 1)).c_str());
  return record;
}

}  // namespace

ObruSettings ObruSettings::read(const QString& workDir) {
  const StdCloseSettings s = StdCloseSettings::in(workDir);
  ObruSettings settings;
  settings.printScores = s.get(StdCloseSettings::InventoryLetterPrintScores);
  settings.norms = s.get(StdCloseSettings::InventoryLetterNorms);
  settings.watchline = s.get(StdCloseSettings::InventoryLetterPrintWatchline);
  settings.averageLine = s.get(StdCloseSettings::InventoryLetterPrintAverageLine);
  settings.arrows = s.get(StdCloseSettings::InventoryLetterPrintArrows);
  settings.good = s.get(StdCloseSettings::InventoryLetterPrintGood);
  settings.studentSignature = s.get(StdCloseSettings::InventoryLetterPrintStudentSignature);
  settings.counselorSignature = s.get(StdCloseSettings::InventoryLetterPrintCounselorSignature);
  return settings;
}

// The built-in means and deviations are used when MeanSD.dbf is missing. Otherwise its undeleted
// records replace the entries in order, at most nine, and entries past its last record keep the
// built-in values. A norms value of 1 selects the _L columns; any other value selects the _D
// columns.
std::array<ObruScale, 9> ReadObruNorms(const QString& setDir, int norms) {
  std::array<ObruScale, 9> scales = {{{QStringLiteral("Total"), 171.6, 29.2},
                                      {QStringLiteral("Control/Responsibility"), 21.0, 4.5},
                                      {QStringLiteral("Competition"), 19.7, 5.0},
                                      {QStringLiteral("Task Precision"), 20.3, 4.6},
                                      {QStringLiteral("Expectations"), 20.9, 4.1},
                                      {QStringLiteral("Wellness"), 24.1, 5.1},
                                      {QStringLiteral("Time Management"), 22.0, 5.2},
                                      {QStringLiteral("College Involvement"), 23.2, 4.1},
                                      {QStringLiteral("Family Involvement"), 18.9, 5.2}}};
  core::TableComponent table(setDir, QStringLiteral("MeanSD.dbf"));
  if (!platform::fileExists(table.fileText())) return scales;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  const bool local = norms == 1;
  std::size_t i = 0;
  for (bool more = table->first(); more && i < scales.size(); more = table->next()) {
    if (table->isDeleted()) continue;
    const xbase::Table& t = table.table();
    // Scale names are cut to 25 characters.
    scales[i++] = {FieldText(t, "SCALE").left(25), FieldNumber(t, local ? "MEAN_L" : "MEAN_D"),
                   FieldNumber(t, local ? "SD_L" : "SD_D")};
  }
  return scales;
}

// The built-in rows are used unless Interven.dbf exists. Then only its first six undeleted rows
// are used, each side cut to 40 characters, and an empty table gives no rows at all.
QList<std::pair<QString, QString>> ReadInterventions(const QString& setDir) {
  const QString blanks = QStringLiteral("      _______________________");
  QList<std::pair<QString, QString>> rows = {
      {QStringLiteral("College Orientation Class"), QStringLiteral("Seminar _____________________")},
      {QStringLiteral("Freshman Survival Class"), QStringLiteral("Individual Counseling")},
      {QStringLiteral("OBRU Class"), QStringLiteral("Group Counseling")},
      {QStringLiteral("Career Exploration Class"), QStringLiteral("Other _______________________")},
      {QStringLiteral("Other _______________________"), blanks},
      {blanks, QString()}};
  core::TableComponent table(setDir, QStringLiteral("Interven.dbf"));
  if (!platform::fileExists(table.fileText())) return rows;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  rows.clear();
  for (bool more = table->first(); more && rows.size() < 6; more = table->next())
    if (!table->isDeleted())
      rows.append({FieldLine(table.table(), "CLASSES").left(40), FieldLine(table.table(), "COUNSELING").left(40)});
  return rows;
}

// Mode 1 prints the raw score. Mode 2 prints it subtracted from 480 for the total or 60 for a
// scale. Mode 3 prints z × 80 + 400 for the total, or z × 10 + 50 with a floor of 0 for a scale.
// Mode 4 does the same as mode 3 with z negated. Any other mode prints nothing. Values are rounded
// with nearbyint. For example, a scale z of -1.2 gives 38 in mode 3 and 62 in mode 4.
QString PrintedObruScore(int printScores, double score, double standardScore, bool total) {
  const auto whole = [](double v) { return QString::number(static_cast<long long>(std::nearbyint(v))); };
  switch (printScores) {
    case 1: return whole(score);
    case 2: return whole((total ? 480 : 60) - score);
    case 3: return total ? whole(standardScore * 80 + 400) : whole(std::max(0.0, std::nearbyint(standardScore * 10 + 50)));
    case 4: return total ? whole(-standardScore * 80 + 400) : whole(std::max(0.0, std::nearbyint(-standardScore * 10 + 50)));
    default: return {};
  }
}

// The offset is a quarter inch per standard-score unit, clamped so that a bar's top is never more
// than an inch above the average line (the chart top) and never closer than 0.01 inch to the base
// at y0 + 2.
double ObruBarOffset(double standardScore) { return std::clamp(standardScore * 0.25, -1.0, 0.99); }

// OBRUTemp is created from kWorkFields when absent, then opened exclusively and zapped, so each
// form starts with an empty work table.
TOBRULetterForm::TOBRULetterForm(const core::SessionState& state)
    : m_workTable(state.StationDir, QStringLiteral("OBRUTemp"), xbase::TableKind::Adt),
      m_settings(ObruSettings::read(state.WorkDir)),
      m_norms(ReadObruNorms(state.SetDir, m_settings.norms)),
      m_interventions(ReadInterventions(state.SetDir)) {
  if (!platform::fileExists(m_workTable.fileText()))
    xbase::Table::create(platform::hostPath(m_workTable.fileText()).toStdString(), xbase::parseFieldList(kWorkFields))
        ->close();
  m_workTable.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(m_workTable);
  m_workTable->zap();
}

// The record is kept for the page before the table write, so it prints even when the write fails.
void TOBRULetterForm::addRecord(const ObruWorkRecord& record) {
  m_records.append(record);
  xbase::Table& t = m_workTable.table();
  t.append();
  try {
    t.setString("SSN", record.ssn.toLatin1().toStdString());
    t.setString("LNAME", record.lastName.toLatin1().toStdString());
    t.setString("FNAME", record.firstName.toLatin1().toStdString());
    t.setString("MNAME", record.middleName.toLatin1().toStdString());
    // A date text that is not MM/dd/yyyy leaves DATE unset.
    const QDate date = QDate::fromString(record.date, QStringLiteral("MM/dd/yyyy"));
    if (date.isValid()) t.setDate("DATE", core::ToXbaseDate(date));
    t.setDouble("CORRECT", record.correct);
    for (std::size_t i = 0; i < record.subscores.size(); ++i)
      t.setDouble("SS" + std::to_string(i + 1), record.subscores[i]);
    t.post();
  } catch (const xbase::Error&) {
    // A score wider than its field: the page still prints it, the work
    // table goes without that record.
    t.cancel();
  }
}

// One page per record, with a new page before each record after the first. No records give a
// document with no drawn pages.
PageDocument TOBRULetterForm::document() const {
  PageWriter writer(QStringLiteral("Inventory Letter"));
  for (qsizetype i = 0; i < m_records.size(); ++i) {
    if (i > 0) writer.newPage();
    LetterPage(writer, m_settings, m_norms, m_interventions, m_records.at(i)).draw();
  }
  return writer.finish();
}

QString TOBRULetterForm::print() const { return PrintDocument(document()); }

QString PrintInventoryLetter(const core::SessionState& state) {
  core::TableComponent assess(state.StationDir, QStringLiteral("ASSESS"));
  core::TableComponent student(state.StationDir, QStringLiteral("STUDENT"));
  if (!platform::fileExists(assess.fileText()) || !platform::fileExists(student.fileText())) return {};
  assess.options().access = xbase::AccessMode::ReadOnly;
  student.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(assess);
  core::OpenTableOrTerminate(student);
  // Only the first three characters of TestCode are compared with CODE.
  const QString code = state.TestCode.left(3);
  std::optional<ObruWorkRecord> chosen;
  for (bool more = assess->first(); more; more = assess->next()) {
    if (assess->isDeleted()) continue;
    const QString ssn = FieldText(assess.table(), "SSN");
    bool joined = false;
    // This only looks for some STUDENT record with the SSN. The break leaves STUDENT positioned on
    // that record, which the name fields below are read from.
    for (bool s = student->first(); s; s = student->next())
      if (FieldText(student.table(), "SSN") == ssn) {
        joined = true;
        break;
      }
    if (!joined) continue;
    ObruWorkRecord record = workRecordOf(assess.table());
    // The names are cut to the work table's widths of 15, 13 and 1.
    record.lastName = FieldText(student.table(), "LNAME").left(15);
    record.firstName = FieldText(student.table(), "FNAME").left(13);
    record.middleName = FieldText(student.table(), "MNAME").left(1);
    const bool ofThisTest = FieldText(assess.table(), "CODE") == code;
    // The first joined record is kept as a fallback. A record of this test replaces it and ends
    // the search, so a later record of the test wins over earlier records of other tests.
    if (!chosen || ofThisTest) chosen = record;
    if (ofThisTest) break;
  }
  // An empty text is returned when a table is missing or no ASSESS record joins STUDENT; no form
  // is then created.
  if (!chosen) return {};
  TOBRULetterForm letter(state);
  letter.addRecord(*chosen);
  return letter.print();
}

}  // namespace reports
