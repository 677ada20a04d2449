#pragma once
// "ZOLTOpts.ini" in SetDir: the testing-options definitions, one section per
// options file ("*.COP", older "*.OPT"), named after the file without folder.

#include <QString>
#include <QList>
#include <QPair>

#include "core/SettingsFile.h"

namespace core {

// The appearance keys of one family of screens.
struct FamilyAppearanceKeys {
  IntegerKey color;
  IntegerKey outline;
  IntegerKey invert;
  IntegerKey indicator;
};

// The values of one testing-options definition, every key of the table read.
struct TestingOptions {
  QString fileName;  // as chosen, folder included when it had one
  // Every key in table order with its value (flags as 0 or 1).
  QList<QPair<QString, int>> values;

  int get(const IntegerKey& key) const;
  bool get(const FlagKey& key) const;
  int get(const IntegerKey& key, int n) const;  // numbered keys: "Rept_No" + n
  bool get(const FlagKey& key, int n) const;

 private:
  int valueOf(const QString& name, int fallback) const;
};

class ZoltOptsSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "ZOLTOpts.ini";

  using SettingsFile::SettingsFile;
  static ZoltOptsSettings in(const QString& folder);

  // Table order, which the copy in ZOLTCPT.ini keeps.
  static constexpr IntegerKey MouseKey{"Mouse_Key", 1};       // 0: keyboard only
  static constexpr FlagKey Address{"Address", true};          // ask for the address
  static constexpr FlagKey Questions{"Questions", true};      // background questionnaire
  static constexpr FlagKey Obru{"OBRU", false};               // the inventory
  static constexpr FlagKey Messages{"Messages", true};        // message screens
  static constexpr IntegerKey BasicRpt{"BasicRpt", 3};        // score report: 1 screen, 2 printer, 3 screen with print control, 4 both
  static constexpr IntegerKey BasicNo{"Basic_No", 1};         // printed copies of the score report
  static constexpr IntegerKey PlaceOpt{"PlaceOpt", 2};        // placement option 0, 1 or 2
  static constexpr FlagKey PrintReport{"Prnrept", false};     // + n, n = 1-10
  static constexpr IntegerKey ReportCopies{"Rept_No", 1};     // + n, n = 1-10; Rept_No10 = 0: no shaped buttons
  static constexpr FlagKey ReportExit{"RptExit", false};      // + n, n = 1-2
  static constexpr FamilyAppearanceKeys Gene{{"GENECOLOR", 0}, {"GENEOUTLIN", 0}, {"GENEINVERT", 1}, {"GENEINDICA", 2}};
  static constexpr FamilyAppearanceKeys Mdtp{{"MDTPCOLOR", 0}, {"MDTPOUTLIN", 0}, {"MDTPINVERT", 1}, {"MDTPINDICA", 2}};
  static constexpr FamilyAppearanceKeys Ravk{{"RAVKCOLOR", 1}, {"RAVKOUTLIN", 0}, {"RAVKINVERT", 1}, {"RAVKINDICA", 1}};
  static constexpr FamilyAppearanceKeys Nuvi{{"NUVICOLOR", 1}, {"NUVIOUTLIN", 0}, {"NUVIINVERT", 1}, {"NUVIINDICA", 1}};
  static constexpr FlagKey GeneCpt{"GENECPT", false};
  static constexpr FlagKey GeneKey{"GENEKEY", false};
  static constexpr FlagKey MdtpCpt{"MDTPCPT", false};
  static constexpr FlagKey MdtpKey{"MDTPKEY", false};
  static constexpr FlagKey RavkCpt{"RAVKCPT", false};
  static constexpr FlagKey RavkKey{"RAVKKEY", false};
  static constexpr FlagKey NuviCpt{"NUVICPT", false};
  static constexpr FlagKey NuviKey{"NUVIKEY", false};

  // The section of a definition: the file name without its folder.
  static QString sectionFor(const QString& optionsFile);

  // Every key of the definition named optionsFile, with its default where the
  // section or key is missing (an empty name gives every default).
  TestingOptions read(const QString& optionsFile) const;
};

}  // namespace core
