#pragma once
// "Retest Check": the examinee has reached the number of attempts the
// college allows at a test. The administrator sees the examinee's earlier
// test and score records and lets the session go on or ends it.

#include <QStringList>

#include "core/SessionState.h"
#include "intake/DuplicateScreenParts.h"

namespace intake {

class TDuplTestForm : public DuplicateScreen {
  Q_OBJECT

 public:
  // rows: as TestScoreRows gives them; details: the information dialog's lines.
  TDuplTestForm(const core::SessionState& state, const QStringList& rows, int periodCount, const QStringList& details,
                QWidget* parent = nullptr);
};

}  // namespace intake
