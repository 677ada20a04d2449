// Field access of the current record: xBase text layouts to values and back.

#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "bytes.h"
#include "dbf_format.h"
#include "field_codec.h"
#include "memo_file.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

namespace {

// Gives readable kind names for error messages.
const char* kindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Character: return "character";
    case FieldKind::Numeric: return "numeric";
    case FieldKind::Date: return "date";
    case FieldKind::Logical: return "logical";
    case FieldKind::Memo: return "memo";
    case FieldKind::BinaryMemo: return "binary memo";
    case FieldKind::Integer: return "integer";
    case FieldKind::Double: return "double";
    case FieldKind::Currency: return "currency";
    case FieldKind::DateTime: return "date-time";
    case FieldKind::Raw: return "raw";
  }
  return "?";
}

std::string numberText(double value) {
  // Whole numbers below 1e15 are printed without a fraction, so 3.0 gives "3" and 2.5 gives "2.5".
  // NaN fails the equality test and takes the general format.
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}

}  // namespace

// Always throws. The switch defaults of the getters rely on this, as they return nothing after it.
void Table::cannotTake(int index, const char* what) const {
  const FieldDef& f = fields_[index];
  throw Error(ErrorKind::InvalidArgument,
              fmt::format("{}: field {} ({}) cannot take {}", path_, f.name, kindName(f.kind()), what));
}

// Returns the field's stored bytes unchanged. at() makes an out-of-range index throw.
std::string Table::rawField(int index) const {
  const FieldDef& f = fields_.at(index);
  return std::string(reinterpret_cast<const char*>(record_.data()) + f.offset, f.length);
}

std::string Table::memoOf(int index, const std::vector<std::uint8_t>& record) const {
  // Pending memos count only for the current record, recognised by address. A before-image such as
  // RecordView's reads the memo file instead.
  if (&record == &record_) {
    const auto pending = pendingMemos_.find(index);
    if (pending != pendingMemos_.end()) return pending->second;
  }
  return readMemo(index, record);
}

std::string Table::textOf(int index, const std::vector<std::uint8_t>& record) const {
  const FieldDef& f = fields_.at(index);
  const std::uint8_t* p = record.data() + f.offset;
  switch (f.kind()) {
    case FieldKind::Memo:
    case FieldKind::BinaryMemo: return memoOf(index, record);
    case FieldKind::Integer:
    case FieldKind::Double: return numberText(codec::readBinaryNumber(f.kind(), p));
    // Currency shows four decimals, and DateTime gives only its date part, in dtos form.
    case FieldKind::Currency: return fmt::format("{:.4f}", codec::readBinaryNumber(f.kind(), p));
    case FieldKind::DateTime: return codec::readDateTimeDate(p).dtos();
    // Character and other text fields keep their padding; getTrimmed removes it.
    default: return std::string(reinterpret_cast<const char*>(p), f.length);
  }
}

Value Table::valueOf(int index, const std::vector<std::uint8_t>& record) const {
  const FieldDef& f = fields_.at(index);
  const std::uint8_t* p = record.data() + f.offset;
  switch (f.kind()) {
    case FieldKind::Numeric: return codec::readNumber(std::string_view(reinterpret_cast<const char*>(p), f.length));
    case FieldKind::Integer:
    case FieldKind::Double:
    case FieldKind::Currency: return codec::readBinaryNumber(f.kind(), p);
    // A Date field is read from its first 8 bytes.
    case FieldKind::Date: return Date::fromDtos(std::string(reinterpret_cast<const char*>(p), 8));
    case FieldKind::DateTime: return codec::readDateTimeDate(p);
    case FieldKind::Logical: return codec::readLogical(static_cast<char>(p[0]));
    default: return textOf(index, record);
  }
}

std::string Table::getString(int index) const { return textOf(index, record_); }
Value Table::getValue(int index) const { return valueOf(index, record_); }

std::string Table::getString(std::string_view name) const { return getString(requireField(name)); }
std::string Table::getTrimmed(std::string_view name) const { return codec::trim(getString(name)); }
Value Table::getValue(std::string_view name) const { return getValue(requireField(name)); }

double Table::getDouble(std::string_view name) const {
  const int index = requireField(name);
  const FieldDef& f = fields_[index];
  switch (f.kind()) {
    case FieldKind::Numeric:
    case FieldKind::Integer:
    case FieldKind::Double:
    case FieldKind::Currency: return std::get<double>(getValue(index));
    case FieldKind::Character:
    case FieldKind::Memo: {
      const std::string text = getString(index);
      // A blank character or memo field counts as 0; any other text must parse as a number.
      if (codec::trim(text).empty()) return 0;
      if (auto number = codec::parseNumber(text)) return *number;
      throw Error(ErrorKind::InvalidArgument,
                  fmt::format("{}: field {}: \"{}\" is not a number", path_, f.name, codec::trim(text)));
    }
    default: cannotTake(index, "a number");
  }
}

