#pragma once
// The station's score codes of the subtests an online-test record returns,
// and how each score is stored in SCORES: tenths for most, whole numbers for
// the two writing scores.

#include <QString>
#include <optional>

namespace autopost {

// The code of a subtest name (matched in upper case); none for a name the
// station does not keep.
std::optional<QString> ReturnedScoreCode(const QString& subtestName);

// SCORE of a returned score: a ten-thousandth is added before rounding, so a
// score given in hundredths never falls on a half.
int StoredReturnedScore(const QString& code, double score);

// CPT_SEM and CPT_RANK: tenths, rounded.
int StoredInTenths(double value);

}  // namespace autopost
