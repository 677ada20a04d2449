/*
 * Measures page fonts in inches, maps them to Qt fonts, and flattens pages into lines of text.
 * Every measurement goes through one 1×1 image set to the printer's resolution, so widths and
 * heights are in the same dots the printer uses, divided back into inches. Text items sharing a
 * baseline are grouped and read left to right; rich-text blocks add their paragraphs as separate
 * lines at the block's top.
 */
#include "reports/PageDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>
#include <cmath>
#include <map>

namespace reports {
namespace {

constexpr double kMeasuringDpi = 1200.0;  // the printer's resolution

// Built once, on first use. 1200 / 0.0254 + 0.5 truncates to 47244 dots per meter, which reads
// back as the 1200 dpi used below.
const QImage& measuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(static_cast<int>(kMeasuringDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(kMeasuringDpi / 0.0254 + 0.5));
    return image;
  }();
  return device;
}

QFontMetricsF metricsOf(const PageFont& font) { return QFontMetricsF(QtFontOf(font), &measuringDevice()); }

// Dividing any metric taken on the device by this turns dots into inches.
double dpi() { return measuringDevice().logicalDpiX(); }

}  // namespace

QFont QtFontOf(const PageFont& font) {
  // The letters are set in the Windows faces; where the host lacks them, the
  // faces of the same widths (URW's, then Liberation's) keep every column where
  // the layout put it.
  static const QHash<QString, QStringList> kSameWidths{
      {QStringLiteral("times new roman"), {QStringLiteral("Nimbus Roman"), QStringLiteral("Liberation Serif")}},
      {QStringLiteral("courier new"), {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono")}},
      {QStringLiteral("arial"), {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans")}}};
  QFont qt;
  // The lookup is case-insensitive and falls back to the named family alone. For example, "Arial"
  // tries Arial, then Nimbus Sans, then Liberation Sans, while an unknown family tries only
  // itself.
  qt.setFamilies(QStringList{font.family} + kSameWidths.value(font.family.toLower()));
  const QString family = font.family.toLower();
  // The style hint only matters when none of the listed families is installed. A substring test
  // covers "Courier New" as well as "Courier", and anything neither courier nor arial is treated
  // as serif.
  if (family.contains(QStringLiteral("courier")))
    qt.setStyleHint(QFont::TypeWriter);
  else if (family.contains(QStringLiteral("arial")))
    qt.setStyleHint(QFont::SansSerif);
  else
    qt.setStyleHint(QFont::Serif);
  qt.setPointSizeF(font.points);
  qt.setBold(font.bold);
  // With no hinting, widths scale in proportion to the resolution. With no kerning, a string's
  // advance is the sum of its glyphs' own widths, whatever letters stand next to each other.
  qt.setHintingPreference(QFont::PreferNoHinting);
  qt.setKerning(false);
  return qt;
}

double TextWidth(const PageFont& font, const QString& text) { return metricsOf(font).horizontalAdvance(text) / dpi(); }

double LineHeight(const PageFont& font) { return metricsOf(font).lineSpacing() / dpi(); }

double Ascent(const PageFont& font) { return metricsOf(font).ascent() / dpi(); }

QStringList Page::textLines() const {
  // Baselines in thousandths of an inch, so that one line's items meet.
  std::map<long long, std::multimap<double, QString>> lines;
  for (const PageItem& item : items) {
    // Empty texts are skipped. Rounding to thousandths merges near-equal baselines: 0.9996 and
    // 1.0004 both become key 1000.
    if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
      lines[std::llround(item.at.y() * 1000)].emplace(item.at.x(), item.text);
    if (item.kind == PageItem::Kind::RichText) {
      // Its paragraphs in order, placed at the block's top.
      QTextDocument document;
      document.setHtml(item.text);
      const QStringList paragraphs = document.toPlainText().split(QLatin1Char('\n'));
      for (qsizetype i = 0; i < paragraphs.size(); ++i)
        lines[std::llround(item.at.y() * 1000) + i].emplace(item.at.x(), paragraphs.at(i));
    }
  }
  QStringList result;
  // The map's keys ascend, giving top-to-bottom order. The multimap ascends by x, giving
  // left-to-right order, and texts at equal x keep the order they were added.
  for (const auto& [baseline, texts] : lines) {
    QStringList parts;
    for (const auto& [x, text] : texts) parts << text;
    result << parts.join(QLatin1Char(' '));
  }
  return result;
}

QList<PageItem> Page::itemsOf(PageItem::Kind kind) const {
  QList<PageItem> found;
  for (const PageItem& item : items)
    if (item.kind == kind) found << item;
  return found;
}

QString PageDocument::text() const {
  QStringList parts;
  for (const Page& page : pages) parts << page.textLines().join(QLatin1Char('\n'));
  // A page with no text still contributes an empty part, so the form feeds keep page positions. A
  // document with no pages gives an empty string.
  return parts.join(QLatin1Char('\f'));
}

}  // namespace reports
