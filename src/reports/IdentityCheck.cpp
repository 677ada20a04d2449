/*
 * Formats the examinee's ID once at construction. verify() compares each stored SSN against it; on
 * a mismatch it shows the error, clears SessionGo and ends the program by throwing.
 */
#include "reports/IdentityCheck.h"

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/TextHelpers.h"

namespace reports {

IdentityCheck::IdentityCheck(core::SessionState& state) : m_state(state), m_id(core::FormatSsn(state.ExamineeSSN)) {}

void IdentityCheck::verify(const QString& stored, const char* errorCode) const {
  // Padding and then cutting makes the stored text exactly 11 characters, the width of the 3-2-4
  // form, before the comparison.
  const QString field = core::PadRight(stored, 11).left(11);
  if (field == m_id) return;
  core::MessageBoxes::error(QStringLiteral("Error %1: SSN's are not the same, Parameter = ").arg(QLatin1String(errorCode)) +
                            m_id + QStringLiteral(", Field = ") + stored);
  m_state.SessionGo = 0;
  throw core::ProgramTerminated();
}

}  // namespace reports
