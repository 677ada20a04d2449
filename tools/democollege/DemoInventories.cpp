/*
 * Writes the three demo inventories as question tables. obru, career and studySkills each return
 * one DemoInventory, and DemoInventories builds that list once. WriteInventories turns every
 * question into one question row followed by one row per response, all in the twelve-column layout
 * of kFields. Only the inventory flagged encrypted gets the content-table password; the others are
 * written with an empty one.
 */
#include "democollege/DemoInventories.h"

#include "core/BuildSettings.h"
#include "democollege/DemoTable.h"

namespace democollege {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Converts each UTF-8 text to a QString, keeping the order.
QStringList list(std::initializer_list<const char*> texts) {
  QStringList l;
  for (const char* t : texts) l.append(s(t));
  return l;
}

// Twelve columns, in the order in which both table.add calls in WriteInventories supply their
// values. A change here needs the same change in both row builders.
constexpr const char* kFields =
    "Q_ID,C,4,0;NO_QLINES,N,2,0;QLINE_NO,N,2,0;NO_R,N,2,0;Q_TYPE,C,1,0;R_NO,N,2,0;NO_RLINES,N,1,0;RLINE_NO,N,1,0;"
    "NO_RCOLS,N,1,0;R_COL_NO,N,1,0;Q_R_STRING,C,80,0;VERSION,C,1,0;";

// Twelve statements rated on a five-point agreement scale. The final true marks this table as
// encrypted.
DemoInventory obru() {
  return {s("OBRUQUES"), s("OBRU"),
          list({"Strongly agree", "Agree", "Not sure", "Disagree", "Strongly disagree"}),
          list({"I like to understand why a rule works before I use it.",
                "I learn best when I can try something with my own hands.",
                "I keep a list of what I have to do each week.",
                "I ask questions in class when I do not understand.",
                "Pictures and diagrams help me remember.",
                "I would rather work alone than in a group.",
                "I read the directions completely before I start a task.",
                "I learn more from talking a topic over than from reading about it.",
                "I finish one assignment before I start the next.",
                "I look for examples before I try a new kind of problem.",
                "I like to set my own pace when I learn something new.",
                "I remember things better when I write them down."}),
          true};
}

DemoInventory career() {
  QStringList questions;
  const char* const activities[] = {
      "Repair a bicycle or a small engine",     "Draw plans for a new building",        "Care for patients in a clinic",
      "Keep the accounts of a small business",  "Write articles for a newspaper",       "Teach children to read",
      "Program a computer game",                "Grow plants in a greenhouse",          "Sell cars or appliances",
      "Design clothes or costumes",             "Analyze water samples in a laboratory", "Plan meals for a hospital",
      "Drive a delivery truck",                 "Organize a community festival",        "Repair electrical wiring",
      "Manage a restaurant",                    "Take photographs for a magazine",      "Help people find a job",
      "Build kitchen cabinets",                 "Study the weather",                    "Work as a police officer",
      "Keep records in a library",              "Play in a band",                       "Train dogs",
      "Install computer networks",              "Counsel students about their plans",   "Weld steel parts",
      "Translate letters into another language", "Lead a team at a factory",            "Give first aid at an accident",
      "Start a business of your own",           "Survey land for a new road",           "Cut and style hair",
      "Test new medicines",                     "Fly an airplane",
  };
  // Each activity becomes a question such as "How would you like to: Train dogs?", so the 35
  // activities give 35 questions.
  for (const char* activity : activities) questions.append(s("How would you like to: ") + s(activity) + s("?"));
  // Three responses and no encryption.
  return {s("VRCAREER"), s("VRCS"), list({"I would like it", "I am not sure", "I would not like it"}), questions, false};
}

// Twenty statements with four frequency responses and no encryption.
DemoInventory studySkills() {
  return {s("KDWSTUDY"), s("KDWS"), list({"Almost always", "Often", "Sometimes", "Rarely"}),
          list({"I have a regular place to study where I can concentrate.",
                "I plan my study time for the week ahead.",
                "I review my notes within a day of each class.",
                "I start long assignments well before they are due.",
                "I look over a chapter's headings before I read it.",
                "I can tell the main idea of a paragraph I have read.",
                "I take notes in my own words.",
                "I prepare for a test over several days.",
                "I know what kinds of questions a teacher is likely to ask.",
                "I stay calm during a test.",
                "I check my answers before I hand in a test.",
                "I ask for help as soon as I fall behind.",
                "I keep my papers and notes in order.",
                "I get enough sleep before a test.",
                "I can study for an hour without getting distracted.",
                "I read the assigned pages before class.",
                "I make up practice questions for myself.",
                "I know how I learn best.",
                "I set goals for each term.",
                "I go over a returned test to see what I missed."}),
          false};
}

}  // namespace

const std::vector<DemoInventory>& DemoInventories() {
  // Built on the first call and reused afterwards.
  static const std::vector<DemoInventory> inventories = {obru(), career(), studySkills()};
  return inventories;
}

void WriteInventories(const QString& testFolder) {
  for (const DemoInventory& inventory : DemoInventories()) {
    // The inventories that are not encrypted get an empty QString as their password.
    TableLayout layout{inventory.table + s(".adt"), kFields, {}, TableKind::Adt,
                       inventory.encrypted ? core::BuildSettings().contentTablePassword() : QString()};
    DemoTable table(testFolder, layout);
    // The response count fills NO_R in every row and also bounds the response loop.
    const int responses = static_cast<int>(inventory.responses.size());
    for (const QString& question : inventory.questions) {
      // The question row has NO_QLINES 1, QLINE_NO 1, R_NO 0, NO_RLINES 0, RLINE_NO 0, NO_RCOLS 1
      // and R_COL_NO 0, then the question text and VERSION "1".
      table.add({Text(inventory.questionId), Number(1), Number(1), Number(responses), Text(s("S")), Number(0), Number(0),
                 Number(0), Number(1), Number(0), Text(question), Text(s("1"))});
      // One row per response, with R_NO counting from 1, QLINE_NO 0, and NO_RLINES, RLINE_NO,
      // NO_RCOLS and R_COL_NO all 1, plus an empty VERSION. OBRUQUES thus gets 12 × (1 + 5) = 72
      // rows, VRCAREER 35 × (1 + 3) = 140 and KDWSTUDY 20 × (1 + 4) = 100.
      for (int r = 1; r <= responses; ++r)
        table.add({Text(inventory.questionId), Number(1), Number(0), Number(responses), Text(s("S")), Number(r), Number(1),
                   Number(1), Number(1), Number(1), Text(inventory.responses[r - 1]), Text(QString())});
    }
    // Called once per table, after all of its rows have been added.
    table.finish();
  }
}

}  // namespace democollege
