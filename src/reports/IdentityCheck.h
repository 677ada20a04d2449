#pragma once
// The check a report makes before it prints a table's records: the table's
// SSN (padded or cut to 11) must be the examinee's ID in the 3-2-4 form.
// Another examinee's records show "Error <code>: SSN's are not the same,
// Parameter = <ID>, Field = <SSN>", clear SessionGo and end the program
// (core::ProgramTerminated): a report is never printed with another's data.

#include <QString>

#include "core/SessionState.h"

namespace reports {

class IdentityCheck {
 public:
  explicit IdentityCheck(core::SessionState& state);
  // errorCode: "R1" ... "R5".
  void verify(const QString& stored, const char* errorCode) const;

 private:
  core::SessionState& m_state;
  QString m_id;
};

}  // namespace reports
