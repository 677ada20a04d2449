#pragma once
// Where a test's records go besides the main testing period: the entries of
// MainAuxList are a test code (three characters) followed by a period number
// (three digits), "000" standing for the main testing period.

#include <QString>
#include <QStringList>
#include <optional>

namespace posting {

struct AuxPostings {
  std::optional<int> auxiliaryPeriod;  // the first number other than "000" listed for the code
  bool main = false;                   // the code is also listed with "000"
};

AuxPostings AuxPostingsFor(const QStringList& mainAuxList, const QString& testCode);

// The period a test's own records belong to: the auxiliary period when the
// code is listed with one and never with "000"; otherwise the given period.
int PeriodForTest(const QStringList& mainAuxList, const QString& testCode, int period);

}  // namespace posting
