// The copy rules, case by case: prefill (master to registration record),
// merge (session record to master) and the omit rule (registration record to
// session table).

#include "posting/CopyRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace posting {
namespace {

// Q8's omit response is 5 and q20's is 4. The q20 entry is added as "q20 " and " 4", yet the cases
// query "q20" and "Q20" and expect 4. So the list or its lookups ignore surrounding blanks and
// letter case in question names.
OmitList demoOmits() {
  OmitList omits;
  omits.add(QStringLiteral("Q8"), QStringLiteral("5"));
  omits.add(QStringLiteral("q20 "), QStringLiteral(" 4"));
  return omits;
}

// One row serves both blank-rule functions. prefillCopies is what blankRuleCopiesOnPrefill should
// return; it takes no update switch. mergeCopies is what blankRuleCopiesOnMerge should return with
// the given update switch.
struct BlankCase {
  const char* target;
  const char* source;
  bool update;
  bool prefillCopies;
  bool mergeCopies;
};

TEST(CopyRulesTest, BlankRuleFillsEmptyTargetsAndOverwritesOnlyWithTheSwitch) {
  // A target of only spaces counts as empty, and a source of only spaces counts as nothing to
  // copy. Prefill therefore only fills empty targets. Merge also overwrites a filled target when
  // update is on, but no setting lets an empty source erase one.
  const BlankCase cases[] = {
      {"", "Main St", false, true, true},
      {"   ", "Main St", false, true, true},
      {"Elm St", "Main St", false, false, false},
      {"Elm St", "Main St", true, false, true},  // the switch is a merge switch
      {"Elm St", "", true, false, false},        // a blank never erases
      {"Elm St", "   ", true, false, false},
      {"", "", true, false, false},
      {"", "  ", false, false, false},
  };
  for (const BlankCase& c : cases) {
    // The trace prints the row's values with any failure, so a broken case can be told apart from
    // the others run by this loop.
    SCOPED_TRACE(std::string("target '") + c.target + "' source '" + c.source + "' update " + (c.update ? "on" : "off"));
    EXPECT_EQ(blankRuleCopiesOnPrefill(QString::fromLatin1(c.target), QString::fromLatin1(c.source)), c.prefillCopies);
    EXPECT_EQ(blankRuleCopiesOnMerge(QString::fromLatin1(c.target), QString::fromLatin1(c.source), c.update), c.mergeCopies);
  }
}

// written is nullopt when answerRulePrefill must leave the target alone; otherwise it holds the
// exact string the call should return.
struct AnswerPrefillCase {
  const char* question;
  const char* target;
  const char* source;
  std::optional<const char*> written;
};

// A target counts as unanswered when it is empty, blank or "0". A source of "0" is turned back
// into the question's omit response from the list: Q8 with source "0" writes "5". Without an omit
// response, "0" is handled like an empty source and nothing is written.
TEST(CopyRulesTest, AnswerRulePrefillMapsTheStoredOmitBackToItsResponseNumber) {
  const AnswerPrefillCase cases[] = {
      {"Q7", "", "3", "3"},
      {"Q7", " ", "3", "3"},
      {"Q7", "0", "3", "3"},
      {"Q7", "2", "3", std::nullopt},    // an answer in the record stays
      {"Q8", "", "0", "5"},              // omit stored as "0" comes back as its number
      {"q20", "", "0", "4"},             // question names in any case
      {"Q7", "", "0", std::nullopt},     // "0" of a question without an omit response is a blank
      {"Q7", "", "", std::nullopt},
      {"Q7", "", " ", std::nullopt},
      {"Q8", "2", "0", std::nullopt},
  };
  const OmitList omits = demoOmits();
  for (const AnswerPrefillCase& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " target '" + c.target + "' source '" + c.source + "'");
    const std::optional<QString> written = answerRulePrefill(QString::fromLatin1(c.question), QString::fromLatin1(c.target),
                                                             QString::fromLatin1(c.source), omits);
    // ASSERT keeps the next line from reading an empty optional. A mismatch ends the whole test,
    // so rows after the failing one are not checked.
    ASSERT_EQ(written.has_value(), c.written.has_value());
    if (written) {
      EXPECT_EQ(*written, QString::fromLatin1(*c.written));
    }
  }
}

