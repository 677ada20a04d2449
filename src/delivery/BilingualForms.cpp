/*
 * Holds the six bilingual form descriptions, indexed by kind, and derives each page's navigation,
 * toolbar and captions from them. The NUVIK forms differ only in title and last page. The XOV
 * forms share one layout whose tutorial branches by language before the test pages.
 */
#include "delivery/BilingualForms.h"

#include <array>

namespace delivery {
namespace {

// Only kind, title and last page are set; every other field keeps the struct's default.
constexpr BilingualForm nuvik(int kind, const char* title, int lastPage) {
  BilingualForm form;
  form.kind = kind;
  form.title = title;
  form.lastPage = lastPage;
  return form;
}

constexpr BilingualForm xov(int kind, const char* title) {
  BilingualForm form;
  form.kind = kind;
  form.title = title;
  form.questionCount = 100;
  form.firstTestPage = 15;
  form.lastPage = 34;
  form.startTestPage[0] = 11;
  form.startTestPage[1] = 12;
  form.nextDisabledFirst = 9;
  form.nextDisabledLast = 14;
  form.practiceFirstPage = 7;
  form.practiceLastPage = 8;
  return form;
}

constexpr std::array<BilingualForm, kBilingualFormCount> kForms = {
    nuvik(0, "NUVIK 1", 20), nuvik(1, "NUVIK 2", 20), nuvik(2, "NUVIK 3", 17),
    nuvik(3, "NUVIK 4", 16), xov(4, "XOV-SPANISH A"), xov(5, "XOV-SPANISH B"),
};

bool spanish(BilingualLanguage language) { return language == BilingualLanguage::Spanish; }

}  // namespace

// at() throws std::out_of_range for a kind outside the array.
const BilingualForm& bilingualForm(int kind) { return kForms.at(static_cast<std::size_t>(kind)); }

bool bilingualBackEnabled(const BilingualForm& form, int page) {
  // Back is off on pages 1 and 2 and on the first test page, so XOV page 15 cannot step back into
  // the tutorial.
  return page > 2 && page != form.firstTestPage;
}

bool bilingualNextEnabled(const BilingualForm& form, int page) {
  // The disabled range is checked first, so for XOV, Next is off on pages 9 to 14.
  if (page >= form.nextDisabledFirst && page <= form.nextDisabledLast) return false;
  return page < form.lastPage;
}

int bilingualNextPage(const BilingualForm& form, int page, BilingualLanguage language) {
  if (!form.xov()) return page + 1;
  // The English tutorial runs on the odd pages from 3, the Spanish one on the even pages from 4.
  if (page == 2 && spanish(language)) return 4;
  if (page >= 3 && page <= 10) return page + 2;
  // Example: English runs 3→5→7→9→11, Spanish runs 2→4→6→8→10→12, and pages 11 to 13 all go to 15.
  if (page >= 11 && page <= 13) return form.firstTestPage;
  return page + 1;
}

int bilingualPrevPage(const BilingualForm& form, int page) {
  if (!form.xov()) return page - 1;
  if (page >= 4 && page <= 12) return page - 2;
  // This reverses the jumps: 12→10, 11→9 and 4→2, while 13 and 14 go back to 9 and 10.
  if (page == 13 || page == 14) return page - 4;
  return page - 1;
}

BilingualToolbarState bilingualToolbarFor(const BilingualForm& form, int page, bool removeTimeButton) {
  BilingualToolbarState bar;
  bar.startTest = form.isStartTestPage(page);
  // Outside test and practice pages, only the Start Test flag may be set.
  if (!form.isTestPage(page) && !form.inPractice(page)) return bar;
  bar.quit = true;
  bar.time = !removeTimeButton;
  // NUVIK has neither Help nor List, and no Time while practising.
  bar.help = form.xov();
  bar.list = form.xov();
  if (form.inPractice(page) && !form.xov()) bar.time = false;
  return bar;
}

QString bilingualTitle(const BilingualForm& form, int page) {
  const QString title = QString::fromLatin1(form.title);
  return form.inPractice(page) ? title + QStringLiteral(" Tutorial") : title;
}

QString bilingualPageLabel(const BilingualForm& form, int page, BilingualLanguage language) {
  if (!form.isTestPage(page)) return {};
  // Example: XOV page 15 and NUVIK page 3 both show "Page 1".
  const int shown = form.xov() ? page - form.firstTestPage + 1 : page - 2;
  return (spanish(language) ? QStringLiteral("Página ") : QStringLiteral("Page ")) + QString::number(shown);
}

QString bilingualQuestionLabel(const BilingualForm& form, int page, int first, int last, BilingualLanguage language) {
  // Example: first 5 and last 7 give "Questions 5 - 7"; a first of 0 or less gives no label.
  if (!form.isTestPage(page) || first <= 0) return {};
  if (first == last)
    return (spanish(language) ? QStringLiteral("Pregunta ") : QStringLiteral("Question ")) + QString::number(first);
  return (spanish(language) ? QStringLiteral("Preguntas ") : QStringLiteral("Questions ")) + QString::number(first) +
         QStringLiteral(" - ") + QString::number(last);
}

QString bilingualHelpTitle(const BilingualForm& form) {
  return form.xov() ? QStringLiteral("XOV-Spanish") : QStringLiteral("NUVIK");
}

}  // namespace delivery
