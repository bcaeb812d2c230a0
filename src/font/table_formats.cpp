// Writes the character tables of the export.
#include "font/table_formats.h"

#include <glib.h>

#include "core/code_word.h"
#include "core/wiring.h"

namespace {

// Writes a character table as a C or Arduino array, a Python list, JSON, hex lines or raw bytes,
// and checks the names and formats a user gives for it. FormatTable chooses the form; the array
// and list forms first turn characters into labels, which WordRows sets as comments beside the
// words. FormatTable puts the heading's name into the source unchecked, so it has to be tested
// beforehand, as ChosenName does with IsIdentifier.
constexpr std::size_t kWordsPerRow = 4;

// Rows of words, four each, with the labels of a row after them as a comment; the comments of
// a short last row line up with the others.
std::string WordRows(std::string_view indent, TSegModel kind, const std::vector<ArrayWord>& words,
                     std::string_view comment_start) {
  const int digits = CodeWordDigitCount(kind);
  // One word as the loop writes it, with prefix, comma and blank; the padding of a short row
  // counts in this unit.
  const std::size_t item_width = 2 + digits + 2;  // "0xD7, "
  std::string text;
  for (std::size_t first = 0; first < words.size(); first += kWordsPerRow) {
    const std::size_t last = std::min(words.size(), first + kWordsPerRow);
    std::string line(indent);
    std::string comment;
    for (std::size_t i = first; i < last; ++i) {
      line += HexWordText(words[i].word, digits);
      // A row's last word has no blank after its comma, and the table's last word keeps its comma,
      // which C and Python both allow.
      line += i + 1 < last ? ", " : ",";
      if (i > first) comment += ' ';
      comment += words[i].label;
    }
    // Six words of four digits leave two in the second row: (4 + 4 - 6) * 8 = 16 blanks bring its
    // 15 characters to the 31 of a full row.
    line.append((first + kWordsPerRow - last) * item_width, ' ');
    line += "  ";
    line += comment_start;
    line += ' ';
    line += comment;
    text += line;
    text += '\n';
  }
  return text;
}

std::string JsonString(std::string_view utf8) {
  std::string text = "\"";
  // Unsigned, so that bytes from 0x80 up do not compare as less than 0x20.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      g_snprintf(escaped, sizeof escaped, "\\u%04X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text + "\"";
}

std::vector<ArrayWord> LabelledWords(const std::vector<TableRow>& rows) {
  std::vector<ArrayWord> words;
  // The label is made here, so a blank or a control character appears in the comment by name and
  // cannot break the row.
  for (const TableRow& row : rows) words.push_back({row.word, CharacterName(row.character)});
  return words;
}

}  // namespace

std::optional<TableFormat> TableFormatNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, TableFormat> kNames[] = {
      {"c", TableFormat::C},           {"arduino", TableFormat::Arduino},
      {"python", TableFormat::Python}, {"json", TableFormat::Json},
      {"hex", TableFormat::Hex},       {"bin", TableFormat::Bin}};
  for (const auto& [text, format] : kNames) {
    // Compares exactly, so capitals are not accepted.
    if (text == name) return format;
  }
  return std::nullopt;
}

std::string_view WordType(TSegModel kind) {
  switch (CodeWordBits(kind)) {
    case 8: return "uint8_t";
    case 16: return "uint16_t";
  }
  // 24-bit words take the next wider standard type; the Bin branch of FormatTable writes them as
  // four bytes to match.
  return "uint32_t";
}

// Gives the bare definition, without includes or guard, so the source that takes it in must
// already know the integer type and, for Arduino, PROGMEM.
std::string FormatCArray(std::string_view type_and_name, std::string_view qualifier, TSegModel kind,
                         const std::vector<ArrayWord>& words, std::string_view comment_start) {
  std::string text = "const ";
  text += type_and_name;
  text += '[' + std::to_string(words.size()) + ']';
  // The qualifier stands between the dimension and the initialiser, as in "digits[10] PROGMEM =
  // {"; an empty one leaves no stray blank.
  if (!qualifier.empty()) {
    text += ' ';
    text += qualifier;
  }
  text += " = {\n";
  text += WordRows("  ", kind, words, comment_start);
  text += "};\n";
  return text;
}

std::string FormatTable(TableFormat format, const TableHeading& heading,
                        const std::vector<TableRow>& rows) {
  const std::string typed_name = std::string(WordType(heading.kind)) + " " + heading.name;
  switch (format) {
    case TableFormat::C: return FormatCArray(typed_name, "", heading.kind, LabelledWords(rows));
    case TableFormat::Arduino:
      return FormatCArray(typed_name, "PROGMEM", heading.kind, LabelledWords(rows));
    case TableFormat::Python:
      return heading.name + " = [\n" + WordRows("    ", heading.kind, LabelledWords(rows), "#") +
             "]\n";
    case TableFormat::Json: {
      std::string text = "{\n  \"kind\": " + std::to_string(SegmentCount(heading.kind)) +
                         ",\n  \"polarity\": \"" + (heading.polarity == tcCC ? "cc" : "ca") +
                         "\",\n  \"codes\": {";
      // An object names each character once; the first word given for it is the one kept.
      std::u32string named;
      bool first = true;
      for (const TableRow& row : rows) {
        // Compares whole code points, and skips a repeat before the comma is written, so no empty
        // entry is left.
        if (named.find(row.character) != std::u32string::npos) continue;
        named += row.character;
        text += first ? "\n" : ",\n";
        first = false;
        text += "    " + JsonString(Utf8(row.character)) + ": " + std::to_string(row.word);
      }
      // Without rows the brace closes on the same line, giving "codes": {}.
      text += first ? "}\n}\n" : "\n  }\n}\n";
      return text;
    }
    case TableFormat::Hex: {
      std::string text;
      for (const TableRow& row : rows) {
        text += HexWordText(row.word, CodeWordDigitCount(heading.kind)) + ' ' +
                CharacterName(row.character) + '\n';
      }
      return text;
    }
    case TableFormat::Bin: {
      // The plain division would make 3 bytes of 24 bits, so that width is set to 4 by hand.
      const int bytes = CodeWordBits(heading.kind) == 24 ? 4 : CodeWordBits(heading.kind) / 8;
      std::string data;
      for (const TableRow& row : rows) {
        // Lowest byte first on every host: 0x0102 in a 16-bit kind gives 02 01.
        for (int i = 0; i < bytes; ++i) data += static_cast<char>((row.word >> (8 * i)) & 0xFFu);
      }
      return data;
    }
  }
  return {};
}

std::string Utf8(char32_t character) {
  char buffer[8];
  const int length = g_unichar_to_utf8(static_cast<gunichar>(character), buffer);
  // The buffer is not null-terminated by g_unichar_to_utf8, so the string is built from the
  // returned length.
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string CharacterName(char32_t character) {
  if (character == U' ') return "space";
  if (character == U'\\') return "backslash";  // would join the next line to a C comment
  if (character > 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
  // Control characters from 0x7F to 0x9F, and those GLib does not count as graphic, fall through
  // to the code form.
  if (character >= 0xA0 && g_unichar_isgraph(static_cast<gunichar>(character)))
    return Utf8(character);
  char code[16];
  // Pads to four digits but does not cut longer codes: U+0007, U+1F600.
  g_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return code;
}

// Compares with ASCII ranges, not the locale's letters, so an accented letter is refused. "_a1"
// passes, "1a" and an empty name do not.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}