struct MergeCase {
  const char* target;
  const char* source;
  bool update;
  bool copies;
};

TEST(CopyRulesTest, AnswerRuleMergeTakesOnlyResponseDigitsAndKeepsMasterAnswersUnlessUpdating) {
  // Only the single nonzero digits "3" and "1" copy here; "0", "X", blanks and the two-character
  // "10" never do. A target of "0" counts as no answer, so it fills with update off, while a real
  // answer such as "2" is replaced only with update on.
  const MergeCase cases[] = {
      {"", "3", false, true},   {" ", "3", false, true},   {"0", "3", false, true},  // "0" is no answer
      {"2", "3", false, false}, {"2", "3", true, true},    {"9", "1", true, true},
      {"2", "", true, false},   {"2", " ", true, false},   {"2", "0", true, false},  // nothing erases an answer
      {"", "0", false, false},  {"", "X", false, false},   {"", "10", true, false},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(std::string("target '") + c.target + "' source '" + c.source + "' update " + (c.update ? "on" : "off"));
    EXPECT_EQ(answerRuleCopiesOnMerge(QString::fromLatin1(c.target), QString::fromLatin1(c.source), c.update), c.copies);
  }
}

TEST(CopyRulesTest, OptionRuleMergeKeepsATickedOptionUnlessUpdating) {
  // A target that is empty or "0" takes a source of "0" or "1" even with update off. A target of
  // "1" changes only with update on; with update off, "1" over "1" also reports no copy. A blank
  // source or "2" never copies.
  const MergeCase cases[] = {
      {"", "1", false, true},  {"0", "1", false, true},  {"", "0", false, true},   {"0", "0", false, true},
      {"1", "0", false, false}, {"1", "0", true, true},  {"1", "1", false, false}, {"1", "", true, false},
      {"0", " ", true, false}, {"", "2", true, false},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(std::string("target '") + c.target + "' source '" + c.source + "' update " + (c.update ? "on" : "off"));
    EXPECT_EQ(optionRuleCopiesOnMerge(QString::fromLatin1(c.target), QString::fromLatin1(c.source), c.update), c.copies);
  }
}

TEST(CopyRulesTest, OmitRuleStoresTheOmitResponseAsZeroInTheSessionTables) {
  struct Case {
    const char* question;
    const char* value;
    const char* written;
  };
  // A value equal to the question's omit response is written as "0". Any other value, or any
  // question without an omit response, passes through unchanged. Q20 matches the list's "q20 "
  // entry, and an empty value stays empty.
  const Case cases[] = {
      {"Q8", "5", "0"}, {"Q8", "3", "3"}, {"Q20", "4", "0"}, {"Q20", "5", "5"},
      {"Q7", "5", "5"},  // no omit response
      {"Q8", "", ""},
  };
  const OmitList omits = demoOmits();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " '" + c.value + "'");
    EXPECT_EQ(omitRuleValue(QString::fromLatin1(c.question), QString::fromLatin1(c.value), omits), QString::fromLatin1(c.written));
  }
}

TEST(CopyRulesTest, AnOmittedAnswerGoesOutAsZeroAndComesBackAsItsNumber) {
  // Round trip: the "0" that omitRuleValue stores for Q8's response 5 is given to prefill with an
  // empty target, and 5 must come back.
  const OmitList omits = demoOmits();
  const QString stored = omitRuleValue(QStringLiteral("Q8"), QStringLiteral("5"), omits);
  ASSERT_EQ(stored, QStringLiteral("0"));
  EXPECT_EQ(answerRulePrefill(QStringLiteral("Q8"), QString(), stored, omits), std::optional<QString>(QStringLiteral("5")));
}

}  // namespace
}  // namespace posting
