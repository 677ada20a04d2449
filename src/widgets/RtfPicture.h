#pragma once
// One embedded picture of an RTF document (a \pict group): its properties as
// the group states them, its data, and the image they make.

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace widgets {

class RtfPicture {
 public:
  enum class Format { Unknown, Png, Jpeg, DeviceIndependentBitmap, DeviceDependentBitmap };

  void setFormat(Format format) { m_format = format; }
  void setPixelWidth(int width) { m_width = width; }  // \picw
  void setPixelHeight(int height) { m_height = height; }  // \pich
  void setGoalWidth(int twips) { m_goalWidthTwips = twips; }
  void setGoalHeight(int twips) { m_goalHeightTwips = twips; }
  void setScaleX(int percent) { m_scaleX = percent; }
  void setScaleY(int percent) { m_scaleY = percent; }
  void setBitsPerPixel(int bits) { m_bitsPerPixel = bits; }  // \wbmbitspixel
  void setBytesPerLine(int bytes) { m_bytesPerLine = bytes; }  // \wbmwidthbytes

  // Hex digits of the picture data, in as many pieces as the source has; other
  // characters are skipped and a final odd digit is dropped.
  void appendHex(const QByteArray& text);
  void appendBinary(const QByteArray& bytes);

  // A null image when the format is not one we draw or the data is damaged.
  QImage decode() const;

  // Size on the page in pixels (at 96 per inch, 15 twips each): the goal size
  // when the group gives one, else the image's own, then scaled.
  QSizeF displaySize(const QImage& image) const;

 private:
  QImage decodeDeviceIndependent() const;
  QImage decodeDeviceDependent() const;

  Format m_format = Format::Unknown;
  int m_width = 0;
  int m_height = 0;
  int m_goalWidthTwips = 0;
  int m_goalHeightTwips = 0;
  int m_scaleX = 100;
  int m_scaleY = 100;
  int m_bitsPerPixel = 1;
  int m_bytesPerLine = 0;
  QByteArray m_data;
  int m_pendingNibble = -1;
};

}  // namespace widgets
