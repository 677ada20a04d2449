/*
 * Writes each registration screen's entries into the first record of ZOLTREGL in StationDir, one
 * post per screen. Each Store function passes write a lambda that sets its own fields. write opens
 * the table through the retrying open, runs the lambda, posts, closes and passes the table name to
 * the intake checkpoint.
 */
#include "posting/RegistrationEntries.h"

#include <functional>

#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "posting/IntakeCheckpoint.h"

namespace posting {
namespace {

const QString kRegistration = QStringLiteral("ZOLTREGL");

std::string latin(const QString& value) { return value.toLatin1().toStdString(); }

// One post of the registration record with the screen's fields.
void write(const core::SessionState& state, const std::function<void(xbase::Table&)>& fields) {
  core::TableComponent registration(state.StationDir, kRegistration);
  // No registration file: the entries are dropped and no checkpoint is taken.
  if (!platform::fileExists(registration.fileText())) return;
  core::OpenTableOrTerminate(registration);
  // An empty table likewise takes no write.
  if (!registration->first()) return;
  fields(registration.table());
  // The post and close come before the checkpoint, so it is handed a table already holding this
  // screen's entries.
  registration->post();
  registration.close();
  CheckpointIntakeRecord(state, kRegistration);
}

// Used by the consent, student ID and e-mail screens. When the address screen will not be asked,
// the address part is still marked complete by whichever of them runs. When it is asked, only
// StoreAddress sets ADDRCOMPLT.
void markAddressPartUnlessAsked(const core::SessionState& state, xbase::Table& registration) {
  if (!state.AskAddress) registration.setLogical("ADDRCOMPLT", true);
}

}  // namespace

void StoreConsent(const core::SessionState& state, bool consent) {
  write(state, [&](xbase::Table& registration) {
    registration.setLogical("CONSENT", consent);
    markAddressPartUnlessAsked(state, registration);
  });
}

void StoreStudentId(const core::SessionState& state, const QString& id) {
  write(state, [&](xbase::Table& registration) {
    registration.setString("AQ38", latin(id));
    markAddressPartUnlessAsked(state, registration);
  });
}

void StoreEmail(const core::SessionState& state, const QString& email) {
  write(state, [&](xbase::Table& registration) {
    registration.setString("EMAIL", latin(email));
    markAddressPartUnlessAsked(state, registration);
  });
}

void StoreAddress(const core::SessionState& state, const AddressEntry& address) {
  write(state, [&](xbase::Table& registration) {
    registration.setString("STREET", latin(address.street));
    registration.setString("CITY", latin(address.city));
    registration.setString("STATE", latin(address.state));
    registration.setString("ZIP", latin(address.zip));
    registration.setString("PHONE", latin(address.phone));
    // Set whatever AskAddress says, even when every field was left blank.
    registration.setLogical("ADDRCOMPLT", true);
  });
}

}  // namespace posting
