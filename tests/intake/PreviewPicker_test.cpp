// The preview picker: which catalogue tests count as installed, their row
// texts, the questionnaire row, and the picker's buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/TestCatalogue.h"
#include "democollege/DemoCollegeFixture.h"
#include "intake/PreviewPicker.h"
#include "intake/SelectTestForm.h"

namespace {

using Catalogue = core::TestCatalogue;
using intake::PreviewTest;

// Keeps the catalogue order, so comparing lists also checks the order of the rows.
QStringList rowTexts(const QList<PreviewTest>& tests) {
  QStringList rows;
  for (const PreviewTest& test : tests) rows << test.rowText;
  return rows;
}

class PreviewCatalogue : public democollege::testing::DemoCollegeFixture {
 protected:
  // Any catalogue left from an earlier test is removed, so each test starts from an empty one.
  void SetUp() override {
    QDir(onC(QString())).mkpath(QStringLiteral("PREVIEW"));
    catalogueFile = onC(QStringLiteral("PREVIEW/CATALOG.INI"));
    QFile::remove(catalogueFile);
  }

  // All four catalogue fields are written as text. A single blank form letter leaves ", Form" out
  // of the row.
  void entry(int number, const char* title, const char* form, const char* items, const char* file) {
    Catalogue::writeEntry(catalogueFile, number,
                          {{Catalogue::FullTitle, QLatin1String(title)},
                           {Catalogue::FormLetter, QLatin1String(form)},
                           {Catalogue::ItemCount, QLatin1String(items)},
                           {Catalogue::ContentTable, QLatin1String(file)}});
  }

  // The files are created empty; only their names are checked.
  void files(const char* name, const QStringList& extensions) {
    for (const QString& extension : extensions) {
      QFile file(onC(QStringLiteral("PREVIEW/") + QLatin1String(name) + extension));
      file.open(QIODevice::WriteOnly);
    }
  }

  // The folder is given with a trailing backslash, matching the work folder style of the other
  // tests.
  QList<PreviewTest> installed() { return intake::InstalledPreviewTests(Catalogue::load(catalogueFile), QStringLiteral("C:\\PREVIEW\\")); }