std::int64_t Table::getInteger(std::string_view name) const {
  // Rounds to the nearest whole number. The 9.2e18 bound stays below the int64 maximum of about
  // 9.22e18, and NaN fails the test, so it throws.
  const double value = std::nearbyint(getDouble(name));
  if (!(std::fabs(value) < 9.2e18)) {
    throw Error(ErrorKind::InvalidArgument, fmt::format("{}: field {} is out of the integer range", path_, name));
  }
  return static_cast<std::int64_t>(value);
}

Date Table::getDate(std::string_view name) const {
  const int index = requireField(name);
  switch (fields_[index].kind()) {
    case FieldKind::Date:
    case FieldKind::DateTime: return std::get<Date>(getValue(index));
    case FieldKind::Character: return Date::fromDtos(codec::trim(getString(index)));
    default: cannotTake(index, "a date");
  }
}

bool Table::getLogical(std::string_view name) const {
  const int index = requireField(name);
  switch (fields_[index].kind()) {
    case FieldKind::Logical: return std::get<bool>(getValue(index));
    // Only the first byte of a character field is read as a logical value.
    case FieldKind::Character: return codec::readLogical(rawField(index)[0]);
    case FieldKind::Numeric:
    case FieldKind::Integer:
    case FieldKind::Double:
    // Any non-zero number counts as true.
    case FieldKind::Currency: return std::get<double>(getValue(index)) != 0;
    default: cannotTake(index, "a logical value");
  }
}

std::string Table::getMemo(std::string_view name) const { return getString(requireField(name)); }

bool Table::isBlank(std::string_view name) const {
  const int index = requireField(name);
  const FieldDef& f = fields_[index];
  if (f.isMemo()) return memoOf(index, record_).empty();
  const std::string raw = rawField(index);
  // Binary-width and raw fields also count NUL bytes as blank; text fields count only spaces.
  return raw.find_first_not_of(f.length == 4 || f.kind() == FieldKind::Raw ? std::string(" \0", 2) : " ") ==
         std::string::npos;
}

// ---- setters ----

void Table::store(int index, std::string_view bytes) {
  const FieldDef& f = fields_[index];
  // Copies exactly the field's width, so the bytes passed in must be at least that long.
  std::memcpy(record_.data() + f.offset, bytes.data(), f.length);
}

void Table::setString(std::string_view name, std::string_view value) { setValue(requireField(name), std::string(value)); }
void Table::setDouble(std::string_view name, double value) { setValue(requireField(name), value); }
void Table::setDate(std::string_view name, Date value) { setValue(requireField(name), value); }
void Table::setLogical(std::string_view name, bool value) { setValue(requireField(name), value); }
void Table::setValue(std::string_view name, const Value& value) { setValue(requireField(name), value); }

void Table::setInteger(std::string_view name, std::int64_t value) {
  const int index = requireField(name);
  // Character fields get the exact decimal digits. Other kinds go through double, which cannot
  // hold every integer above 2^53 exactly.
  if (fields_[index].kind() == FieldKind::Character) {
    setValue(index, std::to_string(value));
  } else {
    setValue(index, static_cast<double>(value));
  }
}

void Table::setMemo(std::string_view name, std::string_view value) {
  const int index = requireField(name);
  if (!fields_[index].isMemo()) cannotTake(index, "a memo");
  setValue(index, std::string(value));
}

void Table::clearField(std::string_view name) {
  const int index = requireField(name);
  const FieldDef& f = fields_[index];
  requireRecord();
  beginChange();
  if (f.isMemo()) {
    // An empty pending memo clears the pointer when the change is posted.
    pendingMemos_[index].clear();
  } else {
    const bool binary = f.length == 4 || f.kind() == FieldKind::Integer || f.kind() == FieldKind::Double ||
                        f.kind() == FieldKind::Currency || f.kind() == FieldKind::DateTime;
    // Binary numbers, date-times and 4-byte fields are zeroed; all other fields are blanked.
    std::fill_n(record_.begin() + f.offset, f.length, binary ? std::uint8_t{0} : std::uint8_t{' '});
  }
}

