#pragma once
// From a source file to the content table: the source read, its rows written
// as an encrypted ADT table (the station's content tables) or as a plain DBF
// table with FPT memos and a CDX index (for review with other xBase tools).

#include <QString>

namespace passagec {

enum class OutputKind { EncryptedAdt, PlainDbf };

// Compiles sourcePath into outputFolder as NAME.adt or NAME.dbf, NAME being
// the source's "form" line or else the source file's base name, upper case.
// Answers the path written. Throws PassageSourceError (with the file name in
// its message), xbase::Error.
QString CompilePassageFile(const QString& sourcePath, const QString& outputFolder, OutputKind kind,
                           const QString& password);

// The same for a source text held in memory (the demo college's resources);
// pictures are read from pictureFolder.
QString CompilePassageText(const QString& text, const QString& sourceName, const QString& pictureFolder,
                           const QString& outputFolder, OutputKind kind, const QString& password);

}  // namespace passagec
