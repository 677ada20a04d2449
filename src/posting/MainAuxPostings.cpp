/*
 * Reads MainAuxList entries for one test code. Example: {"MTH000","MTH012"} for "MTH" sets main
 * and period 12, so PeriodForTest keeps the given period.
 */
#include "posting/MainAuxPostings.h"

namespace posting {

AuxPostings AuxPostingsFor(const QStringList& mainAuxList, const QString& testCode) {
  AuxPostings postings;
  const QString code = testCode.trimmed().left(3);
  for (const QString& entry : mainAuxList) {
    // Entries shorter than six characters, or for other codes, are skipped.
    if (entry.size() < 6 || entry.left(3) != code) continue;
    const QString number = entry.mid(3, 3);
    if (number == QLatin1String("000")) {
      postings.main = true;
      continue;
    }
    bool ok = false;
    const int period = number.toInt(&ok);
    // A non-numeric period is ignored, and only the first auxiliary period is kept.
    if (ok && !postings.auxiliaryPeriod) postings.auxiliaryPeriod = period;
  }
  return postings;
}

int PeriodForTest(const QStringList& mainAuxList, const QString& testCode, int period) {
  const AuxPostings postings = AuxPostingsFor(mainAuxList, testCode);
  return postings.auxiliaryPeriod && !postings.main ? *postings.auxiliaryPeriod : period;
}

}  // namespace posting
