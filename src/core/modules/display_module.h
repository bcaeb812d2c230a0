// A display module: a driver chip or board with several digits, described by a small INI file.
// The file is a settings file whose [Params] section wires one digit as Tavik does (kind,
// polarity, the pin of each segment); its [Module] section says how many digits there are and
// where each one lies in the chip's memory. A settings file without it, a preset, is a module
// of one digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/segment_font.h"
#include "core/segments/wiring.h"

// The section of a settings file that makes it a module.
inline constexpr std::string_view kModuleSection = "Module";

// The most digits a module has, and the most bytes its memory image spans.
inline constexpr std::size_t kMostModuleDigits = 64;
inline constexpr uint32_t kMostModuleAddress = 0xFFFF;
inline constexpr uint32_t kMostModuleSpan = 256;

// How the digits lie in memory: one word per digit (at its address), the transposed table of
// chips that hold one segment line of every digit a word (the address of each line, bit d the
// d-th digit written), or a map that gives every segment of every digit its own position and
// bit, as segment LCD drivers spread a digit over several addresses.
enum class ModuleLayout { Digits, Segments, Map };

// Bytes of a position wider than one byte, from its address on.
enum class ByteOrder { LittleEndian, BigEndian };

// A bit of the chip's memory: the position at `address` (of the module's width) and its bit.
struct MemoryBit {
  uint32_t address = 0;
  int bit = 0;

  bool operator==(const MemoryBit&) const = default;
};

// One segment of a digit in a map: the places it lights and the bit that lights it.
struct MappedSegment {
  PlaceSet places = 0;
  MemoryBit at;
};

struct DisplayModule {
  std::size_t digits = 1;
  ModuleLayout layout = ModuleLayout::Digits;
  // Digits: the address of each digit from the left. Segments: the address of each segment
  // line, pin 0 first.
  std::vector<uint32_t> addresses = {0};
  // Segments: the bit of each digit from the left (the figures of an order of digits).
  std::vector<int> order;
  int width = 8;  // bits of one position: by default the kind's word (and the select byte)
  ByteOrder byte_order = ByteOrder::LittleEndian;
  // Digits: a byte sent after each digit's word, which selects the digit on boards that
  // multiplex through shift registers; the position is the word followed by it.
  std::vector<uint32_t> select;
  // A colon wired as a segment of a digit (counted from the left from 0) ...
  std::optional<std::size_t> colon_digit;
  PlaceSet colon_places = 0;
  // ... or as a bit of its own.
  std::optional<MemoryBit> colon_bit;
  // Map: the segments of each digit from the left.
  std::vector<std::vector<MappedSegment>> maps;
};

// A module file's problem: the line it is on (0 when no line is to blame) and what is wrong.
struct ModuleProblem {
  std::size_t line = 0;
  std::string message;
};

struct ModuleRead {
  WiringRead wiring;  // the [Params] section, as File > Load reads it
  DisplayModule module;
  std::string description;  // the file's first comment line
  std::optional<ModuleProblem> problem;
};

// Reads a module file's text. Every key of the [Module] section is checked: an unknown key, a
// value that is no number or name, a digit count of 0 or over kMostModuleDigits, an address
// beyond kMostModuleAddress, a bit beyond the position, two segments on one bit, a colon on a
// digit the module lacks; the first problem found is given with its line.
ModuleRead ReadModuleText(std::string_view text);

// The [Module] keys, in the order the manual lists them.
inline constexpr std::string_view kModuleKeys[] = {"digits", "layout", "addresses",
                                                   "order",  "width",  "byte-order",
                                                   "select", "colon",  "colon-bit"};
// The key of a digit's map: "digit" and its number from the left, from 1.
inline constexpr std::string_view kModuleMapKey = "digit";
