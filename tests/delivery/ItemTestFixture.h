#pragma once
// A small item test on temporary drives: the catalogue entry, an encrypted
// content table of six items with four responses (the first three in one
// column, the others in two rows), the station's test record and the
// settings the item screen reads. The state points at it all.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "ScriptedInteraction.h"
#include "core/BuildSettings.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "core/TemporaryDrives.h"
#include "core/TestCatalogue.h"
#include "platform/ProfileFile.h"
#include "platform/TestClock.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery::testing {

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

class ItemTestFixture : public ::testing::Test {
 protected:
  static constexpr int kItems = 6;

  ItemTestFixture() : clockScope(clock), session{state, {}} {
    drives.makeFolder(QStringLiteral("QEX/ZOLTTEST"));
    drives.makeFolder(QStringLiteral("QEX/ZOLTOPEN"));
    drives.makeFolder(QStringLiteral("ZOLTCPT"));
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    state.ExamineeSSN = QStringLiteral("123-45-6789");
    state.TestDate = QDate(2026, 3, 10);
    state.TestFile = QStringLiteral("IT06C01");
    state.TestCode = QStringLiteral("ITD");
    state.TestNumber = 4;
    state.TestTime = 45;
    state.TestLabel = QStringLiteral("Item Practice Test");
    writeCatalogue(kItems);
    writeContent();
    writeRecord({}, 0, 45.0 / 1440.0);
  }

  void writeCatalogue(int itemCount) {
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
      table->setMemo("QUESTION", pictureBytes(QStringLiteral("Question %1: what is %1 + %1?").arg(n), {360, 40}));
      for (int r = 1; r <= 4; ++r)
        table->setMemo("RESPONSE" + std::to_string(r), pictureBytes(QStringLiteral("(%1)  %2").arg(r).arg(n * r), {90, 26}));
      table->setInteger("RespType", n <= 3 ? 1 : 2);
      table->setInteger("VertStart", 20);
      table->setInteger("VertSpace", 14);
      table->setInteger("HorzSpace", 48);
      table->post();
    }
    table->indexes().createTag("Primary", "Q_NO");
    table->close();
  }

  // The test record as the registration step leaves it (or a resumed one).
  void writeRecord(const QString& responses, int lastNumber, double testTime) {
    auto table = xbase::Table::create(
        drives.onC(QStringLiteral("ZOLTCPT/TEMPTEST.DBF")).toStdString(),
        xbase::parseFieldList("REGDATE,D,8,0;TP,N,3,0;SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;TESTCOMPLT,L,1,0;"
                              "TESTLASTNO,N,3,0;TESTTIME,N,12,8;RESPONSES,C,100,0;ID,C,11,0;TESTCODE,C,8,0;"
                              "TEST_NO,N,2,0;"));
    table->append();
    table->setString("ID", "123-45-6789");
    table->setString("TESTCODE", "ITD");
    table->setInteger("TEST_NO", 4);
    table->setLogical("TESTCOMPLT", false);
    table->setString("RESPONSES", responses.toStdString());
    table->setInteger("TESTLASTNO", lastNumber);
    table->setDouble("TESTTIME", testTime);
    table->post();
    table->close();
  }

  struct Record {
    QString responses;
    int lastNumber;
    double testTime;
    bool complete;
  };
  Record readRecord(const QString& relative = QStringLiteral("ZOLTCPT/TEMPTEST.DBF")) const {
    auto table = xbase::Table::open(drives.onC(relative).toStdString());
    table->first();
    return {QString::fromStdString(table->getString("RESPONSES")), static_cast<int>(table->getInteger("TESTLASTNO")),
            table->getDouble("TESTTIME"), table->getLogical("TESTCOMPLT")};
  }

  void setOption(const QString& file, const QString& section, const QString& key, const QString& value) const {
    platform::ProfileFile(drives.onC(file)).writeString(section, key, value);
  }

  core::testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session;
};

}  // namespace delivery::testing
