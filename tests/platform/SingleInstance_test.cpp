/*
 * Tests SingleInstance, which lets one process claim a name and lets a later process with the same
 * name signal the first through bringToFrontRequested. The fixture points XDG_RUNTIME_DIR at a
 * fresh temporary folder for each test and puts the old value back afterwards. qtApp() supplies
 * the application object that the event loop in QSignalSpy::wait needs. uniqueName adds a random
 * suffix so names differ between tests and runs.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <cstring>

#include "platform/QtApp.h"

namespace platform {
namespace {

// Lock and socket files go to a runtime folder of the test's own.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::qtApp();
    // Notes whether the variable was set at all, so TearDown can unset it again instead of setting
    // it to an empty value.
    m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
  }
  void TearDown() override {
    if (m_hadRuntime) {
      qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }

  QTemporaryDir m_runtime;
  bool m_hadRuntime = false;
  QByteArray m_previousRuntime;
};

// A name no other test (or test run) uses.
QString uniqueName(const char* what) {
  // Id128 gives the UUID as hex digits without braces or hyphens, and the first 12 of them form
  // the suffix.
  return QString::fromLatin1(what) + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedAndItsMessageReachesTheFirst) {
  const QString name = uniqueName("second");
  SingleInstance first(name);
  ASSERT_TRUE(first.claim());
  QSignalSpy raised(&first, &SingleInstance::bringToFrontRequested);

  SingleInstance second(name);
  // The second claim fails while the first instance holds the name.
  EXPECT_FALSE(second.claim());
  EXPECT_FALSE(second.isClaimed());
  // The second instance passes its message to the first one, which lives in this same process.
  ASSERT_TRUE(second.notifyRunningInstance());
  // Runs the event loop for up to 5000 ms so the first instance can receive the message and emit
  // the signal.
  ASSERT_TRUE(raised.wait(5000));
  EXPECT_EQ(raised.count(), 1);
}

TEST_F(SingleInstanceTest, OtherNamesDoNotInterfere) {
  SingleInstance qex(uniqueName("QEX"));
  // uniqueName adds a new suffix on each call, so the two "QEX" names differ and both claims
  // succeed.
  SingleInstance other(uniqueName("QEX"));
  EXPECT_TRUE(qex.claim());
  EXPECT_TRUE(other.claim());
  // Notifying a name that no instance holds returns false.
  EXPECT_FALSE(SingleInstance(uniqueName("nobody")).notifyRunningInstance(500));
}

TEST_F(SingleInstanceTest, NameIsFreeAgainWhenTheFirstInstanceEnds) {
  const QString name = uniqueName("again");
  {
    // Destroying the instance at the end of this block gives its name up.
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
  }
  SingleInstance next(name);
  EXPECT_TRUE(next.claim());
}

TEST_F(SingleInstanceTest, LeftoversOfACrashedInstanceDoNotBlockTheStart) {
  // The name contains a slash and a blank, so lockFilePath and socketPath must still turn it into
  // usable file paths.
  const QString name = uniqueName("crashed/instance name");
  SingleInstance probe(name);

  // What a killed instance leaves: its lock file (no lock held any more) and
  // a socket file that nobody listens on.
  QFile lock(probe.lockFilePath());
  // Creates the lock file without holding any lock on it.
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(probe.socketPath());
  // sun_path has a fixed size, and one byte must stay free for the terminating zero that the
  // zeroed address already provides.
  ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  // bind creates the socket file. After close nobody listens on it, but the file stays.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(probe.socketPath()));

  SingleInstance restarted(name);
  // The claim succeeds despite both leftovers, and a later notification reaches the new instance
  // through its socket.
  ASSERT_TRUE(restarted.claim());
  QSignalSpy raised(&restarted, &SingleInstance::bringToFrontRequested);
  EXPECT_TRUE(SingleInstance(name).notifyRunningInstance());
  EXPECT_TRUE(raised.wait(5000));
}

}  // namespace
}  // namespace platform
