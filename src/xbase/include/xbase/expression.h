#pragma once
// xBase key and filter expressions: compiled once against a table's fields,
// then evaluated per record.
//
// The dialect is the one college tables are written for:
// - fields, optionally with an alias (`STUDMAST->SSN`, `STUDMAST.SSN`; the alias is ignored);
// - literals: 'text', "text", [text]; 12, 12.5, .5; .T. .F. .Y. .N.;
//   dates {^2026-12-15}, {12/15/2026} and the empty date {};
// - operators, loosest first: .OR. / OR; .AND. / AND; .NOT. / NOT / !;
//   comparisons = == <> # != < > <= >= $; + -; * /; unary + -.
//   Bare AND, OR and NOT are operators by position (advantage-style filters use them).
// - character comparison is that of SET EXACT OFF: the common prefix decides and,
//   when it is equal, a longer right side makes the left smaller, anything else
//   is equal ("ABC" = "AB" holds, "AB" = "ABC" does not, x = "" always holds).
//   `==` compares exactly. Bytes compare unsigned. `a $ b` holds when a occurs
//   in b; an empty a occurs nowhere.
// - character `-` moves the left side's trailing blanks to the end of the result.
// - date + number, number + date, date - number give dates; date - date gives days.
//   The empty date stays empty under + and -.
// - number / 0 gives 0, as the xBase default error handler answers.
// - functions (case-insensitive, abbreviable to four letters): UPPER LOWER DTOS
//   CTOD STR VAL SUBSTR LEFT RIGHT TRIM RTRIM LTRIM ALLTRIM DESCEND DELETED IIF
//   EMPTY RECNO. STR of a field without a length uses the field's width and
//   decimals (STR(CORRECT) of an N(3) field is 3 wide); of anything else 10 and 0.
//   DESCEND turns each byte b of a character value into (256 - b) mod 256; of a
//   number n it gives -n, of a date the number -julian (empty date: 0), of a
//   logical its negation, so that ascending order of the result is descending
//   order of the argument.
// Types are checked at compile time; evaluation never parses text. A compiled
// expression is immutable: it may be evaluated from several threads at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.h"

namespace xbase {

struct FieldInfo {
  int index = -1;         // position in the record's field list
  ValueType type = ValueType::Character;
  // C: characters. Numeric: the display width in digits incl. sign and point,
  // which STR without a length takes; a binary numeric field (I, B, Y) has no
  // display width and should give 0, so that STR falls back to its 10.
  int length = 0;
  int decimals = 0;
};

// What an expression may name. Lookup is case-insensitive; an alias prefix
// ("STUDMAST->SSN" or "STUDMAST.SSN") has already been stripped by the engine.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;
  virtual std::optional<FieldInfo> findField(std::string_view name) const = 0;
};

// The record an expression is evaluated against.
class RecordContext {
 public:
  virtual ~RecordContext() = default;
  virtual Value fieldValue(int index) const = 0;  // C values keep their trailing blanks
  virtual bool deleted() const = 0;
  virtual std::uint32_t recordNumber() const = 0;
};

class Expression {
 public:
  // Throws Error(BadExpression) naming the text, the 1-based position and the reason.
  static Expression compile(std::string_view text, const FieldResolver& fields);

  // Types are settled at compile time, so evaluation does not fail on types.
  Value evaluate(const RecordContext& record) const;
  // REQUIRES: resultType() is Logical; otherwise throws Error(BadExpression).
  bool evaluateLogical(const RecordContext& record) const;
  // Appends a character result to `out` without building a Value (key building).
  // REQUIRES: resultType() is Character; otherwise throws Error(BadExpression).
  void appendText(const RecordContext& record, std::string& out) const;

  ValueType resultType() const;
  // Character results: the widest value the expression can give (fields' widths,
  // DTOS 8, STR its length, SUBSTR/LEFT/RIGHT their constant lengths, TRIM the
  // width before trimming). Others: Date 8, Logical 1, Numeric the display width
  // (a field's width, else 10).
  int resultLength() const;
  const std::string& text() const;
  // The expression in one spelling: names upper-case without alias, functions and
  // keywords spelled out, no blanks outside literals. Two texts that differ only in
  // those respects ("upper(lname)" and "UPPER( STUDMAST->LNAME )") give the same form.
  const std::string& canonicalText() const;

  // For index-answered filters: `<expr> = <constant>`, `<expr> == <constant>` or
  // `<constant> == <expr>` (a constant on the left of `=` is not a prefix match of
  // the expression, so that form is not reported).
  struct Comparison {
    std::string keyText;       // <expr> as written
    std::string keyCanonical;  // <expr> in canonical form (see canonicalText)
    Value constant;
    bool exact = false;  // == rather than =
  };
  std::optional<Comparison> asKeyComparison() const;

  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

  struct Impl;

 private:
  explicit Expression(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace xbase
