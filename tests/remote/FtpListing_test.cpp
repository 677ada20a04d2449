/*
 * Checks the pure text helpers used by the FTP client: which entries of a directory listing are
 * folders, which folder belongs to a college id, how name listings are reduced to bare names, and
 * how archive names are recognised and numbered. None of these tests touch a server or the disk.
 */
#include <gtest/gtest.h>

#include "remote/ArchiveNames.h"
#include "remote/FtpListing.h"

namespace {

// The listing mixes Unix lines ending in CRLF or LF with DOS lines. Only directory entries
// survive, names with spaces stay whole, ".." is dropped, and the order of the listing is kept.
TEST(FtpListing, FoldersOfUnixAndDosListings) {
  const QString listing = QStringLiteral(
      "drwxrwxrwx   2 owner    group        4096 Dec 15 21:00 Cedar Valley 1234\r\n"
      "-rw-r--r--   1 owner    group         120 Dec 15 21:00 readme.txt\r\n"
      "drwxr-xr-x   2 owner    group        4096 Jan 01  2025 NuvikATB0999\n"
      "12-15-26  09:00PM       <DIR>          River College 5678\r\n"
      "12-15-26  09:00PM                  512 notes.txt\r\n"
      "drwxr-xr-x   2 owner    group        4096 Dec 15 21:00 ..\n");
  EXPECT_EQ(remote::FolderNamesOfListing(listing),
            QStringList({"Cedar Valley 1234", "NuvikATB0999", "River College 5678"}));
}

// Only the last four characters count, so "North 12345" is passed over for id "1234". The first
// match in list order wins over "Other1234", an unknown id gives an empty name, and an empty id
// matches nothing.
TEST(FtpListing, CollegeFolderIsTheFirstWhoseLastFourCharactersAreTheId) {
  const QStringList folders{"North 12345", "CVCC1234", "Other1234", "X5678"};
  EXPECT_EQ(remote::CollegeFolderById(folders, "1234"), "CVCC1234");  // "12345" ends in 2345
  EXPECT_EQ(remote::CollegeFolderById(folders, "5678"), "X5678");
  EXPECT_EQ(remote::CollegeFolderById(folders, "9999"), "");
  EXPECT_EQ(remote::CollegeFolderById(folders, ""), "");
}

// Each line is cut to the part after its last folder, and empty lines, including the trailing CRLF
// pair, produce no entry.
TEST(FtpListing, NameListingDropsFoldersOfThePath) {
  EXPECT_EQ(remote::NamesOfNameListing("DAT00001.zip\r\n/x/DATA/DAT00002.zip\r\n\r\n"),
            QStringList({"DAT00001.zip", "DAT00002.zip"}));
}

// Taken names are compared without regard to case, so "dat00001.ZIP" blocks number 1. The lowest
// free number fills the gap before 3, and names under another prefix block nothing. A recognised
// name is the prefix, a number and ".zip" in any case, so "DATA001.ZIP" and a ".part" leftover are
// not archives.
TEST(ArchiveNames, FirstFreeNumberAndPattern) {
  EXPECT_EQ(remote::FirstFreeArchiveName({}, "DAT"), "DAT00001.zip");
  EXPECT_EQ(remote::FirstFreeArchiveName({"dat00001.ZIP", "DAT00003.zip"}, "DAT"), "DAT00002.zip");
  EXPECT_EQ(remote::FirstFreeArchiveName({"DAT00001.zip"}, "BAK"), "BAK00001.zip");
  EXPECT_TRUE(remote::IsArchiveName("DAT00001.zip", "DAT"));
  EXPECT_TRUE(remote::IsArchiveName("bak00012.ZIP", "BAK"));
  EXPECT_FALSE(remote::IsArchiveName("DAT00001.zip", "BAK"));
  EXPECT_FALSE(remote::IsArchiveName("DAT00001.zip.part", "DAT"));
  EXPECT_FALSE(remote::IsArchiveName("DATA001.ZIP", "DAT"));
}

}  // namespace
