#pragma once
// TAPLetterForm: the printed letter to the examinee in two kinds sharing one
// layout. Kind 0, "Placement Letter" (letter text letter1), lists the course
// placements; kind 1, "Assessment & Placement Letter" (letter2), lists the
// test results and, with "Show Placements", the placements. Courier New 11
// points, margins of 1 inch (0.5 at the bottom, the ID on the footer line
// above it). Each creation gathers the session's print tables and prints one
// copy; the only write is the de-duplication of PLAC_PRN.

#include <QString>

#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

class TAPLetterForm {
 public:
  enum class Kind { Placement = 0, AssessmentAndPlacement = 1 };

  // Gathers the letter for the current examinee from StationDir and the
  // setup folder of TestingPeriod.
  TAPLetterForm(const core::SessionState& state, Kind kind);

  const PageDocument& document() const { return m_document; }
  // One copy on the station printer; answers the PDF file written, if any.
  QString print() const;

 private:
  PageDocument m_document;
};

}  // namespace reports
