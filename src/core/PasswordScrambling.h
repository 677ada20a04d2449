#pragma once
// The administrator combination is kept in ZOLT_TA.ini [Administrative Exit]
// "Password" in scrambled form: every character moved down by a fixed amount
// (BuildSettings::scrambleAmount), character codes wrapping around.

#include <QString>

#include "core/BuildSettings.h"

namespace core {

QString ScramblePassword(const QString& text, int amount = BuildSettings().scrambleAmount());
QString UnscramblePassword(const QString& text, int amount = BuildSettings().scrambleAmount());

}  // namespace core