void Table::setValue(int index, const Value& value) {
  const FieldDef& f = fields_.at(index);
  // During an append this passes even though the record is not yet in the file.
  requireRecord();
  const FieldKind kind = f.kind();

  // Work out the bytes first, so a refused value leaves the record untouched.
  std::string bytes;
  std::optional<std::string> memo;
  switch (kind) {
    case FieldKind::Character:
    case FieldKind::Raw:
      if (const auto* s = std::get_if<std::string>(&value)) {
        bytes = codec::padRight(*s, f.length);
      } else if (const auto* d = std::get_if<double>(&value)) {
        bytes = codec::padRight(numberText(*d), f.length);
      } else if (const auto* date = std::get_if<Date>(&value)) {
        bytes = codec::padRight(date->dtos(), f.length);
      } else {
        bytes = codec::padRight(std::get<bool>(value) ? "T" : "F", f.length);
      }
      break;
    case FieldKind::Numeric: {
      std::optional<double> number;
      if (const auto* s = std::get_if<std::string>(&value)) {
        if (codec::trim(*s).empty()) {
          // A blank string stores a blank numeric field, not a zero.
          bytes.assign(f.length, ' ');
          break;
        }
        number = codec::parseNumber(*s);
        if (!number) cannotTake(index, fmt::format("\"{}\", which is not a number", codec::trim(*s)).c_str());
      } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
      } else if (const auto* b = std::get_if<bool>(&value)) {
        number = *b ? 1 : 0;
      } else {
        cannotTake(index, "a date");
      }
      auto text = codec::formatNumber(*number, f.length, f.decimals);
      // formatNumber gives nothing when the value cannot be written in the field's width and
      // decimals; the value is then refused.
      if (!text) cannotTake(index, fmt::format("{}, which does not fit its width {}", *number, f.length).c_str());
      bytes = std::move(*text);
      break;
    }
    case FieldKind::Integer:
    case FieldKind::Double:
    case FieldKind::Currency: {
      std::optional<double> number;
      if (const auto* s = std::get_if<std::string>(&value)) {
        // A blank string stores 0; a string that fails to parse is refused a few lines below.
        number = codec::trim(*s).empty() ? std::optional<double>(0.0) : codec::parseNumber(*s);
      } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
      } else if (const auto* b = std::get_if<bool>(&value)) {
        number = *b ? 1 : 0;
      }
      if (!number) cannotTake(index, "that value");
      const double limit = kind == FieldKind::Integer ? 2147483647.0 : kind == FieldKind::Currency ? 9.2e14 : 1e308;
      // The negated test also refuses NaN. The limits: Integer up to 2147483647, Currency up to
      // 9.2e14, Double up to 1e308.
      if (!(std::fabs(*number) <= limit)) cannotTake(index, "a number that large");
      bytes.assign(f.length, '\0');
      codec::writeBinaryNumber(kind, *number, reinterpret_cast<std::uint8_t*>(bytes.data()));
      break;
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
      Date date;
      if (const auto* s = std::get_if<std::string>(&value)) {
        const std::string t = codec::trim(*s);
        date = Date::fromDtos(t);
        // A blank string gives an empty date; text that is not blank and yields no date is
        // refused.
        if (!t.empty() && date.empty()) cannotTake(index, fmt::format("\"{}\", which is no YYYYMMDD date", t).c_str());
      } else if (const auto* d = std::get_if<Date>(&value)) {
        date = *d;
      } else {
        cannotTake(index, "a number or logical value");
      }
      if (kind == FieldKind::Date) {
        bytes = date.dtos();
      } else {
        bytes.assign(8, '\0');
        // Only the julian day goes into the first four bytes; the last four stay zero.
        bytes::putLe32(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(date.julian));
      }
      break;
    }
    case FieldKind::Logical:
      if (const auto* b = std::get_if<bool>(&value)) {
        bytes = *b ? "T" : "F";
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        // parseLogical returns the byte to store; text that gives none is refused.
        const auto c = codec::parseLogical(*s);
        if (!c) cannotTake(index, fmt::format("\"{}\", which is no logical value", *s).c_str());
        bytes = std::string(1, *c);
      } else if (const auto* d = std::get_if<double>(&value)) {
        bytes = *d != 0 ? "T" : "F";
      } else {
        cannotTake(index, "a date");
      }
      break;
    case FieldKind::Memo:
    case FieldKind::BinaryMemo:
      if (const auto* s = std::get_if<std::string>(&value)) {
        memo = *s;
      } else if (const auto* d = std::get_if<double>(&value)) {
        memo = numberText(*d);
      } else if (const auto* date = std::get_if<Date>(&value)) {
        memo = date->dtos();
      } else {
        // Memo fields take any value as text, so a logical becomes "T" or "F".
        memo = std::get<bool>(value) ? "T" : "F";
      }
      break;
  }
  // The edit, with its record lock in shared mode, begins only after the value has been accepted.
  beginChange();
  if (memo) {
    // Memo text waits in pendingMemos_ until post() writes it to the memo file.
    pendingMemos_[index] = std::move(*memo);
  } else {
    store(index, bytes);
  }
}

}  // namespace xbase
