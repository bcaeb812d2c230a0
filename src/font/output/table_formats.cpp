// Writes the character tables of the export.
#include "font/output/table_formats.h"

#include <glib.h>

#include <functional>

#include "core/segments/code_word.h"
#include "core/segments/wiring.h"

namespace {

// Turns characters and their code words into the text or bytes of one export format. FormatTable
// writes the JSON object and the labelled hex lines itself and passes the other formats to
// FormatWordList, after the characters have become labels. FormatWordList and FormatWordFrames
// build the rows first, then let CArraySource or PythonListSource put the declaration around them.
// The kind in the heading sets element type, hex digits and byte count together, so the parts of
// one output agree. Nothing is kept between calls, and binary output too is returned in a
// std::string, which may hold zero bytes.
constexpr std::size_t kWordsPerRow = 4;

std::string JsonString(std::string_view utf8) {
  std::string text = "\"";
  // The bytes must be unsigned: as a signed char, the bytes of a character beyond ASCII would be
  // negative, pass the test for < 0x20 and be escaped one by one.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      // An escape is six characters and a terminating null, so eight bytes are enough.
      char escaped[8];
      g_snprintf(escaped, sizeof escaped, "\\u%04X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text + "\"";
}

// Keeps the order and any repeated characters, as an array may hold the same character twice where
// a JSON object may not.
std::vector<ArrayWord> LabelledWords(const std::vector<TableRow>& rows) {
  std::vector<ArrayWord> words;
  for (const TableRow& row : rows) words.push_back({row.word, CharacterName(row.character)});
  return words;
}

// The list names every format once, in the order the enumeration declares them.
constexpr bool ListedInOrder() {
  for (std::size_t i = 0; i < kTableFormats.size(); ++i) {
    if (kTableFormats[i].format != static_cast<TableFormat>(i)) return false;
  }
  // The loop alone would accept a list that stops early, say at Hex. This test relies on Bin being
  // the last enumerator, so a format declared after Bin means changing it too.
  return kTableFormats.back().format == TableFormat::Bin;
}
static_assert(ListedInOrder(), "kTableFormats lists each TableFormat once, in its order");

}  // namespace

// The views point at the string literals of kTableFormats, so they stay valid after the call.
std::vector<std::string_view> TableFormatNames() {
  std::vector<std::string_view> names;
  for (const TableFormatName& entry : kTableFormats) names.push_back(entry.name);
  return names;
}

// The match is exact, case included: "json" is found, "JSON" gives nothing.
std::optional<TableFormat> TableFormatNamed(std::string_view name) {
  for (const TableFormatName& entry : kTableFormats) {
    if (entry.name == name) return entry.format;
  }
  return std::nullopt;
}

std::optional<SourceLanguage> SourceLanguageOf(TableFormat format) {
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino: return SourceLanguage::C;
    case TableFormat::Python: return SourceLanguage::Python;
    case TableFormat::Json:
    case TableFormat::Hex:
    case TableFormat::Bin: return std::nullopt;
  }
  // The switch has no default, so a compiler can warn when a new format is not handled; this
  // return serves only values that are no enumerator.
  return std::nullopt;
}

std::string_view WordType(TSegModel kind) {
  switch (CodeWordBits(kind)) {
    case 8: return "uint8_t";
    case 16: return "uint16_t";
  }
  // A 24-bit word lands here because <stdint.h> need not offer a 24-bit type. BinaryWords widens
  // it to four bytes likewise, so bin data has the element size of the C array.
  return "uint32_t";
}

namespace {

// What a generated source says of itself in its first comment.
std::string Description(const TableHeading& heading) {
  // The result is put after "// " or "# " on a single line, so it must not contain a line break. A
  // polarity other than tcCC is described as common anode.
  std::string text = "The code words for ";
  text += std::to_string(SegmentCount(heading.kind));
  text += heading.polarity == tcCC ? " segments, common cathode" : " segments, common anode";
  text += ", made by tavik-font.";
  return text;
}

std::string Dimension(std::size_t size) { return '[' + std::to_string(size) + ']'; }

// The words little-endian, 1, 2 or 4 bytes each by the kind's width.
std::string BinaryWords(TSegModel kind, std::span<const uint32_t> words) {
  // Dividing by 8 gives 1 byte for 8 bits and 2 for 16, but would give 3 for 24, which no element
  // type of WordType matches.
  const int bytes = CodeWordBits(kind) == 24 ? 4 : CodeWordBits(kind) / 8;
  std::string data;
  for (uint32_t word : words) {
    // Shifting takes the lowest byte first whatever the byte order of the host: a 16-bit 0x12D7 is
    // written as D7 12.
    for (int i = 0; i < bytes; ++i) data += static_cast<char>((word >> (8 * i)) & 0xFFu);
  }
  return data;
}

// Each frame's words in one row, between `open` and `close`, with the frame's label after it
// as a comment.
std::string FrameRows(std::string_view indent, const WordFrames& frames, std::string_view open,
                      std::string_view close, std::string_view comment_start,
                      const std::function<std::string(uint32_t)>& word_text) {
  std::string text;
  for (std::size_t f = 0; f < frames.words.size(); ++f) {
    std::string line(indent);
    line += open;
    for (std::size_t i = 0; i < frames.words[f].size(); ++i) {
      if (i > 0) line += ", ";
      line += word_text(frames.words[f][i]);
    }
    line += close;
    // The comma follows the last row too, which C and Python accept in an initialiser or list; the
    // JSON caller has to take it out again.
    line += ",";
    // There may be fewer labels than frames; a row without one ends right after its comma, which
    // the JSON branch of FormatWordFrames depends on.
    if (f < frames.labels.size()) {
      line += "  ";
      line += comment_start;
      line += ' ';
      line += frames.labels[f];
    }
    text += line + '\n';
  }
  return text;
}

}  // namespace

