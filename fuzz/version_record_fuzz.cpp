// Fuzz target: reading version records from any bytes, and writing then reading back records
// made of texts taken from those bytes.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/version/version_record.h"
#include "fuzz_check.h"

namespace {

bool IsValidUtf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

// Texts without NUL (the record's terminator), in valid UTF-8: those a record can carry whole.
std::vector<std::string> TextsFrom(std::string_view bytes) {
  std::vector<std::string> texts;
  while (!bytes.empty() && texts.size() < 21) {
    const std::size_t end = bytes.find('\0');
    const std::string_view piece = bytes.substr(0, end);
    texts.emplace_back(IsValidUtf8(piece) ? piece : std::string_view("?"));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto table = ReadFirstStringTable(bytes)) {
    FUZZ_CHECK(IsValidUtf8(table->Name));
    for (const auto& [key, value] : table->Strings)
      FUZZ_CHECK(IsValidUtf8(key) && IsValidUtf8(value));
  }
  VersionRecordValue(bytes, "FileVersion");

  // The same bytes as plain values: the table's name, then keys and values in turn.
  const std::vector<std::string> texts =
      TextsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  VersionRecordValues values = TavikVersionRecordValues();
  values.Strings.clear();
  if (!texts.empty()) values.StringTableName = texts[0];
  for (std::size_t i = 1; i + 1 < texts.size(); i += 2)
    values.Strings.emplace_back(texts[i], texts[i + 1]);
  const std::vector<uint8_t> record = BuildVersionRecord(values);
  if (record.empty()) return 0;  // too long for the format's lengths
  const auto table = ReadFirstStringTable(record);
  FUZZ_CHECK(table.has_value());
  FUZZ_CHECK(table->Name == values.StringTableName);
  FUZZ_CHECK(table->Strings == values.Strings);
  return 0;
}
