#include "widgets/RtfPicture.h"

#include <QtEndian>

namespace widgets {

namespace {

constexpr double kTwipsPerPixel = 15.0;
// Bitmaps stored line by line in the group are refused beyond this, so a
// damaged size cannot ask for gigabytes.
constexpr int kMaxBitmapSide = 8192;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

quint32 readLe32(const QByteArray& data, qsizetype offset) {
  return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 readLe16(const QByteArray& data, qsizetype offset) {
  return qFromLittleEndian<quint16>(data.constData() + offset);
}

}  // namespace

void RtfPicture::appendHex(const QByteArray& text) {
  for (const char c : text) {
    const int value = hexValue(c);
    if (value < 0) continue;
    if (m_pendingNibble < 0) {
      m_pendingNibble = value;
    } else {
      m_data.append(static_cast<char>(m_pendingNibble * 16 + value));
      m_pendingNibble = -1;
    }
  }
}

void RtfPicture::appendBinary(const QByteArray& bytes) { m_data.append(bytes); }

QImage RtfPicture::decode() const {
  switch (m_format) {
    case Format::Png:
      return QImage::fromData(m_data, "PNG");
    case Format::Jpeg:
      return QImage::fromData(m_data, "JPEG");
    case Format::DeviceIndependentBitmap:
      return decodeDeviceIndependent();
    case Format::DeviceDependentBitmap:
      return decodeDeviceDependent();
    case Format::Unknown:
      break;
  }
  return {};
}

// A \dibitmap holds a BMP file without its 14-byte file header; we put one in
// front, pointing past the info header and the colour table, and let Qt read it.
QImage RtfPicture::decodeDeviceIndependent() const {
  if (m_data.size() < 16) return {};
  const quint32 headerSize = readLe32(m_data, 0);
  quint32 colourTableSize = 0;
  if (headerSize == 12) {
    const quint16 bitCount = readLe16(m_data, 10);
    if (bitCount <= 8) colourTableSize = (1u << bitCount) * 3;
  } else if (headerSize >= 40 && m_data.size() >= 40) {
    const quint16 bitCount = readLe16(m_data, 14);
    const quint32 compression = readLe32(m_data, 16);
    const quint32 coloursUsed = readLe32(m_data, 32);
    if (coloursUsed > 256) return {};
    if (coloursUsed > 0) {
      colourTableSize = coloursUsed * 4;
    } else if (bitCount <= 8) {
      colourTableSize = (1u << bitCount) * 4;
    }
    constexpr quint32 kBitFields = 3;
    if (compression == kBitFields && headerSize == 40) colourTableSize += 12;
  } else {
    return {};
  }
  const quint32 bitsOffset = 14 + headerSize + colourTableSize;
  if (bitsOffset - 14 > static_cast<quint32>(m_data.size())) return {};

  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  qToLittleEndian<quint32>(static_cast<quint32>(14 + m_data.size()), file.data() + 2);
  qToLittleEndian<quint32>(bitsOffset, file.data() + 10);
  file.append(m_data);
  return QImage::fromData(file, "BMP");
}

// A \wbitmap is the bare bits of a device bitmap, top line first; the group's
// \picw, \pich, \wbmbitspixel and \wbmwidthbytes say how to read them.
QImage RtfPicture::decodeDeviceDependent() const {
  if (m_width <= 0 || m_height <= 0 || m_width > kMaxBitmapSide || m_height > kMaxBitmapSide) return {};
  const int bits = m_bitsPerPixel;
  if (bits != 1 && bits != 24 && bits != 32) return {};
  const qsizetype minLine = (static_cast<qsizetype>(m_width) * bits + 7) / 8;
  const qsizetype line = m_bytesPerLine > 0 ? m_bytesPerLine : (static_cast<qsizetype>(m_width) * bits + 15) / 16 * 2;
  if (line < minLine || m_data.size() < line * m_height) return {};

  QImage image(m_width, m_height, QImage::Format_RGB32);
  for (int y = 0; y < m_height; ++y) {
    const auto* row = reinterpret_cast<const uchar*>(m_data.constData() + line * y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < m_width; ++x) {
      if (bits == 1) {
        // Monochrome device bitmaps: a set bit is the background (white).
        const bool set = row[x / 8] & (0x80 >> (x % 8));
        out[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      } else {
        const uchar* pixel = row + x * (bits / 8);
        out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
      }
    }
  }
  return image;
}

QSizeF RtfPicture::displaySize(const QImage& image) const {
  double width = m_goalWidthTwips > 0 ? m_goalWidthTwips / kTwipsPerPixel : image.width();
  double height = m_goalHeightTwips > 0 ? m_goalHeightTwips / kTwipsPerPixel : image.height();
  if (m_scaleX > 0) width = width * m_scaleX / 100.0;
  if (m_scaleY > 0) height = height * m_scaleY / 100.0;
  return {width, height};
}

}  // namespace widgets
