/*
 * Gives the maintenance tests helpers that lay out open-session folders under the open-sessions
 * root. A folder's settings file is written byte for byte, and its registration table is made from
 * the college's registration template. Its test tables take the test-table template's structure,
 * with records appended. Helpers that write files create the parent folders first, so a test may
 * call them in any order.
 */
#pragma once
// The demo college with open-session folders made to order: a folder's
// ZOLTCPT.ini written as text, its tables made from the college's templates.

#include <QFile>

#include "posting/RegistrationFixture.h"

namespace maintenance::testing {

using posting::testing::day;
using posting::testing::Fields;
using posting::testing::kStation;

inline const QString kOpenDir = QStringLiteral("C:\\QEX\\ZOLTOPEN\\");
inline const QString kTemplates = QStringLiteral("C:\\QEX\\ZOLTDATA\\");

class OpenSessionFixture : public posting::testing::RegistrationFixture {
 protected:
  static QString folder(const QString& name) { return kOpenDir + name + QStringLiteral("\\"); }

  // Replaces any earlier file with the given bytes. If the file cannot be opened, ASSERT_TRUE
  // records a fatal failure and the write is skipped.
  static void writeFile(const QString& driveText, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(platform::hostPath(driveText)).absolutePath());
    QFile file(platform::hostPath(driveText));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static void settings(const QString& name, const QByteArray& ini) {
    writeFile(folder(name) + QStringLiteral("ZOLTCPT.ini"), ini);
  }
  static void registration(const QString& name, const Fields& fields) {
    makeTable(kTemplates + QStringLiteral("ZOLTREGT.DBF"), folder(name) + QStringLiteral("ZOLTREGL.DBF"), fields);
  }
  // A test table (ZOLTTSTL, TEMPTEST, TEMPESSA) with the records given, none when empty.
  static void tests(const QString& name, const QString& table, const std::vector<Fields>& records) {
    const QString path = folder(name) + table + QStringLiteral(".DBF");
    QDir().mkpath(platform::hostPath(folder(name)));
    // An empty record list still leaves a table file with the template's fields and no rows.
    xbase::Table::open(host(kTemplates + QStringLiteral("ZOLTTSTT.DBF")), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})
        ->copyStructureTo(host(path));
    for (const Fields& record : records) append(path, record);
  }
  static Fields rivera() {
    return {{"LNAME", std::string("Rivera")},
            {"FNAME", std::string("Ana")},
            {"MNAME", std::string("M")},
            {"SSN", std::string("123456789")},
            {"REGDATE", day(2026, 3, 10)}};
  }
};

}  // namespace maintenance::testing
