// An INI text held line by line, so that writing settings back changes only the lines it must.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads any text without failing: LF or CR LF line ends, a UTF-8 byte-order mark, blank lines,
// comments (";" or "#"), lines without "=", keys before any section, duplicate keys and
// sections. Section and key names match ignoring ASCII case.
//
// A section that occurs twice is read as one, in file order. Where a key occurs twice, the
// first occurrence is the one read and the one updated, so a value written is always the
// value read back. Keys before the first section belong to the section with the empty name.
class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string_view text);

  bool HasSection(std::string_view section) const;

  // The value with the blanks and control characters around it removed, or nothing when the
  // section or the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Updates an existing key in its line; otherwise adds "key=value" after the last non-blank
  // line of the section (its first occurrence), or a new section after all others, an empty
  // line before it.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Every line ends in LF; lines never set are written back exactly as read (minus a CR).
  std::string Serialize() const;

 private:
  struct Span {
    std::size_t begin;  // first line after the header (or 0 for the keys before any section)
    std::size_t end;    // one past the last line of the section
  };

  // Every occurrence of the section, in file order.
  std::vector<Span> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const std::vector<Span>& spans, std::string_view key) const;

  std::vector<std::string> lines_;
};
