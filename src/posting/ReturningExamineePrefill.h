#pragma once
// The registration record of a returning examinee, filled from the college's
// period masters (STUDMAST, ADDRMAST, QUESMAST, each sought by tag SSN with
// the formatted ID) so that the intake screens ask only what is missing.

#include <QString>

#include "posting/CopyRules.h"
#include "xbase/table.h"

namespace posting {

struct PrefillSettings {
  QString registrationCode = QStringLiteral("1");   // testing option Rept_No6, into SPECIAL1
  QString questionnaireForm = QStringLiteral("1");  // testing option Rept_No5, compared with Q35
};

struct PrefillResult {
  bool addressDone = false;        // the master holds an address
  bool questionnaireDone = false;  // the master holds a questionnaire of the current form
};

// REQUIRES: registration is positioned on the record to fill (appended or in
// edit). Leaves the record unposted. Throws core::ProgramTerminated when a
// master cannot be opened and the administrator gives up.
PrefillResult PrefillReturningExaminee(xbase::Table& registration, const QString& masterFolder,
                                       const QString& formattedId, const PrefillSettings& settings,
                                       const OmitList& omits);

}  // namespace posting
