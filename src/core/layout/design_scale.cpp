// Multiply-then-divide scaling and its inverse for pixels.
#include "core/layout/design_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/base/integer_division.h"

namespace {

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return number;
  const int64_t product = int64_t{number} * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  // The division works on magnitudes because integer division cuts toward zero; adding half the
  // divisor first then rounds halves away from zero: -5 * 1 / 2 gives (10 + 2) / 4 = 3, returned
  // as -3.
  const int64_t magnitude = std::llabs(product);
  const int64_t divisor = std::llabs(int64_t{denominator});
  const int64_t rounded = (2 * magnitude + divisor) / (2 * divisor);
  return Saturated(negative ? -rounded : rounded);
}

int PixelsPerInchFromSetting(int resolution_1024ths) {
  if (resolution_1024ths < 1) return kDesignPixelsPerInch;
  const int pixels_per_inch = static_cast<int>(std::lround(resolution_1024ths / 1024.0));
  return std::clamp(pixels_per_inch, kLowestPixelsPerInch, kHighestPixelsPerInch);
}

int32_t DesignScale::DesignPixelAt(int32_t scaled) const {
  // A scale without two positive resolutions changes nothing. From 96 to 144, scaled pixels 1 and
  // 2 give 288 / 288 and 480 / 288, both design pixel 1, while -1 gives -96 / 288, floored to -1.
  if (from <= 0 || to <= 0 || from == to) return scaled;
  // The centre of scaled pixel s lies at (s + 1/2) * from / to in design pixels.
  return Saturated(FloorDivide<int64_t>((2 * int64_t{scaled} + 1) * from, 2 * int64_t{to}));
}
