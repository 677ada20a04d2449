/*
 * Builds the writing-sample prompt table. Each text is written in bracket markup and converted by
 * passagec::MarkupToRtf. The four rows then go to Prompts.ADT in ZOLTTEST through
 * delivery::writeEssayPrompts.
 */
#include "democollege/DemoEssay.h"

#include <vector>

#include "delivery/EssayPrompts.h"
#include "passagec/PassageMarkup.h"

namespace democollege {

void WriteEssayPrompts(const DemoFolders& folders) {
  const auto rich = [](const QStringList& lines) { return passagec::MarkupToRtf(lines, 1); };
  // Each direction page has its page number (1 or 2) in the first field and 0 in the second. Each
  // prompt has 0 in the first field and its prompt number (1 or 2) in the second;
  // kDemoEssayPromptCount counts those prompt numbers. The Spanish prompt contains accented
  // letters and inverted question marks.
  const std::vector<delivery::EssayPromptRow> rows = {
      {1, 0,
       rich({QStringLiteral("[b]Writing Sample[/b]"), QString(),
             QStringLiteral("On the next screen you will read a topic and write an essay about it.  You have 30 minutes."),
             QStringLiteral("Plan before you write.  Use complete sentences and paragraphs (press Enter to begin a new one)."),
             QString(), QStringLiteral("Click [b]Next[/b] to go on.")})},
      {2, 0,
       rich({QStringLiteral("[b]How your essay is read[/b]"), QString(),
             QStringLiteral("Readers look at how well you organise your ideas, support them with examples and use "
                            "correct grammar and spelling."),
             QStringLiteral("You may write in English or, if your program asks for it, in Spanish (á, é, ñ, ¿ and ¡ "
                            "are kept as you type them)."),
             QString(), QStringLiteral("Click [b]Start Test[/b] when you are ready.  The clock starts then.")})},
      {0, 1, rich({QStringLiteral("Describe a place that is important to you and explain why it matters.")})},
      {0, 2,
       rich({QStringLiteral("Escriba sobre una persona que usted admira.  ¿Qué ha aprendido de ella?  "
                            "(Write about a person you admire and what you have learned from him or her.)")})},
  };
  // Both the directions and the prompts go into one table in the test folder.
  delivery::writeEssayPrompts(folders.in(folders.testDir(), QStringLiteral("Prompts.ADT")), rows);
}

}  // namespace democollege
