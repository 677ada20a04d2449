// Every one of the 25 passage forms on a small content table: the title bar,
// the passage and question labels, Prev and Next, and the toolbar on its first
// page, a practice page, the first test page and the last page.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "PassageTestFixture.h"
#include "delivery/MainRAVKForm.h"

namespace delivery {
namespace {

// Holds the expected screen for one form type. Each field is checked on one of four pages that the
// test visits in order: page 1, practicePage, firstTestPage, then lastPage.
struct FormCase {
  // The form type is passed to install and openForm. It also names the test instance, so no two
  // rows may share it.
  int formType;
  const char* openingTitle;
  // The page where Quit, Help and Time are checked and where the clock must already be running.
  int practicePage;
  // Expected window title on the practice page; the opening title is checked on page 1 instead.
  const char* practiceTitle;
  int firstTestPage;
  // The title expected on both the first test page and the last page.
  const char* testTitle;
  int lastPage;
  const char* passageLabel;   // on the first test page (passage "P1")
  const char* questionLabel;  // the first test page's questions 1 and 2
  // True only for forms 16, 18 and 22. It reverses three checks: Quit is absent on the practice
  // and test pages, Prev is enabled on the first test page, and Next stays enabled on the last
  // page.
  bool listening;
  bool helpAndTime;  // on practice and test pages
  bool list;         // on test pages
};

// The rows are in formType order from 0 to 24, so each form type appears once. An empty
// passageLabel means the passage label must be empty on the first test page, as for forms 6 and 7.
const FormCase kForms[] = {
    {0, "RAVK 1", 8, "RAVK 1 Tutorial", 13, "RAVK 1", 28, "Passage 1", "Questions 1 - 2", false, true, true},
    {1, "RAVK 1", 8, "RAVK 1 Tutorial", 13, "RAVK 1", 28, "Passage 1", "Questions 1 - 2", false, true, true},
    {2, "RAVK 2", 8, "RAVK 2 Tutorial", 13, "RAVK 2", 15, "Section 1", "Questions 1 - 2", false, true, true},
    {3, "RAVK 2", 8, "RAVK 2 Tutorial", 13, "RAVK 2", 15, "Section 1", "Questions 1 - 2", false, true, true},
    {4, "RAVK 3", 8, "RAVK 3 Tutorial", 13, "RAVK 3", 18, "Passage 1", "Questions 1 - 2", false, true, true},
    {5, "RAVK 3", 8, "RAVK 3 Tutorial", 13, "RAVK 3", 18, "Passage 1", "Questions 1 - 2", false, true, true},
    {6, "HOLM English Placement Test", 5, "Vocabulary Tutorial", 7, "Vocabulary A", 13, "", "Questions 1 - 2", false, true, true},
    {7, "HOLM English Placement Test", 5, "Vocabulary Tutorial", 7, "Vocabulary B", 13, "", "Questions 1 - 2", false, true, true},
    {8, "HOLM English Placement Test", 5, "Reading Tutorial", 7, "Reading Comprehension A", 18, "Passage 1", "Questions 39 - 40", false, true, true},
    {9, "HOLM English Placement Test", 5, "Reading Tutorial", 7, "Reading Comprehension B", 18, "Passage 1", "Questions 39 - 40", false, true, true},
    {10, "HOLM English Placement Test", 5, "Writing Tutorial", 9, "Writing A", 31, "", "Questions 1 - 2", false, true, true},
    {11, "HOLM English Placement Test", 5, "Writing Tutorial", 9, "Writing B", 31, "", "Questions 1 - 2", false, true, true},
    {12, "HOLM English Placement Test", 5, "Vocabulary Tutorial", 7, "Vocabulary C", 13, "", "Questions 1 - 2", false, true, true},
    {13, "HOLM English Placement Test", 5, "Reading Tutorial", 7, "Reading Comprehension C", 17, "", "Questions 39 - 40", false, true, true},
    {14, "HOLM English Placement Test", 5, "Writing Tutorial", 9, "Writing C", 29, "", "Questions 1 - 2", false, true, true},
    {15, "HOLM English Placement Test", 5, "Reading Comprehension 2D", 7, "Reading Comprehension 2D", 9, "Passage 1", "Questions 39 - 40", false, true, true},
    {16, "HOLM ESL Placement Test", 4, "Listening Comprehension Test A", 6, "Listening Comprehension Test A", 35, "", "Questions 1 - 2", true, false, false},
    {17, "HOLM ESL Placement Test", 4, "Tutorial", 6, "Grammar/Writing Test A", 47, "", "Questions 1 - 2", false, true, false},
    {18, "HOLM ESL Placement Test", 4, "Listening Comprehension Test B", 6, "Listening Comprehension Test B", 35, "", "Questions 1 - 2", true, false, false},
    {19, "HOLM ESL Placement Test", 4, "Tutorial", 6, "Grammar/Writing Test B", 47, "", "Questions 1 - 2", false, true, false},
    {20, "HOLM ESL Placement Test", 4, "PRACTICE", 7, "Reading Test A", 10, "", "Questions 1 - 2", false, true, false},
    {21, "HOLM ESL Placement Test", 4, "Tutorial", 6, "Grammar Test A", 47, "", "Questions 1 - 2", false, true, false},
    {22, "HOLM ESL Placement Test", 3, "ESL Listening Test", 5, "Listening Test", 23, "", "Questions 1 - 2", true, false, false},
    {23, "HOLM ESL Placement Test", 3, "PRACTICE", 5, "Form 1 Reading", 7, "", "Questions 1 - 2", false, false, false},
    {24, "HOLM ESL Placement Test", 3, "PRACTICE", 5, "Form 10 Reading", 7, "", "Questions 1 - 2", false, false, false},
};

// The fixture is parameterised by one FormCase. Its helpers read the window title and the toolbar
// of an open form, which keeps the assertions short.
class MainRAVKFormFormsTest : public testing::PassageTestFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  static QString title(const TMainRAVKForm& form) { return form.windowTitle(); }
  // Whether the toolbar has the control at all, as distinct from whether that control is enabled.
  static bool present(const TMainRAVKForm& form, ToolbarControl which) { return form.toolbar()->isPresent(which); }
  static bool enabled(const TMainRAVKForm& form, ToolbarControl which) { return form.toolbar()->control(which)->isEnabled(); }
};

// showPage jumps straight to each page, so the pages between them are never stepped through here.
TEST_P(MainRAVKFormFormsTest, TitlesLabelsAndToolbarOnItsKeyPages) {
  const FormCase& c = GetParam();
  // The content is installed before the form is opened, because openForm reads it.
  install(c.formType);
  auto form = openForm(c.formType);
  // Every failure below is tagged with the form type, since one test body runs for all 25 forms.
  SCOPED_TRACE(c.formType);

  // ASSERT rather than EXPECT: if the form did not open on page 1, the checks on the later pages
  // would mean nothing.
  ASSERT_EQ(form->currentPage(), 1);
  EXPECT_EQ(title(*form), QString::fromLatin1(c.openingTitle));
  EXPECT_FALSE(enabled(*form, ToolbarControl::Back));
  // Page 1 has none of these four toolbar controls on any form.
  for (const ToolbarControl which : {ToolbarControl::Quit, ToolbarControl::Help, ToolbarControl::Time, ToolbarControl::List})
    EXPECT_FALSE(present(*form, which)) << "page 1";
  EXPECT_TRUE(form->passageText().isEmpty());
  EXPECT_TRUE(form->timeLine().isEmpty());

  form->showPage(c.practicePage);
  EXPECT_EQ(title(*form), QString::fromLatin1(c.practiceTitle));
  // Quit is present exactly when the form is not a listening form. For example, form 16 has
  // listening true, so Quit must be absent.
  EXPECT_EQ(present(*form, ToolbarControl::Quit), !c.listening);
  EXPECT_EQ(present(*form, ToolbarControl::Help), c.helpAndTime);
  EXPECT_EQ(present(*form, ToolbarControl::Time), c.helpAndTime);
  EXPECT_TRUE(form->clock().isRunning()) << "the practice runs on the clock";

  form->showPage(c.firstTestPage);
  EXPECT_EQ(title(*form), QString::fromLatin1(c.testTitle));
  EXPECT_EQ(form->passageText(), QString::fromLatin1(c.passageLabel));
  EXPECT_EQ(form->questionText(), QString::fromLatin1(c.questionLabel));
  EXPECT_EQ(present(*form, ToolbarControl::Quit), !c.listening);
  EXPECT_EQ(present(*form, ToolbarControl::Help), c.helpAndTime);
  EXPECT_EQ(present(*form, ToolbarControl::Time), c.helpAndTime);
  EXPECT_EQ(present(*form, ToolbarControl::List), c.list);
  // For form 0 this expects Prev to be off on page 13. For form 16 it expects Prev to be on at
  // page 6.
  EXPECT_EQ(enabled(*form, ToolbarControl::Back), c.listening) << "Prev on the first test page";
  EXPECT_TRUE(enabled(*form, ToolbarControl::Next));

  form->showPage(c.lastPage);
  EXPECT_EQ(title(*form), QString::fromLatin1(c.testTitle));
  // Next on the last page stays on only for listening forms. For form 16 that is page 35; the
  // other test shows that Next there completes the test.
  EXPECT_EQ(enabled(*form, ToolbarControl::Next), c.listening) << "Next on the last page";
  EXPECT_TRUE(enabled(*form, ToolbarControl::Back));
}

// ValuesIn runs the test once per kForms row. The lambda names each instance after its form type,
// from "Form0" to "Form24".
INSTANTIATE_TEST_SUITE_P(AllForms, MainRAVKFormFormsTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& param) { return "Form" + std::to_string(param.param.formType); });

}  // namespace
}  // namespace delivery
