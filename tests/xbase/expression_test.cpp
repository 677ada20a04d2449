/*
 * Checks the xbase expression compiler and evaluator against a FakeRecord. Each case compiles a
 * text against the record's field layout, then compares the result type, the evaluated Value, the
 * result length or the thrown Error. Most tables go through expectResults, which builds the same
 * sample record for each case, so values such as CODE "RD1", CORRECT 28, DATE 2026-12-15 and
 * record number 7 are shared by every test that uses it. An expression is compiled once and reads
 * the record on each evaluation, so several tests change the record after compiling. Other tests
 * cover canonical text, key-comparison extraction, error positions and the nesting limit.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "xbase/error.h"
#include "xbase/expression.h"
#include "xbase/expression_fake_record.h"

namespace xbase {

// gtest finds this PrintTo by argument-dependent lookup in namespace xbase, so a failed Date
// comparison prints the dtos() text in braces instead of raw bytes.
void PrintTo(const Date& date, std::ostream* out) { *out << "{" << date.dtos() << "}"; }

namespace {

using testing::FakeRecord;

// Shorthand for building expected dates from year, month and day.
Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// The record most tests compile and evaluate against. Widths and decimals matter because STR and
// resultLength read them: SCORE is 6 wide with 1 decimal, so STR(SCORE) gives "  12.5".
FakeRecord sampleRecord() {
  FakeRecord record;
  // NAME keeps its trailing blanks and BLANK is all blanks, so the trimming, EMPTY and '-'
  // concatenation cases have something to act on. EMPTYDATE is a default Date, which the tests
  // treat as the empty date.
  record.add("NAME", ValueType::Character, 10, 0, std::string("Smith     "))
      .add("CODE", ValueType::Character, 3, 0, std::string("RD1"))
      .add("SSN", ValueType::Character, 11, 0, std::string("123-45-6789"))
      .add("BLANK", ValueType::Character, 5, 0, std::string("     "))
      .add("SCORE", ValueType::Numeric, 6, 1, 12.5)
      .add("CORRECT", ValueType::Numeric, 3, 0, 28.0)
      .add("DATE", ValueType::Date, 8, 0, ymd(2026, 12, 15))
      .add("EMPTYDATE", ValueType::Date, 8, 0, Date{})
      .add("PASSED", ValueType::Logical, 1, 0, true);
  // The RECNO() case in the functions table expects 7 from this.
  record.setRecordNumber(7);
  return record;
}

// One row of a table: the expression text and the Value it must yield. The Value's own type
// doubles as the expected resultType.
struct Case {
  const char* text;
  Value expected;
};

// Each case gets the same fresh sample record. The compiled result type is checked against typeOf
// the expected value before evaluating, and SCOPED_TRACE tags any failure with the expression
// text.
void expectResults(const std::vector<Case>& cases) {
  const FakeRecord record = sampleRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expression expression = Expression::compile(c.text, record);
    EXPECT_EQ(expression.resultType(), typeOf(c.expected));
    EXPECT_EQ(expression.evaluate(record), c.expected);
  }
}

// Field names match in any case and may carry a T-> or T. alias prefix. Strings take single,
// double or square-bracket delimiters, so each kind can hold the others. Logicals accept .T./.Y.
// and .F./.N., dates parse both {^yyyy-mm-dd} and {mm/dd/yyyy}, and both empty date forms give
// Date{}.
TEST(Expression, FieldsAndLiterals) {
  expectResults({
      {"NAME", std::string("Smith     ")},
      {"name", std::string("Smith     ")},
      {"T->NAME", std::string("Smith     ")},
      {"t.name", std::string("Smith     ")},
      {"'abc'", std::string("abc")},
      {"\"a'c\"", std::string("a'c")},
      {"[a\"c]", std::string("a\"c")},
      {"12.5", 12.5},
      {".5", 0.5},
      {".T.", true},
      {".y.", true},
      {".F.", false},
      {".n.", false},
      {"{^2026-12-15}", ymd(2026, 12, 15)},
      {"{12/15/2026}", ymd(2026, 12, 15)},
      {"{}", Date{}},
      {"{  /  /    }", Date{}},
  });
}

// '+' keeps trailing blanks where they are, while '-' moves the left side's trailing blanks to the
// end: 'AB  ' - 'CD  ' gives "ABCD    ", still 8 long. Division by zero yields 0. Date plus a
// number drops the fraction (DATE + 2.9 is the 17th), and date minus date counts days (2026-01-01
// to 2026-12-15 is 348). A result past 9999-12-31, a far out-of-range one, or arithmetic on the
// empty date gives the empty date.
TEST(Expression, ArithmeticAndConcatenation) {
  expectResults({
      {"NAME + CODE", std::string("Smith     RD1")},
      {"NAME - CODE", std::string("SmithRD1     ")},
      {"'AB  ' - 'CD  '", std::string("ABCD    ")},
      {"BLANK - CODE", std::string("RD1     ")},
      {"CORRECT + 2 * 3", 34.0},
      {"(CORRECT + 2) * 3", 90.0},
      {"CORRECT / 4", 7.0},
      {"CORRECT - 10 - 8", 10.0},
      {"CORRECT / 0", 0.0},
      {"-CORRECT + 1", -27.0},
      {"- -CORRECT", 28.0},
      {"+SCORE", 12.5},
      {"SCORE - CORRECT", -15.5},
      {"DATE + 17", ymd(2027, 1, 1)},
      {"17 + DATE", ymd(2027, 1, 1)},
      {"DATE - 15", ymd(2026, 11, 30)},
      {"DATE - {^2026-01-01}", 348.0},
      {"EMPTYDATE + 1", Date{}},
      {"DATE + 2.9", ymd(2026, 12, 17)},
      {"{^9999-12-30} + 1", ymd(9999, 12, 31)},
      {"{^9999-12-31} + 1", Date{}},
      {"DATE - 1000000000", Date{}},
      {"DATE + 99999999999", Date{}},
  });
}

// SET EXACT OFF: the right side decides how much of the left is compared.
TEST(Expression, ComparisonsFollowXbasePrefixRules) {
  // With '=' the left side is cut to the right side's length before comparing: CODE "RD1" = 'RD'
  // compares "RD" with "RD" and holds, CODE = '' holds, but '' = CODE does not. '==' compares
  // whole values. The cut also applies to ordering, so 'ABC' > 'AB' is false while 'ABC' >= 'AB'
  // holds. Bytes compare unsigned, so 'a' sorts above 'Z' and byte 0xE0 above 'a'. '$' tests
  // containment, but an empty left side is not contained. <>, # and != are one operator.
  expectResults({
      {"CODE = 'RD'", true},
      {"CODE = 'RD12'", false},
      {"CODE = ''", true},
      {"'' = CODE", false},
      {"CODE == 'RD'", false},
      {"CODE == 'RD1'", true},
      {"NAME = 'Smith'", true},
      {"NAME == 'Smith'", false},
      {"'Smith' = NAME", false},
      {"CODE <> 'RD'", false},
      {"CODE # 'MA'", true},
      {"CODE != 'RD1'", false},
      {"'AB' < 'ABC'", true},
      {"'ABC' > 'AB'", false},
      {"'ABC' >= 'AB'", true},
      {"'AB' <= 'ABC'", true},
      {"'B' > 'ABC'", true},
      {"'a' > 'Z'", true},
      {"'\xE0' > 'a'", true},
      {"'RD' $ CODE", true},
      {"'X' $ CODE", false},
      {"'' $ CODE", false},
      {"TRIM(BLANK) $ CODE", false},
      {"SCORE >= 12.5", true},
      {"SCORE > 12.5", false},
      {"CORRECT <= 28", true},
      {"CORRECT = 28.0", true},
      {"DATE > {^2026-12-14}", true},
      {"EMPTYDATE < DATE", true},
      {"DATE = {12/15/2026}", true},
      {"PASSED = .T.", true},
      {".F. < .T.", true},
  });
}

// .AND. binds tighter than .OR., and .NOT. binds looser than comparisons but tighter than .AND.:
// ".NOT. .F. .AND. .F." is false, and ".NOT. CODE = 'MA'" negates the comparison. The words AND,
// OR and NOT and the '!' sign are accepted, and dotted keywords need no spaces around them.
TEST(Expression, LogicalOperatorsAndPrecedence) {
  expectResults({
      {".NOT. PASSED", false},
      {"!PASSED", false},
      {"not PASSED", false},
      {".NOT. CODE = 'MA'", true},
      {"PASSED .AND. CODE = 'MA'", false},
      {"PASSED .OR. CODE = 'MA'", true},
      {".T. .OR. .F. .AND. .F.", true},
      {"(.T. .OR. .F.) .AND. .F.", false},
      {".NOT. .F. .AND. .F.", false},
      {"CORRECT > 20 AND CODE = 'RD1'", true},
      {"CODE='RD1'.AND.CORRECT=28", true},
      {"CODE='MA'.OR.!PASSED", false},
      {"(((code >= 'S21' .and. code <= 'S28')) or (code= 'S39')) .and. CORRECT>0", false},
      {"((code < 'S21' .or. code > 'S28') .and. (code <> 'S39')) .and. CORRECT>0", true},
      {"CORRECT + 2 > 29 .AND. -CORRECT < 0", true},
  });
}

// SUBSTR reads a start of 0 as 1, counts a negative start from the end (-4 gives the last four),
// gives "" for a start past the end, and stops a long count at the end. CTOD reads mm/dd with
// two-digit years, and gives the empty date for month 13 or empty text. VAL reads a leading number
// and stops at the first other character. DESCEND works on character values byte by byte, negates
// numbers and logicals, and turns a date into minus its julian day, which is 0 for the empty date.
TEST(Expression, Functions) {
  expectResults({
      {"UPPER(NAME)", std::string("SMITH     ")},
      {"LOWER(CODE)", std::string("rd1")},
      {"DTOS(DATE)", std::string("20261215")},
      {"DTOS(EMPTYDATE)", std::string("        ")},
      {"CTOD('12/15/2026')", ymd(2026, 12, 15)},
      {"CTOD('2/3/99')", ymd(1999, 2, 3)},
      {"CTOD('13/01/2026')", Date{}},
      {"CTOD('')", Date{}},
      {"VAL('  12.5abc')", 12.5},
      {"VAL('-3')", -3.0},
      {"VAL('abc')", 0.0},
      {"SUBSTR(SSN, 5, 2)", std::string("45")},
      {"SUBSTR(SSN, 9)", std::string("789")},
      {"SUBSTR(SSN, 0, 3)", std::string("123")},
      {"SUBSTR(SSN, -4)", std::string("6789")},
      {"SUBSTR(SSN, 20, 2)", std::string("")},
      {"SUBSTR(SSN, 5, 100)", std::string("45-6789")},
      {"SUBSTR(SSN, CORRECT - 27, 3)", std::string("123")},
      {"LEFT(SSN, 3)", std::string("123")},
      {"LEFT(SSN, -1)", std::string("")},
      {"RIGHT(SSN, 4)", std::string("6789")},
      {"RIGHT(SSN, 99)", std::string("123-45-6789")},
      {"TRIM(NAME)", std::string("Smith")},
      {"RTRIM(NAME) + '!'", std::string("Smith!")},
      {"LTRIM('  a ')", std::string("a ")},
      {"ALLTRIM('  a ')", std::string("a")},
      {"TRIM(BLANK)", std::string("")},
      {"DESCEND('AB ')", std::string("\xBF\xBE\xE0")},
      {"DESCEND(CORRECT)", -28.0},
      {"DESCEND(DATE)", -static_cast<double>(ymd(2026, 12, 15).julian)},
      {"DESCEND(EMPTYDATE)", 0.0},
      {"DESCEND(PASSED)", false},
      {"DELETED()", false},
      {"RECNO()", 7.0},
      {"IIF(PASSED, 'yes', 'no')", std::string("yes")},
      {"IIF(CORRECT > 30, 1, 2)", 2.0},
      {"IIF(.NOT. PASSED, DATE, EMPTYDATE)", Date{}},
      {"EMPTY(BLANK)", true},
      {"EMPTY(NAME)", false},
      {"EMPTY(0)", true},
      {"EMPTY(CORRECT)", false},
      {"EMPTY(EMPTYDATE)", true},
      {"EMPTY(.F.)", true},
  });
}

// The keys, FOR conditions and filters the station itself builds, spelled as it spells them.
TEST(Expression, StationKeysAndFilters) {
  // Uses its own record, so only evaluate is checked. STR(TP,3) pads 7 to "  7", and a key built
  // from fields keeps every field's full width, trailing blanks included.
  FakeRecord record;
  record.add("SSN", ValueType::Character, 11, 0, std::string("123-45-6789"))
      .add("TP", ValueType::Numeric, 3, 0, 7.0)
      .add("LNAME", ValueType::Character, 6, 0, std::string("de la "))
      .add("FNAME", ValueType::Character, 4, 0, std::string("Ann "))
      .add("MNAME", ValueType::Character, 1, 0, std::string("Q"))
      .add("FOUND", ValueType::Logical, 1, 0, false)
      .add("OMIT", ValueType::Logical, 1, 0, true)
      .add("PASSAGE", ValueType::Numeric, 2, 0, 0.0)
      .add("ORDER", ValueType::Numeric, 2, 0, 5.0)
      .add("CODE", ValueType::Character, 3, 0, std::string("S39"))
      .add("DATE", ValueType::Date, 8, 0, ymd(2026, 3, 9))
      .add("CORRECT", ValueType::Numeric, 3, 0, 41.0)
      .add("SCORE", ValueType::Numeric, 6, 1, 87.5);
  // The last three rows show the prefix rule on a key value: a right side one character shorter
  // still matches, and a different last digit does not.
  const Case cases[] = {
      {"SSN+STR(TP,3)", std::string("123-45-6789  7")},
      {"LNAME+FNAME+MNAME+STR(TP,3)", std::string("de la Ann Q  7")},
      {"UPPER(LNAME+FNAME)", std::string("DE LA ANN ")},
      {".NOT. FOUND", true},
      {"Omit", true},
      {"Passage>0", false},
      {"Passage=0", true},
      {"Order>0", true},
      {"STR(ORDER,2)+CODE+DTOS(DATE)", std::string(" 5S3920260309")},
      {"DESCEND(CODE)+DTOS(DATE)", std::string("\xAD\xCD\xC7" "20260309")},
      {"CODE+DESCEND(DTOS(DATE))+DESCEND(STR(CORRECT))+DESCEND(STR(SCORE))",
       std::string("S39\xCE\xD0\xCE\xCA\xD0\xCD\xD0\xC7\xE0\xCC\xCF\xE0\xE0\xC8\xC9\xD2\xCB")},
      {"(((code >= \"S21\" .and. code <= \"S28\")) or (code= \"S39\")) .and. Order>0", true},
      {"((code < \"S21\" .or. code > \"S28\") .and. (code <> \"S39\")) .and. Order>0", false},
      {"SSN=\"123-45-6789\"", true},
      {"SSN=\"123-45-678\"", true},
      {"SSN=\"123-45-6780\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expression expression = Expression::compile(c.text, record);
    EXPECT_EQ(expression.evaluate(record), c.expected);
  }
}

// DESCEND must send byte 0 to byte 0 while still changing the other bytes. The explicit length 3
// keeps the leading nul in both strings.
TEST(Expression, DescendOfANulByteStaysNul) {
  FakeRecord record;
  record.add("RAW", ValueType::Character, 3, 0, std::string("\0\x01\xFF", 3));
  const Expression expression = Expression::compile("DESCEND(RAW)", record);
  EXPECT_EQ(expression.evaluate(record), Value(std::string("\0\xFF\x01", 3)));
}

// STR of a field keeps the field's width and decimals; anything else is 10 wide with no decimals.
TEST(Expression, StrFormatsLikeXbase) {
  // Rounding goes half away from zero: 12.5 gives 13, -2.5 gives -3, and 1.005 to 2 decimals gives
  // 1.01. A value that rounds to zero prints with no sign ("-0.4" in 3 gives "  0"). The minus
  // sign counts toward the width, so -12 in 2 is "**", while -1234 exactly fills 5. Rounding can
  // add a digit: 99.95 at 5,1 becomes "100.0", exactly 5 wide. A value too wide fills the whole
  // width with '*'.
  expectResults({
      {"STR(CORRECT)", std::string(" 28")},
      {"STR(SCORE)", std::string("  12.5")},
      {"STR(SCORE * 2)", std::string("        25")},
      {"STR(12.5)", std::string("        13")},
      {"STR(12.5, 5, 1)", std::string(" 12.5")},
      {"STR(SCORE, 6, 2)", std::string(" 12.50")},
      {"STR(CORRECT, 5)", std::string("   28")},
      {"STR(-2.5, 4)", std::string("  -3")},
      {"STR(2.5, 1)", std::string("3")},
      {"STR(-0.4, 3)", std::string("  0")},
      {"STR(1.005, 5, 2)", std::string(" 1.01")},
      {"STR(123456, 3)", std::string("***")},
      {"STR(-12, 2)", std::string("**")},
      {"STR(0.5)", std::string("         1")},
      {"STR(-0.5, 2)", std::string("-1")},
      {"STR(0.05, 4, 1)", std::string(" 0.1")},
      {"STR(99.95, 5, 1)", std::string("100.0")},
      {"STR(-0.001, 5, 2)", std::string(" 0.00")},
      {"STR(3, 5, 2)", std::string(" 3.00")},
      {"STR(0.25, 4, 2)", std::string("0.25")},
      {"STR(123.456, 6, 2)", std::string("123.46")},
      {"STR(-1234, 5)", std::string("-1234")},
      {"STR(-12345, 5)", std::string("*****")},
      {"STR(100000000000000000000)", std::string("**********")},
      {"STR(CORRECT, 2) + CODE", std::string("28RD1")},
  });
}

// Function names may be shortened to the four-letter forms shown (SUBS, ALLT, DESC, DELE), and
// keywords such as .And. ignore case.
TEST(Expression, NamesAndKeywordsIgnoreCaseAndFunctionsAbbreviate) {
  expectResults({
      {"upper(code)", std::string("RD1")},
      {"SUBS(SSN, 1, 3)", std::string("123")},
      {"Allt(' x ')", std::string("x")},
      {"desc(DESCEND(CODE))", std::string("RD1")},
      {"dele()", false},
      {"code = 'RD1' .And. passed", true},
  });
}

// The expression is compiled before the record changes, so DELETED() and RECNO() must be read at
// evaluation. For deleted record 11 both parts hold; at 10, RECNO() > 10 fails.
TEST(Expression, DeletedAndRecnoReadTheRecord) {
  FakeRecord record = sampleRecord();
  const Expression deleted = Expression::compile("DELETED() .AND. RECNO() > 10", record);
  record.setDeleted(true);
  record.setRecordNumber(11);
  EXPECT_TRUE(deleted.evaluateLogical(record));
  record.setRecordNumber(10);
  EXPECT_FALSE(deleted.evaluateLogical(record));
}

// One compiled filter sees a later set() of its field and turns false when the SSN changes.
TEST(Expression, OneCompiledExpressionFollowsTheRecord) {
  FakeRecord record = sampleRecord();
  const Expression filter = Expression::compile("SSN = \"123-45-6789\"", record);
  EXPECT_TRUE(filter.evaluateLogical(record));
  record.set("SSN", std::string("123-45-6780"));
  EXPECT_FALSE(filter.evaluateLogical(record));
}

// resultLength is the largest length a character result can take. '+' and '-' add lengths (11 + 3
// = 14). SUBSTR with a constant start gives the length from that start, cut by a constant count:
// SSN from 9 gives 11 - 9 + 1 = 3, even with count 10. A computed start leaves the count as the
// length. TRIM keeps the field width, IIF takes the longer branch, and a computed number is 10
// wide.
TEST(Expression, ResultTypeAndLength) {
  struct Shape {
    const char* text;
    ValueType type;
    int length;
  };
  const Shape shapes[] = {
      {"SSN + CODE", ValueType::Character, 14},
      {"SSN - CODE", ValueType::Character, 14},
      {"UPPER(NAME)", ValueType::Character, 10},
      {"DTOS(DATE)", ValueType::Character, 8},
      {"STR(CORRECT)", ValueType::Character, 3},
      {"STR(SCORE)", ValueType::Character, 6},
      {"STR(SCORE * 2)", ValueType::Character, 10},
      {"STR(SCORE, 8, 2)", ValueType::Character, 8},
      {"SUBSTR(SSN, 5, 2)", ValueType::Character, 2},
      {"SUBSTR(SSN, 9)", ValueType::Character, 3},
      {"SUBSTR(SSN, 9, 10)", ValueType::Character, 3},
      {"SUBSTR(SSN, CORRECT, 4)", ValueType::Character, 4},
      {"LEFT(NAME, 4)", ValueType::Character, 4},
      {"RIGHT(NAME, 20)", ValueType::Character, 10},
      {"TRIM(NAME)", ValueType::Character, 10},
      {"IIF(PASSED, CODE, NAME)", ValueType::Character, 10},
      {"CODE + DESCEND(DTOS(DATE)) + DESCEND(STR(CORRECT))", ValueType::Character, 14},
      {"STR(CORRECT, 2) + CODE + DTOS(DATE)", ValueType::Character, 13},
      {"'ab' + CODE", ValueType::Character, 5},
      {"DATE", ValueType::Date, 8},
      {"CORRECT", ValueType::Numeric, 3},
      {"CORRECT + 1", ValueType::Numeric, 10},
      {"PASSED", ValueType::Logical, 1},
  };
  const FakeRecord record = sampleRecord();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.text);
    const Expression expression = Expression::compile(shape.text, record);
    EXPECT_EQ(expression.resultType(), shape.type);
    EXPECT_EQ(expression.resultLength(), shape.length);
    // Only character results can be appended as key text. Each key produced must stay within the
    // reported length.
    if (shape.type == ValueType::Character) {
      std::string key;
      expression.appendText(record, key);
      EXPECT_LE(static_cast<int>(key.size()), shape.length);
    }
  }
}

// Each bad text must throw an Error of kind BadExpression whose message holds the reason and "at
// position N", counting from 1. An operator error points at the operator (6 in "CODE + 1"), an
// unknown name at its first letter, and an unclosed '(' at the '(' itself. A text that ends early
// points one past its end (8 for the 7-character "CODE = "). Errors about a function's arguments
// or a unary operator point at its start.
TEST(Expression, CompileErrorsNameTheReasonAndPosition) {
  struct Bad {
    const char* text;
    const char* reason;
    int position;
  };
  const Bad cases[] = {
      {"NOSUCH", "unknown field NOSUCH", 1},
      {"CODE + FOO(1)", "unknown function FOO", 8},
      {"CODE + 1", "operator + cannot combine character and numeric values", 6},
      {"DATE * 2", "operator * cannot combine date and numeric values", 6},
      {"CODE = 1", "operator = cannot combine character and numeric values", 6},
      {"PASSED .AND. 1", "operator .AND. cannot combine logical and numeric values", 8},
      {"CODE $ 1", "operator $ cannot combine", 6},
      {"(CODE = 'A'", "\"(\" without its \")\"", 1},
      {"UPPER(CODE", "\"(\" without its \")\"", 6},
      {"CODE = 'A')", "\")\" without its \"(\"", 11},
      {"CODE 'A'", "unexpected text after the expression", 6},
      {"", "the expression is empty", 1},
      {"CODE = ", "the expression ends where a value is expected", 8},
      {"CODE = )", "\")\" where a value is expected", 8},
      {"'abc", "string without its closing delimiter", 1},
      {"{^2026-13-01}", "invalid date", 1},
      {"{31/12/2026}", "invalid date", 1},
      {"CODE @ 1", "unexpected character \"@\"", 6},
      {"SUBSTR(CODE)", "SUBSTR takes 2 to 3 argument(s), not 1", 1},
      {"DELETED(CODE)", "DELETED takes 0 argument(s), not 1", 1},
      {"STR(CORRECT, CORRECT)", "STR argument 2 must be a constant number", 1},
      {"STR(1, 0)", "STR argument 2 must lie from 1 to 255", 1},
      {"STR(1, 3, 4)", "STR argument 3 must lie from 0 to 3", 1},
      {".NOT. CODE", ".NOT. needs a logical value", 1},
      {"-CODE", "a sign needs a numeric value", 1},
      {"+CODE", "a sign needs a numeric value", 1},
      {"IIF(PASSED, 1, 'a')", "IIF alternatives must have one type", 1},
      {"UPPER(CORRECT)", "UPPER argument 1 must be character, not numeric", 1},
      {"CODE .XOR. PASSED", "expected .AND., .OR., .NOT. or a logical value", 6},
  };
  const FakeRecord record = sampleRecord();
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.text);
    try {
      Expression::compile(bad.text, record);
      // Reached only if compile returned without throwing.
      ADD_FAILURE() << "compiled";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
      const std::string message = error.what();
      EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
      EXPECT_NE(message.find("at position " + std::to_string(bad.position)), std::string::npos) << message;
    }
  }
}

// Keys come from index files that may be damaged: no text may exhaust the stack.
TEST(Expression, DeepNestingIsRefusedBeforeItExhaustsTheStack) {
  // Fifty levels of parentheses, and a chain of 300 '+' whose length is 3 + 300 * 3 = 903, must
  // still compile. Each 100000-deep form must be refused with "nested too deeply": parentheses,
  // repeated '!' or '-', a long '+' chain, or nested calls.
  const FakeRecord record = sampleRecord();
  auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  EXPECT_EQ(Expression::compile(repeat("(", 50) + "CORRECT" + repeat(")", 50), record).evaluate(record), Value(28.0));
  EXPECT_EQ(Expression::compile("CODE" + repeat("+CODE", 300), record).resultLength(), 903);
  for (const std::string& text : {repeat("(", 100000) + "1" + repeat(")", 100000), repeat("!", 100000) + "PASSED",
                                  repeat("-", 100000) + "CORRECT", "CODE" + repeat("+CODE", 100000),
                                  repeat("UPPER(", 100000) + "CODE" + repeat(")", 100000)}) {
    try {
      Expression::compile(text, record);
      ADD_FAILURE() << "compiled " << text.substr(0, 40);
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
      EXPECT_NE(std::string(error.what()).find("nested too deeply"), std::string::npos);
    }
  }
}

// Both texts compile. The mismatch shows only when a character result is asked for as a condition,
// or a logical one as key text, and both calls throw BadExpression.
TEST(Expression, AskingForTheWrongKindOfResultIsABadExpression) {
  const FakeRecord record = sampleRecord();
  const Expression text = Expression::compile("CODE", record);
  const Expression condition = Expression::compile("PASSED", record);
  std::string out;
  try {
    (void)text.evaluateLogical(record);
    ADD_FAILURE() << "a character expression served as a condition";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
  }
  try {
    condition.appendText(record, out);
    ADD_FAILURE() << "a logical expression served as a key";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
  }
}

// appendText adds to the string instead of replacing it, so the prefix stays. TRIM cuts the name
// to five letters before UPPER.
TEST(Expression, AppendTextAddsToWhatIsThere) {
  const FakeRecord record = sampleRecord();
  const Expression key = Expression::compile("UPPER(TRIM(NAME)) + DESCEND('A')", record);
  std::string out = "prefix:";
  key.appendText(record, out);
  EXPECT_EQ(out, "prefix:SMITH\xBF");
}

// canonicalText drops aliases and spaces, upper-cases names, and expands abbreviations. It gives
// one form for all not-equal spellings, string delimiters, logical spellings and date forms.
// String constants keep their case, so 'a' and 'A' differ.
TEST(Expression, CanonicalTextIgnoresSpellingDifferences) {
  const FakeRecord record = sampleRecord();
  const std::pair<const char*, const char*> same[] = {
      {"upper(name)", "UPPER( T->NAME )"},
      {"subs(ssn,1,3)", "SUBSTR(SSN, 1, 3)"},
      {"CODE # 'a'", "CODE <> \"a\""},
      {"CODE != [a]", "code<>'a'"},
      {"code = 'A' and not passed", "CODE='A' .AND. .NOT. PASSED"},
      {"!PASSED .or. .y.", ".NOT.PASSED.OR..T."},
      {"DATE > {12/15/2026}", "DATE>{^2026-12-15}"},
  };
  for (const auto& [a, b] : same) {
    SCOPED_TRACE(a);
    EXPECT_EQ(Expression::compile(a, record).canonicalText(), Expression::compile(b, record).canonicalText());
  }
  EXPECT_EQ(Expression::compile("subs(t->ssn, 1, 3) + code", record).canonicalText(), "SUBSTR(SSN,1,3)+CODE");
  EXPECT_NE(Expression::compile("CODE = 'a'", record).canonicalText(),
            Expression::compile("CODE = 'A'", record).canonicalText());
}

// A key comparison is found only when the whole expression is one '=' or '==' between a key
// expression and a constant. '==' sets exact, the constant may be computed (20 + 8 gives 28), and
// enclosing parentheses are allowed. keyText keeps the original spelling, while keyCanonical is
// canonical. Because '=' is not symmetric, '1' == SSN is found but '1' = SSN is refused. .AND.,
// fields on both sides, two constants, '>' and .NOT. are all refused.
TEST(Expression, KeyComparisonIsFoundOnlyWhereAnIndexCanAnswerIt) {
  const FakeRecord record = sampleRecord();
  struct Found {
    const char* text;
    const char* keyText;
    const char* keyCanonical;
    Value constant;
    bool exact;
  };
  const Found found[] = {
      {"SSN = \"123-45-6789\"", "SSN", "SSN", std::string("123-45-6789"), false},
      {"ssn == '1'", "ssn", "SSN", std::string("1"), true},
      {"'1' == SSN", "SSN", "SSN", std::string("1"), true},
      {"UPPER( T->NAME ) = 'SM'", "UPPER( T->NAME )", "UPPER(NAME)", std::string("SM"), false},
      {"CORRECT = 20 + 8", "CORRECT", "CORRECT", 28.0, false},
      {"(SSN = 'x')", "SSN", "SSN", std::string("x"), false},
      {"SSN + CODE = 'x'", "SSN + CODE", "SSN+CODE", std::string("x"), false},
  };
  for (const Found& f : found) {
    SCOPED_TRACE(f.text);
    const auto comparison = Expression::compile(f.text, record).asKeyComparison();
    ASSERT_TRUE(comparison.has_value());
    EXPECT_EQ(comparison->keyText, f.keyText);
    EXPECT_EQ(comparison->keyCanonical, f.keyCanonical);
    EXPECT_EQ(comparison->constant, f.constant);
    EXPECT_EQ(comparison->exact, f.exact);
  }
  for (const char* text : {"'1' = SSN", "SSN = '1' .AND. CODE = 'X'", "SSN = CODE", "'a' = 'a'", "SSN > '1'",
                           ".NOT. SSN = '1'"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Expression::compile(text, record).asKeyComparison().has_value());
  }
}

// After the move, the target must still evaluate and report its source text. The moved-from object
// is not used again.
TEST(Expression, MovedExpressionKeepsWorking) {
  const FakeRecord record = sampleRecord();
  Expression first = Expression::compile("CODE + 'x'", record);
  Expression second = std::move(first);
  EXPECT_EQ(second.evaluate(record), Value(std::string("RD1x")));
  EXPECT_EQ(second.text(), "CODE + 'x'");
}

}  // namespace
}  // namespace xbase
