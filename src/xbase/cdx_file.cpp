/*
 * Manages a compound index: a page file whose tag at offset 0 is a directory keyed by tag name,
 * each entry pointing at one tag's header. open and create load that directory into tags_, one
 * CompactTag per entry. addTag and removeTag change pages and directory inside an index update and
 * keep tags_ and loadedGeneration_ in step, so refresh reloads the directory only when another
 * writer changed the file's generation. readDefinitions reads the tag definitions on their own,
 * for rebuilding an index.
 */
#include "cdx_file.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "xbase/error.h"

namespace xbase {

// Uppercases every character and drops trailing spaces, so "name  " and "NAME" are one tag;
// leading spaces are kept. An empty result or one longer than cdx::kTagNameLength is refused.
std::string normalizeTagName(std::string_view name) {
  std::string upper;
  for (char c : name) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  if (upper.empty() || upper.size() > static_cast<std::size_t>(cdx::kTagNameLength))
    throw Error(ErrorKind::InvalidArgument, fmt::format("tag name \"{}\" must have 1 to 10 characters", name));
  return upper;
}

namespace {

// Compares everything that shapes a tag's keys; the key type is not compared.
bool sameTag(const TagDefinition& a, const TagDefinition& b) {
  return a.keyExpression == b.keyExpression && a.forExpression == b.forExpression && a.unique == b.unique &&
         a.descending == b.descending && a.keyLength == b.keyLength;
}

}  // namespace

CdxFile::CdxFile(std::unique_ptr<IndexPageFile> pages, std::string path) : pages_(std::move(pages)), path_(std::move(path)) {}

std::unique_ptr<CdxFile> CdxFile::open(FileSystem& fs, const std::string& path, OpenMode mode, bool shared) {
  auto pages = std::make_unique<IndexPageFile>(fs.open(path, mode), shared);
  std::unique_ptr<CdxFile> bag(new CdxFile(std::move(pages), path));
  {
    // A shared bag is read under the read lock, so that another station's
    // update in progress is waited for rather than taken for damage.
    IndexRead read(*bag->pages_);
    // A bag must hold at least the file header and one page.
    if (bag->pages_->file().size() < cdx::kHeaderSize + cdx::kPageSize)
      throw Error(ErrorKind::Corrupt, fmt::format("{}: too short for a compound index", path));
    bag->loadDirectory();
  }
  return bag;
}

std::unique_ptr<CdxFile> CdxFile::create(FileSystem& fs, const std::string& path, bool shared) {
  // An existing file is opened for writing and overwritten rather than refused.
  auto pages = std::make_unique<IndexPageFile>(fs.open(path, fs.exists(path) ? OpenMode::ReadWrite : OpenMode::CreateNew), shared);
  std::unique_ptr<CdxFile> bag(new CdxFile(std::move(pages), path));
  {
    bag->pages_->forgiveInterruptedUpdate();  // whatever was there is replaced
    IndexUpdate update(*bag->pages_);
    bag->pages_->initialize();
    TagDefinition directory;
    directory.keyLength = cdx::kTagNameLength;
    // The directory is a tag at offset 0 whose keys are tag names of cdx::kTagNameLength
    // characters.
    CompactTag::create(*bag->pages_, 0, directory, cdx::option::kCompound | cdx::option::kDirectory);
  }
  // Loaded after the update scope has closed.
  bag->loadDirectory();
  return bag;
}

std::vector<TagDefinition> CdxFile::readDefinitions(FileSystem& fs, const std::string& path) {
  // Opened read-only and unshared, and tolerant of an interrupted update, unlike loadDirectory, so
  // definitions can still be read from a bag that needs rebuilding.
  IndexPageFile pages(fs.open(path, OpenMode::ReadOnly), false);
  pages.forgiveInterruptedUpdate();
  CompactTag directory(pages, 0, std::string());
  std::vector<TagDefinition> definitions;
  for (const IndexEntry& entry : directory.entries()) {
    TagDefinition definition = CompactTag::readDefinition(pages, entry.recno);
    try {
      // A key that normalizeTagName refuses, such as an all-blank one, is reported as damage of
      // the file.
      definition.name = normalizeTagName(entry.key);
    } catch (const Error&) {
      throw Error(ErrorKind::Corrupt, fmt::format("{}: the directory holds a tag without a name", path));
    }
    auto same = std::find_if(definitions.begin(), definitions.end(),
                             [&](const TagDefinition& known) { return known.name == definition.name; });
    if (same == definitions.end()) {
      definitions.push_back(std::move(definition));
      continue;
    }
    // The same tag listed twice is rebuilt once; two different tags under one
    // name leave no way to tell which the table's users expect.
    if (!sameTag(*same, definition))
      throw Error(ErrorKind::Corrupt,
                  fmt::format("{}: tag {} is defined twice with different keys; the index cannot be rebuilt", path,
                              definition.name));
  }
  return definitions;
}

void CdxFile::loadDirectory(const std::map<std::string, KeyType>& types) {
  IndexRead read(*pages_);
  // An update left half-done is refused here.
  if (pages_->updateInterrupted())
    throw Error(ErrorKind::Corrupt, fmt::format("{}: an index update was interrupted", path_));
  directory_ = std::make_unique<CompactTag>(*pages_, 0, std::string());
  // A directory whose key length is not the tag name length is not a compound index.
  if (directory_->keyLength() != cdx::kTagNameLength)
    throw Error(ErrorKind::Corrupt, fmt::format("{}: not a compound index (directory key length {})", path_, directory_->keyLength()));
  tags_.clear();
  for (const IndexEntry& entry : directory_->entries()) {
    // Directory keys are padded with spaces to kTagNameLength; trailing spaces are cut. An
    // all-blank key gives npos + 1 = 0, an empty name.
    std::string name = entry.key.substr(0, entry.key.find_last_not_of(' ') + 1);
    // tag() looks only through the tags loaded so far, so a repeated name is caught at its second
    // entry.
    if (tag(name)) throw Error(ErrorKind::Corrupt, fmt::format("{}: the directory lists tag {} twice", path_, name));
    auto type = types.find(name);
    // Tags without a known key type, all of them on a first load, are taken as character keys.
    tags_.push_back(std::make_unique<CompactTag>(*pages_, entry.recno, name,
                                                 type == types.end() ? KeyType::Character : type->second));
  }
  // Recording the generation lets refresh tell a later change by another writer.
  loadedGeneration_ = pages_->generation();
}

void CdxFile::refresh() {
  pages_->refresh();
  // Reloads only when the generation moved; otherwise the loaded tags stand.
  if (pages_->generation() != loadedGeneration_) {
    // Tags keep their key types across a reload.
    std::map<std::string, KeyType> types;
    for (auto& tag : tags_) types[tag->name()] = tag->keyType();
    loadDirectory(types);
  }
}

// A name that is not a valid tag name is simply not found, rather than an error.
CompactTag* CdxFile::tag(std::string_view name) const {
  std::string wanted;
  try {
    wanted = normalizeTagName(name);
  } catch (const Error&) {
    return nullptr;
  }
  for (const auto& tag : tags_)
    if (tag->name() == wanted) return tag.get();
  return nullptr;
}

CompactTag& CdxFile::addTag(const TagDefinition& definition) {
  std::string name = normalizeTagName(definition.name);
  IndexUpdate update(*pages_);
  // A tag of the same name is replaced, within the same update as the new one.
  if (tag(name)) removeTag(name);
  std::uint32_t offset = pages_->allocateHeader();
  TagDefinition named = definition;
  named.name = name;
  CompactTag::create(*pages_, offset, named, cdx::option::kCompound);
  std::string key = name;
  // Padded with spaces to kTagNameLength, the form loadDirectory trims again.
  key.resize(cdx::kTagNameLength, ' ');
  directory_->insert(key, offset);
  auto created = std::make_unique<CompactTag>(*pages_, offset, name, definition.keyType);
  CompactTag& result = *created;
  // tags_ stays sorted by name by inserting at the lower bound.
  auto place = std::lower_bound(tags_.begin(), tags_.end(), name, [](const auto& tag, const std::string& n) { return tag->name() < n; });
  tags_.insert(place, std::move(created));
  // Taking the generation after this change keeps the next refresh from reloading the directory.
  loadedGeneration_ = pages_->generation();
  return result;
}

void CdxFile::removeTag(std::string_view name) {
  std::string wanted = normalizeTagName(name);
  auto found = std::find_if(tags_.begin(), tags_.end(), [&](const auto& tag) { return tag->name() == wanted; });
  if (found == tags_.end()) throw Error(ErrorKind::NotFound, fmt::format("{}: no tag {}", path_, wanted));
  IndexUpdate update(*pages_);
  (*found)->releasePages();
  // The header page and the page after it are freed along with the tag's own pages.
  pages_->freePage((*found)->headerOffset());
  pages_->freePage((*found)->headerOffset() + cdx::kPageSize);
  std::string key = wanted;
  key.resize(cdx::kTagNameLength, ' ');
  // The directory entry is found by padded name and header offset together.
  directory_->remove(key, (*found)->headerOffset());
  tags_.erase(found);
  loadedGeneration_ = pages_->generation();
}

}  // namespace xbase
