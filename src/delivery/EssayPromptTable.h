#pragma once
// The prompt table of the writing sample (Prompts.ADT): one row per page of
// directions (its Page) or prompt (its Number), the text in rich text. The
// layout and the writing of a table, shared by the screen, the demo college
// and the tests.

#include <QByteArray>
#include <QString>
#include <vector>

namespace delivery {

struct EssayPromptRow {
  int page = 0;
  int number = 0;
  QByteArray text;  // Prompt, rich text
};

// The layout of the prompt table, for the demo college and tests.
inline constexpr const char* kEssayPromptFieldList = "Page,N,3,0;Number,N,3,0;Prompt,M,10,0;";

// Writes a prompt table at hostPath (".adt") with its Page and Number tags.
void writeEssayPrompts(const QString& hostPath, const std::vector<EssayPromptRow>& rows);

}  // namespace delivery
