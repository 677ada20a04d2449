#pragma once
// TNUVIKATBForm, "NUVIK ATB Settings": before an ability-to-benefit visit the
// proctor confirms the college ID and tester ID (four digits each, required),
// may edit the tester and college names, and records an accommodation in
// three lists (source of verification, disability, accommodation), each with
// an empty first entry. OK is enabled when the last ID changed is complete;
// no way of closing is allowed while either ID holds a blank.

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class MaskedEdit;
}  // namespace widgets

namespace intake {

struct NuvikAtbEntry {
  QString collegeId;
  QString testerId;
  QString testerName;
  QString collegeName;
  std::array<int, 3> choices{};  // the three list positions, 0 the empty entry
};

class TNUVIKATBForm : public QDialog {
  Q_OBJECT

 public:
  explicit TNUVIKATBForm(QWidget* parent = nullptr);

  void setEntry(const NuvikAtbEntry& entry);
  // Names trimmed of blanks at both ends.
  NuvikAtbEntry entry() const;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void edtCollegeIDChange();
  void edtTesterIDChange();

  widgets::MaskedEdit* edtCollegeID;
  widgets::MaskedEdit* edtTesterID;
  QLineEdit* edtTesterName;
  QLineEdit* edtCollegeName;
  std::array<QComboBox*, 3> cbChoices{};
  QPushButton* btnOK;
};

// The entries of the three lists after the empty one.
const std::array<QStringList, 3>& AtbChoiceLists();

// Shows the dialog with the values; on OK they are replaced by the entry.
bool ShowNuvikAtbDialog(NuvikAtbEntry& values);

}  // namespace intake
