// The registration screens on the demo college: what each takes, what it
// writes into the registration record, the privacy notice's required answer,
// the address screen's street rule, nothing written when the session watch
// closes a screen, and the ATB dialog's OK and blank rules.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "IntakeScreenFixture.h"
#include "ScriptedInteraction.h"
#include "intake/AddressForm.h"
#include "intake/DiscForm.h"
#include "intake/EmailForm.h"
#include "intake/IDForm.h"
#include "intake/LoginErrForm.h"
#include "intake/NUVIKATBForm.h"
#include "intake/RegistrationScreens.h"
#include "widgets/MaskedEdit.h"

namespace {

using intake::testing::front;
using intake::testing::whenShown;

// The tests use the inherited state, stored record and file helpers. next() presses btnNext the
// way an examinee would.
class RegistrationScreens : public intake::testing::IntakeScreenFixture {
 protected:
  // The lookup is dereferenced unchecked, so every form passed in must have a child named btnNext.
  void next(QWidget& form) { form.findChild<QAbstractButton*>(QStringLiteral("btnNext"))->click(); }
};

TEST_F(RegistrationScreens, TheStudentIdIsTypedInDigitsAndStoredAsTyped) {
  // When the address is not asked, the ID screen itself must mark the address complete, which the
  // ADDRCOMPLT check below confirms.
  state.AskAddress = false;
  intake::TIDForm form(state, {}, {});
  auto* id = form.findChild<widgets::MaskedEdit*>(QStringLiteral("edID"));
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->maxLength(), 7) << "the demo college's ID Data Size";
  EXPECT_EQ(id->width(), 70);
  // The field is centred on kCentreMark: its left edge plus half of its 70-pixel width lands on
  // the mark.
  EXPECT_EQ(id->x() + id->width() / 2, intake::TIDForm::kCentreMark);
  // The actions are queued so they run after exec() below starts, acting on the shown dialog.
  whenShown([&] {
    id->setFocus();
    // "41a77" becomes 4177 because the digits-only picture refuses the a.
    QTest::keyClicks(id, QStringLiteral("41a77"));
    next(form);
  });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(stored().at("AQ38"), "4177") << "a letter is refused in a digits-only ID";
  EXPECT_EQ(stored().at("ADDRCOMPLT"), "T") << "the address is not asked";
}

TEST_F(RegistrationScreens, ATextIdOfTwelveCharactersIsShownUpperCaseInAWiderField) {
  // STDID.ini in the work directory sets the ID Data Type and a size of 12. It is written before
  // the form is built, because the field's length and width are settled at construction.
  QDir(onC(QString())).mkpath(QStringLiteral("IDWORK"));
  QFile settings(onC(QStringLiteral("IDWORK/STDID.ini")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[Settings]\r\nID Data Type=1\r\nID Data Size=12\r\n");
  settings.close();
  state.WorkDir = QStringLiteral("C:\\IDWORK\\");
  state.AskAddress = true;
  intake::TIDForm form(state, {}, {});
  auto* id = form.findChild<widgets::MaskedEdit*>(QStringLiteral("edID"));
  EXPECT_EQ(id->maxLength(), 12);
  // Twelve characters get a 120-pixel field, against 70 pixels for seven.
  EXPECT_EQ(id->width(), 120);
  whenShown([&] {
    id->setFocus();
    // The lower-case letters and the dash are kept, and they are stored upper case.
    QTest::keyClicks(id, QStringLiteral("cv-2026-abc"));
    next(form);
  });
  form.exec();
  EXPECT_EQ(stored().at("AQ38"), "CV-2026-ABC");
  // With AskAddress set, ADDRCOMPLT is left for the address screen to write.
  EXPECT_NE(stored().at("ADDRCOMPLT"), "T") << "the address is asked: its screen marks it";
}

TEST_F(RegistrationScreens, TheEmailIsStoredAsTypedAndTheSessionWatchWritesNothing) {
  {
    intake::TEmailForm form(state, {}, {});
    whenShown([&] {
      QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("edID")), QStringLiteral("ana rivera at home"));
      next(form);
    });
    form.exec();
    EXPECT_EQ(stored().at("EMAIL"), "ana rivera at home") << "no validation";
  }
  intake::TEmailForm stopped(state, {}, {});
  whenShown([&] {
    QTest::keyClicks(stopped.findChild<QLineEdit*>(QStringLiteral("edID")), QStringLiteral("late@example.org"));
    // Clearing SessionGo while the dialog is up lets the session watch close it. Next is never
    // pressed, so the typed address must not be written.
    state.SessionGo = 0;
  });
  EXPECT_EQ(stopped.exec(), QDialog::Rejected);
  EXPECT_TRUE(stopped.closedBySessionWatch());
  EXPECT_EQ(stored().at("EMAIL"), "ana rivera at home");
}

