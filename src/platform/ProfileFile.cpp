/*
 * Reads and writes INI-style profile files while keeping every line as written. load decodes the
 * whole file, guessing its encoding, and parses each line into a Line that keeps its original
 * text; a write edits that line list and saves it whole through replaceFileContents, encoded as it
 * was read. Each single read builds a ProfileIndex from a fresh load, while a Contents from
 * contents() answers many reads from one snapshot. Names compare without regard to case, reads see
 * only the first section of a name and the first entry of a key, and setEntry edits that same
 * first section.
 */
#include "platform/ProfileFile.h"

#include <QFile>
#include <QHash>
#include <QStringConverter>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

enum class Encoding { Latin1, Utf8, Utf8WithBom };

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Only Section and Entry lines carry a name; text is what encode writes back, so unchanged lines
// keep their spacing, comments and quotes.
struct Line {
  enum class Kind { Other, Section, Entry };
  QString text;  // as read, without the line end
  Kind kind = Kind::Other;
  QString name;  // section name exactly as written, or the trimmed key
  QString value;
};

struct Document {
  QList<Line> lines;
  Encoding encoding = Encoding::Latin1;
};

QString unquoted(const QString& value) {
  // Only a matching pair is removed: "'a'" gives a, while "'a\"" and a lone quote stay as they
  // are.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

Line parseLine(const QString& text) {
  Line line{text, Line::Kind::Other, {}, {}};
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'[')) {
    // The last "]" closes the name, so "[a]b]" names "a]b"; a "[" line with no closing "]" is
    // Other, even if it holds "=".
    const qsizetype close = trimmed.lastIndexOf(u']');
    if (close > 0) {
      line.kind = Line::Kind::Section;
      line.name = trimmed.mid(1, close - 1);
    }
    return line;
  }
  const qsizetype equals = trimmed.indexOf(u'=');
  // A line starting with ";" or with nothing before "=" stays Other, so it is never read or
  // matched as a key.
  if (trimmed.startsWith(u';') || equals <= 0) return line;
  line.kind = Line::Kind::Entry;
  line.name = trimmed.left(equals).trimmed();
  line.value = unquoted(trimmed.mid(equals + 1).trimmed());
  return line;
}

QString decode(QByteArray bytes, Encoding& encoding) {
  if (bytes.startsWith(kUtf8Bom)) {
    encoding = Encoding::Utf8WithBom;
    return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  // Valid UTF-8 made only of ASCII is recorded as Latin1, so a later write stays single-byte
  // unless a character needs more.
  if (!utf8.hasError()) {
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    encoding = ascii ? Encoding::Latin1 : Encoding::Utf8;
    return text;
  }
  encoding = Encoding::Latin1;
  return QString::fromLatin1(bytes);
}

Document load(const QString& path) {
  Document document;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return document;
  QString text = decode(file.readAll(), document.encoding);
  if (text.isEmpty()) return document;
  // Dropping one final "\n" keeps a trailing line end from adding an empty line: "a\r\nb\r\n"
  // gives the lines "a" and "b".
  if (text.endsWith(u'\n')) text.chop(1);
  for (QString& raw : text.split(u'\n')) {
    if (raw.endsWith(u'\r')) raw.chop(1);
    document.lines.append(parseLine(raw));
  }
  return document;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first line of the first section named `section`, or nullopt.
std::optional<qsizetype> findSection(const Document& document, const QString& section) {
  for (qsizetype i = 0; i < document.lines.size(); ++i) {
    const Line& line = document.lines[i];
    if (line.kind == Line::Kind::Section && sameName(line.name, section)) return i;
  }
  return std::nullopt;
}

// One past the last line belonging to the section whose header is at `header`.
qsizetype sectionEnd(const Document& document, qsizetype header) {
  qsizetype end = header + 1;
  while (end < document.lines.size() && document.lines[end].kind != Line::Kind::Section) ++end;
  return end;
}

std::optional<int> parseInteger(const QString& text) {
  QString digits = text;
  int base = 10;
  bool negative = false;
  // The sign comes before the hex prefix: "-$1F" and "-0x1f" give -31, while "$-1F" is rejected.
  if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
    negative = digits.startsWith(u'-');
    digits.remove(0, 1);
  }
  if (digits.startsWith(u'$')) {
    base = 16;
    digits.remove(0, 1);
  } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    digits.remove(0, 2);
  }
  const auto isDigit = [base](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
  };
  // Checking the characters first rejects trailing text such as "12a" and an empty rest such as
  // "0x".
  if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), isDigit)) return std::nullopt;
  bool ok = false;
  const qlonglong magnitude = digits.toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  const qlonglong value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

QByteArray encode(const Document& document) {
  QString text;
  for (const Line& line : document.lines) {
    text += line.text;
    text += QLatin1String("\r\n");
  }
  switch (document.encoding) {
    case Encoding::Utf8WithBom:
      return kUtf8Bom + text.toUtf8();
    case Encoding::Utf8:
      return text.toUtf8();
    case Encoding::Latin1:
      break;
  }
  const bool fitsLatin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
  // A Latin1 file that now holds a character above U+00FF is written as UTF-8 without a BOM, and
  // is read back as Utf8 on the next load.
  return fitsLatin1 ? text.toLatin1() : text.toUtf8();
}

