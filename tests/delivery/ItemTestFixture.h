/*
 * Builds a six-item test on the fixture's drives before each test. The constructor first fills the
 * session state and then writes the catalogue entry, the content table and a fresh station record,
 * in that order, because all three use the state's number, code and file name. A test can then
 * overwrite the record, to resume a test, or the catalogue, to give a wrong item count, before it
 * opens the screen. Every content row carries rendered PNG pictures, so the screen decodes real
 * images.
 */
#pragma once
// A small item test on temporary drives: the catalogue entry, an encrypted
// content table of six items with four responses (the first three in one
// column, the others in two rows), the station's test record and the
// settings the item screen reads. The state points at it all.

#include <QBuffer>
#include <QPainter>

#include "TestScreenFixture.h"
#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "xbase/index_set.h"

namespace delivery::testing {

// Draws the text left-aligned and vertically centred on a white RGB32 image and returns its PNG
// bytes for a memo field; the white past the text is what the highlight pixel checks read.
inline std::string pictureBytes(const QString& text, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignVCenter | Qt::AlignLeft, text);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class ItemTestFixture : public TestScreenFixture {
 protected:
  // Row count of the content table; the catalogue states the same count unless a test writes
  // another.
  static constexpr int kItems = 6;

  ItemTestFixture() {
    state.TestFile = QStringLiteral("IT06C01");
    state.TestCode = QStringLiteral("ITD");
    state.TestNumber = 4;
    state.TestTime = 45;
    state.TestLabel = QStringLiteral("Item Practice Test");
    writeCatalogue(kItems);
    writeContent();
    // No answers, last item 0 and the full 45 minutes as a fraction of a day (45 / 1440): a test
    // that was never started.
    writeRecord({}, 0, 45.0 / 1440.0);
  }

  void writeCatalogue(int itemCount) {
    // ChoiceCount 4 is what keeps a fifth response arrow hidden; ContentTable names the file
    // writeContent creates.
    core::TestCatalogue::writeEntry(drives.onC(QStringLiteral("QEX/ZOLTTEST/CATALOG.INI")), state.TestNumber,
                                    {{core::TestCatalogue::Code, state.TestCode},
                                     {core::TestCatalogue::ItemCount, QString::number(itemCount)},
                                     {core::TestCatalogue::ShortTitle, QStringLiteral("Item Practice")},
                                     {core::TestCatalogue::TimeLimit, QStringLiteral("45")},
                                     {core::TestCatalogue::ChoiceCount, QStringLiteral("4")},
                                     {core::TestCatalogue::ContentTable, state.TestFile}});
  }

  void writeContent() {
    xbase::OpenOptions options{xbase::ShareMode::Exclusive};
    // The table is protected with the build's content password, so the screen can open it with the
    // same settings.
    options.password = core::BuildSettings().contentTablePassword().toStdString();
    auto table = xbase::Table::create(
        drives.onC(QStringLiteral("QEX/ZOLTTEST/IT06C01.ADT")).toStdString(),
        xbase::parseFieldList("Q_NO,N,3,0;CODE,C,8,0;QUESTION,B,10,0;PICTURE,B,10,0;RESPONSE1,B,10,0;"
                              "RESPONSE2,B,10,0;RESPONSE3,B,10,0;RESPONSE4,B,10,0;RESPONSE5,B,10,0;RespType,N,1,0;"
                              "VertStart,N,3,0;VertSpace,N,3,0;HorzSpace,N,3,0;RespHShift,N,4,0;RespVShift,N,4,0;"
                              "PtVShift,N,4,0;"),
        options);
    for (int n = 1; n <= kItems; ++n) {
      table->append();
      table->setInteger("Q_NO", n);
      table->setString("CODE", "ITD00" + std::to_string(n));
      // Question pictures are 360 x 40 and responses 90 x 26; the RESPONSE5 memo stays empty.
      table->setMemo("QUESTION", pictureBytes(QStringLiteral("Question %1: what is %1 + %1?").arg(n), {360, 40}));
      for (int r = 1; r <= 4; ++r)
        table->setMemo("RESPONSE" + std::to_string(r), pictureBytes(QStringLiteral("(%1)  %2").arg(r).arg(n * r), {90, 26}));
      // Items 1 to 3 lay out in one column and items 4 to 6 in two rows; the shift fields are left
      // unset.
      table->setInteger("RespType", n <= 3 ? 1 : 2);
      table->setInteger("VertStart", 20);
      table->setInteger("VertSpace", 14);
      table->setInteger("HorzSpace", 48);
      table->post();
    }
    // The Primary tag on Q_NO is built after every row is posted and before the table closes.
    table->indexes().createTag("Primary", "Q_NO");
    table->close();
  }
};

}  // namespace delivery::testing
