/*
 * Turns the text of FTP LIST and NLST answers into plain names, and picks the college's folder
 * from a list of folder names by its ID.
 */
#include "remote/FtpListing.h"

#include <QRegularExpression>

namespace remote {

QStringList FolderNamesOfListing(const QString& listing) {
  // Only lines starting with "d" (a directory) match; eight fields are skipped and everything
  // after them is captured, so a name containing spaces stays whole.
  static const QRegularExpression unixLine(QStringLiteral(R"(^d\S*\s+\S+\s+\S+\s+\S+\s+\S+\s+\S+\s+\S+\s+\S+\s(.+)$)"));
  static const QLatin1String dosMarker("<DIR>");
  QStringList folders;
  for (QString line : listing.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QString name;
    // The DOS marker is tried first; a line that has it never reaches the Unix pattern.
    if (const qsizetype marker = line.indexOf(dosMarker, 0, Qt::CaseInsensitive); marker >= 0) {
      name = line.mid(marker + dosMarker.size()).trimmed();
    } else if (const QRegularExpressionMatch match = unixLine.match(line); match.hasMatch()) {
      name = match.captured(1).trimmed();
    }
    // Blank names and the "." and ".." entries are dropped.
    if (!name.isEmpty() && name != u"." && name != u"..") folders.append(name);
  }
  return folders;
}

QStringList NamesOfNameListing(const QString& listing) {
  QStringList names;
  for (const QString& line : listing.split(QLatin1Char('\n'))) {
    // An NLST line may carry a path, and only its last part is kept: "/base/SETUP/ZOLTMAIN.ZIP"
    // gives "ZOLTMAIN.ZIP".
    const QString name = line.trimmed().section(QLatin1Char('/'), -1);
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}

QString CollegeFolderById(const QStringList& folders, const QString& collegeId) {
  const QString id = collegeId.trimmed();
  if (id.isEmpty()) return {};
  for (const QString& folder : folders)
    if (folder.right(4) == id) return folder;
  return {};
}

}  // namespace remote
