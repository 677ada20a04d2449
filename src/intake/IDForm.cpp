/*
 * Reads the student ID field's kind and size from the work directory's settings, turns them into
 * an input picture, and builds the ID screen around one masked field sized and centred from that
 * size; save() posts the field's trimmed value.
 */
#include "intake/IDForm.h"

#include <QFrame>

#include "core/StdIdSettings.h"
#include "intake/SetupText.h"
#include "posting/RegistrationEntries.h"
#include "widgets/MaskedEdit.h"

namespace intake {

StudentIdField ReadStudentIdField(const QString& workDir) {
  const core::StdIdSettings settings = core::StdIdSettings::in(workDir);
  StudentIdField field;
  field.text = settings.get(core::StdIdSettings::IdDataType);
  // A size of zero or less from the settings becomes 1, so the picture and the field width are
  // never empty.
  field.size = std::max(1, settings.get(core::StdIdSettings::IdDataSize));
  return field;
}

QString StudentIdPicture(const StudentIdField& field) {
  // One picture character per position: size 8 with text off gives "99999999", with text on
  // "!!!!!!!!".
  return QString(field.size, field.text ? QLatin1Char('!') : QLatin1Char('9'));
}

TIDForm::TIDForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent)
    : TRegistrationForm(state, std::move(keyGuard), std::move(help), QStringLiteral("ZOLT Background Information"), kHelpTopic,
                        parent),
      edID(new widgets::MaskedEdit(panel())) {
  setObjectName(QStringLiteral("IDForm"));
  addInstruction(SetupText(state.SetDir, QStringLiteral("IDTEXT.TXT"), QStringLiteral("Enter your student ID number:")));

  const StudentIdField field = ReadStudentIdField(state.WorkDir);
  edID->setObjectName(QStringLiteral("edID"));
  edID->setPictureMask(StudentIdPicture(field));
  edID->setMaxLength(field.size);
  // At 10 pixels a character, a size of 8 gives an 80-pixel field placed from x 268 to 348,
  // centred on the 308 mark.
  const int width = field.size * kPixelsPerCharacter;
  edID->setGeometry(kCentreMark - width / 2, 180, width, edID->sizeHint().height());
  edID->setFocus();
  setEntryOrder({edID});
}

QString TIDForm::entry() const { return edID->value().trimmed(); }

void TIDForm::save() { posting::StoreStudentId(state(), entry()); }

}  // namespace intake
