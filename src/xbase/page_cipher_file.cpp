/*
 * Wraps a File so its bytes are stored encrypted one 512-byte page at a time, the page number
 * serving as the unit number. Reads decrypt every whole page the range touches and copy out the
 * asked bytes; writes rebuild the touched pages in plaintext, lay the new bytes over them, encrypt
 * them and write them back in one call.
 */
#include "page_cipher_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace xbase {

namespace {

// Rounds down and up to page bounds: offset 1000 gives 512 and 1024, while 1024 gives 1024 for
// both.
std::uint64_t pageStart(std::uint64_t offset) { return offset - offset % PageCipherFile::kPageSize; }

std::uint64_t pageEnd(std::uint64_t offset) {
  return (offset + PageCipherFile::kPageSize - 1) / PageCipherFile::kPageSize * PageCipherFile::kPageSize;
}

}  // namespace

PageCipherFile::PageCipherFile(std::unique_ptr<File> inner, const UnitCipher& cipher)
    : File(inner->path()), inner_(std::move(inner)), cipher_(cipher) {}

std::size_t PageCipherFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) {
  if (size == 0) return 0;
  const std::uint64_t first = pageStart(offset);
  std::vector<std::uint8_t> pages(pageEnd(offset + size) - first);
  const std::size_t got = inner_->readAt(first, pages.data(), pages.size());
  // Only whole pages are decrypted: reading 700 bytes keeps 512, and the last 188 bytes count as
  // missing.
  const std::size_t whole = got - got % kPageSize;
  for (std::size_t at = 0; at < whole; at += kPageSize) cipher_.decrypt((first + at) / kPageSize, pages.data() + at, kPageSize);
  const std::size_t skip = offset - first;
  // A read that starts inside a missing or cut-short page answers 0 bytes.
  if (whole <= skip) return 0;
  const std::size_t usable = std::min<std::size_t>(size, whole - skip);
  std::memcpy(buffer, pages.data() + skip, usable);
  return usable;
}

void PageCipherFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (size == 0) return;
  const std::uint64_t first = pageStart(offset);
  std::vector<std::uint8_t> pages(pageEnd(offset + size) - first, 0);
  // A write that covers whole pages exactly needs no read of the old pages.
  const bool aligned = first == offset && pages.size() == size;
  if (!aligned) {
    // The pages around a partial write keep their other bytes; pages past the end start as zeros.
    const std::size_t got = inner_->readAt(first, pages.data(), pages.size());
    const std::size_t whole = got - got % kPageSize;
    for (std::size_t at = 0; at < whole; at += kPageSize) cipher_.decrypt((first + at) / kPageSize, pages.data() + at, kPageSize);
    // Bytes beyond the whole pages read back, including any cut-short page, become zeros before
    // the new data is laid over them.
    std::fill(pages.begin() + static_cast<std::ptrdiff_t>(whole), pages.end(), std::uint8_t{0});
  }
  std::memcpy(pages.data() + (offset - first), data, size);
  for (std::size_t at = 0; at < pages.size(); at += kPageSize) cipher_.encrypt((first + at) / kPageSize, pages.data() + at, kPageSize);
  inner_->writeAt(first, pages.data(), pages.size());
}

}  // namespace xbase
