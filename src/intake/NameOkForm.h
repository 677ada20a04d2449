#pragma once
// The verification screen "Is this information correct?": the examinee's
// name, ID and birth date as entered. Space goes back to correct them; Enter
// confirms, or, when the college wants the administrator to confirm, the
// administrator's combination answered with Yes at "Proceed?".

#include <QString>

#include "core/SessionContext.h"
#include "widgets/ExamineeScreen.h"

class QLabel;

namespace intake {

// The settings of ZOLT_TA.ini [QEX Options] and STDID.ini [Settings] that
// shape the screen.
struct VerificationSettings {
  int studentLoginIdOrSsn = 0;
  bool removeStudentIdDashes = false;
  bool requireTestAdministratorKeystroke = false;
  QString messageLine1;
  QString messageLine2;

  // workDir: the drive text of the folder holding ZOLT_TA.ini and STDID.ini.
  static VerificationSettings read(const QString& workDir);
};

struct VerificationTexts {
  QString idLabel;
  QString id;
  QString line1;
  QString line2;
  bool line1Centred = false;

  bool operator==(const VerificationTexts&) const = default;
};

VerificationTexts VerificationTextsFor(const VerificationSettings& settings, const QString& examineeSsn);

class TNameOkForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // Shows the identity held in guard.state. Clears AdminProceed.
  // REQUIRES: session outlives the screen.
  TNameOkForm(core::SessionContext& session, const VerificationSettings& settings, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The station's key guard, then the administrator's word: a Yes at
  // "Proceed?" confirms for the examinee.
  bool guardKey(const widgets::ExamineeKey& key);
  void waitForAdministrator(bool waiting);

  core::SessionContext& m_session;
  widgets::KeyGuard m_stationGuard;
  bool m_administratorConfirms;
  QLabel* lblConfirm1;
  QLabel* lblConfirm2;
};

}  // namespace intake
