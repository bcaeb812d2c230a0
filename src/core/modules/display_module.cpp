// Reads a module file: the wiring of one digit from [Params], the digits' places in memory
// from [Module], every key checked and every bit given to one segment at most.
#include "core/modules/display_module.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include "core/base/ascii_text.h"
#include "core/base/message_text.h"
#include "core/settings/ini_document.h"

namespace {

constexpr std::string_view kWiringSection = "Params";
constexpr int kWidths[] = {8, 16, 24, 32};

// One "key = value" line, holding copies of its text, so it does not depend on the buffer it was
// split from. The line number counts from 1 and is what a refusal reports.
struct KeyLine {
  std::string section;  // lower-cased
  std::string key;      // lower-cased
  std::string value;
  std::size_t line = 0;
};

struct Lines {
  std::vector<KeyLine> keys;
  std::string description;
};

// The text's lines as key lines with their numbers, and its first comment. Lines end in LF,
// CR LF or CR, as the INI reader takes them.
Lines SplitLines(std::string_view text) {
  Lines lines;
  std::string section;
  std::size_t number = 0;
  // The last line has no line break after it, so the loop ends after the round that finds none. A
  // text that ends in a break gives one more, empty line, which adds nothing.
  for (bool more = true; more;) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = TrimmedOfBlanksAndControls(text.substr(0, end));
    more = end != std::string_view::npos;
    // CR LF is taken off as one break; as two it would count an extra line and shift the number of
    // every line after it.
    if (more) text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    ++number;
    if (line.starts_with(";") || line.starts_with("#")) {
      // An empty comment leaves the description empty, so the next comment still gets its chance
      // to fill it.
      if (lines.description.empty()) lines.description = TrimmedOfBlanksAndControls(line.substr(1));
    } else if (line.starts_with("[") && line.ends_with("]")) {
      section = AsciiLowered(TrimmedOfBlanksAndControls(line.substr(1, line.size() - 2)));
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      // The split is at the first "=", so a value may contain more of them. A line that is no
      // comment, header or key line is counted but otherwise dropped.
      lines.keys.push_back(
          {section, AsciiLowered(TrimmedOfBlanksAndControls(line.substr(0, equals))),
           std::string(TrimmedOfBlanksAndControls(line.substr(equals + 1))), number});
    }
  }
  return lines;
}

// "0xC0" or "192".
std::optional<uint32_t> NumberIn(std::string_view text) {
  // Only the 0x prefix changes the base, so "010" is ten. Signs, trailing characters, a bare "0x"
  // and values beyond 32 bits all give nothing, because the conversion must succeed and use up the
  // whole text.
  int base = 10;
  if (StartsWithIgnoringAsciiCase(text, "0x")) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at runs of blanks of any length. The fields are views into the text passed in and must
// not outlive it.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!(text = TrimmedOfBlanksAndControls(text)).empty()) {
    const auto end = std::find_if(text.begin(), text.end(), IsBlankOrControl);
    fields.emplace_back(text.begin(), end);
    text.remove_prefix(fields.back().size());
  }
  return fields;
}

std::string Hex(uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The loop body runs at least once so that 0 still gets a digit; padding to an even count then
  // makes 0 read "0x00" and 256 read "0x0100".
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  if (text.size() % 2 == 1) text.insert(text.begin(), '0');
  return "0x" + text;
}

// A problem at a line, thrown to the reader's top and returned from there.
struct Refusal {
  ModuleProblem problem;
};

// Never returns, and callers count on it: after a failed check they go on to dereference the
// optional or pointer they have just tested.
[[noreturn]] void Refuse(std::size_t line, std::string message) {
  throw Refusal{{line, std::move(message)}};
}

// Builds the module from the split lines in fixed steps, each of which either fills its part of
// module_ or throws a Refusal. The first problem met ends the reading, so one problem at most is
// reported.
class ModuleReader {
 public:
  // Lines and wiring are kept by reference and must outlive the reader.
  ModuleReader(const Lines& lines, const Wiring& wiring) : lines_(lines), wiring_(wiring) {}

