#pragma once
// "Edit Name/ID": the administrator corrects the stored student record and
// the present login side by side, each with last name, first name, middle
// initial and ID; the login dates are shown for comparison.

#include <QDialog>

#include "intake/DuplicateIdRewrite.h"

class QLineEdit;

namespace widgets {
class MaskedEdit;
}

namespace intake {

class TEditInfoForm : public QDialog {
  Q_OBJECT

 public:
  // IDs dashed; the dates as mm/dd/yyyy.
  TEditInfoForm(const RecordIdentity& record, const QString& recordDate, const RecordIdentity& present,
                const QString& presentDate, QWidget* parent = nullptr);

  // The blocks as edited (IDs dashed, blanks around every entry removed).
  RecordIdentity record() const;
  RecordIdentity present() const;

 private:
  struct Block {
    QLineEdit* lastName;
    QLineEdit* firstName;
    QLineEdit* middleInitial;
    widgets::MaskedEdit* id;
  };
  Block addBlock(int number, const QString& heading, const RecordIdentity& identity, const QString& date);
  static RecordIdentity identityOf(const Block& block);

  Block m_record;
  Block m_present;
};

}  // namespace intake
