#pragma once
// The code questions of the background questionnaire and their code tables:
// the high school (Q13, HSCODE), the major (Q22, MAJORCOD), the transfer
// college (Q24, TRANCODE) in the period's setup folder, and the enrolment
// college (a code question Q4, COLLEGID) in SetDir itself. Each table has
// CODE, a name field and optionally a logical USE: only records with USE true
// are offered.
//
// Lookup methods: 0 a plain four-digit code without check; 1 a typed code that
// must exist; 2 a typed code that may be kept when it does not; 3 a list by
// code with the name beside it; 4 a list by name; 5 and above a list by name
// with the code after it.

#include <QList>
#include <QString>
#include <optional>

namespace core {

struct CodeTableLayout {
  QString table;        // without extension (".DBF")
  QString nameField;
  QString columnTitle;  // the list's name column
  int columnWidth = 0;
  bool inSetDir = false;  // COLLEGID: SetDir, not the period's setup folder
  int typedLimit = 50;    // characters typed into a list ordered by name
};

// The table of a code question; nothing for a question that takes a plain code.
std::optional<CodeTableLayout> CodeTableFor(const QString& questionId);

struct CodeEntry {
  QString code;
  QString name;
};

struct CodeTableRead {
  bool missing = false;  // no such file: the question takes a plain code
  QString error;         // a damaged table: the message naming its file
  QList<CodeEntry> entries;  // in code order
};

// Reads folder + layout.table + ".DBF" through the retrying open (giving up
// throws core::ProgramTerminated).
CodeTableRead ReadCodeTable(const QString& folder, const CodeTableLayout& layout);

enum class LookupKind { PlainCode, TypedCode, List };
LookupKind LookupKindOf(int method);

// The entry of a code, if the table has it.
std::optional<CodeEntry> FindCode(const QList<CodeEntry>& entries, const QString& code);

// Entries as a list of that method shows them: by code (3) or by name (4, 5).
QList<CodeEntry> ListOrder(const QList<CodeEntry>& entries, int method);

// Checks a typed code (methods 1 and 2) with the person at the station:
// "You entered an invalid code." (method 1: try again; method 2: asked whether
// to try again, No keeps the code), and, for a code found after the entry was
// changed on this visit, "You entered the code for: ..." to be confirmed.
// Answers whether the code is accepted.
bool CheckTypedCode(int method, const QList<CodeEntry>& entries, const QString& code, bool changed);

}  // namespace core
