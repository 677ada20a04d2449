#pragma once
// File-name masks with "*" and "?" matched as Windows matches them when it
// lists a folder, without regard to case:
// - "*" matches any run of characters; "*.*" matches every name, with or
//   without an extension; "*." matches names without an extension.
// - "*" directly before a "." stops at the name's last full stop, so "*.zip"
//   matches "a.b.zip" but not "a.zipx".
// - "?" matches one character other than ".", or nothing at a "." or at the
//   end of the name ("TEMP????" matches "TEMP12", "??.txt" matches "a.txt").
// - A "." before "*", "?" or the end of the mask also matches the end of the
//   name ("abc." matches "abc").
// As on Windows, "<", ">" and '"' in a mask (never part of a name) act as
// those wildcards' internal forms. Short (8.3) alias names do not exist here,
// so "*.htm" does not match "page.html" as it may on Windows.

#include <QString>

namespace platform {

class FileMask {
 public:
  explicit FileMask(const QString& mask);

  bool matches(const QString& name) const;
  QString text() const { return m_text; }

 private:
  QString m_text;
  QString m_pattern;  // the mask in its matching form, see FileMask.cpp
};

}  // namespace platform
