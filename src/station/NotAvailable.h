#pragma once
// The station's word for a function this version does not have yet: an
// information box "<what> is not available in this version.", shown where
// the settings ask for the function, never a made-up result in its place.

#include <QString>

namespace station {

void ShowNotAvailable(const QString& what);

}  // namespace station
