// The test preview on the demo college under the robot: one test of each kind
// the station gives today (an item test with its report and letter, a passage
// test with its report, the background questionnaire and an inventory) leaves
// every table file under the station and college folders byte for byte as it
// was.

#include <QCryptographicHash>
#include <QDirIterator>

#include "PassageScripts.h"
#include "VisitFixture.h"
#include "VisitScripts.h"
#include "core/TestCatalogue.h"
#include "core/ZoltTaSettings.h"
#include "intake/PreviewPicker.h"

namespace e2e {
namespace {

class MaintenancePreviewTest : public VisitFixture {
 protected:
  void SetUp() override {
    VisitFixture::SetUp();
    core::ZoltTaSettings::in(QStringLiteral("C:\\QEX\\")).set(core::ZoltTaSettings::IncludePreviewTestsInQex, true);
  }

  // The picker's row of the first installed test numbered first..last ("ZOLTQUES" for 999), of
  // the given content table when one is named.
  QString pickerRow(int first, int last, const QString& file = {}) const {
    const core::TestCatalogue catalogue = core::TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
    for (const intake::PreviewTest& test : intake::InstalledPreviewTests(catalogue, QStringLiteral("C:\\QEX\\ZOLTTEST\\"))) {
      const int n = test.fileName == QStringLiteral("ZOLTQUES") ? 999 : core::CatalogueNumber(catalogue, test.fileName);
      if (n >= first && n <= last && (file.isEmpty() || test.fileName == file)) return test.rowText;
    }
    return {};
  }

  // Every table file (data, index, memo) under drive C: with its checksum.
  std::map<QString, QByteArray> tableChecksums() const {
    static const QStringList kTableFiles{QStringLiteral("*.dbf"), QStringLiteral("*.cdx"), QStringLiteral("*.fpt"),
                                         QStringLiteral("*.adt"), QStringLiteral("*.adi"), QStringLiteral("*.adm"),
                                         QStringLiteral("*.idx")};
    std::map<QString, QByteArray> sums;
    QDirIterator files(onC(QString()), kTableFiles, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly))
        sums[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return sums;
  }
};

QString pick(const QString& row) {
  return QStringLiteral("wait TSelectTestForm\nchoose lbTests ") + quoted(row) + QStringLiteral("\nclick btnPreview\n");
}

TEST_F(MaintenancePreviewTest, OneTestOfEachKindLeavesEveryTableFileUnchanged) {
  const QString itemTest = pickerRow(1, 45);
  // The reading profile's passage test, whose screens the passage scripts know.
  const QString passageTest = pickerRow(51, 79, QStringLiteral("RAVKRA"));
  const QString inventory = pickerRow(81, 89);
  const QString questionnaire = pickerRow(999, 999);
  ASSERT_FALSE(itemTest.isEmpty());
  ASSERT_FALSE(passageTest.isEmpty());
  ASSERT_FALSE(questionnaire.isEmpty());

  // A first start prepares the station's own tables.
  StationRun run = play(kAdministratorStart, QStringLiteral("wait TMainForm\n"));
  expectFinished(run);
  const std::map<QString, QByteArray> before = tableChecksums();
  ASSERT_FALSE(before.empty());

  QString script = onTestClock() + QStringLiteral("wait TMainForm\nmenu ViewTest1\n") + pick(itemTest) + itemTutorial() +
                   choose(1) + quitItemTest() +
                   QStringLiteral("wait TResultsForm\nclick btnNext\nwait TVuvuLetterForm\nclick btnNext\n") +
                   pick(passageTest) + passageTestQuitAtOnce(true) + QStringLiteral("wait TResultsForm\nclick btnNext\n") +
                   pick(questionnaire) + QStringLiteral("wait TQuestViewForm\nclick btnQuitPreview\n");
  if (!inventory.isEmpty()) script += pick(inventory) + QStringLiteral("wait TQuestViewForm\nclick btnQuitPreview\n");
  script += QStringLiteral("wait TSelectTestForm\nclick btnDone\nwait TMainForm\n");
  run = play(kAdministratorStart, script);
  expectFinished(run);
  EXPECT_EQ(tableChecksums(), before);
}

}  // namespace
}  // namespace e2e
