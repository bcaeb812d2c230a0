// The icon every window of the program shows, taken from pixels embedded in the program.
#pragma once

#include <cstdint>
#include <span>

// Makes the picture the icon of every window, open or opened later. The bytes are the width
// and the height as 32-bit big-endian numbers, then the rows of 8-bit red, green, blue and
// alpha values. False, leaving the desktop's default icon, when the bytes are no such picture.
bool SetApplicationIcon(std::span<const uint8_t> pixel_bytes);
