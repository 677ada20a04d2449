#pragma once
// The test catalogue: the fixed data of every test the station can give,
// addressed by test number n (1-99) and entry number k. It is a settings-style
// file beside the test content, "CATALOG.INI" in ExeTestDir, so that a college
// installs a new test by copying its content tables and its catalogue section,
// without a new build. One section per test, named "Test " + n; the keys are
// the entry numbers; a value with blanks at either end is written in double
// quotes (the form letter of a test without one is a single blank):
//
//   [Test 2]
//   1=Elementary Algebra Diagnostic Test
//   2=" "
//   3=EAD
//   ...

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace core {

class TestCatalogue {
 public:
  static constexpr const char* kFileName = "CATALOG.INI";
  static constexpr int kFirstNumber = 1;
  static constexpr int kLastNumber = 99;

  // Entry numbers k; subscore entries are the first of nine (k + 1 ... k + 9).
  enum Entry : int {
    FullTitle = 1,
    FormLetter = 2,
    Code = 3,
    ItemCount = 4,
    ShortTitle = 5,
    TimeLimit = 6,
    ChoiceCount = 7,
    ContentTable = 8,
    ReportTitle = 9,
    AnswerKey = 11,
    SubscorePattern = 12,
    SubscoreCount = 13,
    SubscoreNames = 20,          // + i, i = 1-9
    SubscoreAbbreviations = 30,  // + i
    SubscoreItems = 40,          // + i
    SubscoreLetterValues = 50,   // + i
    ConversionTable = 61,
  };

  // An empty catalogue: every text is "".
  TestCatalogue() = default;
  // The catalogue in a file given by host path; a missing file is empty.
  static TestCatalogue load(const QString& hostPath);
  // The catalogue in a folder given as a drive text (ExeTestDir).
  static TestCatalogue in(const QString& folder);

  // Text k of test n; "" when the test or the entry is absent.
  QString text(int testNumber, int k) const;
  // The test numbers that have a section, ascending.
  QList<int> numbers() const;

  // Writes test n's section anew, with its texts in entry order. Throws
  // platform::AtomicFileError.
  static void writeEntry(const QString& hostPath, int testNumber, const QMap<int, QString>& texts);
  static QString sectionFor(int testNumber);

 private:
  QHash<int, QMap<int, QString>> m_entries;
};

// "" gives 0; otherwise the first n from 1 to 99 whose text 8 (content table
// name) or text 3 (test code) equals the name exactly; 0 when none.
int CatalogueNumber(const TestCatalogue& catalogue, const QString& name);

}  // namespace core
