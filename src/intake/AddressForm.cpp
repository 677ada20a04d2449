/*
 * Lays out the address screen on the registration form's panel at fixed coordinates, with five
 * upper-case masked entries. entry() and setEntry() convert between those fields and a
 * posting::AddressEntry, and save() hands that record to posting::StoreAddress. done() keeps the
 * screen open while the session goes on and the street fails StreetAccepted, and turns any close
 * into Rejected once the session has stopped.
 */
#include "intake/AddressForm.h"

#include <QFrame>
#include <QLabel>
#include <QValidator>

#include "intake/LoginErrForm.h"
#include "intake/RegistrationRules.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

// Labels start at x 120, bold headings 40 further left, and every entry starts at x 290.
constexpr int kLabelLeft = 120;
constexpr int kEntryLeft = 290;

QLabel* label(const QString& text, int top, QWidget* panel, bool bold = false) {
  auto* l = new QLabel(text, panel);
  QFont font = l->font();
  font.setBold(bold);
  l->setFont(font);
  l->adjustSize();
  l->move(bold ? kLabelLeft - 40 : kLabelLeft, top);
  return l;
}

void entryField(widgets::MaskedEdit* edit, const char* name, const QString& picture, int length, int top) {
  edit->setObjectName(QLatin1String(name));
  edit->setPictureMask(picture);
  edit->setMaxLength(length);
  edit->setUpperCase(true);
  // The width is half the advance of length 'W's plus 24, floored at 60. If a W is 10 px wide, the
  // street (25) gets 149, the city (15) gets 99, and the state (2) gets 34, which is raised to 60.
  const int width = QFontMetrics(edit->font()).horizontalAdvance(QString(length, QLatin1Char('W'))) / 2 + 24;
  edit->setGeometry(kEntryLeft, top - 3, std::max(width, 60), edit->sizeHint().height());
}

// Letters, shown upper case, and the blank between the words of a city's name.
class CityValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  // Upper-cases the input in place, so the field shows capitals. Any character that is neither a
  // letter nor a blank, such as a digit, hyphen or apostrophe, makes the whole input Invalid;
  // empty input is Acceptable.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    for (const QChar c : input)
      if (!c.isLetter() && c != u' ') return Invalid;
    return Acceptable;
  }
};

}  // namespace

TAddressForm::TAddressForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent)
    : TRegistrationForm(state, std::move(keyGuard), std::move(help), QStringLiteral("ZOLT Background Information"), kHelpTopic,
                        parent),
      edStreet(new widgets::MaskedEdit(panel())),
      edCity(new widgets::MaskedEdit(panel())),
      edState(new widgets::MaskedEdit(panel())),
      edZip(new widgets::MaskedEdit(panel())),
      edPhone(new widgets::MaskedEdit(panel())) {
  setObjectName(QStringLiteral("AddressForm"));
  auto* heading = new QLabel(QStringLiteral("Enter your mailing address and telephone number:"), panel());
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 2);
  heading->setFont(big);
  heading->adjustSize();
  heading->move((panel()->width() - heading->width()) / 2, 40);

  label(QStringLiteral("ADDRESS:"), 100, panel(), true);
  label(QStringLiteral("Number and Street:"), 130, panel());
  label(QStringLiteral("City:"), 165, panel());
  label(QStringLiteral("State:"), 200, panel());
  label(QStringLiteral("Zip:"), 235, panel());
  label(QStringLiteral("TELEPHONE NUMBER:"), 285, panel(), true);
  label(QStringLiteral("(Area Code first)"), 315, panel());

  entryField(edStreet, "edStreet", QString(), 25, 130);
  entryField(edCity, "edCity", QString(), 15, 165);
  edCity->setValidator(new CityValidator(edCity));
  entryField(edState, "edState", QStringLiteral("aa"), 2, 200);
  entryField(edZip, "edZip", QStringLiteral("99999"), 5, 235);
  entryField(edPhone, "edPhone", QStringLiteral("(999)999-9999"), 13, 315);
  edStreet->setFocus();
  setEntryOrder({edStreet, edCity, edState, edZip, edPhone});
}

posting::AddressEntry TAddressForm::entry() const {
  // Every field is trimmed, and the phone is passed through TelephoneText rather than stored as
  // typed.
  return {edStreet->text().trimmed(), edCity->text().trimmed(), edState->value().trimmed(), edZip->value().trimmed(),
          TelephoneText(edPhone->value())};
}

void TAddressForm::setEntry(const posting::AddressEntry& address) {
  // Imported street and city are upper-cased and cut to the 25 and 15 characters their fields
  // allow.
  edStreet->setText(address.street.toUpper().left(25));
  edCity->setText(address.city.toUpper().left(15));
  edState->setValue(address.state.toUpper());
  edZip->setValue(address.zip);
  // Only the phone's digits are passed on: "(555) 123-4567" becomes "5551234567".
  QString digits;
  for (QChar c : address.phone)
    if (c.isDigit()) digits += c;
  edPhone->setValue(digits);
}

void TAddressForm::save() { posting::StoreAddress(state(), entry()); }

// The session watch closes the screen without a word; while the session goes
// on, the street rule decides.
void TAddressForm::done(int result) {
  // A refused street shows the error, puts the focus back on the street and returns without
  // closing.
  if (going() && !StreetAccepted(edStreet->text())) {
    ShowLoginError(QString::fromLatin1(kStreetRefused), this);
    edStreet->setFocus();
    return;
  }
  // When the session has stopped, the close is always Rejected, whatever result was asked for.
  TRegistrationForm::done(going() ? result : Rejected);
}

}  // namespace intake