std::string WordRows(std::string_view indent, TSegModel kind, const std::vector<ArrayWord>& words,
                     std::string_view comment_start) {
  const int digits = CodeWordDigitCount(kind);
  // Must match what the loop below writes for one word, prefix, digits, comma and blank, or the
  // comments of a short row no longer line up.
  const std::size_t item_width = 2 + digits + 2;  // "0xD7, "
  std::string text;
  for (std::size_t first = 0; first < words.size(); first += kWordsPerRow) {
    const std::size_t last = std::min(words.size(), first + kWordsPerRow);
    std::string line(indent);
    std::string comment;
    for (std::size_t i = first; i < last; ++i) {
      line += HexWordText(words[i].word, digits);
      // The last word of a row gets a comma without a blank, in full and short rows alike, so the
      // padding need only count the missing words.
      line += i + 1 < last ? ", " : ",";
      if (i > first) comment += ' ';
      comment += words[i].label;
    }
    // With five words of two digits the second row has first 4 and last 5, so 4 + 4 - 5 = 3 words
    // are missing and 3 * 6 = 18 blanks are added. Its 5 characters then reach 23, the length of a
    // full row.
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

std::string CArraySource(TableFormat format, std::string_view description,
                         std::string_view element_type, std::string_view name,
                         std::string_view dimensions, std::string_view rows) {
  std::string guard;
  // The ASCII conversion does not depend on the locale, so a name gives the same guard everywhere:
  // "digits" becomes DIGITS_H.
  for (char c : name) guard += g_ascii_toupper(c);
  guard += "_H";
  std::string text = "// ";
  text += description;
  text += "\n#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n";
  // This header of the AVR C library defines PROGMEM, which is written after the dimensions below.
  if (format == TableFormat::Arduino) text += "#include <avr/pgmspace.h>\n";
  // Static, so that two units including the header link; a unit need not use every table.
  text += "\n#ifdef __GNUC__\n__attribute__((unused))\n#endif\nstatic const ";
  text += element_type;
  text += ' ';
  text += name;
  text += dimensions;
  if (format == TableFormat::Arduino) text += " PROGMEM";
  text += " = {\n";
  // The rows must end in a newline: they may close with a // comment, which would otherwise
  // swallow the closing brace.
  text += rows;
  text += "};\n\n#endif\n";
  return text;
}

std::string PythonListSource(std::string_view description, std::string_view name,
                             std::string_view rows) {
  std::string text = "# ";
  text += description;
  text += '\n';
  text += name;
  text += " = [\n";
  // As in C, the rows need their final newline, or the bracket would become part of the last #
  // comment. Empty rows still give a valid empty list.
  text += rows;
  text += "]\n";
  return text;
}

std::string CWordArraySource(TableFormat format, std::string_view description,
                             std::string_view name, TSegModel kind,
                             const std::vector<ArrayWord>& words) {
  // Length and rows come from the same vector, so the declared dimension is the number of
  // initialisers.
  return CArraySource(format, description, WordType(kind), name, Dimension(words.size()),
                      WordRows("  ", kind, words, "//"));
}

std::string FormatWordList(TableFormat format, const TableHeading& heading,
                           const std::vector<ArrayWord>& words) {
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      return CWordArraySource(format, Description(heading), heading.name, heading.kind, words);
    case TableFormat::Python:
      return PythonListSource(Description(heading), heading.name,
                              WordRows("    ", heading.kind, words, "#"));
    case TableFormat::Json:
    case TableFormat::Hex: {
      const bool json = format == TableFormat::Json;
      std::string text = json ? "[" : "";
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += json ? ", " : " ";
        // JSON has no hexadecimal numbers, so 0xD7 is written as 215. The labels are dropped here,
        // as in hex and bin.
        text += json ? std::to_string(words[i].word)
                     : HexWordText(words[i].word, CodeWordDigitCount(heading.kind));
      }
      return text + (json ? "]\n" : "\n");
    }
    case TableFormat::Bin: {
      std::vector<uint32_t> values;
      for (const ArrayWord& word : words) values.push_back(word.word);
      return BinaryWords(heading.kind, values);
    }
  }
  return {};
}

