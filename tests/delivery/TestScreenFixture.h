#pragma once
// What every test-screen test stands on: temporary drives with the test,
// open-session and station folders, the platform's test clock, scripted
// message boxes, a session state pointing at it all, and the station's
// one-record test record written and read back.

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "core/TemporaryDrives.h"
#include "platform/ProfileFile.h"
#include "platform/TestClock.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace delivery::testing {

class TestScreenFixture : public ::testing::Test {
 protected:
  TestScreenFixture() : clockScope(clock), session{state, {}} {
    drives.makeFolder(QStringLiteral("QEX/ZOLTTEST"));
    drives.makeFolder(QStringLiteral("QEX/ZOLTOPEN"));
    drives.makeFolder(QStringLiteral("ZOLTCPT"));
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    state.ExamineeSSN = QStringLiteral("123-45-6789");
    state.TestDate = QDate(2026, 3, 10);
  }

  // The test record as the registration step leaves it (or a resumed one),
  // for the state's test.
  void writeRecord(const QString& responses, int lastNumber, double testTime) {
    auto table = xbase::Table::create(
        drives.onC(QStringLiteral("ZOLTCPT/TEMPTEST.DBF")).toStdString(),
        xbase::parseFieldList("REGDATE,D,8,0;TP,N,3,0;SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;TESTCOMPLT,L,1,0;"
                              "TESTLASTNO,N,3,0;TESTTIME,N,12,8;RESPONSES,C,100,0;ID,C,11,0;TESTCODE,C,8,0;"
                              "TEST_NO,N,2,0;"));
    table->append();
    table->setString("ID", "123-45-6789");
    if (!state.TestCode.isEmpty()) table->setString("TESTCODE", state.TestCode.toStdString());
    if (state.TestNumber > 0) table->setInteger("TEST_NO", state.TestNumber);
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
