#pragma once
// "ZOLTTA.ini" in StationDir (the essay input device: the copy in ExeDir): the
// appearance of the test screens. Three of its section names end in a blank,
// which is part of the name.

#include "core/SettingsFile.h"

namespace core {

class ZoltTaIniSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "ZOLTTA.ini";

  using SettingsFile::SettingsFile;
  static ZoltTaIniSettings in(const QString& folder);

  static constexpr AppearanceSettings TestScreens{
      "Test Options",
      {"Indicator", 2}, {"Indicator Method", 1}, {"Background Color", 1},
      {nullptr, 0},     {"Item Outline", 0},     {"Item Invert", 1}};
  static constexpr AppearanceSettings PassageEngine{
      "RAVK Test Options ",
      {"RAVK Indicator", 1},  {"RAVK Indicator Method", 1}, {"RAVK Background Color", 1},
      {"RAVK Text Color", 0}, {"RAVK Item Outline", 0},     {"RAVK Item Invert", 1}};
  static constexpr AppearanceSettings ItemEngine{
      "VUVU Test Options ",
      {"VUVU Indicator", 1},  {"VUVU Indicator Method", 2}, {"VUVU Background Color", 0},
      {"VUVU Text Color", 0}, {"VUVU Item Outline", 0},     {"VUVU Item Invert", 1}};
  static constexpr AppearanceSettings BilingualEngine{
      "NUVIK Test Options ",
      {nullptr, 0},            {"NUVIK Indicator Method", 1}, {"NUVIK Background Color", 0},
      {"NUVIK Text Color", 0}, {"NUVIK Item Outline", 0},     {"NUVIK Item Invert", 1}};

  static constexpr TextSetting QuestionnaireVersion{"Current Testing Options", {"Rept_No5", "1"}};
  // Read from the copy in ExeDir: 1 selects the rich-text writing control.
  static constexpr IntegerSetting EssayInputDevice{"Essay Test Options", {"Essay Input Device", 0}};
};

}  // namespace core
