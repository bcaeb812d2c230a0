// One translatable text as the translation readers see it: who it is, what it says by
// default, and where its current text lives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TranslatableText {
  std::string_view identifier;     // e.g. "strsegmentnum"; PO references qualify it by module
  std::string_view default_text;   // the built-in English text
  uint32_t default_hash = 0;       // ElfHash(default_text), for the MO hash table
  std::string* current = nullptr;  // the text every reader uses
  // True when `current` holds only a replacement and stays empty while the default applies: a
  // long built-in text is then read where it lies in the program and never copied.
  bool empty_while_default = false;
};

// Gives the text its translation, or its default when there is none.
inline void SetCurrentText(const TranslatableText& text,
                           std::optional<std::string_view> translation) {
  if (text.current == nullptr) return;
  if (text.empty_while_default && (!translation || *translation == text.default_text)) {
    std::string().swap(*text.current);  // also frees what an earlier translation held
    return;
  }
  text.current->assign(translation ? *translation : text.default_text);
}