  QString catalogueFile;
};

// Listed: 2 and 46 with .adt, .adi and .adm; 55, 92 and 47's neighbour 56 with their own set; 85
// with only ".ADT" in upper case. Left out: 47 with only .adt and .adi, 50 with both sets, 93 with
// the .adt set, and 94 with an empty title. Form letter "B" adds ", Form B" to entry 2's row,
// which also starts with "VUVU".
TEST_F(PreviewCatalogue, EachNumberRangeNeedsItsOwnFiles) {
  entry(2, "Elementary Algebra", "B", "50", "EA50C86");
  entry(46, "Geometry", " ", "30", "GE30");
  entry(47, "No Memo", " ", "30", "NOMEMO");
  entry(50, "Never", " ", "10", "NEVER");
  entry(55, "Reading Passages", " ", "35", "RDG");
  entry(56, "Reading ADT", " ", "35", "RDGADT");
  entry(85, "Career Inventory", " ", "60", "CAREER");
  entry(92, "Bilingual", " ", "40", "NUVIK2");
  entry(93, "Bilingual ADT", " ", "40", "NUVIK3");
  entry(94, "", " ", "40", "NUVIK4");
  const QStringList adt = {QStringLiteral(".adt"), QStringLiteral(".adi"), QStringLiteral(".adm")};
  const QStringList dbf = {QStringLiteral(".dbf"), QStringLiteral(".cdx"), QStringLiteral(".fpt")};
  files("EA50C86", adt);
  files("GE30", adt);
  files("NOMEMO", {QStringLiteral(".adt"), QStringLiteral(".adi")});
  files("NEVER", adt + dbf);
  files("RDG", dbf);
  files("RDGADT", adt);
  files("CAREER", {QStringLiteral(".ADT")});
  files("NUVIK2", dbf);
  files("NUVIK3", adt);
  files("NUVIK4", dbf);
  EXPECT_EQ(rowTexts(installed()), QStringList({"VUVU Elementary Algebra, Form B, 50 items (EA50C86)",
                                                "Geometry, 30 items (GE30)",
                                                "Reading Passages, 35 items (RDG)",
                                                "Reading ADT, 35 items (RDGADT)",
                                                "Career Inventory, 60 items (CAREER)",
                                                "Bilingual, 40 items (NUVIK2)"}));
}

// The questionnaire row is added last only once both ZOLTQUES.adt and ZOLTQUES.adi exist; with
// just .adt the list holds the one catalogue test.
TEST_F(PreviewCatalogue, TheQuestionnaireComesLastWhenItsTableIsThere) {
  entry(1, "Algebra Readiness", " ", "40", "AR40S01");
  files("AR40S01", {QStringLiteral(".adt"), QStringLiteral(".adi"), QStringLiteral(".adm")});
  files("ZOLTQUES", {QStringLiteral(".adt")});
  EXPECT_EQ(installed().size(), 1);
  files("ZOLTQUES", {QStringLiteral(".adi")});
  const QList<PreviewTest> tests = installed();
  ASSERT_EQ(tests.size(), 2);
  EXPECT_EQ(tests.last().fileName, QStringLiteral("ZOLTQUES"));
  EXPECT_EQ(tests.last().rowText, QStringLiteral("Assessment Questionnaire (ZOLT)"));
}

// Reads the demo college's own catalogue and checks that three of its item tests are among those
// found.
TEST_F(PreviewCatalogue, TheDemoCollegesItemTestsAreInstalled) {
  const QList<PreviewTest> tests =
      intake::InstalledPreviewTests(Catalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\")), QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
  QStringList files;
  for (const PreviewTest& test : tests) files << test.fileName;
  EXPECT_TRUE(files.contains(QStringLiteral("AR40S01")));
  EXPECT_TRUE(files.contains(QStringLiteral("EA50C86")));
  EXPECT_TRUE(files.contains(QStringLiteral("IA45C91")));
}

// The Preview button starts disabled. Each PickPreviewTest call blocks until the picker closes, so
// the action is queued with singleShot first and runs inside that wait. The same picker is used
// three times: once for the selected row, once for a double click, and once for Done, which yields
// nullopt.
TEST(PreviewPickerScreen, PreviewActsOnlyOnASelectedRowAndDoneEndsThePreviews) {
  const QList<PreviewTest> tests = {{QStringLiteral("AR40S01"), QStringLiteral("VUVU Algebra Readiness, 40 items (AR40S01)")},
                                    {QStringLiteral("ZOLTQUES"), QStringLiteral("Assessment Questionnaire (ZOLT)")}};
  intake::TSelectTestForm picker(tests);
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Preview Test"));
  auto* list = picker.findChild<QListWidget*>(QStringLiteral("lbTests"));
  auto* preview = picker.findChild<QPushButton*>(QStringLiteral("btnPreview"));
  auto* done = picker.findChild<QPushButton*>(QStringLiteral("btnDone"));
  ASSERT_TRUE(list && preview && done);
  EXPECT_EQ(preview->text(), QStringLiteral("&Preview Selected Test"));
  EXPECT_FALSE(preview->isEnabled());

  // Selecting row 1 is what enables Preview; the call returns the chosen row's file name, not its
  // text.
  QTimer::singleShot(0, qApp, [&] {
    list->setCurrentRow(1);
    preview->click();
  });
  EXPECT_EQ(intake::PickPreviewTest(picker), QStringLiteral("ZOLTQUES"));

  // Shown again: a double click previews, Done ends.
  QTimer::singleShot(0, qApp, [&] { emit list->itemDoubleClicked(list->item(0)); });
  EXPECT_EQ(intake::PickPreviewTest(picker), QStringLiteral("AR40S01"));
  QTimer::singleShot(0, qApp, [&] { done->click(); });
  EXPECT_EQ(intake::PickPreviewTest(picker), std::nullopt);
}

}  // namespace
