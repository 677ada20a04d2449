/*
 * Loads a branching profile from the ZOLTPros settings into the parallel lists of SessionState and
 * writes it out again in two forms. LoadBranchingProfile reads the profile, empties every list,
 * fills the lists from the tests that are not empty and derives MainAuxList and HasAuxTests. Only
 * then does it write the ZOLTCPT copy and CMainAux.txt, so the state has already been replaced
 * when one of those writes throws.
 */
#include "core/BranchingProfilesLoading.h"

#include <algorithm>

#include "core/SessionState.h"
#include "core/SettingsFile.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltProsSettings.h"
#include "platform/AtomicFile.h"

namespace core {
namespace {

constexpr const char* kMainAuxFileName = "CMainAux.txt";
constexpr const char* kMainPosting = "000";

// The retest lists and MainAuxList are emptied as well, so a second load never appends to the
// first.
void clearProfileLists(SessionState& state) {
  for (QStringList* list : {&state.ProfileFiles, &state.ProfileCodes, &state.ProfileTimes, &state.ProfileStatus,
                            &state.ProfileLabels, &state.ProfilePrintSubscore, &state.ProfileMain, &state.ProfileAux,
                            &state.ProfileAuxNumbers, &state.ProfileNumberItems, &state.ProfileCheckRetest,
                            &state.RetestCodes, &state.RetestNumbers, &state.MainAuxList})
    list->clear();
}

// One value goes into each of the eleven Profile lists, so index i names the same test in all of
// them. The retest code and number are added only for tests that check retests, so the Retest
// lists do not line up with the Profile lists.
void appendEntry(SessionState& state, const ProfileTest& test) {
  state.ProfileFiles.append(test.file);
  state.ProfileCodes.append(test.code);
  state.ProfileTimes.append(test.time);
  state.ProfileStatus.append(test.status);
  state.ProfileLabels.append(test.label);
  state.ProfilePrintSubscore.append(test.printSubscore);
  state.ProfileMain.append(test.main);
  state.ProfileAux.append(test.aux);
  state.ProfileAuxNumbers.append(test.auxiliaryNumber);
  state.ProfileNumberItems.append(test.numberItems);
  state.ProfileCheckRetest.append(test.checkRetest);
  if (test.checksRetest()) {
    state.RetestCodes.append(test.retestCode);
    state.RetestNumbers.append(QString::number(test.retestNumber));
  }
}

// One posting a line, Windows line ends, as the college's programs read it.
void writeMainAuxFile(const QString& stationDir, const QStringList& postings) {
  QByteArray bytes;
  // Every posting, the last one included, ends in CRLF. An empty list writes an empty file.
  for (const QString& posting : postings) bytes += posting.toLatin1() + "\r\n";
  platform::replaceFileContents(SettingsFile::pathIn(stationDir, QString::fromLatin1(kMainAuxFileName)), bytes);
}

}  // namespace

QStringList MainAuxPostings(const BranchingProfile& profile) {
  QStringList postings;
  for (const ProfileTest& test : profile.tests) {
    if (test.isEmpty()) continue;
    // For example, a test "AR" posting to both periods with auxiliary number "01" gives "AR000"
    // and then "AR01".
    if (test.postsToMain()) postings.append(test.code + QString::fromLatin1(kMainPosting));
    if (test.postsToAux()) postings.append(test.code + test.auxiliaryNumber);
  }
  return postings;
}

void LoadBranchingProfile(SessionState& state, const QString& profileFile) {
  const BranchingProfile profile = ZoltProsSettings::in(state.SetDir).read(profileFile);

  clearProfileLists(state);
  state.BranchingProfileFile = profileFile;
  // The extra codes are appended before the loop over the tests, so they come first in RetestCodes
  // and RetestNumbers.
  for (const ExtraRetestCode& extra : profile.extraRetestCodes) {
    state.RetestCodes.append(extra.code);
    state.RetestNumbers.append(QString::number(extra.number));
  }
  for (const ProfileTest& test : profile.tests) {
    if (!test.isEmpty()) appendEntry(state, test);
  }
  state.MainAuxList = MainAuxPostings(profile);
  // Skips empty tests exactly as MainAuxPostings does, so HasAuxTests is true exactly when
  // MainAuxList holds an auxiliary posting.
  state.HasAuxTests = std::any_of(profile.tests.begin(), profile.tests.end(),
                                  [](const ProfileTest& test) { return !test.isEmpty() && test.postsToAux(); });

  ZoltCptSettings::in(state.StationDir).writeCurrentBranchingProfile(profile);
  writeMainAuxFile(state.StationDir, state.MainAuxList);
}

}  // namespace core
