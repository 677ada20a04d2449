// The searches behind the duplicate-name and retest interrupts, over the
// masters of the searched testing periods (newest first).

#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "posting/RegistrationSearches.h"

namespace posting::testing {
namespace {

// The newest searched period; it is the same folder as kPeriodMasters.
const QString kNewest = QStringLiteral("C:\\QEX\\ZOLTDATA\\DATA002\\");
const QString kOlder = QStringLiteral("C:\\QEX\\ZOLTDATA\\DATA001\\");
// The examinee's own id in the masters' hyphenated form; records under any other id belong to
// another examinee.
const QString kId = QStringLiteral("123-45-6789");

class RegistrationSearchTest : public RegistrationFixture {
 protected:
  // Adds a STUDMAST record for any id and name, so a test can place the examinee or another person
  // with the same name in a chosen period.
  static void student(const QString& folder, const char* id, const char* last, const char* first) {
    append(folder + QStringLiteral("STUDMAST.DBF"),
           {{"SSN", std::string(id)}, {"LNAME", std::string(last)}, {"FNAME", std::string(first)}});
  }
  // Adds a SCORMAST record of the examinee for one test code; each call is one attempt for the
  // retest count.
  static void score(const QString& folder, const char* code) {
    append(folder + QStringLiteral("SCORMAST.DBF"), {{"SSN", kId.toStdString()}, {"CODE", std::string(code)}});
  }
  static void assessment(const QString& folder, const char* code) {
    append(folder + QStringLiteral("ASSEMAST.DBF"), {{"SSN", kId.toStdString()}, {"CODE", std::string(code)}});
  }

  // The order of the folders is the search order, newest period first, as the tests below give
  // them.
  bool sameNameOtherId(const QStringList& folders) {
    return SameNameOtherIdFound(folders, QStringLiteral("Rivera"), QStringLiteral("Ana"), kId);
  }

  // Parallel lists: ProfileCodes with ProfileStatus, and RetestCodes with RetestNumbers, the
  // allowed attempts (S21 2, ARD 1, EAD 1). In the tests below ARD (status "0") is always counted,
  // while EAD (status "1") is counted only when it is the chosen test.
  void profile() {
    state.ProfileCodes = {QStringLiteral("ARD"), QStringLiteral("EAD"), QStringLiteral("IAD")};
    state.ProfileStatus = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")};
    state.RetestCodes = {QStringLiteral("S21"), QStringLiteral("ARD"), QStringLiteral("EAD")};
    state.RetestNumbers = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")};
  }

