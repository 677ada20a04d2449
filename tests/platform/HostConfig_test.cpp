/*
 * Tests how HostConfig is built. load() reads host.conf from the config folder named in the
 * environment it is given, and the constructor takes key and value pairs directly. Defaults derive
 * drive folders from the XDG data folder, with fallbacks under HOME. Values in the file replace
 * the defaults, while QEX_ variables in the environment are not used. A bad value makes load()
 * throw a HostConfigError that names its key. ScopedHostConfig makes a config current for one
 * scope and brings back the previous one afterwards.
 */
#include "platform/HostConfig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace platform {
namespace {

// Gives each test a temporary home. Its folders reach load() only through the environment built
// here, not through the process environment.
class HostConfigLoad : public ::testing::Test {
 protected:
  // Creates config/qex under the temporary home and writes host.conf there. Opening with WriteOnly
  // truncates, so each call replaces the file.
  void writeHostConf(const QByteArray& text) {
    QDir().mkpath(m_home.path() + QStringLiteral("/config/qex"));
    QFile file(m_home.path() + QStringLiteral("/config/qex/host.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Holds only HOME and the two XDG folders, so no QEX_ key is set unless a test adds one.
  QProcessEnvironment environment() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
    return env;
  }

  QTemporaryDir m_home;
};

TEST_F(HostConfigLoad, DefaultsWithoutFileOrEnvironment) {
  const HostConfig config = HostConfig::load(environment());
  // The default drive folder is the data home followed by /qex/drives/ and the letter in lower
  // case. For example, C and a give .../data/qex/drives/c and .../data/qex/drives/a.
  EXPECT_EQ(config.driveFolder(u'C'), m_home.path() + QStringLiteral("/data/qex/drives/c"));
  EXPECT_EQ(config.driveFolder(u'a'), m_home.path() + QStringLiteral("/data/qex/drives/a"));
  // By default A and B are Removable and the other letters are Fixed.
  EXPECT_EQ(config.configuredDriveKind(u'A'), DriveKind::Removable);
  EXPECT_EQ(config.configuredDriveKind(u'B'), DriveKind::Removable);
  EXPECT_EQ(config.configuredDriveKind(u'C'), DriveKind::Fixed);
  EXPECT_EQ(config.configuredDriveKind(u'Z'), DriveKind::Fixed);
  // The default exeDir is a DOS path that ends in a backslash.
  EXPECT_EQ(config.exeDir(), QStringLiteral("C:\\QEX\\"));
  EXPECT_EQ(config.printer().kind, PrinterChoice::Kind::SystemDefault);
  EXPECT_EQ(config.osFamily(), OsFamily::Nt);
}

// Without the XDG variables, the config is read from HOME/.config and the data folder is
// HOME/.local/share.
TEST_F(HostConfigLoad, XdgFoldersFallBackToHome) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("HOME"), m_home.path());
  QDir().mkpath(m_home.path() + QStringLiteral("/.config/qex"));
  QFile file(m_home.path() + QStringLiteral("/.config/qex/host.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("QEX_OS_FAMILY=9x\n");
  file.close();

  const HostConfig config = HostConfig::load(env);
  EXPECT_EQ(config.driveFolder(u'C'), m_home.path() + QStringLiteral("/.local/share/qex/drives/c"));
  EXPECT_EQ(config.osFamily(), OsFamily::Win9x);
}

// The file uses '#' comment lines and blank lines, and spaces around '=' and the value are
// trimmed. Every QEX_ value in the environment is ignored, including keys the file lacks: drive E
// keeps its default and OS family stays Nt.
TEST_F(HostConfigLoad, FileWinsOverDefaultAndTheEnvironmentChangesNothing) {
  writeHostConf(
      "# station host settings\n"
      "QEX_DRIVE_C=/srv/from-file/c\n"
      "QEX_DRIVE_D = /srv/from-file/d \n"
      "\n"
      "QEX_EXE_DIR=D:\\QEXREMOT\n"
      "QEX_DRIVE_KIND_D=cdrom\n"
      "QEX_PRINTER=pdf:/srv/reports\n");
  QProcessEnvironment env = environment();
  env.insert(QStringLiteral("QEX_DRIVE_C"), QStringLiteral("/srv/from-env/c"));
  env.insert(QStringLiteral("QEX_DRIVE_E"), QStringLiteral("/srv/from-env/e"));
  env.insert(QStringLiteral("QEX_DRIVE_KIND_D"), QStringLiteral("Removable"));
  env.insert(QStringLiteral("QEX_OS_FAMILY"), QStringLiteral("9x"));
  env.insert(QStringLiteral("QEX_MASTER_COMBINATION"), QStringLiteral("1"));

  const HostConfig config = HostConfig::load(env);
  EXPECT_EQ(config.driveFolder(u'C'), QStringLiteral("/srv/from-file/c"));
  EXPECT_EQ(config.driveFolder(u'D'), QStringLiteral("/srv/from-file/d"));
  EXPECT_EQ(config.driveFolder(u'E'), m_home.path() + QStringLiteral("/data/qex/drives/e"));
  EXPECT_EQ(config.configuredDriveKind(u'D'), DriveKind::CdRom);
  // A trailing backslash is added: "D:\QEXREMOT" becomes "D:\QEXREMOT\".
  EXPECT_EQ(config.exeDir(), QStringLiteral("D:\\QEXREMOT\\"));
  EXPECT_EQ(config.printer().kind, PrinterChoice::Kind::PdfFolder);
  // "pdf:" chooses a PDF folder and the rest of the text becomes the target.
  EXPECT_EQ(config.printer().target, QStringLiteral("/srv/reports"));
  EXPECT_EQ(config.osFamily(), OsFamily::Nt);
  // A key set only in the environment cannot be read through value() either.
  EXPECT_TRUE(config.value(QStringLiteral("QEX_MASTER_COMBINATION")).isEmpty());
}

TEST_F(HostConfigLoad, BadValuesAreReportedWithTheirKey) {
  // Each of these is refused: an unknown drive kind, an unknown OS family, an exe dir without a
  // drive letter, a host path as exe dir, and "pdf:" with nothing after it.
  const std::pair<const char*, const char*> bad[] = {
      {"QEX_DRIVE_KIND_C", "network"}, {"QEX_OS_FAMILY", "win11"}, {"QEX_EXE_DIR", "QEX"},
      {"QEX_EXE_DIR", "/opt/qex"},     {"QEX_PRINTER", "pdf:"},
  };
  for (const auto& [key, value] : bad) {
    writeHostConf(QByteArray(key) + '=' + value + '\n');
    try {
      HostConfig::load(environment());
      ADD_FAILURE() << key << "=" << value << " accepted";
    } catch (const HostConfigError& error) {
      // The message must contain the key, so a user can find the bad line.
      EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
    }
  }
}

TEST_F(HostConfigLoad, LineWithoutEqualsSignIsRefused) {
  writeHostConf("QEX_DRIVE_C /srv/c\n");
  EXPECT_THROW(HostConfig::load(environment()), HostConfigError);
}

// The constructor normalizes folders. "~/" becomes the home folder, a trailing slash is dropped,
// and a relative path is resolved against the current folder. "Unknown" is a valid OS family,
// while "win11" is not.
TEST(HostConfig, FoldersAreMadeAbsoluteAndTildeIsHome) {
  const HostConfig config({{QStringLiteral("QEX_DRIVE_C"), QStringLiteral("~/stations/c/")},
                           {QStringLiteral("QEX_DRIVE_D"), QStringLiteral("relative/d")},
                           {QStringLiteral("QEX_PRINTER"), QStringLiteral("pdf:~/reports")},
                           {QStringLiteral("QEX_OS_FAMILY"), QStringLiteral("Unknown")}},
                          QStringLiteral("/d"));
  EXPECT_EQ(config.driveFolder(u'C'), QDir::homePath() + QStringLiteral("/stations/c"));
  EXPECT_EQ(config.driveFolder(u'D'), QDir::current().absoluteFilePath(QStringLiteral("relative/d")));
  EXPECT_EQ(config.printer().target, QDir::homePath() + QStringLiteral("/reports"));
  EXPECT_EQ(config.osFamily(), OsFamily::Unknown);
}

TEST(HostConfig, PrinterNamesAndEmptyValues) {
  // A printer value without the "pdf:" prefix names a printer, and the whole text is kept as the
  // target.
  const HostConfig named({{QStringLiteral("QEX_PRINTER"), QStringLiteral("Office Laser")}}, QStringLiteral("/d"));
  EXPECT_EQ(named.printer().kind, PrinterChoice::Kind::NamedPrinter);
  EXPECT_EQ(named.printer().target, QStringLiteral("Office Laser"));
  // An empty printer value means the system default. An empty drive folder stays empty and does
  // not fall back to the default folder.
  const HostConfig empty({{QStringLiteral("QEX_PRINTER"), QString()}, {QStringLiteral("QEX_DRIVE_A"), QString()}},
                         QStringLiteral("/d"));
  EXPECT_EQ(empty.printer().kind, PrinterChoice::Kind::SystemDefault);
  EXPECT_TRUE(empty.driveFolder(u'A').isEmpty());
}

TEST(HostConfig, ScopedConfigIsCurrentAndRestored) {
  const HostConfig outer({{QStringLiteral("QEX_EXE_DIR"), QStringLiteral("C:\\OUTER\\")}}, QStringLiteral("/d"));
  // Scopes nest. The inner scope makes its config current, and when it ends the outer config is
  // current again.
  ScopedHostConfig outerScope(outer);
  {
    const HostConfig inner({{QStringLiteral("QEX_EXE_DIR"), QStringLiteral("D:\\INNER\\")}}, QStringLiteral("/d"));
    ScopedHostConfig innerScope(inner);
    EXPECT_EQ(HostConfig::current().exeDir(), QStringLiteral("D:\\INNER\\"));
  }
  EXPECT_EQ(HostConfig::current().exeDir(), QStringLiteral("C:\\OUTER\\"));
}

}  // namespace
}  // namespace platform
