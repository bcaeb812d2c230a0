// Reads the array operand of import and infer, with a cap on what is read.
#include "font/options/array_input.h"

#include <glib/gstdio.h>

#include <cerrno>
#include <istream>

#include "core/base/file_bytes.h"
#include "core/base/message_text.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"
#include "font/output/table_formats.h"

namespace {

// Standard input up to the cap; nothing when there is more.
std::optional<std::string> ReadCapped(std::istream& in) {
  std::string bytes;
  char buffer[64 * 1024];
  std::streambuf* const stream = in.rdbuf();
  for (;;) {
    const std::streamsize count = stream->sgetn(buffer, sizeof buffer);
    if (count <= 0) return bytes;
    if (static_cast<std::size_t>(count) > kMaxArrayTextBytes - bytes.size()) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

std::string TextOf(const std::string& path, std::string& source, FontIo& io) {
  std::optional<std::string> bytes;
  if (path == "-") {
    source = "standard input";
    bytes = ReadCapped(io.in);
  } else {
    source = Quoted(path);
    DeclareInputFile(path, "the array this command reads");
    GStatBuf status;
    // Only a missing file is "no file"; any other reason is said as the system gives it.
    if (g_stat(path.c_str(), &status) != 0)
      throw FontFailure(errno == ENOENT ? "no file " + source
                                        : "cannot read " + source + ": " + g_strerror(errno));
    if (S_ISDIR(status.st_mode)) throw FontFailure(source + " is a folder, not a file");
    // A device or a pipe may never end or never speak; pass its output on standard input.
    if (!S_ISREG(status.st_mode))
      throw FontFailure(source +
                        " is not a regular file; give a file, or - and the text on standard input");
    if (static_cast<std::uint64_t>(status.st_size) <= kMaxArrayTextBytes)
      bytes = ReadFileBytes(path, kMaxArrayTextBytes);
    if (!bytes && static_cast<std::uint64_t>(status.st_size) <= kMaxArrayTextBytes)
      throw FontFailure("cannot read " + source);
  }
  if (!bytes)
    throw FontFailure(source +
                      " is larger than 1 MiB; pasted source that holds an array is "
                      "smaller");
  if (bytes->find('\0') != std::string::npos)
    throw FontFailure(source + " holds binary data (a NUL byte), not source text");
  return std::move(*bytes);
}

std::string ArrayList(const std::vector<PastedArray>& arrays) {
  std::string list;
  for (const PastedArray& array : arrays) list += (list.empty() ? "" : ", ") + ArrayTitle(array);
  return list;
}

}  // namespace

ArrayInput ReadArrayInput(const ParsedCommand& parsed, FontIo& io, std::string_view command) {
  if (parsed.operands.size() != 1)
    throw FontFailure(std::string(command) +
                      " takes one FILE, or - for standard input (see "
                      "tavik-font " +
                      std::string(command) + " --help)");
  ArrayInput input;
  const std::string& path = parsed.operands.front();
  if (path != "-") input.path = path;
  const std::string text = TextOf(path, input.source, io);
  PastedArrays read = ReadPastedArrays(text);
  if (!read.problem.empty()) throw FontFailure(input.source + ", " + read.problem);
  if (read.arrays.empty()) throw FontFailure(input.source + " holds no array of numbers");
  const std::string* wanted = parsed.Value("array");
  if (wanted == nullptr) {
    if (read.arrays.size() > 1)
      throw FontFailure(input.source + " holds several arrays (" + ArrayList(read.arrays) +
                        "); choose one with --array NAME");
    input.array = std::move(read.arrays.front());
    return input;
  }
  for (PastedArray& array : read.arrays) {
    if (array.name == *wanted) {
      input.array = std::move(array);
      return input;
    }
  }
  throw FontFailure(input.source + " holds no array " + Quoted(*wanted) + "; it holds " +
                    ArrayList(read.arrays));
}

std::vector<uint32_t> WordsWithin(const ArrayInput& input, int bits, const std::string& what) {
  std::vector<uint32_t> words;
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  for (std::size_t i = 0; i < input.array.entries.size(); ++i) {
    const PastedEntry& entry = input.array.entries[i];
    if (entry.value > mask)
      throw FontFailure(input.source + ": " + EntryPosition(input.array, i) + ", " + entry.text +
                        ", is wider than the " + std::to_string(bits) + " bits of " + what);
    words.push_back(static_cast<uint32_t>(entry.value));
  }
  return words;
}

int WordBits(const ArrayInput& input) {
  uint64_t largest = 0;
  for (const PastedEntry& entry : input.array.entries) largest = std::max(largest, entry.value);
  int bits = input.array.declared_bits == 16 ? 16 : 8;
  for (int width : {8, 16, 24}) {
    if (width >= bits && largest <= (uint64_t{1} << width) - 1) return width;
  }
  WordsWithin(input, 24, "the widest display, 18 segments");
  return 24;
}

std::optional<CharacterLayout> GivenLayout(const ParsedCommand& parsed, const ArrayInput& input,
                                           int bits) {
  const std::size_t count = input.array.entries.size();
  const std::string* chars = parsed.Value("chars");
  const std::string* start = parsed.Value("start");
  if (chars != nullptr && start != nullptr)
    throw FontFailure("--chars and --start both say which character each entry is; give one");
  if (chars != nullptr) {
    const std::u32string characters = DecodeUtf8(*chars, "--chars");
    if (characters.size() < count)
      throw FontFailure("--chars gives " + std::to_string(characters.size()) +
                        " characters for the " + std::to_string(count) + " entries of " +
                        ArrayTitle(input.array) + "; give one for each");
    CharacterLayout layout{"the characters of --chars", {}};
    for (std::size_t i = 0; i < count; ++i) layout.characters.push_back(characters[i]);
    return layout;
  }
  if (start != nullptr) {
    const std::u32string first = DecodeUtf8(*start, "--start");
    if (first.size() != 1) throw FontFailure("--start takes one character, not " + Quoted(*start));
    return ConsecutiveLayout("consecutive characters from " + CharacterName(first[0]), first[0],
                             count);
  }
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  CharacterLayout labels{"the labels of the entries", {}};
  bool every = true, any = false;
  for (const PastedEntry& entry : input.array.entries) {
    labels.characters.push_back(entry.label);
    const bool defined = (entry.value & mask) != 0 && (entry.value & mask) != mask;
    if (defined && !entry.label) every = false;
    any = any || entry.label.has_value();
  }
  if (every && any) return labels;
  return std::nullopt;
}
