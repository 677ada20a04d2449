#pragma once
// The test loop of a visit: walks the tests of the branching profile in force,
// finds where this examinee starts or resumes, lets the examinee choose one
// test of the choice group, skips conditional tests whose placement condition
// fails, and hands each test to its engine with the message screens and the
// registration and data-sending steps around it.

#include <QString>

#include "core/KeyGuard.h"

namespace station {

// The test loop of the branching profile in force (choice groups, conditions,
// engines, the registration and data-sending steps around each test). Called
// by the driver at its test step. Honours ReturnToTestSelection, SkipToNextTest
// and CloseSession as the administrator exit leaves them.
void RunTests(core::KeyGuardContext& guard);

// Offers the profile tests whose status equals groupStatus on the test-choice
// screen, with lastIndex selected; answers the chosen test's file name ("" when
// none was chosen) and leaves the chosen position in lastIndex.
QString ChooseTestFromGroup(core::KeyGuardContext& guard, const QString& groupStatus, int& lastIndex);

}  // namespace station
