// The picture's colours, and how test failures print them.
#pragma once

#include <ostream>

#include "core/picture/segment_painter.h"

// Found by argument-dependent lookup, so failures print colours rather than raw bytes.
inline std::ostream& operator<<(std::ostream& out, const PixelColour& colour) {
  return out << "rgb(" << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue}
             << ")";
}

inline constexpr PixelColour kBlack{0, 0, 0};
inline constexpr PixelColour kGrey{128, 128, 128};
inline constexpr PixelColour kRed{255, 0, 0};
inline constexpr PixelColour kWhite{255, 255, 255};
