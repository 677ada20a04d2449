/*
 * Opens or creates a single-tag compact index file: each factory wraps the file in an
 * IndexPageFile, then attaches one unnamed CompactTag at offset 0. open refuses a file too short
 * or left mid-update; create clears any interrupted mark, reinitialises the pages and writes the
 * tag inside one update.
 */
#include "idx_file.h"

#include <fmt/format.h>

#include "xbase/error.h"

namespace xbase {

IdxFile::IdxFile(std::unique_ptr<IndexPageFile> pages, std::string path) : pages_(std::move(pages)), path_(std::move(path)) {}

std::unique_ptr<IdxFile> IdxFile::open(FileSystem& fs, const std::string& path, OpenMode mode, bool shared, KeyType keyType) {
  auto pages = std::make_unique<IndexPageFile>(fs.open(path, mode), shared);
  std::unique_ptr<IdxFile> idx(new IdxFile(std::move(pages), path));
  // A file shorter than the header plus one page cannot hold a tag.
  if (idx->pages_->file().size() < cdx::kHeaderSize + cdx::kPageSize)
    throw Error(ErrorKind::Corrupt, fmt::format("{}: too short for an index", path));
  // The read scope lasts until return, covering the interrupted check and the tag's opening.
  IndexRead read(*idx->pages_);
  if (idx->pages_->updateInterrupted())
    throw Error(ErrorKind::Corrupt, fmt::format("{}: an index update was interrupted", path));
  idx->tag_ = std::make_unique<CompactTag>(*idx->pages_, 0, std::string(), keyType);
  return idx;
}

std::unique_ptr<IdxFile> IdxFile::create(FileSystem& fs, const std::string& path, const TagDefinition& definition,
                                         bool shared) {
  auto pages = std::make_unique<IndexPageFile>(fs.open(path, fs.exists(path) ? OpenMode::ReadWrite : OpenMode::CreateNew), shared);
  std::unique_ptr<IdxFile> idx(new IdxFile(std::move(pages), path));
  {
    idx->pages_->forgiveInterruptedUpdate();  // whatever was there is replaced
    // The block closes the update before the tag is opened for use.
    IndexUpdate update(*idx->pages_);
    idx->pages_->initialize();
    TagDefinition single = definition;
    // Cleared so the stored tag matches what open reads: empty name at offset 0.
    single.name.clear();
    CompactTag::create(*idx->pages_, 0, single, 0);
  }
  idx->tag_ = std::make_unique<CompactTag>(*idx->pages_, 0, std::string(), definition.keyType);
  return idx;
}

}  // namespace xbase