  DisplayModule Read() {
    // The order of these steps matters. The digit count and layout decide how many addresses are
    // due, the width sets the default addresses and the limit for bits in maps, the colon is
    // checked against the finished maps, and the bit check needs everything before it.
    CheckKeys();
    ReadDigits();
    ReadLayout();
    ReadWidth();
    ReadAddresses();
    ReadOrder();
    ReadSelect();
    ReadMaps();
    ReadColon();
    CheckBits();
    return module_;
  }

 private:
  // Returns the first match. Keys and sections were lower-cased when split, so the names asked for
  // must be lower case too. The pointer leads into lines_ and lives as long as that does.
  const KeyLine* Find(std::string_view key, std::string_view section = "module") const {
    for (const KeyLine& line : lines_.keys) {
      if (line.section == section && line.key == key) return &line;
    }
    return nullptr;
  }

  // At least one decimal digit must follow the prefix and nothing else may, which keeps the plain
  // key "digits" from being taken for a map.
  static bool IsMapKey(std::string_view key) {
    return key.starts_with(kModuleMapKey) && key.size() > kModuleMapKey.size() &&
           std::all_of(key.begin() + kModuleMapKey.size(), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  }

  void CheckKeys() const {
    // The views point into the keys of lines_, which outlive this set. Since keys are already
    // lower-cased, "Width" and "width" count as the same key given twice.
    std::set<std::string_view> seen;
    for (const KeyLine& line : lines_.keys) {
      // Other sections are not judged here; the wiring is read from the same text separately.
      if (line.section != "module") continue;
      const bool known = std::find(std::begin(kModuleKeys), std::end(kModuleKeys), line.key) !=
                         std::end(kModuleKeys);
      if (!known && !IsMapKey(line.key))
        Refuse(line.line, "unknown key " + Quoted(line.key) + " (the keys are " +
                              ChoiceSentence(kModuleKeys, "and") + ", and digit1, digit2 ...)");
      if (!seen.insert(line.key).second) Refuse(line.line, Quoted(line.key) + " is given twice");
    }
  }

  void ReadDigits() {
    const KeyLine* line = Find("digits");
    // Without the key the module keeps the digit count it was created with.
    if (line == nullptr) return;
    const std::optional<uint32_t> count = NumberIn(line->value);
    if (!count || *count < 1 || *count > kMostModuleDigits)
      Refuse(line->line, "digits takes 1 to " + std::to_string(kMostModuleDigits) + ", not " +
                             Quoted(line->value));
    module_.digits = *count;
  }

  void ReadLayout() {
    // A single map key is enough to switch the whole module to maps, whichever digit it names.
    const bool mapped = std::any_of(lines_.keys.begin(), lines_.keys.end(), [](const KeyLine& k) {
      return k.section == "module" && IsMapKey(k.key);
    });
    const KeyLine* line = Find("layout");
    if (mapped) {
      module_.layout = ModuleLayout::Map;
      // These keys describe regular layouts and would contradict the maps, so they are refused
      // rather than ignored.
      for (std::string_view key : {"layout", "addresses", "order", "select"}) {
        if (const KeyLine* given = Find(key))
          Refuse(given->line, Quoted(key) + " has no use beside the maps of each digit");
      }
      return;
    }
    if (line == nullptr || line->value == "digits") return;
    // Unlike keys, values keep their case, so "Segments" is refused here.
    if (line->value != "segments")
      Refuse(line->line, "layout takes digits or segments, not " + Quoted(line->value));
    module_.layout = ModuleLayout::Segments;
  }

  void ReadWidth() {
    // By default a position holds a digit's word (and the select byte after it).
    module_.width = CodeWordBits(wiring_.kind) + (Find("select") != nullptr ? 8 : 0);
    if (const KeyLine* line = Find("width")) {
      const std::optional<uint32_t> width = NumberIn(line->value);
      // The widths allowed are whole bytes, which PositionBytes relies on. Whether the digit's
      // pins fit into the width is found out later, when the bits are claimed.
      if (!width || std::find(std::begin(kWidths), std::end(kWidths), *width) == std::end(kWidths))
        Refuse(line->line, "width takes 8, 16, 24 or 32 bits, not " + Quoted(line->value));
      module_.width = static_cast<int>(*width);
    }
    if (const KeyLine* line = Find("byte-order")) {
      if (line->value != "little" && line->value != "big")
        Refuse(line->line, "byte-order takes little or big, not " + Quoted(line->value));
      module_.byte_order = line->value == "little" ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    }
  }

  // In the segments layout a position holds one segment of all digits; otherwise it holds one
  // digit.
  std::size_t PositionCount() const {
    return module_.layout == ModuleLayout::Segments
               ? static_cast<std::size_t>(SegmentCount(wiring_.kind))
               : module_.digits;
  }

  uint32_t Address(const KeyLine& line, std::string_view text) const {
    const std::optional<uint32_t> address = NumberIn(text);
    if (!address) Refuse(line.line, Quoted(text) + " is no address (0x00 or 0)");
    if (*address > kMostModuleAddress)
      Refuse(line.line, "address " + std::string(text) + " is out of range (0 to " +
                            Hex(kMostModuleAddress) + ")");
    return *address;
  }

  void ReadAddresses() {
    // Whatever addresses a new module starts with are dropped, so that the list matches the
    // positions counted here. With maps it stays empty, since each mapped bit carries its own
    // address.
    module_.addresses.clear();
    const KeyLine* line = Find("addresses");
    const std::size_t count = module_.layout == ModuleLayout::Map ? 0 : PositionCount();
    if (line == nullptr) {
      // One position after the other from 0.
      for (std::size_t i = 0; i < count; ++i)
        module_.addresses.push_back(static_cast<uint32_t>(i) * PositionBytes());
      return;
    }
    const std::vector<std::string_view> fields = Fields(line->value);
    // The counts must agree because the bit check indexes the addresses by digit or by pin.
    if (fields.size() != count)
      Refuse(line->line, std::to_string(count) +
                             (module_.layout == ModuleLayout::Segments ? " segment lines need "
                                                                       : " digits need ") +
                             std::to_string(count) + " addresses, not " +
                             std::to_string(fields.size()));
    for (std::string_view field : fields) module_.addresses.push_back(Address(*line, field));
  }

  void ReadOrder() {
    const KeyLine* line = Find("order");
    if (line == nullptr) return;
    if (module_.layout != ModuleLayout::Segments)
      Refuse(line->line, "order is for layout = segments; the addresses give the digits' order");
    for (std::string_view field : Fields(line->value)) {
      const std::optional<uint32_t> bit = NumberIn(field);
      // A field that is no usable number becomes -1, which IsOrder rejects, so every bad order
      // ends in the one message below.
      module_.order.push_back(bit && *bit < kMostModuleDigits ? static_cast<int>(*bit) : -1);
    }
    if (module_.order.size() != module_.digits || !IsOrder(module_.order))
      Refuse(line->line, "order takes each of 0 to " + std::to_string(module_.digits - 1) +
                             " once, not " + Quoted(line->value));
  }

  // True when the list holds each number from 0 to its size less one exactly once. Being in range
  // and without repeats is enough for that: 2 0 1 passes, 0 0 1 does not.
  static bool IsOrder(const std::vector<int>& order) {
    std::vector<bool> seen(order.size(), false);
    for (int figure : order) {
      // The sign is tested before the cast, and the range before the entry of seen is read.
      if (figure < 0 || static_cast<std::size_t>(figure) >= order.size() || seen[figure])
        return false;
      seen[figure] = true;
    }
    return true;
  }

  void ReadSelect() {
    const KeyLine* line = Find("select");
    if (line == nullptr) return;
    if (module_.layout != ModuleLayout::Digits) Refuse(line->line, "select is for layout = digits");
    const std::vector<std::string_view> fields = Fields(line->value);
    // One byte for each digit, in digit order; the bit check later reads select by digit without
    // testing its size again.
    if (fields.size() != module_.digits)
      Refuse(line->line, std::to_string(module_.digits) + " digits need " +
                             std::to_string(module_.digits) + " select bytes, not " +
                             std::to_string(fields.size()));
    for (std::string_view field : fields) {
      const std::optional<uint32_t> byte = NumberIn(field);
      if (!byte || *byte > 0xFF) Refuse(line->line, Quoted(field) + " is no byte");
      module_.select.push_back(*byte);
    }
  }

  // A segment of the kind by name: its places.
  PlaceSet Segment(const KeyLine& line, std::string_view name) const {
    const std::optional<PlaceSet> places = PlacesOfSegment(name, wiring_.kind);
    if (!places)
      Refuse(line.line, std::to_string(SegmentCount(wiring_.kind)) + " segments have no segment " +
                            Quoted(name));
    return *places;
  }

  // "ADDRESS:BIT", the bit within the position.
  MemoryBit BitAt(const KeyLine& line, std::string_view text) const {
    // The address goes up to the first colon and the bit number follows it. NumberIn skips no
    // blanks, so none may stand next to the colon.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
      Refuse(line.line, Quoted(text) + " is no position and bit (ADDRESS:BIT, as 0x04:1)");
    const uint32_t address = Address(line, text.substr(0, colon));
    const std::optional<uint32_t> bit = NumberIn(text.substr(colon + 1));
    // The limit is the position's width, not 8: with 16 bits, 0x04:9 is valid and ByteBit later
    // finds the byte it falls in.
    if (!bit || *bit >= static_cast<uint32_t>(module_.width))
      Refuse(line.line, "bit " + std::string(text.substr(colon + 1)) + " is out of range: a " +
                            "position has bits 0 to " + std::to_string(module_.width - 1));
    return {address, static_cast<int>(*bit)};
  }

  void ReadMaps() {
    if (module_.layout != ModuleLayout::Map) return;
    // One empty map for each digit, so that the digit's number less one is a valid index below and
    // an empty map shows a digit that was left out.
    module_.maps.assign(module_.digits, {});
    for (const KeyLine& line : lines_.keys) {
      if (line.section != "module" || !IsMapKey(line.key)) continue;
      const std::optional<uint32_t> digit = NumberIn(line.key.substr(kModuleMapKey.size()));
      if (!digit || *digit < 1 || *digit > module_.digits)
        Refuse(line.line, Quoted(line.key) + " maps a digit the module lacks; it has " +
                              std::to_string(module_.digits));
      std::vector<MappedSegment>& map = module_.maps[*digit - 1];
      for (std::string_view field : Fields(line.value)) {
        // Each field splits at "@" into the segment's name and its place in memory. Several fields
        // may name the same segment, which then has several bits.
        const std::size_t at = field.find('@');
        if (at == std::string_view::npos)
          Refuse(line.line, Quoted(field) + " is no SEGMENT@ADDRESS:BIT");
        map.push_back({Segment(line, field.substr(0, at)), BitAt(line, field.substr(at + 1))});
      }
    }
    for (std::size_t d = 0; d < module_.digits; ++d) {
      if (module_.maps[d].empty())
        Refuse(0, "digit" + std::to_string(d + 1) + " has no map; a module that maps its " +
                      "digits maps each one");
    }
  }

  void ReadColon() {
    const KeyLine* segment = Find("colon");
    const KeyLine* bit = Find("colon-bit");
    if (segment != nullptr && bit != nullptr)
      Refuse(bit->line, "give colon or colon-bit, not both");
    if (segment != nullptr) {
      const std::size_t colon = segment->value.find(':');
      // A value without a colon and one whose digit is no number both end in the same refusal.
      const std::optional<uint32_t> digit =
          colon == std::string::npos ? std::nullopt : NumberIn(segment->value.substr(0, colon));
      if (!digit)
        Refuse(segment->line, "colon takes DIGIT:SEGMENT, as 2:DP1, not " + Quoted(segment->value));
      if (*digit < 1 || *digit > module_.digits)
        Refuse(segment->line, "the colon is on digit " + std::to_string(*digit) +
                                  "; the module has " + std::to_string(module_.digits));
      // Digits count from 1 in the file and from 0 in the module: "2:DP1" stores digit 1 and the
      // places of DP1.
      module_.colon_digit = *digit - 1;
      module_.colon_places = Segment(*segment, segment->value.substr(colon + 1));
      // Only maps can leave a segment out. The mapped segment need not equal the colon's; sharing
      // one place with it is enough.
      if (module_.layout == ModuleLayout::Map) {
        const std::vector<MappedSegment>& map = module_.maps[*module_.colon_digit];
        if (std::none_of(map.begin(), map.end(), [this](const MappedSegment& mapped) {
              return (mapped.places & module_.colon_places) != 0;
            }))
          Refuse(segment->line,
                 "the colon's segment has no bit in the map of digit " + std::to_string(*digit));
      }
    }
    if (bit != nullptr) module_.colon_bit = BitAt(*bit, bit->value);
  }

  int PositionBytes() const { return module_.width / 8; }

  // Where a position's bit lies in the chip's bytes.
  std::pair<uint32_t, int> ByteBit(MemoryBit bit) const {
    // In a 16-bit position, bit 9 is bit 1 of byte 1. That byte lies at the address plus 1 in
    // little-endian order and at the address itself in big-endian order.
    const int byte = bit.bit / 8;
    const int offset =
        module_.byte_order == ByteOrder::LittleEndian ? byte : PositionBytes() - 1 - byte;
    return {bit.address + static_cast<uint32_t>(offset), bit.bit % 8};
  }

  // The pins of the kind's segments that the wiring gives as numbers.
  std::vector<std::pair<std::string, int>> Pins() const {
    std::vector<std::pair<std::string, int>> pins;
    for (const PinEntry& entry : PinEntriesOf(wiring_)) {
      const std::optional<int32_t> pin = entry.enabled ? ParsePinText(entry.text) : std::nullopt;
      // Entries that are disabled, hold no number or lie outside the code word are passed over
      // without a refusal, so they claim no bit later.
      if (pin && *pin >= 0 && *pin < CodeWordBits(wiring_.kind))
        pins.emplace_back(entry.name, *pin);
    }
    return pins;
  }

  const KeyLine* LineOf(std::initializer_list<std::string_view> keys) const {
    for (std::string_view key : keys) {
      if (const KeyLine* line = Find(key)) return line;
    }
    return nullptr;
  }

  // Gives every bit that lights something to one segment at most, and keeps every bit inside
  // its position and every address in range.
  void CheckBits() {
    // Owners are keyed by the byte and bit in memory rather than by position, so overlapping
    // positions are caught too: in little-endian order, bit 9 of a 16-bit position at 0 clashes
    // with bit 1 of a position at 1.
    std::map<std::pair<uint32_t, int>, std::string> owners;
    // The limits start crossed over so that the first claim sets both. If nothing is claimed they
    // stay crossed, and the span check at the end is skipped.
    uint32_t lowest = kMostModuleAddress, highest = 0;
    const auto claim = [&](MemoryBit bit, const std::string& who, std::size_t line) {
      if (bit.bit >= module_.width)
        Refuse(line, who + " lies at bit " + std::to_string(bit.bit) + ", beyond the " +
                         std::to_string(module_.width) + " bits of a position");
      const auto at = ByteBit(bit);
      lowest = std::min(lowest, bit.address);
      highest = std::max(highest, at.first);
      // When the bit is taken, emplace leaves the earlier entry in place, so the message can name
      // both owners.
      const auto [owner, added] = owners.emplace(at, who);
      if (!added)
        Refuse(line, "address " + Hex(at.first) + " bit " + std::to_string(at.second) +
                         " holds both " + owner->second + " and " + who);
    };
    const KeyLine* where = LineOf({"addresses", "width", "digits"});
    const std::size_t line = where ? where->line : 0;
    if (module_.layout == ModuleLayout::Digits) {
      // The select byte takes the low 8 bits of the position and the digit's word moves above it,
      // so pin 3 claims bit 11.
      const int shift = module_.select.empty() ? 0 : 8;
      const KeyLine* select = Find("select");
      for (std::size_t d = 0; d < module_.digits; ++d) {
        const std::string digit = "digit " + std::to_string(d + 1);
        for (const auto& [name, pin] : Pins())
          claim({module_.addresses[d], pin + shift}, digit + " " + name, line);
        for (int b = 0; b < 8 && !module_.select.empty(); ++b) {
          // Only the bits set in a select byte are claimed; its zero bits light nothing.
          if ((module_.select[d] >> b) & 1u)
            claim({module_.addresses[d], b}, digit + "'s select bit", select->line);
        }
      }
    } else if (module_.layout == ModuleLayout::Segments) {
      const KeyLine* width = LineOf({"width", "digits"});
      if (static_cast<int>(module_.digits) > module_.width)
        Refuse(width ? width->line : 0, std::to_string(module_.digits) +
                                            " digits need a bit each in a segment line of " +
                                            std::to_string(module_.width) + " bits");
      // Here the pin picks the position and the digit picks the bit within it. Pin 3 of digit 2 is
      // bit 1 at the fourth address, or bit 0 there with the order "1 0".
      for (const auto& [name, pin] : Pins()) {
        if (static_cast<std::size_t>(pin) >= module_.addresses.size()) continue;
        for (std::size_t d = 0; d < module_.digits; ++d) {
          const int bit = module_.order.empty() ? static_cast<int>(d) : module_.order[d];
          claim({module_.addresses[pin], bit}, "digit " + std::to_string(d + 1) + " " + name, line);
        }
      }
    } else {
      for (std::size_t d = 0; d < module_.digits; ++d) {
        const KeyLine* map = Find(std::string(kModuleMapKey) + std::to_string(d + 1));
        for (const MappedSegment& segment : module_.maps[d]) {
          std::string name;
          // A segment may cover several places; the first one gives the name used in messages,
          // while the claim is made once for the whole segment.
          for (std::size_t p = 0; p < kPlaceCount; ++p) {
            if ((segment.places >> p) & 1u) {
              name = PlaceName(static_cast<SegmentPlace>(p));
              break;
            }
          }
          claim(segment.at, "digit " + std::to_string(d + 1) + " " + name, map->line);
        }
      }
    }
    // A colon given as digit and segment needs no claim, as it uses that segment's bit. The key's
    // line exists here because colon_bit is set from it alone.
    if (module_.colon_bit) claim(*module_.colon_bit, "the colon", Find("colon-bit")->line);
    // Both ends count toward the span: a module from address 0 may reach kMostModuleSpan - 1 and
    // no further.
    if (highest >= lowest && highest - lowest >= kMostModuleSpan)
      Refuse(line, "the positions span " + Hex(lowest) + " to " + Hex(highest) +
                       "; a module spans at most " + std::to_string(kMostModuleSpan) +
                       " addresses");
  }

  const Lines& lines_;
  const Wiring& wiring_;
  DisplayModule module_;
};

}  // namespace

ModuleRead ReadModuleText(std::string_view text) {
  ModuleRead read;
  // The text is read twice, once as an INI document for the wiring and once as numbered lines,
  // since IniDocument gives out no line numbers for messages.
  read.wiring = ReadWiring(IniDocument::Parse(std::string(text)));
  const Lines lines = SplitLines(text);
  read.description = lines.description;
  try {
    // The module is assigned only once the reader has finished, so a refusal leaves no half-read
    // module behind. Wiring and description were set before and are returned either way;
    // exceptions other than Refusal pass through to the caller.
    read.module = ModuleReader(lines, read.wiring.wiring).Read();
  } catch (const Refusal& refusal) {
    read.problem = refusal.problem;
  }
  return read;
}
