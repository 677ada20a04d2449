#pragma once
// The structures of the college's examinee tables, in the station's
// field-list form, and the index tags the station seeks on. Key
// expressions (the college-side setup programs choose them):
//   SSN        SSN                          every master with an SSN tag
//   LNAME      UPPER(LNAME+FNAME)           STUDMAST
//   SSNCODE    SSN+CODE+DTOS(DATE)          SCORMAST, ASSEMAST, ESSAMAST, PLACMAST
//   SSNUNIQUE  SSN+STR(TP,3), unique        STUDLOOK

#include <string>
#include <vector>

#include "democollege/DemoTable.h"

namespace democollege {

// Registration record: ZOLTREGL, ZOLTREGD and the period's ZOLTREGT.
std::string RegistrationFields();
// Test record: TEMPTEST, ZOLTTSTL, ZOLTTSTD and the period's ZOLTTSTT, ZOLTTSTM.
std::string TestRecordFields();

struct ExamineeTable {
  const char* master;   // in the period folder ("STUDMAST")
  const char* session;  // in the station folder and as template in DataDir ("STUDENT")
  std::string fields;
  std::vector<TagSpec> masterTags;
  bool periodMaster = true;  // the print tables have no master in the period folders
};

// The eleven session tables in the station's order, each with its master.
const std::vector<ExamineeTable>& ExamineeTables();

std::string StudentLookupFields();
extern const TagSpec kStudentLookupTag;

}  // namespace democollege
