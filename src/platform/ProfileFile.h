#pragma once
// Settings files in the manner of Windows profile files ("[Section]" lines and
// "key=value" lines), which the college's administration tools write and the
// station reads and writes key by key.
//
// Reading: sections and keys match without regard to case; a section name is
// taken exactly as written between the brackets, so "RAVK Test Options " (with
// its trailing blank) is a section of its own; keys and values are trimmed and
// a value enclosed in matching single or double quotes loses them; the first
// matching section and key win; lines starting with ";" are comments. A missing
// file, section or key gives the caller's default. Line ends may be LF or CRLF,
// the text UTF-8 (with or without a byte-order mark) or Latin-1.
//
// Writing: every other line, comment and the order are kept; a missing file or
// section is created; lines end in CRLF; the text keeps the encoding it was read
// in (new files: Latin-1, falling back to UTF-8 for characters Latin-1 lacks).
// The new contents go to a temporary file in the same folder, are synced to disk
// and then renamed over the old file, so a crash leaves either the old or the new
// file, never half of one.
//
// No file is held open: every call opens the file by path and closes it again.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/AtomicFile.h"

namespace platform {

struct ProfileIndex;

class ProfileFile {
 public:
  using Entries = QList<QPair<QString, QString>>;  // key, value in file order

  // The file as read at one moment, for a caller that reads many keys: the
  // file is read and parsed once, and each key then costs a lookup.
  class Contents {
   public:
    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readFlag(const QString& section, const QString& key, bool defaultValue) const;
    Entries readSection(const QString& section) const;

   private:
    friend class ProfileFile;
    explicit Contents(std::shared_ptr<const ProfileIndex> index) : m_index(std::move(index)) {}
    std::shared_ptr<const ProfileIndex> m_index;
  };

  // hostPath: the file's path on this machine (callers translate drive texts).
  explicit ProfileFile(QString hostPath);

  const QString& path() const { return m_path; }

  // The reads below, answered from one reading of the file.
  Contents contents() const;

  // Each of these reads the file afresh.
  QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
  // Decimal text, optionally signed; "$1F" and "0x1F" are hexadecimal. Anything
  // else, and numbers outside the int range, give the default.
  int readInteger(const QString& section, const QString& key, int defaultValue) const;
  // An integer: 0 is off, any other number on; not a number gives the default.
  bool readFlag(const QString& section, const QString& key, bool defaultValue) const;
  // The keys of the first matching section with their values, in file order.
  Entries readSection(const QString& section) const;
  QStringList readSectionKeys(const QString& section) const;

  // Each write is one atomic replacement of the file; throws AtomicFileError
  // (missing folder, full disc ...).
  void writeString(const QString& section, const QString& key, const QString& value) const;
  void writeInteger(const QString& section, const QString& key, int value) const;
  void writeFlag(const QString& section, const QString& key, bool value) const;  // 1 or 0
  // Removes every section of that name, with its keys and comments.
  void eraseSection(const QString& section) const;
  // Erases the section and writes it anew with exactly these entries, in one
  // replacement of the file, so readers see the old section or the new one.
  void replaceSection(const QString& section, const Entries& entries) const;

 private:
  QString m_path;
};

}  // namespace platform