std::string FormatWordFrames(TableFormat format, const TableHeading& heading,
                             const WordFrames& frames) {
  const int digits = CodeWordDigitCount(heading.kind);
  const auto hex = [digits](uint32_t word) { return HexWordText(word, digits); };
  const auto decimal = [](uint32_t word) { return std::to_string(word); };
  // The first frame sets the second dimension for all. In C a longer frame would not compile and a
  // shorter one would be filled up with zeros. Without frames there is no front() to ask, hence
  // the 0.
  const std::size_t width = frames.words.empty() ? 0 : frames.words.front().size();
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      return CArraySource(format, Description(heading), WordType(heading.kind), heading.name,
                          Dimension(frames.words.size()) + Dimension(width),
                          FrameRows("  ", frames, "{", "}", "//", hex));
    case TableFormat::Python:
      return PythonListSource(Description(heading), heading.name,
                              FrameRows("    ", frames, "[", "]", "#", hex));
    case TableFormat::Json: {
      // JSON has no comments, and no comma after the last row.
      std::string rows = FrameRows("  ", {frames.words, {}}, "[", "]", "", decimal);
      // The rows end in ",\n", so the comma is the second character from the end: "  [3, 4],\n"
      // becomes "  [3, 4]\n". Without the test for empty rows, size() - 2 would wrap around.
      if (!rows.empty()) rows.erase(rows.size() - 2, 1);
      return "[\n" + rows + "]\n";
    }
    case TableFormat::Hex: {
      std::string text;
      for (const std::vector<uint32_t>& frame : frames.words) {
        for (std::size_t i = 0; i < frame.size(); ++i) {
          if (i > 0) text += ' ';
          text += hex(frame[i]);
        }
        text += '\n';
      }
      return text;
    }
    case TableFormat::Bin: {
      std::string data;
      for (const std::vector<uint32_t>& frame : frames.words)
        data += BinaryWords(heading.kind, frame);
      // Frames follow each other with no count or separator, so a reader must know the frame
      // length.
      return data;
    }
  }
  return {};
}

std::string FormatTable(TableFormat format, const TableHeading& heading,
                        const std::vector<TableRow>& rows) {
  switch (format) {
    case TableFormat::Json: {
      std::string text = "{\n  \"kind\": " + std::to_string(SegmentCount(heading.kind)) +
                         ",\n  \"polarity\": \"" + (heading.polarity == tcCC ? "cc" : "ca") +
                         "\",\n  \"codes\": {";
      // An object names each character once; the first word given for it is the one kept.
      std::u32string named;
      bool first = true;
      for (const TableRow& row : rows) {
        if (named.find(row.character) != std::u32string::npos) continue;
        named += row.character;
        text += first ? "\n" : ",\n";
        first = false;
        text += "    " + JsonString(Utf8(row.character)) + ": " + std::to_string(row.word);
      }
      // If `first` is still true there were no rows, and the object closes at once as {}.
      text += first ? "}\n}\n" : "\n  }\n}\n";
      return text;
    }
    // Handled here because FormatWordList would put the words on one line without their
    // characters. Repeated characters each keep their line.
    case TableFormat::Hex: {
      std::string text;
      for (const TableRow& row : rows) {
        text += HexWordText(row.word, CodeWordDigitCount(heading.kind)) + ' ' +
                CharacterName(row.character) + '\n';
      }
      return text;
    }
    // C, Arduino, Python and Bin come here; the labels end up in the row comments, except in Bin,
    // which ignores them.
    default: return FormatWordList(format, heading, LabelledWords(rows));
  }
}

std::string Utf8(char32_t character) {
  char buffer[8];
  const int length = g_unichar_to_utf8(static_cast<gunichar>(character), buffer);
  // g_unichar_to_utf8 writes at most six bytes and no terminating null, so the length it returns
  // must be used.
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string CharacterName(char32_t character) {
  if (character == U' ') return "space";
  if (character == U'\\') return "backslash";  // would join the next line to a C comment
  if (character > 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
  // The range from 0x7F to 0x9F holds control characters. A no-break space (0xA0) passes the first
  // test but is not graphic, so it is named U+00A0.
  if (character >= 0xA0 && g_unichar_isgraph(static_cast<gunichar>(character)))
    return Utf8(character);
  char code[16];
  g_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return code;
}

// A blank can separate the names because CharacterName writes the blank itself as "space".
std::string ListOfCharacters(std::u32string_view characters) {
  std::string text;
  // Appended piece by piece: a literal joined in front of a temporary string is misread by
  // GCC 12 at -O3 as an overlapping copy (-Wrestrict).
  for (char32_t c : characters) {
    if (!text.empty()) text += ' ';
    text += CharacterName(c);
  }
  return text;
}
