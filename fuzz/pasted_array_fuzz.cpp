// Fuzz target: pasted source over any bytes. Whatever it holds, the reader either says why in one
// line or gives arrays whose entries name a line inside the text and whose texts stay short and
// free of control characters, as the messages that repeat them need.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/pasted_array.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PastedArrays read = ReadPastedArrays(text);
  if (!read.problem.empty()) {
    FUZZ_CHECK(read.problem.find('\n') == std::string::npos);
    return 0;
  }
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const PastedArray& array : read.arrays) {
    FUZZ_CHECK(array.line >= 1 && array.line <= lines);
    for (std::size_t index = 0; index < array.entries.size(); ++index) {
      const PastedEntry& entry = array.entries[index];
      FUZZ_CHECK(entry.line >= array.line && entry.line <= lines);
      FUZZ_CHECK(entry.text.size() <= 400);
      FUZZ_CHECK(std::none_of(entry.text.begin(), entry.text.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
      FUZZ_CHECK(!EntryPosition(array, index).empty());
    }
  }
  return 0;
}
