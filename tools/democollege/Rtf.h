#pragma once
// Rich text as the college's message editor saves it: a heading in bold and
// plain paragraphs, Arial 12 point.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace democollege {

QByteArray RichText(const QString& heading, const QStringList& paragraphs);

}  // namespace democollege
