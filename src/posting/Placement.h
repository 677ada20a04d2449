#pragma once
// Placement by the college's criteria: the examinee's best results and
// questionnaire answers go into the one record of PCritTmp, each course level
// whose condition lines select that record qualifies, and of each subject only
// the highest qualifying level is kept.

#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace posting {

// Of the qualifying level codes, sorted as text without regard to case, the
// last of each run with the same first two characters (the subject).
QStringList HighestLevelPerSubject(QStringList qualifying);

// The placement list of the session. Nothing happens and the list is empty
// when the period setup folder (SetDir + "SETUP" + TestingPeriod) has no
// PCritTmp.adt; otherwise the session PLACE table is refilled with one record
// per code. Criteria that do not run show "Criteria for <code> are illogical."
// and the level does not qualify.
QStringList PlaceByCriteria(const core::SessionState& state);

}  // namespace posting
