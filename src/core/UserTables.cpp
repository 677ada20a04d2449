#include "core/UserTables.h"

#include "core/OpenTableWithRetry.h"
#include "core/TableDates.h"

namespace core {
namespace {

QString text(const xbase::Table& table, const char* field) { return QString::fromLatin1(table.getTrimmed(field)); }

}  // namespace

QString StationUserTableName(bool remote) { return remote ? QStringLiteral("RemotePW") : QStringLiteral("ZoltInfo"); }

std::vector<StationUser> ReadStationUsers(const QString& dataDir, bool remote, const QString& tablePassword) {
  // Only read, and at every station's login: shared, so that stations of one
  // college logging in at the same moment do not keep each other out.
  TableComponent table(dataDir, StationUserTableName(remote), xbase::TableKind::Adt);
  table.options().access = xbase::AccessMode::ReadOnly;
  table.options().password = tablePassword.toStdString();
  OpenTableOrTerminate(table);

  std::vector<StationUser> users;
  // A deleted record is a login the college took away.
  for (bool more = table->first(); more; more = table->next()) {
    if (table->isDeleted()) continue;
    StationUser user;
    user.name = text(table.table(), "Name");
    user.password = text(table.table(), "PassWord");
    user.security = static_cast<int>(table->getInteger("Security"));
    if (remote) {
      user.begDate = FromXbaseDate(table->getDate("BegDate"));
      user.endDate = FromXbaseDate(table->getDate("EndDate"));
    }
    users.push_back(user);
  }
  table.close();
  return users;
}

}  // namespace core
