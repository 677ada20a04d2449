#pragma once
// TOBRULetterForm: the inventory letter, one page per work record: the eight
// scales of the OBRU Index with their descriptions and scores, the total, a
// bar chart of the nine scores against the college's norms with the
// watchline, the interventions checklist and the signature lines.

#include <QList>
#include <QString>
#include <array>

#include "core/OpenTableWithRetry.h"
#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

// One examinee's inventory scores (the query's row the closing step copies).
struct ObruWorkRecord {
  QString ssn, lastName, firstName, middleName, date;  // date "mm/dd/yyyy"
  double correct = 0;                                  // the total
  std::array<double, 10> subscores{};                  // SS1 ... SS10; SS1-SS8 are scales A-H
};

struct ObruScale {
  QString name;
  double mean = 0;
  double deviation = 0;
  // (score - mean) / deviation; 0 without a deviation.
  double standardScore(double score) const { return deviation == 0 ? 0 : (score - mean) / deviation; }
};

struct ObruSettings {
  int printScores = 1;
  int norms = 0;
  bool watchline = true, averageLine = false, arrows = true, good = true, studentSignature = true, counselorSignature = true;
  static ObruSettings read(const QString& workDir);
};

// The nine scales (total first): MeanSD of SetDir, or the built-in norms.
std::array<ObruScale, 9> ReadObruNorms(const QString& setDir, int norms);

// Six rows of class and counseling options: Interven of SetDir, or the built-in ones.
QList<std::pair<QString, QString>> ReadInterventions(const QString& setDir);

// The printed score: scale (A-H) or total by "Print Scores".
QString PrintedObruScore(int printScores, double score, double standardScore, bool total);

// The bar of a scale: the distance of its top below the average line, in
// inches (a quarter inch per standard deviation, from -1 to 0.99).
double ObruBarOffset(double standardScore);

// Creating the letter empties its work table OBRUTemp.ADT in the station
// folder (created when missing); each record added is appended there too, so
// the last examinee's scores stay on disk until the next letter.
class TOBRULetterForm {
 public:
  explicit TOBRULetterForm(const core::SessionState& state);

  void addRecord(const ObruWorkRecord& record);
  PageDocument document() const;
  QString print() const;

 private:
  core::TableComponent m_workTable;
  ObruSettings m_settings;
  std::array<ObruScale, 9> m_norms;
  QList<std::pair<QString, QString>> m_interventions;
  QList<ObruWorkRecord> m_records;
};

// The closing step's letter: the session's ASSESS row of the inventory (the
// test in TestCode, or else the first row) joined with STUDENT, printed.
// Answers the PDF file written, if any; nothing when the tables hold no row.
QString PrintInventoryLetter(const core::SessionState& state);

}  // namespace reports
