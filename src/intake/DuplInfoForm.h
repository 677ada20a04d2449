#pragma once
// "Same ID, Different Name": the ID of the login is stored under another
// name. The administrator keeps the later (login) name or takes the earlier
// one, ends the session, or corrects both sides on the edit screen.

#include "core/SessionState.h"
#include "intake/DuplicateIdRewrite.h"
#include "intake/DuplicateInterrupt.h"
#include "intake/DuplicateScreenParts.h"

class QLabel;
class QRadioButton;

namespace intake {

class TDuplInfoForm : public DuplicateScreen {
  Q_OBJECT

 public:
  // stored: the found record's names and (dashed) ID. An Edit confirmed with
  // OK puts the present block's names into the state at once.
  TDuplInfoForm(core::SessionState& state, const FoundRecord& record, const RecordIdentity& stored,
                QWidget* parent = nullptr);

  bool useEarlierName() const;
  // The stored record as it was and as the administrator left it.
  const RecordIdentity& storedBefore() const { return m_storedBefore; }
  const RecordIdentity& storedAfter() const { return m_storedAfter; }
  // The ID the session goes on with, without dashes.
  const QString& idToUse() const { return m_idToUse; }

 private:
  void edit();
  void showIdentities();

  core::SessionState& m_state;
  FoundRecord m_record;
  RecordIdentity m_storedBefore;
  RecordIdentity m_storedAfter;
  QString m_idToUse;
  QLabel* m_recordName;
  QLabel* m_recordId;
  QLabel* m_loginName;
  QLabel* m_loginId;
  QRadioButton* rbEarlierName;
  QRadioButton* rbLaterName;
};

}  // namespace intake
