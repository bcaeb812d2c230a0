// Small text helpers for names, codes and keys that are ASCII by nature: case folding that no
// locale changes, trimming, and the UTF-8 byte-order mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Only ASCII letters fold: a locale's case rules must not decide which name a text matches.
char AsciiLower(char c);
std::string AsciiLowered(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// True for the characters below 33: the blank and every control character.
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) < 33; }
// `text` without the blanks and control characters at either end.
std::string_view TrimmedOfBlanksAndControls(std::string_view text);

// The whole of `text` as a decimal int ("12", "-3"), or nothing: no blanks, no "+", nothing
// after the digits, nothing out of range.
std::optional<int> WholeNumber(std::string_view text);
