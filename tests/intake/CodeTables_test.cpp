// The code tables of the code questions and the check of a typed code with
// the person at the station.

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "core/CodeTables.h"
#include "core/PeriodFolders.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace {

using core::CodeEntry;
using core::MessageAnswer;

// In name order Cedar Falls comes before Millbrook, so a name-ordered list starts with 3102, not
// 3101.
const QList<CodeEntry> kSchools = {{QStringLiteral("3101"), QStringLiteral("Millbrook Senior High School")},
                                   {QStringLiteral("3102"), QStringLiteral("Cedar Falls High School")}};

// CodeTableFor returns no table for questions that are not code questions, such as Q14.
// LookupKindOf maps method 0 to a plain code, 2 to a typed code, and 7 to a list.
TEST(CodeTables, EachCodeQuestionHasItsTableAndOthersTakeAPlainCode) {
  EXPECT_EQ(core::CodeTableFor(QStringLiteral("Q13"))->table, QStringLiteral("HSCODE"));
  EXPECT_EQ(core::CodeTableFor(QStringLiteral("Q22"))->nameField, QStringLiteral("MAJOR"));
  EXPECT_EQ(core::CodeTableFor(QStringLiteral("Q24"))->columnTitle, QStringLiteral("Transfer College/University"));
  EXPECT_TRUE(core::CodeTableFor(QStringLiteral("Q4"))->inSetDir);
  EXPECT_FALSE(core::CodeTableFor(QStringLiteral("Q14")).has_value());
  EXPECT_EQ(core::LookupKindOf(0), core::LookupKind::PlainCode);
  EXPECT_EQ(core::LookupKindOf(2), core::LookupKind::TypedCode);
  EXPECT_EQ(core::LookupKindOf(7), core::LookupKind::List);
}

TEST(CodeTables, ListsAreOrderedByCodeForMethodThreeAndByNameOtherwise) {
  // Method 3 orders by code, so 3101 comes first. Methods 4 and 5 order by name, so Cedar Falls
  // (3102) comes first.
  EXPECT_EQ(core::ListOrder(kSchools, 3).first().code, QStringLiteral("3101"));
  EXPECT_EQ(core::ListOrder(kSchools, 4).first().code, QStringLiteral("3102"));
  EXPECT_EQ(core::ListOrder(kSchools, 5).first().code, QStringLiteral("3102"));
}

// On an unknown code, method 1 only informs the person and refuses the code. Method 2 asks
// instead: Yes means try again (refused), and No keeps the unknown code. A known code is accepted
// only if the person confirms the name. A code that was not changed is accepted with no box.
TEST(CodeTables, TypedCodesAreCheckedWithThePerson) {
  const struct {
    const char* name;
    int method;
    const char* code;
    bool changed;
    QList<MessageAnswer> answers;
    bool accepted;
    const char* box;  // the first words of the box shown, "" none
  } cases[] = {
      {"method 1, unknown", 1, "9999", true, {MessageAnswer::Ok}, false, "You entered an invalid code.\r\n\r\nTry again."},
      {"method 2, unknown, try again", 2, "9999", true, {MessageAnswer::Yes}, false, "You entered an invalid code.\r\n\r\nDo you"},
      {"method 2, unknown, kept", 2, "9999", true, {MessageAnswer::No}, true, "You entered an invalid code."},
      {"found and confirmed", 1, "3102", true, {MessageAnswer::Yes}, true,
       "You entered the code for: \r\n\r\nCedar Falls High School\r\n\r\nIs this correct?"},
      {"found, not confirmed", 2, "3102", true, {MessageAnswer::No}, false, "You entered the code for: "},
      {"found, unchanged", 1, "3101", false, {}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qex::testing::ScriptedInteraction person;
    // The answers are consumed in order, one for each box shown.
    for (MessageAnswer answer : c.answers) person.answerNext(answer);
    EXPECT_EQ(core::CheckTypedCode(c.method, kSchools, QLatin1String(c.code), c.changed), c.accepted);
    if (*c.box == 0) {
      EXPECT_TRUE(person.shown().isEmpty());
      continue;
    }
    ASSERT_EQ(person.shown().size(), 1);
    EXPECT_TRUE(person.shownTexts().first().startsWith(QLatin1String(c.box))) << person.shownTexts().first().toStdString();
    // A count of zero means every box that was shown had a planned answer.
    EXPECT_EQ(person.unplannedCount(), 0);
  }
}

class CodeTableFiles : public democollege::testing::DemoCollegeFixture {};

TEST_F(CodeTableFiles, OnlyCodesInUseAreOfferedAndAMissingOrDamagedTableIsTold) {
  const core::SessionState state = stationState();
  const QString setup = core::SetupFolderOf(state, 2);
  // The period 2 setup folder holds HSCODE. Records whose USE field is false are left out of the
  // entries, which is why 3199 is not found.
  const core::CodeTableRead schools = core::ReadCodeTable(setup, *core::CodeTableFor(QStringLiteral("Q13")));
  ASSERT_TRUE(schools.error.isEmpty());
  EXPECT_FALSE(schools.missing);
  EXPECT_TRUE(core::FindCode(schools.entries, QStringLiteral("3102")).has_value());
  EXPECT_FALSE(core::FindCode(schools.entries, QStringLiteral("3199")).has_value()) << "USE is false";

  // The station folder has no HSCODE, so the table is reported as missing rather than as an error.
  EXPECT_TRUE(core::ReadCodeTable(state.StationDir, *core::CodeTableFor(QStringLiteral("Q13"))).missing);

  // A TRANCODE table without the TRANSFER field is reported as damaged. The error names both the
  // file and the field, and no entries are returned.
  xbase::Table::create(platform::hostPath(state.StationDir + QStringLiteral("TRANCODE.DBF")).toStdString(),
                       xbase::parseFieldList("CODE,C,4,0;NAME,C,30,0;"));
  const core::CodeTableRead damaged = core::ReadCodeTable(state.StationDir, *core::CodeTableFor(QStringLiteral("Q24")));
  EXPECT_EQ(damaged.error, QStringLiteral("The code table TRANCODE.DBF is damaged: it has no field TRANSFER."));
  EXPECT_TRUE(damaged.entries.isEmpty());
}

}  // namespace
