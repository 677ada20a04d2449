/*
 * Scrambles by moving each UTF-16 code unit down a fixed amount; unscrambling moves it back up by
 * the same amount.
 */
#include "core/PasswordScrambling.h"

namespace core {
namespace {

QString shifted(const QString& text, int amount) {
  QString result = text;
  // Conversion to char16_t wraps codes past either end.
  for (QChar& c : result) c = QChar(static_cast<char16_t>(c.unicode() + amount));
  return result;
}

}  // namespace

QString ScramblePassword(const QString& text, int amount) { return shifted(text, -amount); }

QString UnscramblePassword(const QString& text, int amount) { return shifted(text, amount); }

}  // namespace core
