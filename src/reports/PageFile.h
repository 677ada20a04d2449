#pragma once
// A page description kept on disk, as the diagnostic letter's screen keeps
// "Diagletr.RPT" in the station folder while it shows it: every page with
// every drawing item, read back exactly as written.
//
// Layout, in QDataStream's Qt 6.0 encoding (big-endian):
//   quint32 0x51455850 ("QEXP"), quint16 version 1,
//   QString title, QSizeF page size in inches, quint32 page count;
//   per page: quint32 item count, then per item: quint8 kind (PageItem::Kind
//   in declaration order), QPointF at, QPointF to, QSizeF size, QPolygonF
//   points, bool filled, QString text, QString font family, double points,
//   bool bold, QImage picture.
// The file ends after the last item; anything else is a damaged file.

#include <QString>
#include <optional>

#include "reports/PageDocument.h"

namespace reports {

// Host paths. Writing answers false when the file could not be written whole.
bool WritePageFile(const PageDocument& document, const QString& path);
// Nothing for a missing file, another kind of file or a cut-off one.
std::optional<PageDocument> ReadPageFile(const QString& path);

}  // namespace reports
