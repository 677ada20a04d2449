#pragma once
// The staff logins of the station: the encrypted ADT table ZoltInfo in DataDir
// on a local station, RemotePW on a remote one (which also gives each login a
// period of validity). Both are opened exclusively with the user-table
// password of the station build (BuildSettings::userTablePassword).

#include <QDate>
#include <QString>
#include <vector>

namespace core {

// One record of a user table. Name and password are stored in upper case.
struct StationUser {
  QString name;
  QString password;
  int security = 0;  // 0: cannot log in
  QDate begDate;     // remote table only: first day the login is valid (null when blank)
  QDate endDate;     // remote table only: last day the login is valid (null when blank)
};

// "RemotePW" or "ZoltInfo".
QString StationUserTableName(bool remote);

// Every record that is not marked deleted, in record order, from dataDir (a
// drive text ending in "\"). The table is opened through OpenTableWithRetry;
// throws ProgramTerminated when the administrator gives up, and xbase::Error
// when a record cannot be read.
std::vector<StationUser> ReadStationUsers(const QString& dataDir, bool remote, const QString& tablePassword);

}  // namespace core
