/*
 * Reads and writes memos in a file of fixed-size blocks. A header holds the next free block and
 * the block size. Each memo starts at a block with a header giving its type and length, followed
 * by its bytes. With a cipher set, the data is encrypted per block number and stored at least one
 * minimum unit long. Writing rewrites in place when the new memo needs no more blocks than the old
 * one; otherwise it appends at the next free block and advances it, under two byte locks when
 * shared.
 */
#include "memo_file.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "bytes.h"
#include "fpt_format.h"
#include "unit_cipher.h"
#include "xbase/error.h"

namespace xbase {

namespace {

[[noreturn]] void corrupt(const File& file, const std::string& why) {
  throw Error(ErrorKind::Corrupt, fmt::format("{}: {}", file.path(), why));
}

}  // namespace

MemoFile::MemoFile(std::unique_ptr<File> file, std::uint32_t blockSize) : file_(std::move(file)), blockSize_(blockSize) {}

std::unique_ptr<MemoFile> MemoFile::open(FileSystem& fs, const std::string& path, bool writable) {
  auto file = fs.open(path, writable ? OpenMode::ReadWrite : OpenMode::ReadOnly);
  std::uint8_t header[fpt::kHeaderSize];
  if (file->readAt(0, header, sizeof header) != sizeof header) corrupt(*file, "memo file shorter than its header");
  // The block size is a big-endian 16-bit word; zero is refused because every block offset is a
  // multiple of it.
  const std::uint32_t blockSize = bytes::getBe16(header + fpt::kOffsetBlockSize);
  if (blockSize == 0) corrupt(*file, "memo block size is 0");
  return std::unique_ptr<MemoFile>(new MemoFile(std::move(file), blockSize));
}

std::unique_ptr<MemoFile> MemoFile::create(FileSystem& fs, const std::string& path) {
  auto file = fs.open(path, OpenMode::CreateTruncate);
  auto memo = std::unique_ptr<MemoFile>(new MemoFile(std::move(file), fpt::kDefaultBlockSize));
  // Writes the header for an empty file at the default block size.
  memo->clear();
  return memo;
}

// Truncates the file and writes a zeroed header whose next free block is the first one past the
// header.
void MemoFile::clear() {
  std::uint8_t header[fpt::kHeaderSize] = {};
  bytes::putBe32(header + fpt::kOffsetNextFree, firstDataBlock());
  bytes::putBe16(header + fpt::kOffsetBlockSize, static_cast<std::uint16_t>(blockSize_));
  file_->truncate(0);
  file_->writeAt(0, header, sizeof header);
}

// The header's size rounded up to whole blocks; data blocks start there.
std::uint32_t MemoFile::firstDataBlock() const {
  return static_cast<std::uint32_t>((fpt::kHeaderSize + blockSize_ - 1) / blockSize_);
}

// The block header plus the data, rounded up: with 64-byte blocks, a total of 64 bytes takes 1
// block and 65 bytes take 2.
std::uint32_t MemoFile::blocksFor(std::uint64_t length) const {
  return static_cast<std::uint32_t>((fpt::kBlockHeaderSize + length + blockSize_ - 1) / blockSize_);
}

// With a cipher, short memos are stored at the cipher's minimum unit size; read decrypts the
// stored bytes and then cuts them to the real length.
std::uint64_t MemoFile::storedLength(std::uint64_t length) const {
  return cipher_ != nullptr ? std::max<std::uint64_t>(length, UnitCipher::kMinUnitSize) : length;
}

std::uint32_t MemoFile::readNextFree() {
  std::uint8_t word[4];
  if (file_->readAt(fpt::kOffsetNextFree, word, 4) != 4) corrupt(*file_, "memo file shorter than its header");
  // A stored value that falls below the data area is raised to its start, so allocation cannot
  // land on the header.
  return std::max(bytes::getBe32(word), firstDataBlock());
}

std::string MemoFile::read(std::uint32_t block) {
  const std::uint64_t size = file_->size();
  const std::uint64_t at = static_cast<std::uint64_t>(block) * blockSize_;
  // Both the block header and the stored data are checked against the file size before the buffer
  // is sized from the length field.
  if (block < firstDataBlock() || at + fpt::kBlockHeaderSize > size) {
    corrupt(*file_, fmt::format("memo block {} points past the end of the memo file", block));
  }
  std::uint8_t head[fpt::kBlockHeaderSize];
  file_->readAt(at, head, sizeof head);
  const std::uint64_t length = bytes::getBe32(head + 4);
  const std::uint64_t stored = storedLength(length);
  if (at + fpt::kBlockHeaderSize + stored > size) {
    corrupt(*file_, fmt::format("memo in block {} is {} bytes long, past the end of the memo file", block, length));
  }
  std::string data(stored, '\0');
  if (file_->readAt(at + fpt::kBlockHeaderSize, data.data(), stored) != stored) corrupt(*file_, "memo cut short");
  // The block number is the cipher's unit, matching what write encrypted for this block.
  if (cipher_ != nullptr) cipher_->decrypt(block, reinterpret_cast<std::uint8_t*>(data.data()), data.size());
  data.resize(length);
  return data;
}

std::uint32_t MemoFile::typeAt(std::uint32_t block) {
  std::uint8_t word[4] = {};
  // A short read leaves the word zero, so a block past the end reads as type 0.
  file_->readAt(static_cast<std::uint64_t>(block) * blockSize_, word, sizeof word);
  return bytes::getBe32(word);
}

std::uint32_t MemoFile::write(std::uint32_t oldBlock, const std::string& data, std::uint32_t type, bool shared,
                              int lockTries) {
  // Reusing the old place needs a readable old header, an old extent inside the file, and no more
  // blocks than the old memo took. oldBlock below the data area, such as 0, means there is no old
  // memo. Only the header and stored bytes are written there, so the rest of the old blocks stays
  // as it was.
  if (data.size() > 0xFFFFFFF0u) throw Error(ErrorKind::InvalidArgument, "memo too long");
  const std::uint64_t stored = storedLength(data.size());
  std::vector<std::uint8_t> block(static_cast<std::size_t>(blocksFor(stored)) * blockSize_, 0);
  bytes::putBe32(block.data(), type);
  bytes::putBe32(block.data() + 4, static_cast<std::uint32_t>(data.size()));
  std::copy(data.begin(), data.end(), block.begin() + fpt::kBlockHeaderSize);
  // The unit number is where the memo lands, so it is sealed per destination.
  const auto sealedFor = [&](std::uint32_t at) {
    if (cipher_ == nullptr) return block;
    std::vector<std::uint8_t> sealed = block;
    cipher_->encrypt(at, sealed.data() + fpt::kBlockHeaderSize, stored);
    return sealed;
  };

  if (oldBlock >= firstDataBlock()) {
    const std::uint64_t at = static_cast<std::uint64_t>(oldBlock) * blockSize_;
    std::uint8_t head[fpt::kBlockHeaderSize];
    if (file_->readAt(at, head, sizeof head) == sizeof head) {
      const std::uint64_t oldStored = storedLength(bytes::getBe32(head + 4));
      if (at + fpt::kBlockHeaderSize + oldStored <= file_->size() && blocksFor(stored) <= blocksFor(oldStored)) {
        file_->writeAt(at, sealedFor(oldBlock).data(), fpt::kBlockHeaderSize + stored);
        return oldBlock;
      }
    }
  }

  // The lock covers reading and advancing the next free block, so two writers cannot be handed the
  // same block. It is released both on return and on throw.
  if (shared) lockAllocation(lockTries);
  try {
    const std::uint32_t first = readNextFree();
    const std::uint64_t next = static_cast<std::uint64_t>(first) + blocksFor(stored);
    // The block after the memo must still have a byte offset that fits in 32 bits.
    if (next > 0xFFFFFFFFu / blockSize_) throw Error(ErrorKind::InvalidArgument, file_->path() + ": memo file full");
    file_->writeAt(static_cast<std::uint64_t>(first) * blockSize_, sealedFor(first).data(), block.size());
    std::uint8_t word[4];
    bytes::putBe32(word, static_cast<std::uint32_t>(next));
    file_->writeAt(fpt::kOffsetNextFree, word, 4);
    if (shared) unlockAllocation();
    return first;
  } catch (...) {
    if (shared) unlockAllocation();
    throw;
  }
}

// Takes the allocation lock, then the header lock. If the second lock fails, the first is
// released, so neither is left held alone. It retries every 20 ms until lockTries attempts fail,
// then throws Locked; a lockTries of 1 or less means a single attempt.
void MemoFile::lockAllocation(int lockTries) {
  for (int tries = 1;; ++tries) {
    if (file_->tryLock(fpt::kAllocationLock, 1, LockKind::Exclusive)) {
      if (file_->tryLock(fpt::kHeaderLock, 1, LockKind::Exclusive)) return;
      file_->unlock(fpt::kAllocationLock, 1);
    }
    if (tries >= lockTries) throw Error(ErrorKind::Locked, file_->path() + ": memo file is locked by another user");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void MemoFile::unlockAllocation() {
  // Releases the locks in the reverse of the order they were taken.
  file_->unlock(fpt::kHeaderLock, 1);
  file_->unlock(fpt::kAllocationLock, 1);
}

}  // namespace xbase