// A line break inside a value would start a new key or section.
QString singleLine(QString text) {
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

Line entryLine(const QString& key, const QString& value) {
  // Built through parseLine so the new Line's kind, name and value agree with its text; a value
  // written with matching outer quotes therefore reads back without them.
  return parseLine(singleLine(key) + u'=' + singleLine(value));
}

Line sectionLine(const QString& section) {
  return parseLine(u'[' + singleLine(section) + u']');
}

void save(const QString& path, const Document& document) { replaceFileContents(path, encode(document)); }

void setEntry(Document& document, const QString& section, const QString& key, const QString& value) {
  auto header = findSection(document, section);
  if (!header) {
    document.lines.append(sectionLine(section));
    // A missing section is appended at the end of the file with its one entry.
    document.lines.append(entryLine(key, value));
    return;
  }
  const qsizetype end = sectionEnd(document, *header);
  // insertAt trails the last non-blank line of the section, so blank lines separating it from the
  // next header stay after the new entry.
  qsizetype insertAt = *header + 1;
  for (qsizetype i = *header + 1; i < end; ++i) {
    Line& line = document.lines[i];
    if (line.kind == Line::Kind::Entry && sameName(line.name, key)) {
      line = entryLine(line.name, value);
      return;
    }
    if (!line.text.trimmed().isEmpty()) insertAt = i + 1;
  }
  document.lines.insert(insertAt, entryLine(key, value));
}

void removeSections(Document& document, const QString& section) {
  // Every section of that name goes, not only the first, each with its lines up to the next
  // header.
  while (const auto header = findSection(document, section)) {
    document.lines.remove(*header, sectionEnd(document, *header) - *header);
  }
}

QString folded(const QString& name) { return name.toCaseFolded(); }

}  // namespace

// The first section of each name with its entries, and the first value of each
// key in it, looked up without regard to case.
struct ProfileIndex {
  struct Section {
    ProfileFile::Entries entries;
    QHash<QString, QString> values;
  };
  QHash<QString, Section> sections;

  explicit ProfileIndex(const Document& document) {
    Section* current = nullptr;
    for (const Line& line : document.lines) {
      if (line.kind == Line::Kind::Section) {
        const QString name = folded(line.name);
        // A later section with a name already seen sets current to null, so its entries are
        // skipped, as are entries before any header.
        current = sections.contains(name) ? nullptr : &sections[name];
      } else if (line.kind == Line::Kind::Entry && current) {
        current->entries.append({line.name, line.value});
        const QString key = folded(line.name);
        // entries keeps every entry in file order, duplicates included, while values keeps only
        // the first value of each key.
        if (!current->values.contains(key)) current->values.insert(key, line.value);
      }
    }
  }

  const QString* value(const QString& section, const QString& key) const {
    const auto found = sections.constFind(folded(section));
    if (found == sections.cend()) return nullptr;
    const auto entry = found->values.constFind(folded(key));
    return entry == found->values.cend() ? nullptr : &*entry;
  }
};

QString ProfileFile::Contents::readString(const QString& section, const QString& key, const QString& defaultValue) const {
  const QString* value = m_index->value(section, key);
  return value ? *value : defaultValue;
}

int ProfileFile::Contents::readInteger(const QString& section, const QString& key, int defaultValue) const {
  const QString* value = m_index->value(section, key);
  if (!value) return defaultValue;
  // A value that is not an integer, such as "yes", yields the default just as a missing key does.
  return parseInteger(*value).value_or(defaultValue);
}

bool ProfileFile::Contents::readFlag(const QString& section, const QString& key, bool defaultValue) const {
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

ProfileFile::Entries ProfileFile::Contents::readSection(const QString& section) const {
  const auto found = m_index->sections.constFind(folded(section));
  return found == m_index->sections.cend() ? Entries() : found->entries;
}

ProfileFile::ProfileFile(QString hostPath) : m_path(std::move(hostPath)) {}

ProfileFile::Contents ProfileFile::contents() const {
  // Each call reads and parses the file again; the returned Contents does not see later writes.
  return Contents(std::make_shared<const ProfileIndex>(load(m_path)));
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
  return contents().readString(section, key, defaultValue);
}

int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  return contents().readInteger(section, key, defaultValue);
}

bool ProfileFile::readFlag(const QString& section, const QString& key, bool defaultValue) const {
  return contents().readFlag(section, key, defaultValue);
}

ProfileFile::Entries ProfileFile::readSection(const QString& section) const { return contents().readSection(section); }

QStringList ProfileFile::readSectionKeys(const QString& section) const {
  QStringList keys;
  for (const auto& [key, value] : readSection(section)) keys.append(key);
  return keys;
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) const {
  // Each write reloads the file so it keeps changes made since the last read, then saves the whole
  // document.
  Document document = load(m_path);
  setEntry(document, section, key, value);
  save(m_path, document);
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value) const {
  writeString(section, key, QString::number(value));
}

void ProfileFile::writeFlag(const QString& section, const QString& key, bool value) const {
  writeInteger(section, key, value ? 1 : 0);
}

void ProfileFile::eraseSection(const QString& section) const {
  Document document = load(m_path);
  if (!findSection(document, section)) return;
  removeSections(document, section);
  save(m_path, document);
}

void ProfileFile::replaceSection(const QString& section, const Entries& entries) const {
  Document document = load(m_path);
  // The new section always goes to the end of the file, even when it replaced one elsewhere; an
  // empty entries list leaves just the header.
  removeSections(document, section);
  document.lines.append(sectionLine(section));
  for (const auto& [key, value] : entries) document.lines.append(entryLine(key, value));
  save(m_path, document);
}

}  // namespace platform
