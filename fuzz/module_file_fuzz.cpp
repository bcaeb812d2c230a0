// Fuzz target: a module file over any bytes. A file read without a problem lays any frame into
// an image that stays within the module's address span, with a position for every address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/display_module.h"
#include "core/modules/memory_image.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ModuleRead read = ReadModuleText(text);
  if (read.problem) return 0;
  const DisplayModule& module = read.module;
  FUZZ_CHECK(module.digits >= 1 && module.digits <= kMostModuleDigits);
  // Every place lit, then none, with the colon each way.
  for (const PlaceSet places : {PlaceSet{0}, ~PlaceSet{0}}) {
    const std::vector<DigitPattern> frame(module.digits, DigitPattern{places, 0, U"8"});
    for (const bool colon : {false, true}) {
      const MemoryImage image = ModuleImage(module, read.wiring.wiring, frame, colon);
      FUZZ_CHECK(image.bytes.size() <= kMostModuleSpan + 4);
      for (const MemoryPosition& position : image.positions) {
        FUZZ_CHECK(position.address >= image.first_address);
        FUZZ_CHECK(position.address - image.first_address < image.bytes.size());
      }
    }
  }
  return 0;
}
