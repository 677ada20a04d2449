#pragma once
// xBase key and filter expressions: compiled once against a table's fields,
// then evaluated per record.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.h"

namespace xbase {

struct FieldInfo {
  int index = -1;         // position in the record's field list
  ValueType type = ValueType::Character;
  int length = 0;         // width as stored (C: characters, N: digits incl. sign and point)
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
  // Throws Error(BadExpression) with the position and reason.
  static Expression compile(std::string_view text, const FieldResolver& fields);

  Value evaluate(const RecordContext& record) const;  // throws Error(BadExpression) on a type clash at run time
  bool evaluateLogical(const RecordContext& record) const;

  ValueType resultType() const;
  // Width of a character result when it is fixed by the fields (key length of a tag).
  int resultLength() const;
  const std::string& text() const;

  // For index-answered filters: when the expression is `<expr> = <constant>` or
  // `<constant> = <expr>` (also ==), the text of <expr> as written and the constant.
  struct Comparison {
    std::string keyText;
    Value constant;
    bool exact = false;  // == rather than =
  };
  std::optional<Comparison> asKeyComparison() const;

  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

 private:
  struct Impl;
  explicit Expression(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace xbase
