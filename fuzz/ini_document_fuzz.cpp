// Fuzz target: the INI document over any bytes, and the promise that a value written is the
// value read back, in memory and after the text has been written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/ini_document.h"
#include "fuzz_check.h"

namespace {

// Names as the program writes them: control and property names, section "Params".
std::string NameFrom(std::string_view bytes) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  std::string name;
  for (unsigned char c : bytes) name += kAlphabet[c % kAlphabet.size()];
  return name;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) < 33; }

// A value as the store writes it: trimmed, on one line (no LF, no CR: either ends a line).
std::string ValueFrom(std::string_view bytes) {
  std::string value;
  for (char c : bytes)
    if (c != '\n' && c != '\r') value += c;
  while (!value.empty() && IsBlankOrControl(value.back())) value.pop_back();
  std::size_t first = 0;
  while (first < value.size() && IsBlankOrControl(value[first])) ++first;
  return value.substr(first);
}

// The bytes at [begin, begin + count) of `text`, as many as there are.
std::string_view Piece(std::string_view text, std::size_t begin, std::size_t count) {
  return begin < text.size() ? text.substr(begin, count) : std::string_view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument document = IniDocument::Parse(std::string(text));

  // The first bytes choose what to look up and write; the whole input is the file.
  const std::string section = NameFrom(Piece(text, 0, 6));
  const std::string key = "k" + NameFrom(Piece(text, 6, 8));
  const std::string value = ValueFrom(Piece(text, 14, 10));

  document.HasSection(section);
  document.Value(section, key);
  document.Value("", key);

  document.SetValue(section, key, value);
  FUZZ_CHECK(document.HasSection(section));
  FUZZ_CHECK(document.Value(section, key) == value);

  const std::string written = document.Serialize();
  FUZZ_CHECK(!written.empty() && written.back() == '\n');
  // Every CR ended a line, and every line is written with LF alone: the text written has one
  // kind of line end, whatever mix it was read with.
  FUZZ_CHECK(written.find('\r') == std::string::npos);
  const IniDocument reread = IniDocument::Parse(written);
  FUZZ_CHECK(reread.Value(section, key) == value);
  return 0;
}
