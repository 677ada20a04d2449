#pragma once
// The outside programs the closing step runs (the college's user exit, the
// suite's own closing program) may neither stop the closing nor freeze the
// station: a program that cannot be run is reported and skipped, and one still
// running after the time limit is reported to the administrator, who chooses
// to wait on or to stop it and go on. The station keeps painting meanwhile.

#include <QString>
#include <QStringList>

namespace core {

// program: drive text of the program file. timeLimitSeconds: the wait before
// the administrator is asked (again after each further wait); 0 or less: no
// limit. Answers whether the program ran to its end.
bool RunOutsideProgram(const QString& program, const QStringList& arguments, int timeLimitSeconds);

}  // namespace core
