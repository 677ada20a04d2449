// The locks of another FoxPro-family engine, held by a process of its own,
// keep our table engine out wherever that engine would keep itself out, and
// ours keep it out: memo allocation, appends and record edits on tables with
// and without a structural index, and share modes through flock().

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <functional>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/foxpro_peer.h"
#include "xbase/index_set.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// Byte locks one byte through testing::lockByte. The two Flock kinds take a whole-file flock.
enum class PeerLock { Byte, FlockExclusive, FlockShared };

// Another process holding one lock on `path` until destroyed.
class PeerHoldingLock {
 public:
  // The child opens the file, takes the lock and answers '1' or '0' on ready. It then blocks on
  // release until the parent closes it, and exits, which drops its lock. The constructor returns
  // only once the lock is held.
  PeerHoldingLock(const std::string& path, PeerLock kind, std::uint64_t offset) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDWR);
      bool held = fd >= 0;
      if (held && kind == PeerLock::Byte) testing::lockByte(fd, offset, true);
      // LOCK_NB makes a conflicting flock fail at once instead of hanging the constructor.
      if (held && kind != PeerLock::Byte) held = ::flock(fd, (kind == PeerLock::FlockExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
      const char answer = held ? '1' : '0';
      char ignored;
      // The child exits with 2 if it cannot answer. A read returning 0 means release was closed.
      if (::write(ready[1], &answer, 1) != 1 || ::read(release[0], &ignored, 1) < 0) ::_exit(2);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char answer = '0';
    // Throws if the child refused or died before answering, because the read then returns 0.
    if (::read(ready[0], &answer, 1) != 1 || answer != '1') throw std::runtime_error("the peer could not take its lock");
    ::close(ready[0]);
  }
  // Closing release wakes the child, and waitpid ensures its lock is gone before the next step
  // runs.
  ~PeerHoldingLock() {
    ::close(release_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  // Copying is deleted; otherwise two destructors would close and wait on the same child.
  PeerHoldingLock(const PeerHoldingLock&) = delete;
  PeerHoldingLock& operator=(const PeerHoldingLock&) = delete;

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

// Whether another process may flock() the file now.
bool peerCanFlock(const std::string& path, int operation) {
  // The child exits 0 only if a non-blocking flock succeeded. Its lock is dropped when it exits,
  // so the probe leaves nothing held.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ::_exit(fd >= 0 && ::flock(fd, operation | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each test gets its own scratch directory with three records, each carrying the memo "first". The
// parameter chooses whether an SSN tag is added after them.
class TablePeerLocks : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    OpenOptions exclusive;
    exclusive.share = ShareMode::Exclusive;
    auto table = Table::create(path_, parseFieldList("SSN,C,11,0;NOTE,M,10,0;"), exclusive);
    for (const char* ssn : {"111", "222", "333"}) {
      table->append();
      table->setString("SSN", ssn);
      table->setMemo("NOTE", "first");
      table->post();
    }
    if (indexed()) table->indexes().createTag("SSN", "SSN");
  }
  bool indexed() const { return GetParam(); }
  // With lockTries set to 1, a held lock makes the operation fail at once with Locked instead of
  // waiting.
  std::unique_ptr<Table> open(ShareMode share = ShareMode::Shared) {
    OpenOptions options;
    options.share = share;
    options.lockTries = 1;
    return Table::open(path_, options);
  }
  // Whether `change` got through (false: Locked).
  bool gotThrough(const std::function<void(Table&)>& change) {
    // A fresh Table each call. On failure, cancel() drops the half-made change before the table is
    // destroyed.
    auto table = open();
    try {
      change(*table);
      return true;
    } catch (const Error& e) {
      // An error of any other kind is recorded as a test failure but still returns false.
      EXPECT_EQ(e.kind(), ErrorKind::Locked) << e.what();
      table->cancel();
      return false;
    }
  }

  // Declared before path_ and memoPath_, so it is initialised before they call dir_.file().
  testing::ScratchDir dir_;
  std::string path_ = dir_.file("MASTER.DBF");
  std::string memoPath_ = dir_.file("MASTER.FPT");
};

void appendWithMemo(Table& table) {
  table.append();
  table.setString("SSN", "444");
  table.setMemo("NOTE", "a new memo");
  table.post();
}

void editRecord(Table& table, std::uint32_t recno) {
  table.go(recno);
  table.edit();
  table.setString("SSN", "edited");
  table.post();
}

TEST_P(TablePeerLocks, ThePeersRecordAndAppendLocksKeepUsOut) {
  std::uint64_t peerHeader = 0, peerRecord2 = 0;
  {
    // The peer is scoped only to read its lock offsets and is gone before any lock is held.
    testing::FoxProPeer peer(path_, memoPath_);
    peerHeader = peer.headerLockOffset();
    peerRecord2 = peer.recordLockOffset(2);
  }
  // The peer's header lock offset depends on whether the table has a structural index.
  EXPECT_EQ(peerHeader, indexed() ? 0x7FFFFFFEu : 0x40000000u);
  {
    // The peer's header byte held by another process blocks our append.
    PeerHoldingLock appending(path_, PeerLock::Byte, peerHeader);
    EXPECT_FALSE(gotThrough([](Table& t) {
      t.append();
      t.setString("SSN", "444");
      t.post();
    }));
  }
  {
    // A lock on record 2 blocks only record 2; record 3 stays editable.
    PeerHoldingLock editing(path_, PeerLock::Byte, peerRecord2);
    EXPECT_FALSE(gotThrough([](Table& t) { editRecord(t, 2); }));
    EXPECT_TRUE(gotThrough([](Table& t) { editRecord(t, 3); }));
  }
  // Both engines' lock bytes for the record and the header of a table without
  // an index are ours to take; with an index, the 0x40000000 range is no one's.
  {
    // Without an index, 0x40000000 is the peer's header offset checked above, so the append is
    // blocked. With an index, it goes through.
    PeerHoldingLock other(path_, PeerLock::Byte, 0x40000000u);
    EXPECT_EQ(gotThrough([](Table& t) {
                t.append();
                t.setString("SSN", "555");
                t.post();
              }),
              indexed());
  }
  {
    // Held at 0x7FFFFFFE - 2, this byte blocks editing record 2 whether or not the table is
    // indexed.
    PeerHoldingLock foxPro(path_, PeerLock::Byte, 0x7FFFFFFEu - 2);
    EXPECT_FALSE(gotThrough([](Table& t) { editRecord(t, 2); }));
  }
}

TEST_P(TablePeerLocks, ThePeersMemoLockKeepsOurMemoAllocationOut) {
  {
    // A byte lock at offset 0 of the memo file keeps our memo allocation out. After release, the
    // same append goes through.
    PeerHoldingLock allocating(memoPath_, PeerLock::Byte, 0);
    EXPECT_FALSE(gotThrough(appendWithMemo));
  }
  EXPECT_TRUE(gotThrough(appendWithMemo));
}

TEST_P(TablePeerLocks, ShareModesAreSeenByFlockUsersBothWays) {
  {
    // A peer's exclusive flock makes both of our share modes fail with Locked.
    PeerHoldingLock exclusive(path_, PeerLock::FlockExclusive, 0);
    for (ShareMode share : {ShareMode::Shared, ShareMode::Exclusive}) {
      try {
        open(share);
        ADD_FAILURE() << "opened a table the peer holds exclusively";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked) << e.what();
      }
    }
  }
  {
    // A peer's shared flock admits our shared open but not our exclusive one.
    PeerHoldingLock shared(path_, PeerLock::FlockShared, 0);
    EXPECT_NO_THROW(open(ShareMode::Shared));
    EXPECT_THROW(open(ShareMode::Exclusive), Error);
  }
  {
    // Our exclusive open keeps out both kinds of peer flock, while our shared open below admits
    // only the shared kind.
    auto ours = open(ShareMode::Exclusive);
    EXPECT_FALSE(peerCanFlock(path_, LOCK_EX));
    EXPECT_FALSE(peerCanFlock(path_, LOCK_SH));
  }
  {
    auto ours = open(ShareMode::Shared);
    EXPECT_FALSE(peerCanFlock(path_, LOCK_EX));
    EXPECT_TRUE(peerCanFlock(path_, LOCK_SH));
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePeerLocks, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithStructuralIndex" : "WithoutIndex"; });

}  // namespace
}  // namespace xbase
