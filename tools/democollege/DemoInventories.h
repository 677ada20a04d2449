#pragma once
// The three inventories a branching profile can give like tests, written for
// Cedar Valley in the layout of the question tables: the OBRU Index
// (OBRUQUES, encrypted with the test-content password), the Career Survey
// (VRCAREER, 35 questions) and the Study Skills Inventory (KDWSTUDY, the 20
// questions the station scores). Every question is single choice; the items
// are the demo college's own.

#include <QString>
#include <QStringList>
#include <vector>

namespace democollege {

struct DemoInventory {
  QString table;
  QString questionId;  // Q_ID of every record: OBRU, VRCS, KDWS
  QStringList responses;
  QStringList questions;
  bool encrypted = false;
};

const std::vector<DemoInventory>& DemoInventories();

void WriteInventories(const QString& testFolder);

}  // namespace democollege
