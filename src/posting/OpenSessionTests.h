#pragma once
// What the open session of a resumed visit holds of its tests: the tests the
// examinee is done with, and the one among them whose data were not all sent
// when the station stopped. Read from the test list and the test record that
// the registration took over from the examinee's open-session folder into
// StationDir, and from the sending note in that folder.

#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace posting {

struct OpenSessionTests {
  // Codes of the tests that are over: every test of the folder's test list,
  // and the test record's test when it is the unsent one.
  QStringList over;
  // The code of the test record in the folder when its data are still to be
  // sent: its sending began and did not end, or it was saved finished and is
  // not in the test list. "" when there is none.
  QString unsent;
};

// Nothing when the examinee has no open-session folder. Only records of
// ExamineeSSN count.
OpenSessionTests ReadOpenSessionTests(const core::SessionState& state);

}  // namespace posting
