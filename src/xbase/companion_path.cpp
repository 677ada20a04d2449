/*
 * Builds the path of a file that shares a table's stem but has another extension, copying letter
 * case from the table's extension position by position, then passes the result to fs.resolveCase.
 * For example, "Big.Dbf" with "CDX" starts in lower case (the model ends in 'f'), then gives 'C'
 * from 'D', 'd' from 'b' and 'x' from 'f', so the path is "Big.Cdx".
 */
#include "companion_path.h"

#include <cctype>

namespace xbase {

namespace {

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string companionPath(FileSystem& fs, const std::string& tablePath, std::string_view extension) {
  const auto slash = tablePath.find_last_of('/');
  const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = tablePath.find_last_of('.');
  // A dot before the last slash belongs to a directory, so "a.b/table" counts as having no
  // extension and keeps its whole name as the stem.
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  const std::string stem = hasExtension ? tablePath.substr(0, dot) : tablePath;
  // Without an extension the base name is the model, but the loop below uses only its last letter,
  // because the per-letter step needs hasExtension.
  const std::string_view model = hasExtension ? std::string_view(tablePath).substr(dot + 1) : std::string_view(stem).substr(nameStart);
  // Letters past the model's end follow its last letter; a name without letters gives upper case.
  bool lower = false;
  for (char c : model)
    if (isLetter(c)) lower = isLower(c);
  std::string path = stem + ".";
  for (std::size_t i = 0; i < extension.size(); ++i) {
    // Extension letters past the model's length, or opposite a non-letter, keep the case of the
    // letter seen before them.
    if (hasExtension && i < model.size() && isLetter(model[i])) lower = isLower(model[i]);
    const auto c = static_cast<unsigned char>(extension[i]);
    path.push_back(static_cast<char>(lower ? std::tolower(c) : std::toupper(c)));
  }
  return fs.resolveCase(path);
}

}  // namespace xbase
