// An INI text held line by line: parsing, lookup ignoring case, updates in place, writing.
#include "core/ini_document.h"

#include "core/ascii_text.h"

namespace {

// Names in settings files are program identifiers and fold as ASCII only: a locale's case
// rules must not decide which key a value belongs to.
std::string_view Trim(std::string_view text) { return TrimmedOfBlanksAndControls(text); }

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

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  // Every leading mark goes, not just one: writing never puts a mark back, so a second one
  // left in the first line would make that line read differently after the next save.
  while (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    document.lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return document;
}

std::vector<IniDocument::Span> IniDocument::FindSection(std::string_view section) const {
  constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
  std::vector<Span> spans;
  // The keys before any section header belong to the section with the empty name.
  std::size_t begin = section.empty() ? 0 : kOutside;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionNameOf(lines_[i]);
    if (!name) continue;
    if (begin != kOutside) spans.push_back(Span{begin, i});
    begin = !section.empty() && EqualIgnoringAsciiCase(*name, section) ? i + 1 : kOutside;
  }
  if (begin != kOutside) spans.push_back(Span{begin, lines_.size()});
  return spans;
}

std::optional<std::size_t> IniDocument::FindKey(const std::vector<Span>& spans,
                                                std::string_view key) const {
  for (const Span& span : spans) {
    for (std::size_t i = span.begin; i < span.end; ++i) {
      const auto key_line = KeyLineOf(lines_[i]);
      if (key_line && EqualIgnoringAsciiCase(key_line->key, key)) return i;
    }
  }
  return std::nullopt;
}

bool IniDocument::HasSection(std::string_view section) const {
  return !FindSection(section).empty();
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  const auto index = FindKey(FindSection(section), key);
  if (!index) return std::nullopt;
  return std::string(KeyLineOf(lines_[*index])->value);
}

void IniDocument::SetValue(std::string_view section, std::string_view key,
                           std::string_view value) {
  const std::vector<Span> spans = FindSection(section);
  if (spans.empty()) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    std::string header = "[";
    header += section;
    header += ']';
    lines_.push_back(std::move(header));
    lines_.push_back(KeyValueLine(key, value));
    return;
  }
  if (const auto index = FindKey(spans, key)) {
    // The file's own spelling of the key stays; only the value changes.
    lines_[*index] = KeyValueLine(KeyLineOf(lines_[*index])->key, value);
    return;
  }
  // Blank lines that close a section usually separate it from the next one; the new key goes
  // before them so that the separation stays.
  const Span& first = spans.front();
  std::size_t insert_at = first.end;
  while (insert_at > first.begin && Trim(lines_[insert_at - 1]).empty()) --insert_at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at),
                KeyValueLine(key, value));
}

std::string IniDocument::Serialize() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}
