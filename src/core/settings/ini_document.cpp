// An INI text kept as read: parsing, lookup ignoring case, updates in place, writing.
#include "core/settings/ini_document.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/base/ascii_text.h"

namespace {

// Names in settings files are program identifiers and fold as ASCII only: a locale's case
// rules must not decide which key a value belongs to.
std::string_view Trim(std::string_view text) { return TrimmedOfBlanksAndControls(text); }

// Where the line starting at `begin` ends (before its line end) and where the next one starts.
// LF, CR LF and a CR alone all end a line.
struct LineBounds {
  std::size_t end;
  std::size_t next;
};

LineBounds LineFrom(std::string_view text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  std::size_t next = end;
  if (next < text.size()) {
    ++next;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  }
  return {end, next};
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The first `c` in [from, to) of `text`, or `to`.
std::size_t FindIn(std::string_view text, char c, std::size_t from, std::size_t to) {
  if (from >= to) return to;
  const void* found = std::memchr(text.data() + from, c, to - from);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                          : to;
}

// Where the line holding position `at` starts.
std::size_t LineStartOf(std::string_view text, std::size_t at) {
  while (at > 0 && !IsLineEnd(text[at - 1])) --at;
  return at;
}

bool IsComment(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The name between "[" and the first "]", or nothing when the line is no section header.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> KeyLineOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (IsComment(trimmed) || SectionNameOf(trimmed)) return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, Trim(trimmed.substr(equals + 1))};
}

std::string KeyValueLine(std::string_view key, std::string_view value) {
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

// Seeded once per run, so that no file can be made whose keys all land in one slot.
uint64_t KeyHash(std::string_view key) {
  static const uint64_t seed = (uint64_t{g_random_int()} << 32) | g_random_int();
  uint64_t hash = seed ^ 0xCBF29CE484222325u;
  for (char c : key) hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 0x100000001B3u;
  // The slot comes from the low bits; mixing makes every byte of the key reach them.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  hash ^= hash >> 33;
  return hash;
}

}  // namespace

std::optional<IniDocument::LineId> IniDocument::KeyIndex::Find(const IniDocument& document,
                                                               std::string_view key) const {
  if (slots_.empty()) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = KeyHash(key) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const LineId line = slots_[slot] - 1;
    if (EqualIgnoringAsciiCase(KeyLineOf(document.LineText(line))->key, key)) return line;
  }
  return std::nullopt;
}

void IniDocument::KeyIndex::Add(const IniDocument& document, std::string_view key, LineId line) {
  // At most half full, so that every walk meets an empty slot soon.
  if (2 * (count_ + 1) > slots_.size()) Grow(document);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = KeyHash(key) & mask;
  for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if (EqualIgnoringAsciiCase(KeyLineOf(document.LineText(slots_[slot] - 1))->key, key)) return;
  }
  slots_[slot] = line + 1;
  ++count_;
}

