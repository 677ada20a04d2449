/*
 * Builds the ability-to-benefit letter. The constructor first rewrites the RETEST marks in ASSESS,
 * then reads the texts of RPTSETUP's period record and the ASSESS rows joined with STUDENT, sorted
 * by SSN. document() lays the rows out as bands through RunBands, keyed by SSN: a letterhead
 * title, a "To:" header with the opening text, a results table, a minimum-score note and a footer
 * with name, SSN and birth date. Each row's outcome is fixed when the rows are read, from the
 * RETEST mark, so the marking has to run before readRows.
 */
#include "reports/NuvikATBLetterForm.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/TableDates.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "reports/BandedReport.h"
#include "reports/LetterParts.h"
#include "reports/PagePrinting.h"
#include "reports/RichTextLayout.h"
#include "reports/TableText.h"

namespace reports {
namespace {

constexpr double kLeft = 1.0;
constexpr double kWidth = 6.5;
// Only an RPTSETUP record whose TPNUMBER equals this value supplies the letter's texts.
constexpr int kAtbPeriod = 999;

const PageFont kBody{QStringLiteral("Times New Roman"), 11};
const PageFont kBold{QStringLiteral("Times New Roman"), 11, true};

struct RichTexts {
  bool found = false;
  QString opening, minimumScore, letterhead;
};

// found only says that RPTSETUP exists. When no undeleted record matches the period, all three
// texts stay empty. The first matching record wins, and a memo field missing from the table gives
// an empty text instead of a read.
RichTexts readLetterSetup(const core::SessionState& state) {
  RichTexts texts;
  core::TableComponent setup(state.SetDir, QStringLiteral("RPTSETUP"), xbase::TableKind::Adt);
  if (!platform::fileExists(setup.fileText())) return texts;
  texts.found = true;
  setup.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(setup);
  for (bool more = setup->first(); more; more = setup->next()) {
    if (setup->isDeleted() || FieldNumber(setup.table(), "TPNUMBER") != kAtbPeriod) continue;
    const auto memo = [&setup](const char* field) {
      return setup->fieldIndex(field) ? HtmlOfRichText(QByteArray::fromStdString(setup->getMemo(field))) : QString();
    };
    texts.opening = memo("BLOCK1");
    texts.minimumScore = memo("BLOCK2");
    texts.letterhead = memo("LETTERHD");
    break;
  }
  return texts;
}

// TEST + " " + FORM of the period's tests table by code; the code itself when
// the table or the code is missing.
QString testNameOf(const core::SessionState& state, const QString& code) {
  // The tests table lives in SetDir's SETUP999 subfolder. It is opened and scanned again on every
  // call, which is once per joined row.
  core::TableComponent tests(state.SetDir + QStringLiteral("SETUP999\\"), QStringLiteral("Tests.dbf"));
  if (!platform::fileExists(tests.fileText())) return code;
  tests.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(tests);
  for (bool more = tests->first(); more; more = tests->next())
    if (!tests->isDeleted() && FieldText(tests.table(), "CODE") == code)
      return (FieldText(tests.table(), "TEST") + QLatin1Char(' ') + FieldText(tests.table(), "FORM")).trimmed();
  return code;
}

// Both readRows and MarkAtbRetests do nothing unless both files exist in StationDir.
bool bothTables(const core::SessionState& state) {
  return platform::fileExists(state.StationDir + QStringLiteral("Student.dbf")) &&
         platform::fileExists(state.StationDir + QStringLiteral("Assess.dbf"));
}

QList<AtbRow> readRows(const core::SessionState& state) {
  QList<AtbRow> rows;
  if (!bothTables(state)) return rows;
  core::TableComponent assess(state.StationDir, QStringLiteral("ASSESS"));
  core::TableComponent student(state.StationDir, QStringLiteral("STUDENT"));
  assess.options().access = xbase::AccessMode::ReadOnly;
  student.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(assess);
  core::OpenTableOrTerminate(student);
  for (bool more = assess->first(); more; more = assess->next()) {
    if (assess->isDeleted()) continue;
    const xbase::Table& a = assess.table();
    const QString ssn = FieldText(a, "SSN");
    // STUDENT is rescanned from the start for each ASSESS record. An SSN found in several
    // undeleted STUDENT records gives one row per match, and an ASSESS record with no match gives
    // no row.
    for (bool s = student->first(); s; s = student->next()) {
      const xbase::Table& st = student.table();
      if (student->isDeleted() || FieldText(st, "SSN") != ssn) continue;
      AtbRow row;
      row.ssn = ssn;
      row.code = FieldText(a, "CODE");
      row.testName = testNameOf(state, row.code);
      row.date = core::FromXbaseDate(a.getDate("DATE"));
      row.scaledScore = FieldNumber(a, "TRANSF_SCR");
      // The outcome is taken from RETEST as it stands at this point, so it reflects the marks
      // MarkAtbRetests wrote in the constructor.
      row.outcome = AtbOutcome(FieldText(a, "RETEST"), row.scaledScore, row.date);
      row.lastName = FieldText(st, "LNAME");
      row.firstName = FieldText(st, "FNAME");
      row.birthDate = st.fieldIndex("BIRTHDATE") ? core::TableDateText(st, "BIRTHDATE") : QString();
      rows.append(row);
    }
  }
  // The stable sort brings each examinee's rows together for the SSN key in document() and keeps
  // ASSESS record order within one SSN.
  std::stable_sort(rows.begin(), rows.end(), [](const AtbRow& x, const AtbRow& y) { return x.ssn < y.ssn; });
  return rows;
}

// Without a first name only the last name is shown, with no stray space or comma.
QString addressedName(const AtbRow& row) {
  return row.firstName.isEmpty() ? row.lastName : row.firstName + QLatin1Char(' ') + row.lastName;
}
QString filedName(const AtbRow& row) {
  return row.firstName.isEmpty() ? row.lastName : row.lastName + QStringLiteral(", ") + row.firstName;
}

}  // namespace

QDate AtbRulesChange() { return QDate(2006, 6, 19); }

// RETEST "N" overrides any score. For example, a score of 95 passes on a test taken before
// AtbRulesChange (minimum 90) but fails on one taken from that day on (minimum 97).
QString AtbOutcome(const QString& retest, double scaledScore, const QDate& testDate) {
  if (retest == QLatin1String("N")) return QStringLiteral("Invalid Retest");
  const double minimum = testDate < AtbRulesChange() ? 90 : 97;
  return scaledScore >= minimum ? QStringLiteral("Passed") : QStringLiteral("Not Passed");
}

// ASSESS is opened writable here, unlike the read-only opens in readRows.
void MarkAtbRetests(const core::SessionState& state) {
  if (!bothTables(state)) return;
  core::TableComponent assess(state.StationDir, QStringLiteral("ASSESS"));
  core::OpenTableOrTerminate(assess);
  xbase::Table& t = assess.table();
  struct Attempt {
    std::uint32_t recno;
    QString key;  // SSN+CODE
    QDate date;
  };
  std::vector<Attempt> attempts;
  for (bool more = t.first(); more; more = t.next())
    if (!t.isDeleted())
      attempts.push_back({t.recordNumber(), FieldText(t, "SSN") + QLatin1Char('\x01') + FieldText(t, "CODE"),
                          core::FromXbaseDate(t.getDate("DATE"))});
  // Sorting by key and then by date puts each SSN and CODE's attempts in date order; equal dates
  // keep record order.
  std::stable_sort(attempts.begin(), attempts.end(), [](const Attempt& a, const Attempt& b) {
    return a.key != b.key ? a.key < b.key : a.date < b.date;
  });
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    QString mark;
    // The first attempt of a key always gets a blank mark. The interval depends on the previous
    // attempt's date. For example, a previous attempt before the change and a retake 20 days later
    // gives 20 < 30, so "N". From the change on, 20 days is not under 15, so the mark stays blank.
    if (i > 0 && attempts[i].key == attempts[i - 1].key) {
      const QDate previous = attempts[i - 1].date;
      const qint64 interval = previous < AtbRulesChange() ? 30 : 15;
      if (previous.daysTo(attempts[i].date) < interval) mark = QStringLiteral("N");
    }
    t.go(attempts[i].recno);
    // Records that already hold the right mark are not rewritten. A stale "N" is cleared to blank
    // when the attempt no longer qualifies.
    if (FieldText(t, "RETEST") == mark) continue;
    t.setValue("RETEST", mark.toStdString());
    t.post();
  }
}

