/*
 * Keeps the fixed name table, built once on first call as a function-local static, and a lookup
 * over it. Because the vector is static, the pointers SessionTableRow returns stay valid for the
 * rest of the program.
 */
#include "posting/SessionTables.h"

namespace posting {

const std::vector<SessionTableNameRow>& SessionTableNameTable() {
  // The ESSAY row shares one name for the session and both exchange files, and the two _PRN rows
  // use a single name in all four columns.
  static const std::vector<SessionTableNameRow> rows = {
      {QStringLiteral("STUDMAST"), QStringLiteral("STUDENT"), QStringLiteral("RSTUDENT"), QStringLiteral("STUDENTR")},
      {QStringLiteral("ADDRMAST"), QStringLiteral("ADDRESS"), QStringLiteral("RADDRESS"), QStringLiteral("ADDRESSR")},
      {QStringLiteral("QUESMAST"), QStringLiteral("QUESTION"), QStringLiteral("RQUEST"), QStringLiteral("QUESTR")},
      {QStringLiteral("SCORMAST"), QStringLiteral("SCORES"), QStringLiteral("RSCORES"), QStringLiteral("SCORESR")},
      {QStringLiteral("ASSEMAST"), QStringLiteral("ASSESS"), QStringLiteral("RASSESS"), QStringLiteral("ASSESSR")},
      {QStringLiteral("ESSAMAST"), QStringLiteral("ESSAY"), QStringLiteral("ESSAY"), QStringLiteral("ESSAY")},
      {QStringLiteral("PLACMAST"), QStringLiteral("PLACE"), QStringLiteral("RPLACE"), QStringLiteral("PLACER")},
      {QStringLiteral("MESSMAST"), QStringLiteral("MESSMAST"), QStringLiteral("RMESSAGE"), QStringLiteral("MESSAGER")},
      {QStringLiteral("SCANMAST"), QStringLiteral("SCAN"), QStringLiteral("RSCAN"), QStringLiteral("SCANR")},
      {QStringLiteral("ASSE_PRN"), QStringLiteral("ASSE_PRN"), QStringLiteral("ASSE_PRN"), QStringLiteral("ASSE_PRN")},
      {QStringLiteral("PLAC_PRN"), QStringLiteral("PLAC_PRN"), QStringLiteral("PLAC_PRN"), QStringLiteral("PLAC_PRN")},
  };
  return rows;
}

const SessionTableNameRow* SessionTableRow(const QString& session) {
  for (const SessionTableNameRow& row : SessionTableNameTable())
    if (row.session.compare(session, Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}

}  // namespace posting