  // Answers the count for one code; if CountRetests made no counter for it, the test fails here,
  // and -1 makes the caller's check fail as well.
  int found(const QList<RetestCount>& counts, const char* code) {
    for (const RetestCount& count : counts)
      if (count.code == QLatin1String(code)) return count.found;
    ADD_FAILURE() << "no counter for " << code;
    return -1;
  }
};

// The only duplicate is in the older period, so it is found when DATA001 is searched and not when
// DATA002 alone is.
TEST_F(RegistrationSearchTest, SameNameUnderAnotherIdIsADuplicate) {
  student(kOlder, "987-65-4321", "RIVERA", "ANA");
  EXPECT_TRUE(sameNameOtherId({kNewest, kOlder}));
  EXPECT_FALSE(sameNameOtherId({kNewest})) << "only the searched periods count";
}

TEST_F(RegistrationSearchTest, NamesAreComparedWithoutRegardToCase) {
  student(kNewest, "987-65-4321", "rivera", "ana");
  EXPECT_TRUE(sameNameOtherId({kNewest}));
}

// The examinee's own record in the newer period stops the search before it reaches the duplicate
// in the older one.
TEST_F(RegistrationSearchTest, TheExamineesOwnRecordInANewerPeriodEndsTheSearch) {
  student(kNewest, "123-45-6789", "RIVERA", "ANA");
  student(kOlder, "987-65-4321", "RIVERA", "ANA");
  EXPECT_FALSE(sameNameOtherId({kNewest, kOlder}));
}

// A duplicate already seen in the newer period is cleared when the examinee's own record turns up
// in an older period.
TEST_F(RegistrationSearchTest, TheExamineesOwnRecordAfterADuplicateClearsIt) {
  student(kNewest, "987-65-4321", "RIVERA", "ANA");
  student(kOlder, "123-45-6789", "RIVERA", "ANA");
  EXPECT_FALSE(sameNameOtherId({kNewest, kOlder}));
}

// Names must match whole: ANABEL and RIVERAS do not match Ana Rivera, and the DATA777 folder,
// which holds no masters, is passed over without an error.
TEST_F(RegistrationSearchTest, OtherNamesAndMissingMastersAreNoDuplicate) {
  student(kNewest, "987-65-4321", "RIVERA", "ANABEL");
  student(kNewest, "987-65-4322", "RIVERAS", "ANA");
  EXPECT_FALSE(sameNameOtherId({QStringLiteral("C:\\QEX\\ZOLTDATA\\DATA777\\"), kNewest}));
}

// No test chosen: S21 scores from both periods add up to 2, S99 has no counter because it is not a
// retest code, ARD is counted from ASSEMAST, and EAD is not; S21 at 2 of 2 and ARD at 1 of 1 reach
// the limit.
TEST_F(RegistrationSearchTest, AtRegistrationScoresAndEveryonesTestsCount) {
  profile();
  score(kNewest, "S21");
  score(kOlder, "S21");
  score(kNewest, "S99");
  assessment(kOlder, "ARD");
  assessment(kNewest, "EAD");

  const QList<RetestCount> counts = CountRetests({kNewest, kOlder}, kId, state, QString());

  EXPECT_EQ(found(counts, "S21"), 2);
  EXPECT_EQ(found(counts, "ARD"), 1);
  EXPECT_EQ(found(counts, "EAD"), 0) << "a choice-group test is counted only when it is chosen";
  EXPECT_TRUE(RetestLimitReached(counts));
}

// With EAD chosen, the two S21 scores and the ARD attempt count 0; only EAD's own attempt is
// counted, and 1 of 1 reaches its limit.
TEST_F(RegistrationSearchTest, AChosenTestCountsOnlyItsOwnAttempts) {
  profile();
  score(kNewest, "S21");
  score(kNewest, "S21");
  assessment(kNewest, "ARD");
  assessment(kNewest, "EAD");
  assessment(kNewest, "IAD");

  const QList<RetestCount> counts = CountRetests({kNewest}, kId, state, QStringLiteral("EAD"));

  EXPECT_EQ(found(counts, "S21"), 0);
  EXPECT_EQ(found(counts, "ARD"), 0);
  EXPECT_EQ(found(counts, "EAD"), 1);
  EXPECT_TRUE(RetestLimitReached(counts));
}

// One S21 score against an allowance of 2 leaves every counter below its limit.
TEST_F(RegistrationSearchTest, BelowEveryLimitNothingIsReached) {
  profile();
  score(kNewest, "S21");
  const QList<RetestCount> counts = CountRetests({kNewest}, kId, state, QString());
  EXPECT_EQ(found(counts, "S21"), 1);
  EXPECT_FALSE(RetestLimitReached(counts));
}

// Ids that differ from the examinee's by one digit are not counted.
TEST_F(RegistrationSearchTest, AnotherExamineesRecordsAreNotCounted) {
  profile();
  append(kNewest + QStringLiteral("SCORMAST.DBF"), {{"SSN", std::string("123-45-6780")}, {"CODE", std::string("S21")}});
  append(kNewest + QStringLiteral("SCORMAST.DBF"), {{"SSN", std::string("123-45-6790")}, {"CODE", std::string("S21")}});
  EXPECT_EQ(found(CountRetests({kNewest}, kId, state, QString()), "S21"), 0);
}

}  // namespace
}  // namespace posting::testing
