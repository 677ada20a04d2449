/*
 * Parses a passage source, picks the table name, removes any earlier files of that name in the
 * output folder, and writes the rows as an encrypted .adt table or a plain .dbf table.
 * CompilePassageFile reads the file as UTF-8 and passes the file's own folder on as the picture
 * folder.
 */
#include "passagec/PassageCompile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "delivery/PassageContentTable.h"
#include "passagec/PassageSource.h"

namespace passagec {

QString CompilePassageText(const QString& text, const QString& sourceName, const QString& pictureFolder,
                           const QString& outputFolder, OutputKind kind, const QString& password) {
  PassageSource source;
  try {
    source = ParsePassageSource(text, pictureFolder);
  } catch (const PassageSourceError& error) {
    // The parser's error is rethrown with the same line number, but with the source name in front:
    // only the text after the message's first ": " is kept, so "a: b: c" keeps "b: c".
    throw PassageSourceError(error.line(), sourceName + QStringLiteral(": ") +
                                               QString::fromStdString(error.what()).section(QStringLiteral(": "), 1));
  }
  // Without a form line, a source named reading1.txt gives the table name READING1.
  const QString name = !source.formName.isEmpty() ? source.formName : QFileInfo(sourceName).baseName().toUpper();
  QDir().mkpath(outputFolder);
  const QString path = QDir(outputFolder).filePath(name + (kind == OutputKind::EncryptedAdt ? QStringLiteral(".adt") : QStringLiteral(".dbf")));
  // All six companion extensions are removed whichever kind is written, so switching kinds leaves
  // no table of the other kind under the same name.
  for (const char* extension : {".adt", ".adi", ".adm", ".dbf", ".fpt", ".cdx"})
    QFile::remove(QDir(outputFolder).filePath(name + QLatin1String(extension)));
  // The password is passed only for the encrypted kind; a plain table gets an empty one.
  delivery::writePassageTable(path, source.rows, kind == OutputKind::EncryptedAdt ? password : QString());
  return path;
}

QString CompilePassageFile(const QString& sourcePath, const QString& outputFolder, OutputKind kind, const QString& password) {
  QFile file(sourcePath);
  // The line number given is zero because the error concerns the whole file, not a line of it.
  if (!file.open(QIODevice::ReadOnly)) throw PassageSourceError(0, sourcePath + QStringLiteral(": cannot be read"));
  const QString text = QString::fromUtf8(file.readAll());
  return CompilePassageText(text, QFileInfo(sourcePath).fileName(), QFileInfo(sourcePath).absolutePath(), outputFolder,
                            kind, password);
}

}  // namespace passagec
