// A frame of digits laid into the module's memory.
#include "core/modules/memory_image.h"

#include <algorithm>
#include <map>

namespace {

// A digit's characters as a label shows them: "digit 2 (2:)", "digit 1 (blank)".
std::string DigitLabel(std::size_t digit, const DigitPattern& pattern) {
  std::string text;
  // Each code point beyond ASCII becomes one '?', so the label stays plain ASCII.
  for (char32_t c : pattern.text) text += c < 0x80 ? static_cast<char>(c) : '?';
  return "digit " + std::to_string(digit + 1) + " (" + (text.empty() ? "blank" : text) + ")";
}

// Gathers words by address, then flattens them into bytes. The map keeps positions sorted, which
// gives Image its first address and its address order. It holds only a reference to the module, so
// the module must outlive it.
class ImageBuilder {
 public:
  explicit ImageBuilder(const DisplayModule& module) : module_(module) {}

  // Words put at one address are ORed together, so several segments or digits can share a
  // position. A word of 0 still creates the position.
  void Put(uint32_t address, uint32_t word, std::string label) {
    auto [position, added] = positions_.try_emplace(address, MemoryPosition{address, 0, label});
    position->second.word |= word;
    if (!added && position->second.label != label) position->second.label += ", " + label;
  }

  void Light(MemoryBit bit, std::string label) { Put(bit.address, uint32_t{1} << bit.bit, label); }

  MemoryImage Image() const {
    MemoryImage image;
    const int bytes = module_.width / 8;
    // Without a position there is no first address to read, so the image stays empty.
    if (positions_.empty()) return image;
    image.first_address = positions_.begin()->first;
    uint32_t end = image.first_address;
    for (const auto& [address, position] : positions_)
      end = std::max(end, address + static_cast<uint32_t>(bytes));
    image.bytes.assign(end - image.first_address, 0);
    for (const auto& [address, position] : positions_) {
      image.positions.push_back(position);
      for (int b = 0; b < bytes; ++b) {
        // With a 16-bit width, the word 0x1234 gives 0x34 at b = 0; that goes to offset 0 in
        // little-endian order and to offset 1 in big-endian.
        const int offset = module_.byte_order == ByteOrder::LittleEndian ? b : bytes - 1 - b;
        image.bytes[address - image.first_address + offset] |=
            static_cast<uint8_t>(position.word >> (8 * b));
      }
    }
    return image;
  }

 private:
  const DisplayModule& module_;
  std::map<uint32_t, MemoryPosition> positions_;
};

}  // namespace

MemoryImage ModuleImage(const DisplayModule& module, const Wiring& wiring,
                        const std::vector<DigitPattern>& frame, bool colon_lit) {
  std::vector<DigitPattern> digits = frame;
  // The digit index is used unchecked, so it must lie within the frame.
  if (colon_lit && module.colon_digit) {
    digits[*module.colon_digit].places |= module.colon_places;
    digits[*module.colon_digit].text += U':';
  }
  ImageBuilder image(module);
  switch (module.layout) {
    case ModuleLayout::Digits: {
      const WiredDisplay display(wiring);
      for (std::size_t d = 0; d < digits.size(); ++d) {
        uint32_t word = display.Encode(digits[d].places, digits[d].extra_bits);
        // The select byte takes the low eight bits: word 0x3F with select 0x01 becomes 0x3F01. The
        // list, when not empty, needs an entry for each digit.
        if (!module.select.empty()) word = (word << 8) | module.select[d];
        image.Put(module.addresses[d], word, DigitLabel(d, digits[d]));
      }
      break;
    }
    case ModuleLayout::Segments: {
      const std::vector<DigitPattern> written =
          module.order.empty() ? digits : InWrittenOrder(digits, module.order);
      const std::vector<uint32_t> lines =
          DriverChipTable(wiring, written, static_cast<int>(module.addresses.size()));
      // Each line is named by the segment whose pin it is.
      for (const PinEntry& entry : PinEntriesOf(wiring)) {
        const std::optional<int32_t> pin = entry.enabled ? ParsePinText(entry.text) : std::nullopt;
        // A pin that is disabled, unreadable or outside the table adds no position.
        if (pin && *pin >= 0 && static_cast<std::size_t>(*pin) < lines.size())
          image.Put(module.addresses[*pin], lines[*pin], "segment " + entry.name);
      }
      break;
    }
    case ModuleLayout::Map:
      for (std::size_t d = 0; d < digits.size(); ++d) {
        for (const MappedSegment& segment : module.maps[d]) {
          const bool lit = (digits[d].places & segment.places) != 0;
          // An unlit segment puts 0 so that its address still appears in the image.
          image.Put(segment.at.address, lit ? uint32_t{1} << segment.at.bit : 0,
                    DigitLabel(d, digits[d]));
        }
      }
      break;
  }
  if (module.colon_bit) {
    if (colon_lit) {
      image.Light(*module.colon_bit, "colon");
    } else {
      // An unlit colon still claims its address, so the image spans the same range whether or not
      // it is lit.
      image.Put(module.colon_bit->address, 0, "colon");
    }
  }
  return image.Image();
}
