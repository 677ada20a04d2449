/*
 * Checks login entries in a fixed order and returns the first problem with its field and message,
 * or nothing when all pass. Name checks use ASCII letter ranges only; ID checks allow blanks,
 * digits and codes 64 to 122, then refuse inner blanks; a birth date must split into three numeric
 * parts that QDate accepts, with four digits at positions 6 to 9.
 */
#include "intake/LoginValidation.h"

#include <QDate>
#include <algorithm>
#include <QStringList>

namespace intake {
namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isNameCharacter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'-' || c == u'\'';
}

bool isNameText(const QString& name) { return std::all_of(name.begin(), name.end(), isNameCharacter); }

// Blanks, digits and the codes 64 to 122: the letters, and with them
// @ [ \ ] ^ _ and the back-quote, which some colleges' IDs use.
bool isIdCharacter(QChar c) { return c == u' ' || isAsciiDigit(c) || (c.unicode() >= 64 && c.unicode() <= 122); }

std::optional<int> datePart(const QString& text) {
  const QString part = text.trimmed();
  // Only digits may remain after trimming, so signs and inner blanks fail, while " 7" gives 7.
  if (part.isEmpty() || !std::all_of(part.begin(), part.end(), isAsciiDigit)) return std::nullopt;
  return part.toInt();
}

const QString kNameLetters = QStringLiteral("You must enter letters, spaces, hyphens, or apostrophes for name.");

}  // namespace

std::optional<NameProblem> ValidateName(const QString& lastName, const QString& firstName) {
  if (lastName.trimmed().isEmpty()) {
    return NameProblem{NameField::LastName, QStringLiteral("You must not leave last name blank.")};
  }
  if (!isNameText(lastName)) return NameProblem{NameField::LastName, kNameLetters};
  if (firstName.trimmed().isEmpty()) {
    return NameProblem{NameField::FirstName, QStringLiteral("You must not leave first name blank.")};
  }
  if (!isNameText(firstName)) return NameProblem{NameField::FirstName, kNameLetters};
  return std::nullopt;
}

bool IsValidBirthDate(const QString& birthDate) {
  // Positions 6 to 9 must be four digits, so "1/2/2000" fails here even though its parts would
  // make a real day.
  const QString year = birthDate.mid(6, 4);
  if (year.size() != 4 || !std::all_of(year.begin(), year.end(), isAsciiDigit)) return false;
  const QStringList parts = birthDate.split(u'/');
  if (parts.size() != 3) return false;
  const auto month = datePart(parts[0]);
  const auto day = datePart(parts[1]);
  const auto wholeYear = datePart(parts[2]);
  // QDate refuses days that do not exist, so 02/30/2001 fails, and so does a month of 13.
  return month && day && wholeYear && QDate(*wholeYear, *month, *day).isValid();
}

std::optional<IdLoginProblem> ValidateIdLogin(const QString& idValue, const QString& birthDate) {
  if (idValue.trimmed().isEmpty()) {
    return IdLoginProblem{IdLoginField::Id, QStringLiteral("You must not leave id blank.")};
  }
  // Blanks pass this check so that untyped positions are not reported as bad characters.
  if (!std::all_of(idValue.begin(), idValue.end(), isIdCharacter)) {
    // The doubled ampersand shows as one on the dialog's label.
    return IdLoginProblem{IdLoginField::Id, QStringLiteral("The id must contain only numbers, letters, && dashes.")};
  }
  // Trimming first lets leading and trailing blanks through, while "12 34" is refused.
  if (idValue.trimmed().contains(u' ')) {
    return IdLoginProblem{IdLoginField::Id, QStringLiteral("The id must not contain spaces in the middle.")};
  }
  if (!IsValidBirthDate(birthDate)) {
    return IdLoginProblem{IdLoginField::BirthDate, QStringLiteral("The date is invalid.")};
  }
  return std::nullopt;
}

// "  123456789012 " becomes "12345678901": trimmed to 12 characters, then cut to the first 11.
QString ExamineeIdFromEntry(const QString& idValue) { return idValue.trimmed().left(11); }

}  // namespace intake
