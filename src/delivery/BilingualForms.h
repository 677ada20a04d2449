#pragma once
// The six tests of the bilingual screen (NUVIK 1-4, XOV Spanish A and B) and
// the page rules that need no window: the pages of each, where Next and Back
// lead and when they are enabled, which toolbar controls a page shows, the
// titles and the page and question labels, in English or Spanish.

#include <QString>

namespace delivery {

enum class BilingualLanguage { English, Spanish };

struct BilingualForm {
  int kind = 0;  // 0-3 NUVIK 1-4, 4 XOV A, 5 XOV B
  const char* title = "";
  int questionCount = 75;
  int firstTestPage = 3;
  int lastPage = 20;
  int startTestPage[2] = {2, 2};
  int nextDisabledFirst = 2;  // Next is off on these pages (the Start Test control leads on)
  int nextDisabledLast = 2;
  int practiceFirstPage = 2;
  int practiceLastPage = 2;

  bool xov() const { return kind >= 4; }
  bool inPractice(int page) const { return page >= practiceFirstPage && page <= practiceLastPage; }
  bool isTestPage(int page) const { return page >= firstTestPage; }
  bool isStartTestPage(int page) const { return page == startTestPage[0] || page == startTestPage[1]; }
};

inline constexpr int kBilingualFormCount = 6;
inline constexpr int kBilingualPracticeLength = 10;

// REQUIRES: 0 <= kind < kBilingualFormCount.
const BilingualForm& bilingualForm(int kind);

bool bilingualBackEnabled(const BilingualForm& form, int page);
bool bilingualNextEnabled(const BilingualForm& form, int page);
int bilingualNextPage(const BilingualForm& form, int page, BilingualLanguage language);
int bilingualPrevPage(const BilingualForm& form, int page);

struct BilingualToolbarState {
  bool quit = false;
  bool time = false;
  bool help = false;
  bool list = false;
  bool startTest = false;
};
BilingualToolbarState bilingualToolbarFor(const BilingualForm& form, int page, bool removeTimeButton);

// "NUVIK 1", on practice pages "NUVIK 1 Tutorial".
QString bilingualTitle(const BilingualForm& form, int page);
// "Page 3" / "Página 3"; empty off the test pages.
QString bilingualPageLabel(const BilingualForm& form, int page, BilingualLanguage language);
// "Question 5", "Questions 5 - 8", "Pregunta 5", "Preguntas 5 - 8"; empty off
// the test pages or without questions.
QString bilingualQuestionLabel(const BilingualForm& form, int page, int first, int last, BilingualLanguage language);

// The help window's title: "NUVIK" or "XOV-Spanish".
QString bilingualHelpTitle(const BilingualForm& form);

}  // namespace delivery