void IniDocument::KeyIndex::Grow(const IniDocument& document) {
  std::vector<LineId> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (const LineId entry : old) {
    if (entry == 0) continue;
    std::size_t slot = KeyHash(KeyLineOf(document.LineText(entry - 1))->key) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

IniDocument IniDocument::Parse(std::string text) {
  IniDocument document;
  // Every leading mark goes, not just one: writing never puts a mark back, so a second one
  // left in the first line would make that line read differently after the next save.
  std::size_t marks = 0;
  while (std::string_view(text).substr(marks).starts_with(kUtf8ByteOrderMark))
    marks += kUtf8ByteOrderMark.size();
  text.erase(0, marks);
  document.text_ = std::move(text);
  // A header is a line whose first character that is no blank or control is "[": only the
  // lines holding a "[" are looked at.
  const std::string_view all(document.text_);
  for (std::size_t at = FindIn(all, '[', 0, all.size()); at < all.size();) {
    const std::size_t start = LineStartOf(all, at);
    const LineBounds line = LineFrom(all, start);
    if (SectionNameOf(all.substr(start, line.end - start)))
      document.section_headers_.push_back(start);
    at = FindIn(all, '[', line.next, all.size());
  }
  return document;
}

std::string_view IniDocument::LineText(LineId line) const {
  if (line >= text_.size()) return added_lines_[line - text_.size()];
  if (const auto replaced = replaced_lines_.find(line); replaced != replaced_lines_.end())
    return replaced->second;
  return std::string_view(text_).substr(line, LineFrom(text_, line).end - line);
}

IniDocument::LineId IniDocument::AddLine(std::string line) {
  added_lines_.push_back(std::move(line));
  return text_.size() + added_lines_.size() - 1;
}

IniDocument::SectionIndex& IniDocument::IndexOf(std::string_view section) const {
  const auto [entry, is_new] = sections_.try_emplace(AsciiLowered(section));
  SectionIndex& index = entry->second;
  if (!is_new) return index;

  const std::string_view all(text_);
  // Indexes the keys of one occurrence of the section: the lines from `begin` to `end`. Only
  // the lines holding a "=" can be key lines, so only those are looked at.
  const auto index_lines = [&](std::size_t begin, std::size_t end) {
    if (!index.in_text) {
      index.in_text = true;
      // Blank lines that close a section usually separate it from the next one; a new key
      // goes before them, after the last line that is not blank.
      std::size_t last = end;
      while (last > begin && IsBlankOrControl(all[last - 1])) --last;
      index.insert_at = last == begin ? begin : LineFrom(all, last - 1).next;
    }
    for (std::size_t at = FindIn(all, '=', begin, end); at < end;) {
      const std::size_t start = std::max(begin, LineStartOf(all, at));
      const LineBounds line = LineFrom(all, start);
      if (const auto key_line = KeyLineOf(all.substr(start, line.end - start)))
        index.keys.Add(*this, key_line->key, start);
      at = FindIn(all, '=', line.next, end);
    }
  };
  // The keys before any section header belong to the section with the empty name; a header
  // with an empty name ("[]") is no way into it.
  if (section.empty()) {
    index_lines(0, section_headers_.empty() ? all.size() : section_headers_.front());
    return index;
  }
  for (std::size_t i = 0; i < section_headers_.size(); ++i) {
    const std::size_t header = section_headers_[i];
    const LineBounds header_line = LineFrom(all, header);
    if (!EqualIgnoringAsciiCase(*SectionNameOf(all.substr(header, header_line.end - header)),
                                section))
      continue;
    index_lines(header_line.next,
                i + 1 < section_headers_.size() ? section_headers_[i + 1] : all.size());
  }
  return index;
}

bool IniDocument::HasSection(std::string_view section) const {
  const SectionIndex& index = IndexOf(section);
  return index.in_text || index.added;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  const auto line = IndexOf(section).keys.Find(*this, key);
  if (!line) return std::nullopt;
  return std::string(KeyLineOf(LineText(*line))->value);
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  SectionIndex& index = IndexOf(section);
  if (const auto line = index.keys.Find(*this, key)) {
    // The file's own spelling of the key stays; only the value changes.
    std::string updated = KeyValueLine(KeyLineOf(LineText(*line))->key, value);
    if (*line >= text_.size()) {
      added_lines_[*line - text_.size()] = std::move(updated);
    } else {
      replaced_lines_[*line] = std::move(updated);
    }
    return;
  }
  const LineId line = AddLine(KeyValueLine(key, value));
  if (index.in_text) {
    inserted_lines_[index.insert_at].push_back(line);
  } else {
    if (!index.added) {
      std::string header = "[";
      header += section;
      header += ']';
      const LineId header_line = AddLine(std::move(header));
      index.added = added_sections_.size();
      added_sections_.push_back(AddedSection{header_line, {}});
    }
    added_sections_[*index.added].lines.push_back(line);
  }
  // A key the line would not read back as (one that starts a comment, holds "=" or has
  // blanks around it) is written but never found: a later value gets a line of its own.
  const auto written = KeyLineOf(LineText(line));
  if (written && EqualIgnoringAsciiCase(written->key, key)) index.keys.Add(*this, key, line);
}

std::string IniDocument::Serialize() const {
  const std::string_view all(text_);
  std::string out;
  out.reserve(all.size() + 64 * added_lines_.size() + 1);
  const auto write = [&out](std::string_view line) {
    // The last line read may have had no line end; a line written after it starts its own.
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += line;
    out += '\n';
  };
  // Copies the text read from `copied` up to `to`, a line start, every line end made an LF.
  std::size_t copied = 0;
  const auto copy_until = [&](std::size_t to) {
    while (copied < to) {
      const std::size_t cr = FindIn(all, '\r', copied, to);
      out.append(all.substr(copied, cr - copied));
      copied = cr;
      if (cr == to) break;
      out += '\n';
      copied = cr + 1 < all.size() && all[cr + 1] == '\n' ? cr + 2 : cr + 1;
    }
  };
  auto replaced = replaced_lines_.begin();
  auto inserted = inserted_lines_.begin();
  while (replaced != replaced_lines_.end() || inserted != inserted_lines_.end()) {
    // Lines added before a line come before it, and before its replacement.
    if (inserted != inserted_lines_.end() &&
        (replaced == replaced_lines_.end() || inserted->first <= replaced->first)) {
      copy_until(inserted->first);
      for (const LineId line : inserted->second) write(LineText(line));
      ++inserted;
    } else {
      copy_until(replaced->first);
      write(replaced->second);
      copied = LineFrom(all, replaced->first).next;
      ++replaced;
    }
  }
  copy_until(all.size());
  // The last line read may have had no line end.
  if (!out.empty() && out.back() != '\n') out += '\n';

  for (const AddedSection& section : added_sections_) {
    // An empty line before the new section, unless the text already ends with one.
    const std::size_t last_line = out.empty() ? 0 : out.rfind('\n', out.size() - 2) + 1;
    if (!out.empty() && !Trim(std::string_view(out).substr(last_line)).empty()) write("");
    write(LineText(section.header));
    for (const LineId line : section.lines) write(LineText(line));
  }
  return out;
}

std::optional<std::string> IniTextProblem(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    return "it is UTF-16 text; settings files are UTF-8";
  return std::nullopt;
}
