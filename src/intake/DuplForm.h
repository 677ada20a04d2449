#pragma once
// The interrupt screen of a duplicate or retest hit: "Possible duplicate
// records." / "Please contact test administrator." It locks the station until
// the test administrator presses Ctrl+Shift+1 and enters the station's
// configured combination (the build's master combination does not open it,
// and the administrator exit is not offered here). It also closes when the
// session stops.

#include "core/SessionContext.h"
#include "intake/DuplicateInterrupt.h"
#include "widgets/ExamineeScreen.h"

namespace intake {

// Whether the entry is the combination configured for this station (ZOLT_TA.ini
// [Administrative Exit] "Password"), blanks around it ignored.
bool IsInterruptCombination(const QString& entry, const QString& workDir);

class TDuplForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // firstLine: empty for the default first line. Accepted once the
  // administrator opened it.
  TDuplForm(DuplicateKind kind, const QString& firstLine, core::SessionContext& session, QWidget* parent = nullptr);

  DuplicateKind kind() const { return m_kind; }

 private:
  bool administratorKey(const widgets::ExamineeKey& key);

  DuplicateKind m_kind;
  QString m_workDir;
};

}  // namespace intake
