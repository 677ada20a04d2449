#pragma once
// TCounReptForm: the counseling report, one copy per creation, printed
// straight to the station printer: the examinee's identity and address, the
// background answers the college marked for printing with the information
// topics asked for, the test results, the course placements and the college's
// closing text. Times New Roman 10 points, half-inch margins, a running
// header on the pages after the first.

#include <QString>

#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

class TCounReptForm {
 public:
  // Gathers the report for the current examinee. Without a testing period
  // (TestingPeriod and STDID.ini's current number both 0) it shows "Current
  // Testing is not set", clears SessionGo and throws core::ProgramTerminated.
  explicit TCounReptForm(core::SessionState& state);

  const PageDocument& document() const { return m_document; }
  QString print() const;

 private:
  PageDocument m_document;
};

}  // namespace reports
