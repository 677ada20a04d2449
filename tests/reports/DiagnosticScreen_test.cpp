// The diagnostic letter's screen: the page it shows is kept in the station
// folder's page file only while the screen is up; and the test preview's
// letter, which is for "Your Name" and leaves out the session's placements
// and the screen's message lines.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <memory>

#include "PrintTablesFixture.h"
#include "core/SessionContext.h"
#include "reports/DiagnosticLetter.h"
#include "reports/PageFile.h"
#include "reports/VuvuLetterForm.h"

namespace reports {
namespace {

using namespace reports::testing;

// Builds the diagnostic letter's screen and checks two things. First, while a screen for the
// session's own letter is open, the page it shows is kept in Diagletr.RPT in the station folder,
// and destroying the screen deletes that file. Second, the preview letter, built from numbers
// given by the caller, is addressed to a placeholder person and leaves out both the placements and
// the college's message line. The fixture adds one ARD assessment record and points the state at
// that test. placementsAndMessage turns on the settings and adds the placement that the preview
// must suppress and the session's letter must show.
class DiagnosticScreenTest : public PrintTablesFixture {
 protected:
  void SetUp() override {
    PrintTablesFixture::SetUp();
    // ARD: four topics with mastery levels 8, 7, 7, 7.
    append("ASSESS", {{"SSN", std::string(kId)}, {"CODE", std::string("ARD")}, {"DATE", day(kToday)},
                      {"CORRECT", 21.0}, {"SS1", 8.0}, {"SS2", 6.0}, {"SS3", 5.0}, {"SS4", 7.0}});
    // The letter's data are read for the test named by this code and number in the state.
    state.TestCode = QStringLiteral("ARD");
    state.TestNumber = 1;
  }

  // The page file lives in the station folder, converted to a host path the same way the screen's
  // own path is expected to be.
  QString pageFile() const { return platform::hostPath(state.StationDir + QStringLiteral("Diagletr.RPT")); }

  // Placements on the letter and a line on the screen, for the preview to leave out.
  void placementsAndMessage() {
    const platform::ProfileFile ini(platform::hostPath(state.WorkDir + QStringLiteral("StdClose.ini")));
    ini.writeFlag(QStringLiteral("VUVU Diagnostic Letter"), QStringLiteral("Show Placements"), true);
    ini.writeString(QStringLiteral("VUVU Diagnostic Letter"), QStringLiteral("Screen Message Line 1"),
                    QStringLiteral("Take this letter to the math lab"));
    placement("MA04", "Mathematics", "MATH 105 Intermediate Algebra", "with lab");
  }

  core::SessionContext session{state, {}};
};

TEST_F(DiagnosticScreenTest, TheShownPageIsKeptInThePageFileUntilTheScreenCloses) {
  // The file must not exist before the screen is built, so its existence afterwards comes from the
  // constructor.
  ASSERT_FALSE(QFile::exists(pageFile()));
  // The last argument is false for the session's letter; the preview tests pass true.
  auto screen = std::make_unique<TVuvuLetterForm>(session, ReadDiagnosticLetterData(state), false);
  EXPECT_EQ(screen->pageFilePath(), pageFile());
  // ReadPageFile returns no value when the file is missing or cannot be parsed.
  const std::optional<PageDocument> kept = ReadPageFile(pageFile());
  ASSERT_TRUE(kept) << "no readable Diagletr.RPT in the station folder";
  EXPECT_EQ(kept->text(), screen->screenPage().text());
  // Fractions is one of the ARD topics, so the kept page holds the letter's body and not only its
  // header.
  EXPECT_TRUE(kept->text().contains(QStringLiteral("Fractions"))) << kept->text().toStdString();
  // Destroying the screen is the step that must delete the page file.
  screen.reset();
  EXPECT_FALSE(QFile::exists(pageFile())) << "closing the screen deletes the page file";
}

TEST_F(DiagnosticScreenTest, PreviewLetterIsForYourNameWithThePreviewCountsAndNoPlacements) {
  placementsAndMessage();
  // The preview is given 30 correct out of 40, which gives 75%, and topic levels 8, 7, 3, 9. Each
  // printed pair is the given level followed by the topic's mastery level, so the third topic
  // prints "3 7".
  const DiagnosticLetterData preview = PreviewDiagnosticLetterData(state, 1, 30, 40, {8, 7, 3, 9});
  const QString printed = DiagnosticLetterDocument(state, preview, DiagnosticLayout::Print).text();
  // The C locale makes the month name match whatever the machine's locale is.
  const QString today = QLocale::c().toString(kToday, QStringLiteral("MMMM d, yyyy"));
  for (const QString& expected :
       {QStringLiteral("To: Your Name"), QStringLiteral("ID: 999-99-9999"), QStringLiteral("Test: ARD"),
        QStringLiteral("30 correct out of a total of 40"), QStringLiteral("which is 75%"), today + QStringLiteral(".  Your score was"),
        QStringLiteral("Whole Numbers 8 8"), QStringLiteral("Fractions 7 7"), QStringLiteral("Decimals and Percents 3 7")})
    EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("Ana Rivera")));
  EXPECT_FALSE(printed.contains(QStringLiteral("MATH 105"))) << "the preview switches Show Placements off";
  // The same settings give the session's letter its placements.
  const QString examinees =
      DiagnosticLetterDocument(state, ReadDiagnosticLetterData(state), DiagnosticLayout::Print).text();
  EXPECT_TRUE(examinees.contains(QStringLiteral("MATH 105 Intermediate Algebra with lab"))) << examinees.toStdString();
}

TEST_F(DiagnosticScreenTest, PreviewScreenOffersPrintAndClearsTheMessageLines) {
  placementsAndMessage();
  const TVuvuLetterForm preview(session, PreviewDiagnosticLetterData(state, 1, 30, 40, {8, 7, 3, 9}), true);
  ASSERT_NE(preview.findChild<QLabel*>(QStringLiteral("lblMessage1")), nullptr);
  // The label still exists on the preview form but holds no text.
  EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("lblMessage1"))->text(), QString());
  const auto* print = preview.findChild<QAbstractButton*>(QStringLiteral("btnPrint"));
  ASSERT_NE(print, nullptr);
  // isVisibleTo judges visibility relative to the form, so it works although the form is never
  // shown.
  EXPECT_TRUE(print->isVisibleTo(&preview));
  EXPECT_TRUE(preview.screenPage().text().contains(QStringLiteral("ID: 999-99-9999")));
  // The session's screen shows the college's line.
  const TVuvuLetterForm shown(session, ReadDiagnosticLetterData(state), false);
  EXPECT_EQ(shown.findChild<QLabel*>(QStringLiteral("lblMessage1"))->text(), QStringLiteral("Take this letter to the math lab"));
}

}  // namespace
}  // namespace reports
