// The icon every window of the program shows, taken from a picture embedded in the program.
#pragma once

#include <cstdint>
#include <span>

// Makes the PNG picture the icon of every window, open or opened later. False, leaving the
// desktop's default icon, when the bytes are no picture the toolkit can read.
bool SetApplicationIcon(std::span<const uint8_t> png_bytes);
