#pragma once
// "Duplicate Name Check": a student of the login's name is stored under
// another ID. The administrator picks a listed record, if it is the same
// person, and decides which ID goes on: the login's, the record's, or the
// login's with the record's moved to it.

#include <QList>
#include <QStringList>
#include <optional>

#include "core/SessionState.h"
#include "intake/DuplicateScreenParts.h"
#include "intake/DuplicateSearches.h"

class QRadioButton;
class QTreeWidget;

namespace intake {

class TDuplNameForm : public DuplicateScreen {
  Q_OBJECT

 public:
  enum class Choice { NewRecord, UseRecordId, ChangeRecordId };

  // periodLabel: the current testing period's; details: the information
  // dialog's lines.
  TDuplNameForm(const core::SessionState& state, const QString& periodLabel, const QList<SameNameRow>& rows,
                const QStringList& details, QWidget* parent = nullptr);

  Choice choice() const;
  // The highlighted row, if any.
  std::optional<int> highlightedRow() const;

 private:
  void highlightChanged();

  QTreeWidget* lbDuplicates;
  QRadioButton* rbNewRecord;
  QRadioButton* rbUseRecordId;
  QRadioButton* rbChangeRecordId;
};

}  // namespace intake