// AtbLetterHead picks the letterhead. 1 gives the institution's address as three plain lines, 0
// gives three fixed lines, and any other value gives the LETTERHD rich text.
TNuvikATBLetterForm::TNuvikATBLetterForm(const core::SessionState& state) {
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(state.WorkDir);
  const int letterHead = settings.get(core::ZoltTaSettings::AtbLetterHead);
  MarkAtbRetests(state);
  const RichTexts texts = readLetterSetup(state);
  // The message does not stop construction. The texts stay empty and the rows are still read.
  if (!texts.found)
    core::MessageBoxes::error(QStringLiteral("The NUVIK ATB Letter is not currently Set-up.  \r\n"
                                             "Use the Customize->Report Setup Menu Option\r\n"
                                             "configure the NUVIK ATB Letter"));
  if (letterHead == 1) {
    const core::InstitutionAddress college = settings.institutionForAtbLetter();
    m_letterhead = {college.name, college.street,
                    college.city + QStringLiteral(", ") + college.state + QStringLiteral("  ") + college.zip};
  } else if (letterHead == 0) {
    m_letterhead = {QStringLiteral("Assessment Center"), QStringLiteral("Student Services Building"),
                    QStringLiteral("Ability-to-Benefit Testing")};
  } else {
    m_letterheadHtml = texts.letterhead;
  }
  m_opening = texts.opening;
  m_minimumScore = texts.minimumScore;
  m_rows = readRows(state);
}

