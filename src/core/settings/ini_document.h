// An INI text kept as read, so that writing settings back changes only the lines it must.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Reads any text without failing: LF, CR LF or CR line ends, a UTF-8 byte-order mark, blank
// lines, comments (";" or "#"), lines without "=", keys before any section, duplicate keys and
// sections. Section and key names match ignoring ASCII case.
//
// A section that occurs twice is read as one, in file order. Where a key occurs twice, the
// first occurrence is the one read and the one updated, so a value written is always the
// value read back. Keys before the first section belong to the section with the empty name.
//
// Reading, every lookup and writing cost time in proportion to the text's size: the text is
// held once, lines are found in it where they are needed, and each section asked for is
// indexed by key the first time. Nothing is kept per line.
class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string text);

  bool HasSection(std::string_view section) const;

  // The value with the blanks and control characters around it removed, or nothing when the
  // section or the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Updates an existing key in its line; otherwise adds "key=value" after the last non-blank
  // line of the section (its first occurrence), or a new section after all others, an empty
  // line before it.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Every line ends in LF; lines never set are written back exactly as read (minus their
  // line end).
  std::string Serialize() const;

 private:
  // A line is named by where it starts: an offset into `text_`, or, for a line added by
  // SetValue, text_.size() + its index in `added_lines_`.
  using LineId = std::size_t;

  // The first line of each key of one section, found by the key ignoring ASCII case: open
  // addressing over line ids, so a section of a million keys costs a few bytes per key.
  class KeyIndex {
   public:
    std::optional<LineId> Find(const IniDocument& document, std::string_view key) const;
    // Keeps the line only when the key has none yet: the first occurrence wins.
    void Add(const IniDocument& document, std::string_view key, LineId line);

   private:
    void Grow(const IniDocument& document);
    std::vector<LineId> slots_;  // line id + 1; 0 is an empty slot
    std::size_t count_ = 0;
  };

  struct SectionIndex {
    bool in_text = false;  // the section occurs in the text read
    // Where a new key of a section that occurs in the text goes: after the last non-blank
    // line of its first occurrence.
    std::size_t insert_at = 0;
    // For a section added by SetValue, its place in `added_sections_`.
    std::optional<std::size_t> added;
    KeyIndex keys;
  };

  struct AddedSection {
    LineId header;
    std::vector<LineId> lines;
  };

  std::string_view LineText(LineId line) const;
  SectionIndex& IndexOf(std::string_view section) const;
  LineId AddLine(std::string line);

  std::string text_;
  std::vector<std::size_t> section_headers_;  // offsets of the header lines in `text_`
  // Filled the first time a section is asked for; keyed by the ASCII-lower-cased name.
  mutable std::unordered_map<std::string, SectionIndex> sections_;
  std::vector<std::string> added_lines_;
  std::map<std::size_t, std::string> replaced_lines_;          // by offset in `text_`
  std::map<std::size_t, std::vector<LineId>> inserted_lines_;  // before the line at offset
  std::vector<AddedSection> added_sections_;                   // after the whole text
};

// Why bytes read from a settings file cannot be taken as its text, or nothing when they can.
// UTF-16 text (known by its byte-order mark, in either byte order) is refused: taken as bytes
// it would read as nothing, and lines written back in UTF-8 would leave a file in two
// encodings.
std::optional<std::string> IniTextProblem(std::string_view bytes);
