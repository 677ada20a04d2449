#pragma once
// Results records of invented examinees, built field by field so that each
// test shows only the fields it is about.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace autopost::testing {

// The fields of a record with fieldCount fields: a plausible examinee in the
// identity and address fields, blanks elsewhere, then the given fields.
inline QStringList recordFields(int fieldCount, const QMap<int, QString>& set = {}) {
  QStringList fields(fieldCount);
  const QMap<int, QString> examinee{{0, QStringLiteral("RESULTS")},   {1, QStringLiteral("900123456")},
                                    {2, QStringLiteral("Okafor")},    {3, QStringLiteral("Temperance")},
                                    {4, QStringLiteral("Lune")},      {5, QStringLiteral("12 Orchard Row")},
                                    {7, QStringLiteral("Millbrook")}, {8, QStringLiteral("Ohio")},
                                    {9, QStringLiteral("43001")},     {10, QStringLiteral("614-555-0142")},
                                    {13, QStringLiteral("2001-09-17")}, {14, QStringLiteral("2024-01-12")}};
  for (auto it = examinee.begin(); it != examinee.end(); ++it)
    if (it.key() < fieldCount) fields[it.key()] = it.value();
  for (auto it = set.begin(); it != set.end(); ++it) fields[it.key()] = it.value();
  return fields;
}

// Each field ended by "|", the record closed by CR LF as the service writes it.
inline QByteArray recordText(const QStringList& fields) {
  QByteArray text;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    text += fields.at(i).toLatin1();
    text += i + 1 == fields.size() ? "\r\n" : "|";
  }
  return text;
}

inline QByteArray record(int fieldCount, const QMap<int, QString>& set = {}) {
  return recordText(recordFields(fieldCount, set));
}

}  // namespace autopost::testing
