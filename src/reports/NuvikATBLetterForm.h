#pragma once
// TNuvikATBLetterForm ("Nuvik ATB Letter"): the ability-to-benefit letter, a
// banded report of every test record of the session (ASSESS joined with
// STUDENT), each attempt passed, not passed or an invalid retest, with the
// college's letterhead and texts from its letter setup RPTSETUP. Before it
// prints it marks the invalid retests in the station's ASSESS table.

#include <QDate>
#include <QList>
#include <QString>

#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

// The day the retest interval and the passing score changed.
QDate AtbRulesChange();

// "Invalid Retest" for RETEST "N"; otherwise "Passed" at or above the
// minimum (90 before the change, 97 from it), "Not Passed" below.
QString AtbOutcome(const QString& retest, double scaledScore, const QDate& testDate);

// Marks RETEST in StationDir's ASSESS: per SSN and CODE, in date order, an
// attempt taken fewer days after the previous one than the interval (30
// days after an attempt before the change, 15 from it) becomes "N", any
// other blank. Nothing without STUDENT and ASSESS.
void MarkAtbRetests(const core::SessionState& state);

struct AtbRow {
  QString ssn, code, testName, lastName, firstName, birthDate;
  QDate date;
  double scaledScore = 0;
  QString outcome;
};

class TNuvikATBLetterForm {
 public:
  // Marks the retests, reads the rows and the setup. A missing RPTSETUP
  // shows its message; the letter then prints with empty texts.
  explicit TNuvikATBLetterForm(const core::SessionState& state);

  const QList<AtbRow>& rows() const { return m_rows; }
  PageDocument document() const;
  QString print() const;

 private:
  QStringList m_letterhead;  // three lines, or empty with a rich-text letterhead
  QString m_letterheadHtml;
  QString m_opening;         // Block1, HTML
  QString m_minimumScore;    // Block2, HTML
  QList<AtbRow> m_rows;
};

}  // namespace reports
