#pragma once
// TAddressForm, the address screen: street (25, upper case), city (15
// letters), state (2 letters), ZIP (5 digits) and telephone ("(999)999-9999",
// blank at first). Next first stores the five entries as typed and
// ADDRCOMPLT, then tries to close: while the session goes on, a street with
// both double quotation marks and commas is refused with the login error
// dialog and the focus goes back to it; the next Next stores the correction.
// Created unseen in auto-post mode, it records the imported address.

#include "intake/RegistrationForm.h"
#include "posting/RegistrationEntries.h"

namespace widgets {
class MaskedEdit;
}  // namespace widgets

namespace intake {

class TAddressForm : public TRegistrationForm {
  Q_OBJECT

 public:
  static constexpr QChar kHelpTopic{u'T'};

  TAddressForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent = nullptr);

  // The entries as they would be stored; the imported address fills them.
  posting::AddressEntry entry() const;
  void setEntry(const posting::AddressEntry& address);
  // Stores the entries (the unseen recording of auto-post mode).
  void save() override;

  void done(int result) override;

 private:
  widgets::MaskedEdit* edStreet;
  widgets::MaskedEdit* edCity;
  widgets::MaskedEdit* edState;
  widgets::MaskedEdit* edZip;
  widgets::MaskedEdit* edPhone;
};

}  // namespace intake
