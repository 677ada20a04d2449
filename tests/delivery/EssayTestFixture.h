/*
 * Prepares the writing sample's tables on temporary drives and lets tests read the stored record
 * back as raw bytes. The constructor sets the session values, writes the prompt table and creates
 * an empty TEMPESSA table. writeEssayRecord appends a record like the one a broken-off visit
 * leaves. readEssayRecord returns the first record's fields. openEssay opens, starts and shows a
 * TEssayForm for one prompt, so a test that seeds a record calls writeEssayRecord first.
 */
#pragma once
// A writing sample on temporary drives: the prompt table (two pages of
// directions and prompts 1 and 2 by default), the empty record TEMPESSA the
// registration step leaves, and reading the record back as stored bytes.

#include <memory>
#include <vector>

#include "TestScreenFixture.h"
#include "delivery/EssayForm.h"
#include "delivery/EssayPrompts.h"

namespace delivery::testing {

// Each entry is name, type, length and decimals, separated by ';'. TESTTIME keeps 8 decimals
// because it holds a fraction of a day.
inline constexpr const char* kEssayRecordFields =
    "REGDATE,D,8,0;TP,N,3,0;SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;TESTCOMPLT,L,1,0;PROMPT,C,3,0;TESTTIME,N,12,8;ESSAY,M,10,0;";

// The text goes in without escaping, so callers pass plain ASCII.
inline QByteArray promptRtf(const char* text) {
  return QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text + "\\par}";
}

class EssayTestFixture : public TestScreenFixture {
 protected:
  EssayTestFixture() {
    state.TestTime = 30;
    state.SessionGo = 1;
    state.TestCode = QStringLiteral("ESSAY1");
    state.TestingPeriod = 7;
    state.ExamineeSSN = QStringLiteral("123456789");
    // A row with a directions page number and prompt 0 is a directions page. A row with 0 and a
    // prompt number is a prompt.
    installPrompts({{1, 0, promptRtf("Directions page one.")},
                    {2, 0, promptRtf("Directions page two.")},
                    {0, 1, promptRtf("Describe your favourite place.")},
                    {0, 2, promptRtf("Write about a person you admire.")}});
    // The table has its fields but no record, as the registration step leaves it.
    createRecordTable();
  }

  void installPrompts(const std::vector<EssayPromptRow>& rows) {
    writeEssayPrompts(drives.onC(QStringLiteral("QEX/ZOLTTEST/Prompts.ADT")), rows);
  }

  void createRecordTable() {
    auto table = xbase::Table::create(drives.onC(QStringLiteral("ZOLTCPT/TEMPESSA.DBF")).toStdString(),
                                      xbase::parseFieldList(kEssayRecordFields));
    table->close();
  }

  // A record left by a visit broken off: its time left and text.
  void writeEssayRecord(double testTime, const QByteArray& essay) {
    auto table = xbase::Table::open(drives.onC(QStringLiteral("ZOLTCPT/TEMPESSA.DBF")).toStdString());
    table->append();
    table->setString("CODE", "ESSAY1");
    table->setString("PROMPT", "2");
    table->setDouble("TESTTIME", testTime);
    table->setMemo("ESSAY", essay.toStdString());
    table->post();
    table->close();
  }

  struct EssayRecord {
    bool exists = false;
    QByteArray essay;
    double testTime = 0;
    bool complete = false;
    QString code;
    QString prompt;
    QString ssn;
    int period = 0;
  };
  EssayRecord readEssayRecord(const QString& relative = QStringLiteral("ZOLTCPT/TEMPESSA.DBF")) const {
    auto table = xbase::Table::open(drives.onC(relative).toStdString());
    EssayRecord record;
    // With no record, exists stays false and every field keeps its default value.
    if (!table->first()) return record;
    record.exists = true;
    record.essay = QByteArray::fromStdString(table->getMemo("ESSAY"));
    record.testTime = table->getDouble("TESTTIME");
    record.complete = table->getLogical("TESTCOMPLT");
    // getTrimmed removes the padding that fixed-width character fields carry.
    record.code = QString::fromStdString(table->getTrimmed("CODE"));
    record.prompt = QString::fromStdString(table->getTrimmed("PROMPT"));
    record.ssn = QString::fromStdString(table->getTrimmed("SSN"));
    record.period = static_cast<int>(table->getInteger("TP"));
    return record;
  }

  std::unique_ptr<TEssayForm> openEssay(int prompt = 2) {
    auto form = std::make_unique<TEssayForm>(session, prompt, true);
    EXPECT_TRUE(form->openTest());
    form->startTest();
    form->show();
    return form;
  }
};

}  // namespace delivery::testing
