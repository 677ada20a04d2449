#pragma once
// One finished test scored into an assessment record of the session ASSESS
// table: after every test (the per-test posting) and again for every test of
// the test list at the closing step, which differ in how the answers are
// prepared, which scoring applies and what the group code holds.

#include "core/OpenTableWithRetry.h"
#include "core/SessionState.h"

namespace xbase {
class Table;
}

namespace posting {

enum class AssessmentPosting {
  AfterTest,   // the inventories' answers as stored; the study-skills inventory
               // (QuestionnaireKind 4) scored by its own routine with an S16 score;
               // the scoring period from MainAuxList; GRPNUMBER the group code
  Reassembly,  // only QuestionnaireKind 1 as stored; every test by ScoreTest;
               // GRPNUMBER only with course selection
};

// The session's ASSESS and SCORES tables of StationDir, made from their
// templates when missing, open for assessments to be appended.
struct AssessmentTables {
  core::TableComponent assess;
  core::TableComponent scores;
};
AssessmentTables OpenAssessmentTables(const core::SessionState& state);

// Appends the assessment of the current test record (TEMPTEST or ZOLTTSTL
// layout) to `assess`; the study-skills inventory also appends its S16 score
// to `scores`. After a test the catalogue number is the current TestNumber;
// at the close each record's code is looked up in the catalogue.
void AppendAssessment(const core::SessionState& state, const xbase::Table& testRecord, AssessmentPosting posting,
                      xbase::Table& assess, xbase::Table& scores);

}  // namespace posting
