#pragma once
// The tables of the station folder (StationDir), made from the college's
// empty templates in DataDir when they are missing. A local station prepares
// them once at start-up, before any of them is opened; the examinee options
// step prepares them again for every examinee.
//
//   table in StationDir     template in DataDir
//   ZOLTREGL                ZOLTREGT    registration record
//   TEMPTEST                ZOLTTSTT    test record
//   ZOLTTSTL                ZOLTTSTT    the examinee's test list
//   TEMPESSA (+ .FPT)       ESSAMAST    writing-sample record
//   DATA\ZOLTREGD           ZOLTREGT    day log of registrations
//   DATA\ZOLTTSTD           ZOLTTSTT    day log of tests
//   STUDENT ... PLAC_PRN    the same names: the eleven session response tables
//
// Existing tables are left as they are: they may hold an examinee's visit.

#include <QString>
#include <QStringList>
#include <vector>

namespace core {

struct StationTableTemplate {
  QString table;         // below StationDir, without extension ("DATA\\ZOLTREGD")
  QString templateName;  // in DataDir, without extension
};

const std::vector<StationTableTemplate>& StationTableTemplates();

// The eleven session response tables, in the order the station walks them.
const QStringList& SessionTableNames();

// Creates StationDir and its DATA folder when missing, then every missing
// table of the list above by copying its template's structure. A table whose
// template is missing is left out (opening it later gives the retry
// question). Answers the tables made. Throws platform::FileError and
// xbase::Error.
QStringList PrepareStationTables(const QString& dataDir, const QString& stationDir);

}  // namespace core
