/*
 * Checks that writing the demo college is reproducible. A second copy written into a scratch
 * folder for the same day must match the fixture's copy file by file. A copy written seven months
 * later must differ only in the files that carry the testing periods. The comparison turns each
 * folder into a map from relative path to normalized bytes, so dates in table headers and the
 * random salt of encrypted tables do not count as differences.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "DemoCollegeFixture.h"
#include "core/BuildSettings.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace democollege::testing {
namespace {

class DemoDeterminism : public DemoCollegeFixture {
 protected:
  // Every file by its path below the folder. A DBF or ADT header keeps the
  // date of its last update in bytes 1-3, which are blanked. An encrypted table gets a
  // fresh random salt each time, so it is compared by its records, read with
  // its password; its memo and index files go with it.
  static QMap<QString, QByteArray> contents(const QString& folder) {
    // Two passes over one file list. The first finds the encrypted tables and records their stems,
    // and the second skips every file with such a stem while reading the rest as bytes.
    QMap<QString, QByteArray> files;
    QStringList encryptedStems;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) paths.append(it.next());
    for (const QString& path : paths) {
      if (!path.endsWith(QLatin1String(".adt"), Qt::CaseInsensitive)) continue;
      if (const auto records = decryptedRecords(path)) {
        // The key is the path below the folder and starts with "/", as in "/ZOLTTEST/EA50C86.adt".
        files.insert(path.mid(folder.size()), *records);
        // The stem is the path without ".adt", upper-cased, so the same-named files with other
        // extensions match whatever their case.
        encryptedStems.append(path.left(path.size() - 4).toUpper());
      }
    }
    for (const QString& path : paths) {
      // Skips the encrypted table itself and every file sharing its stem, since their bytes change
      // with the salt.
      if (encryptedStems.contains(path.left(path.lastIndexOf(u'.')).toUpper())) continue;
      QFile file(path);
      file.open(QIODevice::ReadOnly);
      QByteArray bytes = file.readAll();
      const bool table = path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) ||
                         path.endsWith(QLatin1String(".adt"), Qt::CaseInsensitive);
      // Only .dbf and .adt files longer than four bytes get bytes 1 to 3 zeroed. Every other file
      // is compared exactly.
      if (table && bytes.size() > 4) bytes.replace(1, 3, QByteArray(3, '\0'));
      files.insert(path.mid(folder.size()), bytes);
    }
    return files;
  }

  // Tries the content password, then the user password. If a table opens but is not encrypted, it
  // returns nullopt, and the caller then compares that file's raw bytes. Any .adt that neither
  // password opens is reported as a failure.
  static std::optional<QByteArray> decryptedRecords(const QString& path) {
    const core::BuildSettings build;
    for (const QString& password : {build.contentTablePassword(), build.userTablePassword()}) {
      xbase::OpenOptions options;
      options.access = xbase::AccessMode::ReadOnly;
      options.password = password.toStdString();
      std::unique_ptr<xbase::Table> table;
      try {
        table = xbase::Table::open(path.toStdString(), options);
      } catch (const xbase::Error&) {
        continue;
      }
      if (!table->encrypted()) return std::nullopt;
      QByteArray records;
      for (bool more = table->first(); more; more = table->next())
        for (int i = 0; i < table->fieldCount(); ++i) records += QByteArray::fromStdString(table->getString(i)) + '\x1f';
      return records;
    }
    ADD_FAILURE() << "no password opens " << path.toStdString();
    return std::nullopt;
  }
};

TEST_F(DemoDeterminism, TheSameDayGivesTheSameFiles) {
  QTemporaryDir second;
  // The second copy gets its own station folder beside its program folder, so both folders can be
  // compared.
  WriteDemoCollege({second.filePath(QStringLiteral("QEX")), QStringLiteral("C:\\ZOLTCPT\\"), second.filePath(QStringLiteral("ZOLTCPT")),
                    kToday});
  const auto expected = contents(program());
  const auto actual = contents(second.filePath(QStringLiteral("QEX")));
  // Comparing keys first means a missing or extra file fails clearly before any contents are
  // compared.
  ASSERT_EQ(expected.keys(), actual.keys());
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
    EXPECT_TRUE(actual.value(it.key()) == it.value()) << it.key().toStdString();
  EXPECT_EQ(contents(station()), contents(second.filePath(QStringLiteral("ZOLTCPT"))));
  // Confirms that the encrypted table really appears under its expected key, which shows the
  // decryption path was taken.
  EXPECT_TRUE(expected.contains(QStringLiteral("/ZOLTTEST/EA50C86.adt")));
}

TEST_F(DemoDeterminism, AnotherDayMovesTheTestingPeriodsOnly) {
  QTemporaryDir later;
  const QString folder = later.filePath(QStringLiteral("QEX"));
  // Seven months later, with no station folder given, so only program folders are compared below.
  WriteDemoCollege({folder, QStringLiteral("C:\\ZOLTCPT\\"), QString(), kToday.addMonths(7)});
  const auto expected = contents(program());
  const auto actual = contents(folder);
  // These files must not depend on the day.
  for (const char* same : {"/ZOLTTEST/CATALOG.INI", "/ZOLTTEST/AR40S01.adt", "/ZOLTTEST/ZOLTQUES.adt", "/ZOLTSET/ZOLTPros.ini"})
    EXPECT_EQ(actual.value(QString::fromLatin1(same)), expected.value(QString::fromLatin1(same))) << same;
  // These files must change with the day.
  for (const char* moved : {"/ZOLTSET/ZOLTTP.DBF", "/STDID.ini"})
    EXPECT_NE(actual.value(QString::fromLatin1(moved)), expected.value(QString::fromLatin1(moved))) << moved;
}

}  // namespace
}  // namespace democollege::testing
