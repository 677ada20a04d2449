/*
 * Reads the session's print tables into plain records sorted in print order, and renders a
 * record's score the way the reports show it. Both readers walk the table once, pair each record
 * with a text sort key, stable-sort the pairs and drop the keys, so records with equal keys keep
 * their table order. DeduplicatedPlacements first deletes surplus placements from PLAC_PRN and
 * packs it, then reads what is left the same way, so each call changes the table on disk.
 */
#include "reports/PrintTables.h"

#include <algorithm>

#include "core/OpenTableWithRetry.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "platform/FileOps.h"
#include "reports/TableText.h"

namespace reports {
namespace {

// STR(ORDER,2)+CODE+DTOS(DATE)
QString printOrderKey(const xbase::Table& t, int codeWidth) {
  // The order is right-aligned in two characters, so 3 becomes " 3" and sorts before "12"; CODE is
  // padded to the field's width so the date always starts at the same position and codes of
  // different lengths still compare correctly.
  return QStringLiteral("%1").arg(static_cast<long long>(t.getDouble("ORDER")), 2) +
         core::PadRight(FieldText(t, "CODE"), codeWidth) + QString::fromLatin1(t.getString("DATE").c_str());
}

int codeWidthOf(const xbase::Table& t) {
  // The width falls back to 4 when the table has no CODE field.
  return t.fieldIndex("CODE") ? t.field(*t.fieldIndex("CODE")).length : 4;
}

}  // namespace

bool PrintRecord::isScoreCode() const {
  // The text range test rejects "S00", and the two digit tests reject codes such as "S1A".
  return code.size() >= 3 && code.startsWith(QLatin1Char('S')) && code.mid(1, 2) >= QLatin1String("01") &&
         code.mid(1, 2) <= QLatin1String("99") && code.at(1).isDigit() && code.at(2).isDigit();
}

bool PrintRecord::isCpt() const {
  return (code >= QLatin1String("S21") && code <= QLatin1String("S28")) || code == QLatin1String("S39");
}

QString PrintRecord::name() const { return isScoreCode() ? test : test + QLatin1Char(' ') + form; }

std::vector<PrintRecord> ReadPrintRecords(const core::SessionState& state) {
  std::vector<PrintRecord> records;
  core::TableComponent prints(state.StationDir, QStringLiteral("ASSE_PRN"));
  if (!platform::fileExists(prints.fileText())) return records;
  prints.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(prints);
  const xbase::Table& t = prints.table();
  const int codeWidth = codeWidthOf(t);
  std::vector<std::pair<QString, PrintRecord>> keyed;
  for (bool more = prints->first(); more; more = prints->next()) {
    PrintRecord r;
    r.ssn = FieldText(t, "SSN");
    r.code = FieldText(t, "CODE");
    r.test = FieldText(t, "TEST");
    r.form = FieldText(t, "FORM");
    r.date = core::TableDateText(t, "DATE");
    r.retest = FieldText(t, "RETEST");
    r.scoreText = FieldText(t, "SCORE");
    r.score = FieldNumber(t, "SCORE");
    r.cptRank = FieldNumber(t, "CPT_RANK");
    r.correct = FieldNumber(t, "CORRECT");
    r.attempt = FieldNumber(t, "ATTEMPT");
    r.noItems = FieldNumber(t, "NO_ITEMS");
    r.accuracy = FieldNumber(t, "ACCURACY");
    r.order = FieldNumber(t, "ORDER");
    // Rows with ORDER 0 or below are left out of the report entirely.
    if (r.order <= 0) continue;
    // The key is built while the table still stands on this row, before next() moves it.
    keyed.emplace_back(printOrderKey(t, codeWidth), r);
  }
  // A stable sort keeps the table order among rows whose keys are equal.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, record] : keyed) records.push_back(std::move(record));
  return records;
}

QString ScoreWithDecimals(const PrintRecord& record) {
  const int decimals = record.form == QLatin1String("1") ? 1 : record.form == QLatin1String("2") ? 2
                     : record.form == QLatin1String("3") ? 3 : 0;
  const QString stored = record.scoreText;
  // With FORM "2", a stored "1234" gives "12.34"; a stored text shorter than the decimals, such as
  // "5" with FORM "2", comes back unchanged.
  if (decimals == 0 || stored.size() < decimals) return stored;
  return stored.left(stored.size() - decimals) + QLatin1Char('.') + stored.right(decimals);
}

QString LetterValue(const PrintRecord& record, bool displayCptOptions, int cptScoreFormat) {
  if (!record.isScore()) return QString::asprintf("%4.0f", record.correct);
  if (displayCptOptions && record.isCpt())
    return QString::asprintf(cptScoreFormat == 1 ? "%4.0f" : "%4.1f", record.score / 10.0 + 0.0001);
  return ScoreWithDecimals(record);
}

std::vector<PlacementRecord> DeduplicatedPlacements(const core::SessionState& state) {
  std::vector<PlacementRecord> placements;
  core::TableComponent prints(state.StationDir, QStringLiteral("PLAC_PRN"));
  if (!platform::fileExists(prints.fileText())) return placements;
  // The table is opened exclusively because rows are removed from it below.
  prints.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(prints);
  xbase::Table& t = prints.table();
  const int codeWidth = codeWidthOf(t);
  // One placement per subject: the highest code, the earliest date among equal codes.
  struct Candidate {
    std::uint32_t recno;
    QString code, key;
  };
  std::vector<Candidate> candidates;
  for (bool more = t.first(); more; more = t.next()) {
    if (t.getDouble("ORDER") <= 0) continue;
    const QString code = core::PadRight(FieldText(t, "CODE"), codeWidth);
    QString descending;
    // Each character c becomes (256 - c) mod 256, which reverses the order of characters below
    // 256: 'A' (65) becomes 191 and 'B' (66) becomes 190. An ascending sort of the key therefore
    // lists the highest code first, while the date appended after it stays ascending.
    for (const QChar c : code) descending += QChar(static_cast<char16_t>((256 - c.unicode()) % 256));
    // The record number is kept so the row can be found again after sorting.
    candidates.push_back({t.recordNumber(), code, descending + QString::fromLatin1(t.getString("DATE").c_str())});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  QStringList subjects;
  bool deleted = false;
  for (const Candidate& c : candidates) {
    // The subject is the first two characters of the padded code, and the first candidate of each
    // subject in sorted order is kept. Of "MA2" and "MA1", the row with "MA2" stays and the row
    // with "MA1" is removed.
    const QString subject = c.code.left(2);
    if (!subjects.contains(subject)) {
      subjects << subject;
      continue;
    }
    t.go(c.recno);
    t.remove();
    deleted = true;
  }
  // Packing drops the removed rows from the file; it is skipped when nothing was removed.
  if (deleted) t.pack();

  std::vector<std::pair<QString, PlacementRecord>> keyed;
  // The packed table is read again so the answer holds only the surviving rows.
  for (bool more = t.first(); more; more = t.next()) {
    if (t.getDouble("ORDER") <= 0) continue;
    keyed.emplace_back(printOrderKey(t, codeWidth),
                       PlacementRecord{FieldText(t, "SSN"), FieldText(t, "CODE"), core::TableDateText(t, "DATE"),
                                       FieldText(t, "SUBJECTNA"), FieldText(t, "PLACEMENT"), FieldText(t, "COMMENT")});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, placement] : keyed) placements.push_back(std::move(placement));
  return placements;
}

}  // namespace reports
