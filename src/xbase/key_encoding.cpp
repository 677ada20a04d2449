/*
 * Turns field values into index key bytes and back into text for messages. Each value type maps to
 * a key type that has either a fixed length or one set by the expression. Numbers and dates share
 * an 8-byte encoding whose unsigned byte order follows numeric order.
 */
#include "key_encoding.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "bytes.h"
#include "xbase/error.h"

namespace xbase {

// Any value type not listed falls back to Character.
KeyType keyTypeOf(ValueType type) {
  switch (type) {
    case ValueType::Character: return KeyType::Character;
    case ValueType::Numeric: return KeyType::Numeric;
    case ValueType::Date: return KeyType::Date;
    case ValueType::Logical: return KeyType::Logical;
  }
  return KeyType::Character;
}

int fixedKeyLength(KeyType type) {
  switch (type) {
    case KeyType::Numeric:
    case KeyType::Date: return 8;
    case KeyType::Logical: return 1;
    case KeyType::Character: return 0;
  }
  return 0;
}

std::string encodeNumericKey(double value) {
  if (value == 0.0) value = 0.0;  // -0.0 sorts with 0
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  // Example: 1.0 has bits 3FF0000000000000, which become BFF0000000000000. -1.0 has bits
  // BFF0000000000000, which invert to 400FFFFFFFFFFFFF. So -1 sorts below 1, and a larger negative
  // number sorts lower still.
  bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
  std::string key(8, '\0');
  bytes::putBe64(reinterpret_cast<std::uint8_t*>(key.data()), bits);
  return key;
}

double decodeNumericKey(std::string_view key) {
  if (key.size() != 8) throw Error(ErrorKind::Corrupt, "numeric index key is not 8 bytes long");
  std::uint64_t bits = bytes::getBe64(reinterpret_cast<const std::uint8_t*>(key.data()));
  // A set high bit marks a key made from a non-negative number, so clearing it undoes the
  // encoding; any other key had every bit inverted.
  bits = (bits & 0x8000000000000000ull) ? (bits & ~0x8000000000000000ull) : ~bits;
  return std::bit_cast<double>(bits);
}

std::string encodeKey(const Value& value, KeyType type, int length) {
  switch (type) {
    case KeyType::Character: {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) throw Error(ErrorKind::InvalidArgument, "a character key needs a character value");
      std::string key = text->substr(0, static_cast<std::size_t>(length));
      key.resize(static_cast<std::size_t>(length), ' ');
      return key;
    }
    case KeyType::Numeric: {
      const auto* number = std::get_if<double>(&value);
      if (!number) throw Error(ErrorKind::InvalidArgument, "a numeric key needs a numeric value");
      return encodeNumericKey(*number);
    }
    case KeyType::Date: {
      const auto* date = std::get_if<Date>(&value);
      if (!date) throw Error(ErrorKind::InvalidArgument, "a date key needs a date value");
      // The Julian day is encoded as a double, so date keys order by day.
      return encodeNumericKey(static_cast<double>(date->julian));
    }
    case KeyType::Logical: {
      const auto* flag = std::get_if<bool>(&value);
      if (!flag) throw Error(ErrorKind::InvalidArgument, "a logical key needs a logical value");
      return *flag ? "T" : "F";
    }
  }
  return {};
}

std::string describeKey(std::string_view key, KeyType type) {
  switch (type) {
    case KeyType::Character: {
      auto end = key.find_last_not_of(' ');
      // A key of all blanks gives empty text.
      return std::string(key.substr(0, end == std::string_view::npos ? 0 : end + 1));
    }
    case KeyType::Numeric: return fmt::format("{}", decodeNumericKey(key));
    case KeyType::Date: {
      // The decoded day count is rounded back to an integer day.
      Date date{static_cast<std::int32_t>(std::lround(decodeNumericKey(key)))};
      return date.dtos();
    }
    case KeyType::Logical: return std::string(key);
  }
  return {};
}

}  // namespace xbase
