// Colours, cursors and fonts as the windows describe them, independent of the toolkit.
#pragma once

#include <cstdint>
#include <string>

// 0x00BBGGRR, with two special values standing for system colours.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);

using TCursor = int32_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crHSplit = -14;

struct TFont {
  std::string family;  // empty: the desktop's default face
  int height_px = 0;   // character height in pixels; 0: the default size
  bool bold = false;
  TColor color = clDefault;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