TEST_F(RegistrationScreens, TheCollegesOwnInstructionReplacesTheStationsText) {
  // Without EMAILTXT.TXT in the settings directory, the station's default instruction is shown.
  EXPECT_EQ(intake::TEmailForm(state, {}, {}).findChild<QLabel*>(QStringLiteral("lblInstruction"))->text(),
            QStringLiteral("Enter your email address:"));
  QFile text(platform::hostPath(state.SetDir + QStringLiteral("EMAILTXT.TXT")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // The file's CRLF lines become \n in the label, and the trailing blank line is dropped.
  text.write("Enter the e-mail address\r\nwe may send your results to:\r\n\r\n");
  text.close();
  EXPECT_EQ(intake::TEmailForm(state, {}, {}).findChild<QLabel*>(QStringLiteral("lblInstruction"))->text(),
            QStringLiteral("Enter the e-mail address\nwe may send your results to:"));
  // Removing the file restores the default instruction for any form built afterwards.
  text.remove();
}

TEST_F(RegistrationScreens, AStreetWithQuotationMarksAndCommasIsRefusedUntilCorrected) {
  intake::TAddressForm form(state, {}, {});
  QString refusal;
  bool stayed = false;
  std::string savedStreet;
  whenShown([&] {
    // Each field gets focus with the cursor at position 0, so masked fields fill from their first
    // position.
    const auto type = [&form](const char* field, const QString& text) {
      auto* edit = form.findChild<QLineEdit*>(QLatin1String(field));
      edit->setFocus();
      edit->setCursorPosition(0);
      QTest::keyClicks(edit, text);
    };
    type("edStreet", QStringLiteral("12 \"old mill\", apt 2"));
    // "Cedar Falls 9" is stored as CEDAR FALLS: the digit never reaches the record.
    type("edCity", QStringLiteral("Cedar Falls 9"));
    type("edState", QStringLiteral("wi"));
    // "53a703" is stored as 53703 because the zip refuses the letter.
    type("edZip", QStringLiteral("53a703"));
    type("edPhone", QStringLiteral("6085550199"));
    // This nested action is queued now but runs inside the refusal dialog's own modal loop,
    // started within next(form). It keeps the message and accepts the dialog so that next()
    // returns.
    whenShown([&refusal] {
      if (auto* dialog = front<intake::TLoginErrForm>()) {
        refusal = dialog->message();
        dialog->accept();
      }
    });
    // The first Next saves the street with both quotation marks and commas, is then refused, and
    // the form stays open.
    next(form);
    stayed = form.isVisible();
    savedStreet = stored().at("STREET");
    auto* street = form.findChild<QLineEdit*>(QStringLiteral("edStreet"));
    // The street is replaced with one holding only commas, so the second Next is accepted.
    street->clear();
    QTest::keyClicks(street, QStringLiteral("12 Old Mill Rd, Apt 2"));
    next(form);
  });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(refusal, QStringLiteral("Double quotation mark(s) and comma(s) not allowed together."));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(savedStreet, "12 \"OLD MILL\", APT 2") << "Next saves before it tries to close";
  const auto record = stored();
  EXPECT_EQ(record.at("STREET"), "12 OLD MILL RD, APT 2");
  EXPECT_EQ(record.at("CITY"), "CEDAR FALLS");
  EXPECT_EQ(record.at("STATE"), "WI");
  EXPECT_EQ(record.at("ZIP"), "53703");
  EXPECT_EQ(record.at("PHONE"), "(608)555-0199");
  EXPECT_EQ(record.at("ADDRCOMPLT"), "T");
}

TEST_F(RegistrationScreens, TheUnseenAddressOfTheDownloadIsRecordedWithoutAScreen) {
  // Passing false writes the given address with no screen shown. Text is upper-cased, and the
  // phone goes through the telephone picture, so "(608) 555-0123" loses its space.
  core::SessionContext session{state, {}};
  intake::ShowAddressScreen(session, false,
                            {QStringLiteral("77 Lake St"), QStringLiteral("Millbrook"), QStringLiteral("wi"),
                             QStringLiteral("53590"), QStringLiteral("(608) 555-0123")});
  const auto record = stored();
  EXPECT_EQ(record.at("STREET"), "77 LAKE ST");
  EXPECT_EQ(record.at("CITY"), "MILLBROOK");
  EXPECT_EQ(record.at("PHONE"), "(608)555-0123");
  EXPECT_EQ(record.at("ADDRCOMPLT"), "T");
}

TEST_F(RegistrationScreens, ThePrivacyNoticeNeedsAChoiceWhileTheSessionGoesOn) {
  QStringList required;
  // The fourth argument collects each required-answer message instead of showing it.
  intake::TDiscForm form(state, {}, {}, [&required](const QString& lines) { required.append(lines); });
  bool stayed = false;
  whenShown([&] {
    // Next with no radio button checked is refused through the callback, and the form stays open.
    next(form);
    stayed = form.isVisible();
    // The first Space checks Yes, so the three presses end on Yes.
    QTest::keyClick(&form, Qt::Key_Space);
    QTest::keyClick(&form, Qt::Key_Space);  // Space alternates: No
    QTest::keyClick(&form, Qt::Key_Space);  // Yes again
    next(form);
  });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(required, QStringList({"You must select an answer before you\ncan leave this page."}));
  EXPECT_EQ(stored().at("CONSENT"), "T");
  EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("rbYes"))->isChecked());
}

