/*
 * Decides which catalogue tests have their files installed and builds the row text the preview
 * picker lists for each. InstalledPreviewTests walks the catalogue numbers in order, checks each
 * test's content-table files by the rule for its number range, and appends the questionnaire last
 * when its files are present. PickPreviewTest runs the picker and reports the chosen file only
 * when the picker was accepted.
 */
#include "intake/PreviewPicker.h"

#include <QStringList>

#include "intake/SelectTestForm.h"
#include "platform/FileOps.h"

namespace intake {
namespace {

using Catalogue = core::TestCatalogue;

// An empty extension list counts as all present.
bool allThere(const QString& folder, const QString& name, const QStringList& extensions) {
  for (const QString& extension : extensions)
    if (!platform::fileExists(folder + name + extension)) return false;
  return true;
}

// The folder is joined to the name with no separator added, so it must end in one. Numbers 50 and
// 90, and any number outside 1-99, fall through to false.
bool isInstalled(int number, const QString& folder, const QString& name) {
  const QStringList adt = {QStringLiteral(".adt"), QStringLiteral(".adi"), QStringLiteral(".adm")};
  const QStringList dbf = {QStringLiteral(".dbf"), QStringLiteral(".cdx"), QStringLiteral(".fpt")};
  if (name.isEmpty()) return false;
  if (number >= 1 && number <= 49) return allThere(folder, name, adt);
  if (number >= 51 && number <= 80) return allThere(folder, name, dbf) || allThere(folder, name, adt);
  if (number >= 81 && number <= 89) return allThere(folder, name, {QStringLiteral(".adt")});
  if (number >= 91 && number <= 99) return allThere(folder, name, dbf);
  return false;
}

// Example: number 12 with title "T", form "B", item count "40" and file "F" gives the title with
// its prefix, then ", Form B, 40 items (F)". A form that is a single blank or empty is left out.
QString rowText(const Catalogue& catalogue, int number, const QString& fileName) {
  QString row = catalogue.text(number, Catalogue::FullTitle);
  if (number <= 45) row.prepend(QStringLiteral("VUVU "));
  const QString form = catalogue.text(number, Catalogue::FormLetter);
  if (form != QLatin1String(" ") && !form.isEmpty()) row += QStringLiteral(", Form ") + form;
  row += QStringLiteral(", ") + catalogue.text(number, Catalogue::ItemCount) + QStringLiteral(" items");
  return row + QStringLiteral(" (") + fileName + QLatin1Char(')');
}

}  // namespace

QList<PreviewTest> InstalledPreviewTests(const core::TestCatalogue& catalogue, const QString& exeTestDir) {
  QList<PreviewTest> tests;
  for (int number : catalogue.numbers()) {
    const QString fileName = catalogue.text(number, Catalogue::ContentTable);
    // Untitled entries are skipped before their files are checked.
    if (catalogue.text(number, Catalogue::FullTitle).isEmpty() || !isInstalled(number, exeTestDir, fileName)) continue;
    tests.append({fileName, rowText(catalogue, number, fileName)});
  }
  const QString questionnaire = QStringLiteral("ZOLTQUES");
  if (allThere(exeTestDir, questionnaire, {QStringLiteral(".adt"), QStringLiteral(".adi")}))
    tests.append({questionnaire, QStringLiteral("Assessment Questionnaire (ZOLT)")});
  return tests;
}

std::optional<QString> PickPreviewTest(TSelectTestForm& picker) {
  // Any result other than Accepted, including a rejected or closed dialog, gives nullopt.
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.chosenFile();
}

}  // namespace intake
