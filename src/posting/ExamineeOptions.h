#pragma once
// Which branching profile and testing options an examinee gets: those of an
// open session taken up again, those the station's Start Testing dialog left,
// those the outside CPT program left in its result folder for this examinee,
// or those named on the command line.

#include <QString>

#include "core/SessionState.h"

namespace posting {

struct ExamineeOptionNames {
  QString branchingProfile;
  QString testingOptions;
};

// The CPT program's result folder name for an examinee: the ID with blanks
// around it removed; with CPT version 1 or less the 8 hexadecimal digits of
// its number; with a later version the ID itself when it has 8 characters or
// fewer, else those 8 digits with the first one turned into a letter ("0" ->
// "A", "1" -> "B", "2" -> "C", "3" -> "D"). A first digit above 3 is kept:
// the CPT program has no name for such an ID. Throws core::ConversionError
// when the ID's number does not fit the 8-digit form.
QString CptFolderName(const QString& examineeId, int cptVersion);

// The folder of CptFolderName below ExeDir + "EPR\", with a trailing "\".
// The version is WorkDir + "STDID.ini" [Version] "CPT Version".
QString CptResultFolder(const core::SessionState& state);

// Where the names come from, in order of precedence: a station for many
// examinees (not auto-posting) reads the examinee's open-session folder's
// ZOLTCPT.ini when that folder exists, else StationDir's; a CPT hand-over reads
// the result folder's "param.ini"; any other start keeps the names it was
// given (BranchingProfileFile, TestingOptionsFile). examineeFolder: the
// open-session folder with a trailing "\", empty when there is none.
ExamineeOptionNames FindExamineeOptionNames(const core::SessionState& state, const QString& examineeFolder);

}  // namespace posting
