// One translatable text as the translation readers see it: who it is, what it says by
// default, and where its current text lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TranslatableText {
  std::string_view identifier;     // e.g. "strsegmentnum"; PO references qualify it by module
  std::string_view default_text;   // the built-in English text
  uint32_t default_hash = 0;       // ElfHash(default_text), for the MO hash table
  std::string* current = nullptr;  // the text every reader uses
};
