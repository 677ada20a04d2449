#pragma once
// "param.ini" in the outside CPT program's result folder: the branching
// profile and testing options CPT chose for the examinee it hands over.

#include "core/SettingsFile.h"

namespace core {

class ParamIniSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "param.ini";

  using SettingsFile::SettingsFile;
  static ParamIniSettings in(const QString& folder);

  static constexpr TextSetting BranchingProfile{"Start Testing", {"Branching Profile", ""}};
  static constexpr TextSetting TestingOptions{"Start Testing", {"Testing Options", ""}};
};

}  // namespace core
