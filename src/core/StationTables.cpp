/*
 * Holds the fixed list of station tables with their templates, and creates each missing one in
 * StationDir by copying its template's structure from DataDir. The list is built once on first
 * use: six named pairs, then the session tables, each its own template.
 */
#include "core/StationTables.h"

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/table.h"

namespace core {
namespace {

QString dbf(const QString& folder, const QString& name) { return folder + name + QStringLiteral(".DBF"); }

}  // namespace

const QStringList& SessionTableNames() {
  static const QStringList names = {
      QStringLiteral("STUDENT"),  QStringLiteral("ADDRESS"),  QStringLiteral("QUESTION"), QStringLiteral("SCORES"),
      QStringLiteral("ASSESS"),   QStringLiteral("ESSAY"),    QStringLiteral("PLACE"),    QStringLiteral("MESSMAST"),
      QStringLiteral("SCAN"),     QStringLiteral("ASSE_PRN"), QStringLiteral("PLAC_PRN"),
  };
  return names;
}

const std::vector<StationTableTemplate>& StationTableTemplates() {
  static const std::vector<StationTableTemplate> templates = [] {
    std::vector<StationTableTemplate> list = {
        {QStringLiteral("ZOLTREGL"), QStringLiteral("ZOLTREGT")},
        {QStringLiteral("TEMPTEST"), QStringLiteral("ZOLTTSTT")},
        {QStringLiteral("ZOLTTSTL"), QStringLiteral("ZOLTTSTT")},
        {QStringLiteral("TEMPESSA"), QStringLiteral("ESSAMAST")},
        {QStringLiteral("DATA\\ZOLTREGD"), QStringLiteral("ZOLTREGT")},
        {QStringLiteral("DATA\\ZOLTTSTD"), QStringLiteral("ZOLTTSTT")},
    };
    // Session tables keep their own name in DataDir and come after the six named pairs, so they
    // are prepared last.
    for (const QString& name : SessionTableNames()) list.push_back({name, name});
    return list;
  }();
  return templates;
}

QStringList PrepareStationTables(const QString& dataDir, const QString& stationDir) {
  platform::makeFolders(stationDir + QStringLiteral("DATA"));
  QStringList made;
  for (const StationTableTemplate& entry : StationTableTemplates()) {
    const QString target = dbf(stationDir, entry.table);
    const QString source = dbf(dataDir, entry.templateName);
    // An existing target is never overwritten, and a missing template is passed over without
    // error.
    if (platform::fileExists(target) || !platform::fileExists(source)) continue;
    xbase::OpenOptions readOnly;
    readOnly.access = xbase::AccessMode::ReadOnly;
    // Opened read-only so the template is only read; hostPath turns both drive texts into host
    // paths for the xbase library.
    const auto templateTable = xbase::Table::open(platform::hostPath(source).toStdString(), readOnly);
    templateTable->copyStructureTo(platform::hostPath(target).toStdString());
    // Records the name as listed, e.g. "DATA\ZOLTREGD", without extension.
    made.append(entry.table);
  }
  return made;
}

}  // namespace core