TEST_F(RegistrationScreens, ThePrivacyNoticeClosedByTheSessionWatchRecordsNoConsent) {
  // The record starts with CONSENT set to T, so the F afterwards shows that the watch's close
  // overwrote it.
  freshTable(QStringLiteral("ZOLTREGT.DBF"), QStringLiteral("ZOLTREGL.DBF"), {{"SSN", "123456789"}, {"CONSENT", "T"}});
  intake::TDiscForm form(state, {}, {}, {});
  whenShown([&] { state.SessionGo = 0; });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_EQ(stored().at("CONSENT"), "F");
}

// Each Help click adds its topic letter: S from the notice, then T from the ID and address
// screens. Alt+H on the ID screen adds one more T, giving STTT.
TEST_F(RegistrationScreens, HelpOpensTopicSOnTheNoticeAndTOnTheOthers) {
  QString topics;
  const auto help = [&topics](QChar topic) { topics += topic; };
  intake::TDiscForm disclosure(state, {}, help, {});
  intake::TIDForm id(state, {}, help);
  intake::TAddressForm address(state, {}, help);
  for (QWidget* form : std::initializer_list<QWidget*>{&disclosure, &id, &address})
    form->findChild<QAbstractButton*>(QStringLiteral("btnHelp"))->click();
  QTest::keyClick(&id, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(topics, QStringLiteral("STTT"));
}

// The ATB dialog needs no session state. It is driven only through setEntry, entry and its
// controls.
class AtbDialog : public ::testing::Test {
 protected:
  QLineEdit* field(const char* name) { return form.findChild<QLineEdit*>(QLatin1String(name)); }
  QPushButton* ok() { return form.findChild<QPushButton*>(QStringLiteral("btnOK")); }
  intake::TNUVIKATBForm form;
};

TEST_F(AtbDialog, OkFollowsTheIdChangedLast) {
  // With four spaces in both IDs, OK starts disabled.
  form.setEntry({QStringLiteral("    "), QStringLiteral("    "), {}, {}, {}});
  form.show();
  EXPECT_FALSE(ok()->isEnabled());
  field("edtTesterID")->setFocus();
  field("edtTesterID")->setCursorPosition(0);
  QTest::keyClicks(field("edtTesterID"), QStringLiteral("0008"));
  EXPECT_TRUE(ok()->isEnabled());
  field("edtCollegeID")->setFocus();
  field("edtCollegeID")->setCursorPosition(0);
  QTest::keyClicks(field("edtCollegeID"), QStringLiteral("04"));
  EXPECT_FALSE(ok()->isEnabled()) << "the college ID changed last and is incomplete";
  QTest::keyClicks(field("edtCollegeID"), QStringLiteral("17"));
  EXPECT_TRUE(ok()->isEnabled());
  // Backspace leaves a blank in the college ID, the field changed last, so OK turns off.
  QTest::keyClick(field("edtCollegeID"), Qt::Key_Backspace);
  EXPECT_FALSE(ok()->isEnabled()) << "even though the tester ID is complete";
}

TEST_F(AtbDialog, ItCannotCloseWithABlankInAnIdAndHandsBackItsValues) {
  // The scripted interaction records each message box the dialog raises instead of showing it.
  qex::testing::ScriptedInteraction boxes;
  form.setEntry({QStringLiteral("0417"), QStringLiteral("8   "), QStringLiteral("  Dana Reyes "), QStringLiteral("Cedar Valley"),
                 {2, 0, 1}});
  form.show();
  // A close with Rejected is refused while an ID holds a blank, and exactly one error box is
  // raised.
  form.done(QDialog::Rejected);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Spaces are not allowed in ID numbers."}));
  EXPECT_EQ(boxes.shown().first().request.kind, core::MessageKind::Error);
  form.setEntry({QStringLiteral("0417"), QStringLiteral("0008"), QStringLiteral("  Dana Reyes "), QStringLiteral("Cedar Valley"),
                 {2, 0, 1}});
  ok()->click();
  EXPECT_FALSE(form.isVisible());
  const intake::NuvikAtbEntry entry = form.entry();
  // The tester name comes back with its surrounding spaces trimmed.
  EXPECT_EQ(entry.testerName, QStringLiteral("Dana Reyes"));
  EXPECT_EQ(entry.choices, (std::array<int, 3>{2, 0, 1}));
  EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("cbAccommodation"))->currentText(), QStringLiteral("extended time"));
}

}  // namespace
