// Fuzz target: the MO reader over any bytes, looking up every string the file could hold.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/i18n/mo_reader.h"
#include "core/version/elf_hash.h"
#include "fuzz_check.h"

namespace {

// No lookup walks a longer chain of the hash table than a sound table can hold: one slot for
// each string and the empty one that ends the chain. A damaged table must not cost more.
void CheckProbes(const MoFile& mo, uint64_t probed_before) {
  FUZZ_CHECK(mo.SlotsProbed() - probed_before <= uint64_t{mo.StringCount()} + 1);
}

void CheckLookup(const MoFile& mo, std::string_view original) {
  uint64_t probed_before = mo.SlotsProbed();
  const std::optional<std::string_view> found = mo.Find(original);
  CheckProbes(mo, probed_before);
  if (found) {
    FUZZ_CHECK(!original.empty());
    FUZZ_CHECK(!found->empty());
    FUZZ_CHECK(g_utf8_validate_len(found->data(), found->size(), nullptr));
  }
  // A wrong hash may send the search elsewhere, but must stay inside the file too.
  probed_before = mo.SlotsProbed();
  mo.Find(original, ElfHash(original) ^ 0x5A5A5A5Au);
  CheckProbes(mo, probed_before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<MoFile> mo = MoFile::Parse(bytes);
  if (!mo) return 0;

  CheckLookup(*mo, "");
  CheckLookup(*mo, "&File");
  // Strings in an MO file end in NUL, so the pieces between NULs are the originals it holds
  // (and their translations, and the noise around them).
  std::string_view rest(bytes);
  for (int piece = 0; piece < 64 && !rest.empty(); ++piece) {
    const std::size_t end = rest.find('\0');
    CheckLookup(*mo, rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
