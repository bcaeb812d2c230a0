// Fuzz target: finding sections in any bytes, and reading the version record from the one the
// program looks for, as the About window does with the program's own file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/version/elf_section_reader.h"
#include "core/version/version_record.h"
#include "fuzz_check.h"

namespace {

std::optional<std::span<const uint8_t>> CheckedFind(std::span<const uint8_t> file,
                                                    std::string_view name) {
  const auto section = FindElfSection(file, name);
  if (section) {
    FUZZ_CHECK(section->data() >= file.data());
    FUZZ_CHECK(section->size() <= file.size());
    FUZZ_CHECK(static_cast<size_t>(section->data() - file.data()) <= file.size() - section->size());
    // Touch every byte, so that a span reaching past the file shows as an overflow.
    volatile uint8_t sum = 0;
    for (uint8_t byte : *section) sum = static_cast<uint8_t>(sum + byte);
  }
  return section;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (const auto record = CheckedFind(file, kVersionRecordSectionName)) {
    ReadFirstStringTable(*record);
    VersionRecordValue(*record, "ProductName");
  }
  CheckedFind(file, ".shstrtab");
  CheckedFind(file, "");
  // Names that occur in the input itself, which is where a section's name would come from.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view rest = text.substr(0, 4096);
  for (int piece = 0; piece < 16 && !rest.empty(); ++piece) {
    const std::size_t end = rest.find('\0');
    if (end != 0) CheckedFind(file, rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