PageDocument TNuvikATBLetterForm::document() const {
  PageWriter writer(QStringLiteral("Nuvik ATB Letter"), {kLeft, 0.75, kLeft, 0.75});
  writer.setFont(kBody);
  const double line = LineHeight(kBody);
  const QList<AtbRow>& rows = m_rows;
  const AtbRow blank;
  // rowAt returns an empty row for any index outside the list, so a band drawn for an out-of-range
  // index prints blanks instead of reading past the end.
  const auto rowAt = [&rows, &blank](int i) -> const AtbRow& { return i >= 0 && i < rows.size() ? rows.at(i) : blank; };
  const double centre = writer.pageSize().width() / 2;
  const auto centred = [centre](PageWriter& w, double baseline, const QString& text, const PageFont& font) {
    w.setFont(font);
    w.textAt({centre - w.textWidth(text) / 2, baseline}, text);
  };
  // Column x positions in inches for the test, date, scaled score and outcome.
  const double columns[] = {kLeft, kLeft + 3.0, kLeft + 4.2, kLeft + 5.2};

  BandedLayout layout;
  // The title reserves the rich-text height, or three lines for a plain letterhead, or nothing
  // without either. It adds 2.5 lines so the date can be centred one line below the letterhead.
  const double letterheadHeight =
      m_letterheadHtml.isEmpty() ? (m_letterhead.isEmpty() ? 0 : 3 * line) : RichTextHeight(m_letterheadHtml, kWidth);
  layout.title = {[=](int) { return letterheadHeight + 2.5 * line; },
                  [=, this](PageWriter& w, double top, int) {
                    if (!m_letterheadHtml.isEmpty()) w.richText({kLeft, top}, kWidth, m_letterheadHtml);
                    for (int i = 0; i < m_letterhead.size(); ++i)
                      centred(w, top + i * line + Ascent(kBold), m_letterhead.at(i), kBold);
                    centred(w, top + letterheadHeight + line + Ascent(kBody), LongDate(Today()), kBody);
                  }};
  const double openingHeight = RichTextHeight(m_opening, kWidth);
  // The height must match the drawing: the "To:" line and one gap line (the opening starts 2 lines
  // down), then the opening's rich-text height and one spacing line.
  layout.pageHeader = {[=](int) { return 2 * line + openingHeight + line; },
                       [=, this](PageWriter& w, double top, int row) {
                         const double baseline = top + Ascent(kBold);
                         w.setFont(kBold);
                         w.textAt({kLeft, baseline}, QStringLiteral("To:"));
                         w.setFont(kBody);
                         // The addressee is taken from the row the band is drawn for, and the name
                         // is fitted to the width left after the 0.5 inch "To:" label.
                         w.textAt({kLeft + 0.5, baseline}, w.fitted(addressedName(rowAt(row)), kWidth - 0.5));
                         if (!m_opening.isEmpty()) w.richText({kLeft, top + 2 * line}, kWidth, m_opening);
                       }};
  layout.groupHeader = {[=](int) { return 4.5 * line; },
                        [=](PageWriter& w, double top, int) {
                          w.setFont(kBody);
                          w.textAt({kLeft, top + Ascent(kBody)}, QStringLiteral("Your test results are:"));
                          w.setFont(kBold);
                          // The titles use two lines: "Scaled" sits one line above "Score", and
                          // the other titles are on the second line. The rule at 3.7 lines stays
                          // inside the 4.5-line band.
                          const double titles = top + 1.5 * line + Ascent(kBold);
                          w.textAt({columns[0], titles + line}, QStringLiteral("Test"));
                          w.textAt({columns[1], titles + line}, QStringLiteral("Date"));
                          w.textAt({columns[2], titles}, QStringLiteral("Scaled"));
                          w.textAt({columns[2], titles + line}, QStringLiteral("Score"));
                          w.textAt({columns[3], titles + line}, QStringLiteral("Outcome"));
                          w.line({kLeft, top + 3.7 * line}, {kLeft + kWidth, top + 3.7 * line});
                        }};
  layout.detail = {[=](int) { return line; },
                   [=](PageWriter& w, double top, int row) {
                     const AtbRow& r = rowAt(row);
                     w.setFont(kBody);
                     const double baseline = top + Ascent(kBody);
                     w.textAt({columns[0], baseline}, w.fitted(r.testName, columns[1] - columns[0] - 0.1));
                     w.textAt({columns[1], baseline}, r.date.toString(QStringLiteral("MM/dd/yyyy")));
                     // The cast truncates the score toward zero instead of rounding it. The text
                     // is right-aligned so that it ends 0.45 inch into the score column.
                     const QString score = QString::number(static_cast<long long>(r.scaledScore));
                     w.textAt({columns[2] + 0.45 - w.textWidth(score), baseline}, score);
                     w.textAt({columns[3], baseline}, r.outcome);
                   }};
  // The footer text depends on the band row's test date: before the change it is the fixed 90
  // sentence, and from the change on it is the BLOCK2 rich text.
  const auto minimumText = [&rowAt](int row) { return rowAt(row).date < AtbRulesChange(); };
  // The height is one spacer line plus either one text line or the BLOCK2 height, matching the
  // text the draw function chooses for the same row.
  layout.groupFooter = {[=, this](int row) { return line + (minimumText(row) ? line : RichTextHeight(m_minimumScore, kWidth)); },
                        [=, this](PageWriter& w, double top, int row) {
                          if (minimumText(row)) {
                            w.setFont(kBody);
                            w.textAt({kLeft, top + line + Ascent(kBody)},
                                     QStringLiteral("A Minimum scaled score of a 90 is required") + QLatin1Char('.'));
                          } else if (!m_minimumScore.isEmpty()) {
                            w.richText({kLeft, top + line}, kWidth, m_minimumScore);
                          }
                        }};
  layout.pageFooter = {[=](int) { return 1.5 * line; },
                       [=](PageWriter& w, double top, int row) {
                         const AtbRow& r = rowAt(row);
                         w.line({kLeft, top}, {kLeft + kWidth, top});
                         const double baseline = top + 0.4 * line + Ascent(kBody);
                         // Each field has a fixed slot, 3.2 inches for the name and 1.65 for SSN
                         // and DOB. The value is fitted into what remains of the slot after its
                         // bold label and a space, less 0.1 inch.
                         const QList<std::pair<QString, QString>> fields{
                             {QStringLiteral("NAME:"), filedName(r)}, {QStringLiteral("SSN:"), r.ssn}, {QStringLiteral("DOB:"), r.birthDate}};
                         double x = kLeft;
                         for (const auto& [label, value] : fields) {
                           const double width = label == QLatin1String("NAME:") ? 3.2 : 1.65;
                           w.setFont(kBold);
                           w.textAt({x, baseline}, label);
                           const double after = x + w.textWidth(label + QLatin1Char(' '));
                           w.setFont(kBody);
                           w.textAt({after, baseline}, w.fitted(value, x + width - 0.1 - after));
                           x += width;
                         }
                       }};
  // RunBands receives the row count and each row's SSN as the key that separates one examinee's
  // rows from the next.
  RunBands(writer, layout, static_cast<int>(rows.size()), [&rowAt](int i) { return rowAt(i).ssn; });
  return writer.finish();
}

QString TNuvikATBLetterForm::print() const { return PrintDocument(document()); }

}  // namespace reports
