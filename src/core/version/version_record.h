// The program's version record: a version-information resource (VS_VERSIONINFO) in its
// published binary layout, built at build time from plain values and read back at run time
// without trusting a single length or offset in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The ELF section of the executable that carries the record's bytes.
inline constexpr std::string_view kVersionRecordSectionName = ".tavik.version";

// Four 16-bit numbers, most significant first: 2024.7.22.1 is {2024, 7, 22, 1}.
using VersionNumber = std::array<uint16_t, 4>;

struct VersionRecordValues {
  VersionNumber FileVersion{};
  VersionNumber ProductVersion{};
  uint32_t FileFlagsMask = 0;
  uint32_t FileFlags = 0;
  uint32_t FileOperatingSystem = 0;
  uint32_t FileType = 0;
  uint32_t FileSubtype = 0;
  // Language and code page in hexadecimal, e.g. "040904E4".
  std::string StringTableName;
  // Key and value pairs in UTF-8, stored in this order.
  std::vector<std::pair<std::string, std::string>> Strings;
  uint16_t TranslationLanguage = 0;
  uint16_t TranslationCodePage = 0;
};

// The values this program carries.
const VersionRecordValues& TavikVersionRecordValues();

// The record's bytes. Every string value is stored with its terminating NUL, so an empty one
// is a single NUL with a value length of 1. Returns an empty vector when a block would not fit
// the format's 16-bit lengths.
std::vector<uint8_t> BuildVersionRecord(const VersionRecordValues& values);

struct VersionStringTable {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Strings;
};

// The first string table of the record; nullopt when the record is not a version record or
// any length in the way of that table is out of bounds. Entries that are themselves damaged
// end the table: the ones before them are kept.
std::optional<VersionStringTable> ReadFirstStringTable(std::span<const uint8_t> record);

// The value of `key` in the first string table; nullopt when the table or the key is missing.
std::optional<std::string> VersionRecordValue(std::span<const uint8_t> record,
                                              std::string_view key);
