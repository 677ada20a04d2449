#pragma once
// The copy of the test record in the examinee's open-session folder: kept in
// step with the record in StationDir at every save, so that a visit broken
// off here can be resumed on another station where it stopped.

#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace delivery {

// OpenDir + the examinee's folder name (from ExamineeSSN).
QString OpenSessionFolder(const core::SessionState& state);

// When the examinee's open-session folder exists, copies the files (names in
// StationDir, e.g. "TEMPTEST.DBF") into it and answers the folder; otherwise
// answers "" and copies nothing. Throws platform::FileError.
QString MakeOpenSessionCopy(const core::SessionState& state, const QStringList& fileNames);

}  // namespace delivery
