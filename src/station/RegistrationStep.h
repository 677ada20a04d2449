#pragma once
// The registration step: the posting module's registration operations in the
// order a visit needs them at each point (after identification, before each
// test, in the test loop, after a test chosen from a choice group, before the
// writing sample). The module is created for the call and freed afterwards.

#include <QString>

#include "core/SessionContext.h"

namespace station {

// kind 0: after identification (active session elsewhere, duplicate name,
//         registration record, retests, open session, day log);
// kind 1: before every test (the test record for testCode);
// kind 2: in the test loop: whether testCode is still unfinished;
// kind 3: after a test is chosen from a choice group (retests of testCode);
// kind 5: before the writing sample (its record).
// Answers the result of kind 2, false for the others. A refused testing period
// ends the program: throws core::ProgramTerminated.
bool RunRegistrationStep(core::SessionContext& session, int kind, const QString& testCode = {});

}  // namespace station
