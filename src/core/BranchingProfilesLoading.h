#pragma once
// Putting a branching profile in force for the next examinee: the profile
// lists kept in step (one row per test entry with a file), the retest codes,
// the postings of MainAuxList, the copy in StationDir + "ZOLTCPT.ini"
// [Current Branching Profile] and StationDir + "CMainAux.txt", which travels
// with a remote station's data.

#include <QString>
#include <QStringList>

namespace core {

struct SessionState;
struct BranchingProfile;

// The postings of a profile, one per line of "CMainAux.txt": for every entry
// with a file, in profile order, code + "000" when it posts to the main
// testing period, then code + its auxiliary number when it posts to an
// auxiliary one.
QStringList MainAuxPostings(const BranchingProfile& profile);

// Reads the profile named profileFile (a "*.CPR" or older "*.PRO" name; its
// section in SetDir + "ZOLTPros.ini" is the name without folder), refills
// BranchingProfileFile, the eleven Profile* lists, RetestCodes and
// RetestNumbers (the extra "S2" + m codes first, then the entries that check
// retests), MainAuxList and HasAuxTests, and writes both copies. An empty name,
// or a name the file does not define, is a profile with no tests.
//
// REQUIRES: state.SetDir and state.StationDir are set.
// Throws platform::AtomicFileError when a copy cannot be written.
void LoadBranchingProfile(SessionState& state, const QString& profileFile);

}  // namespace core
