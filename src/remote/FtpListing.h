#pragma once
// The folders of an FTP LIST answer, whichever of the two usual listing
// styles the server writes: Unix ("drwxr-xr-x 2 owner group 0 Dec 15 09:00
// name") or DOS ("12-15-26  09:00PM  <DIR>  name", the name being the text
// after the marker, trimmed).

#include <QString>
#include <QStringList>

namespace remote {

QStringList FolderNamesOfListing(const QString& listing);

// The plain names of an NLST answer, one a line.
QStringList NamesOfNameListing(const QString& listing);

// The college's folder: the first folder whose last four characters are the
// college ID (none: an empty text).
QString CollegeFolderById(const QStringList& folders, const QString& collegeId);

}  // namespace remote
