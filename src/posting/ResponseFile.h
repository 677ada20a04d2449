#pragma once
// The response file: the examinee's results handed to the college's own
// software, one line per assessment in a layout the college chooses by the
// field names of its layout table (Response or RespSelt in SetDir), followed
// by the college's user-exit program run with the file's path.

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace xbase {
class Table;
}

namespace posting {

// Age in whole years on a day; 0 when it comes out below 0 or at 100 or more.
int AgeOn(const QDate& birthDate, const QDate& today);

// Which source fills an output field, by its name (upper case).
enum class ResponseFieldGroup { None, Student, Questionnaire, Address, Assessment, Placement };
ResponseFieldGroup ResponseFieldGroupOf(const QString& fieldName);

// The level the placement codes give a subject field ("MA"): characters 3-4 of
// the last code of that subject; empty when none.
QString PlacementLevel(const QStringList& placementCodes, const QString& subject);

// Builds the output table from the session tables STUDENT, ADDRESS, QUESTION
// and ASSESS in StationDir and the placement codes of the session; when
// "Prepare file" is on and there is an assessment, writes the response file
// and runs the user exit when it is switched on. Answers the response file's
// host path when one was written, else an empty text. Messages as the college
// staff know them; table errors reach the caller.
QString BuildResponseFile(const core::SessionState& state, const QStringList& placementCodes);

}  // namespace posting
