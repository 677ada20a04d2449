#pragma once
// The entry rules of the login screens, apart from the screens so that they
// can be checked case by case: which entry is at fault first, and with which
// message for the login error dialog.

#include <QString>
#include <optional>

namespace intake {

enum class NameField { LastName, FirstName };

struct NameProblem {
  NameField field;
  QString message;

  bool operator==(const NameProblem&) const = default;
};

// Last name first, blank before bad characters. A name may hold the letters
// A-Z and a-z, blanks, hyphens and apostrophes.
std::optional<NameProblem> ValidateName(const QString& lastName, const QString& firstName);

enum class IdLoginField { Id, BirthDate };

struct IdLoginProblem {
  IdLoginField field;
  QString message;

  bool operator==(const IdLoginProblem&) const = default;
};

// idValue: the ID field's editable positions (blanks where nothing was typed,
// the picture's dashes left out). birthDate: the birth-date field as shown,
// slashes included.
std::optional<IdLoginProblem> ValidateIdLogin(const QString& idValue, const QString& birthDate);

// What the session keeps of an accepted ID value: trimmed, at most 11
// characters.
QString ExamineeIdFromEntry(const QString& idValue);

// Whether a birth-date text in the form mm/dd/yyyy names a real day with a
// four-digit year. Blanks around a month or day number are allowed, as the
// short-date conversion of the station allows them.
bool IsValidBirthDate(const QString& birthDate);

}  // namespace intake
