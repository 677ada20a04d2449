#pragma once
// The ID and birth-date screen "Test Login". The ID field's picture, length
// and instructions follow the college's settings; Enter in the ID moves to
// the birth date and Enter there closes the screen once both pass the entry
// rules.

#include <QString>
#include <optional>

#include "core/SessionContext.h"
#include "widgets/ExamineeScreen.h"

class QLabel;

namespace widgets {
class MaskedEdit;
}

namespace intake {

// The settings of ZOLT_TA.ini [QEX Options] that shape the ID field.
struct IdEntrySettings {
  int studentLoginIdOrSsn = 0;  // 1: the ID is a Social Security Number
  bool removeStudentIdDashes = false;
  bool prefaceStudentIdWithLetter = false;
  QString prefaceLetter = QStringLiteral(" ");
  bool customizeSsnIdRequest = false;
  QString customizeSsnIdMessage1 = QStringLiteral(" ");
  QString customizeSsnIdMessage2 = QStringLiteral(" ");

  // workDir: the drive text of the folder holding ZOLT_TA.ini.
  static IdEntrySettings read(const QString& workDir);
};

// The ID field and its instructions as the settings make them.
struct IdEntryLayout {
  QString picture = QStringLiteral("x99-99-9999");
  int length = 11;
  bool narrow = false;  // the field is 78 pixels wide, for nine positions
  QString prefill;      // the leading characters the field starts out holding
  QString line1 = QStringLiteral("Please enter your ID.  It may be up to 11 characters and should include only");
  QString line2 = QStringLiteral("numbers and dashes.");
  QString label = QStringLiteral("ID");

  bool operator==(const IdEntryLayout&) const = default;
};

// Applies the settings in their order, each later one overriding the
// instruction lines of the earlier.
IdEntryLayout IdEntryLayoutFor(const IdEntrySettings& settings);

struct IdLoginEntry {
  QString id;         // the ID field's editable positions, untrimmed
  QString birthDate;  // mm/dd/yyyy as shown, slashes included
};

class TSSNForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // REQUIRES: session outlives the screen.
  TSSNForm(core::SessionContext& session, const IdEntryLayout& layout, QWidget* parent = nullptr);

  IdLoginEntry entry() const;
  // Puts the values entered before back into the fields (in place of any
  // leading characters).
  void setEntry(const QString& examineeId, const QString& birthDate);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void btnOkClick();

  const core::SessionState& m_state;
  // Where typing goes on after the leading characters, until the first
  // activation has put the cursor there.
  std::optional<int> m_prefaceCursor;
  QLabel* lblIdLine1;
  QLabel* lblIdLine2;
  QLabel* lblSSN;
  widgets::MaskedEdit* edSSN;
  QLabel* lblBDLine1;
  QLabel* lblBDLine2;
  QLabel* lblExamples;
  QLabel* lblExample1;
  QLabel* lblExample2;
  QLabel* lblBD;
  widgets::MaskedEdit* edBD;
  QLabel* lblContinue;
};

}  // namespace intake
