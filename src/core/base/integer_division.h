// Division that rounds toward an end of the number line rather than toward zero, for pixel
// arithmetic where positions may be negative.
#pragma once

#include <cstdint>

// Smallest integer not below numerator / denominator, for a positive denominator.
template <typename Wide>
constexpr Wide CeilingDivide(Wide numerator, Wide denominator) {
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator > 0) ++quotient;
  return quotient;
}

// Largest integer not above numerator / denominator, for a positive denominator.
template <typename Wide>
constexpr Wide FloorDivide(Wide numerator, Wide denominator) {
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}
