/*
 * Reads one branching profile from its section of ZOLTPros.ini into a BranchingProfile. It first
 * collects the switched-on extra retest-check codes, then the numbered test entries up to the
 * clamped test count. The section name follows the options file's rule.
 */
#include "core/ZoltProsSettings.h"

#include <algorithm>

#include "core/ZoltOptsSettings.h"

namespace core {
namespace {

// "S2" + m switches an extra retest-check code on, "S2" + m + "_NO" is its
// retest number.
constexpr int kExtraRetestCodes = 8;
// The flag read for m is "S2" + m, the same text built into code below, so m = 3 reads "S23".
constexpr FlagKey kExtraRetestCode{"S2", false};
// Only the name is used, as a suffix to the code: "S23" + "_NO" gives "S23_NO", defaulting to 1.
constexpr IntegerKey kExtraRetestNumber{"_NO", 1};

}  // namespace

ZoltProsSettings ZoltProsSettings::in(const QString& folder) {
  return ZoltProsSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

QString ZoltProsSettings::sectionFor(const QString& profileFile) { return ZoltOptsSettings::sectionFor(profileFile); }

BranchingProfile ZoltProsSettings::read(const QString& profileFile) const {
  const SettingsSection from = section(sectionFor(profileFile));
  BranchingProfile result;
  result.fileName = profileFile;

  // Codes switched off are skipped: with m = 2 and 5 on, the list is "S22" then "S25".
  for (int m = 1; m <= kExtraRetestCodes; ++m) {
    const QString code = QString::fromLatin1(kExtraRetestCode.name) + QString::number(m);
    if (!from.get(kExtraRetestCode, m)) continue;
    const int number = from.integer(code + QString::fromLatin1(kExtraRetestNumber.name), kExtraRetestNumber.defaultValue);
    result.extraRetestCodes.push_back({code, number});
  }

  // A negative count reads no entries; 150 reads only entries 1 to 99.
  const int count = std::clamp(from.get(NumberOfTests), 0, kMostTests);
  for (int n = 1; n <= count; ++n) {
    ProfileTest test;
    test.number = n;
    test.file = from.get(File, n);
    test.code = from.get(Code, n);
    test.time = from.get(Time, n);
    test.status = from.get(Status, n);
    test.label = from.get(Label, n);
    test.printSubscore = from.get(PrintSubscore, n);
    test.main = from.get(Main, n);
    test.aux = from.get(Aux, n);
    test.auxiliaryNumber = from.get(AuxiliaryNumber, n);
    test.numberItems = from.get(NumberItems, n);
    test.checkRetest = from.get(CheckRetest, n);
    test.retestNumber = from.get(RetestNumber, n);
    // Retest Code stays empty unless Check Retest is exactly "1".
    if (test.checksRetest()) test.retestCode = from.get(RetestCode, n);
    test.collegeId = from.get(CollegeId, n);
    test.testerId = from.get(TesterId, n);
    test.testerName = from.get(TesterName, n);
    test.collegeName = from.get(CollegeName, n);
    // Entries without a File are kept, so tests[n - 1] stays entry n.
    result.tests.push_back(test);
  }
  return result;
}

}  // namespace core
