// Text and frames read into digit patterns, laid out on the display, encoded under the wiring
// as one word per digit or as a driver chip's table, and written in the chosen format.
#include "font/commands/text_command.h"

#include <ostream>

#include "core/base/ascii_text.h"
#include "core/base/file_bytes.h"
#include "core/modules/memory_image.h"
#include "font/board/board_session.h"
#include "font/font_failure.h"
#include "font/options/character_choice.h"
#include "font/options/digit_options.h"
#include "font/options/font_choice.h"
#include "font/options/module_choice.h"
#include "font/options/output_options.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/output/memory_formats.h"
#include "font/output/output_files.h"
#include "font/output/table_formats.h"

namespace {

// Bounds that keep a mistaken argument or file from making output nobody could use.
constexpr std::size_t kMostTextCharacters = 1024;
constexpr std::size_t kMostFrames = 1024;
constexpr std::size_t kMostFramesFileBytes = 1024 * 1024;

// The frames to encode, each from the left, the colon not yet lit, with whether it is lit, how
// each is labelled and what could not be shown.
struct TextFrames {
  std::vector<std::vector<DigitPattern>> frames;
  std::vector<bool> colon_lit;
  std::vector<bool> segment_names;  // given as segment names, labelled so
  std::u32string shapeless;
  std::u32string other_case;  // letters shown in their other case, once each
  bool points_left_out = false;
};

// What reads a text into frames: the wiring and font, the display (its colon left to the
// caller, who lights it after turning) and whether a colon is wired.
struct TextReading {
  const Wiring& wiring;
  const SegmentFont& font;
  DigitLayout layout;
  bool colon_wired = false;
};

DigitReading ReadingFor(const TextReading& reading) {
  const TSegModel kind = reading.wiring.kind;
  const SegmentFont& font = reading.font;
  return {[kind, &font](char32_t character) -> std::optional<PlaceSet> {
            const std::optional<char32_t> shown = font.ShownAs(character, kind);
            if (!shown) return std::nullopt;
            return font.ShapeOf(*shown, kind);
          },
          PlacesOfSegment("DP1", kind).value_or(0), reading.colon_wired};
}

// A digit's characters as a comment shows them: "2.", "space", "2:".
std::string DigitLabel(const DigitPattern& digit) {
  std::string label;
  for (char32_t character : digit.text) label += CharacterName(character);
  return label.empty() ? "blank" : label;
}

// What a frame shows from the left, between brackets: "[12.34]", "[A1 B|C||]". Printable
// characters stand for themselves, so a backslash cannot end the line of a comment.
std::string FrameLabel(const std::vector<DigitPattern>& frame, bool segment_names) {
  std::string label = "[";
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (segment_names && i > 0) label += '|';
    if (frame[i].text.empty() && !segment_names) label += ' ';
    for (char32_t character : frame[i].text) {
      label += character >= 0x20 && character < 0x7F ? std::string(1, static_cast<char>(character))
                                                     : CharacterName(character);
    }
  }
  return label + "]";
}

std::string TooLong(std::size_t digits, std::size_t count) {
  return "takes " + std::to_string(digits) + " digits; the display has " + std::to_string(count);
}

// Adds the frames of text the display can hold (the callers refuse the rest); `characters`
// are the text's own.
void AddText(TextFrames& text, const DigitText& read, const TextReading& reading,
             std::u32string_view characters) {
  const auto frames = DigitFrames(read, reading.layout);
  for (const std::vector<DigitPattern>& frame : *frames) {
    text.frames.push_back(frame);
    text.colon_lit.push_back(read.colon_lit);
    text.segment_names.push_back(false);
  }
  for (char32_t character : read.shapeless) {
    if (text.shapeless.find(character) == std::u32string::npos) text.shapeless += character;
  }
  for (char32_t character : ShownInOtherCase(reading.font, characters, reading.wiring.kind)) {
    if (text.other_case.find(character) == std::u32string::npos) text.other_case += character;
  }
  text.points_left_out = text.points_left_out || read.points_left_out;
}

TextFrames FramesOfText(const std::string& given, const TextReading& reading) {
  const DigitLayout& layout = reading.layout;
  // Checked on bytes first, so that a huge argument is not decoded at all.
  const std::string too_long =
      "the text is longer than " + std::to_string(kMostTextCharacters) + " characters";
  if (given.size() > 4 * kMostTextCharacters) throw FontFailure(too_long);
  const std::u32string characters = DecodeUtf8(given, "the text");
  if (characters.empty()) throw FontFailure("the text is empty");
  if (characters.size() > kMostTextCharacters) throw FontFailure(too_long);
  const DigitText read = ReadDigitText(characters, ReadingFor(reading));
  if (read.digits.size() > layout.count && !layout.scroll)
    throw FontFailure(Quoted(given) + " " + TooLong(read.digits.size(), layout.count) +
                      (!reading.colon_wired && given.find(':') != std::string::npos
                           ? " (with --colon a colon takes none)"
                           : " (--scroll moves it through)"));
  TextFrames text;
  AddText(text, read, reading, characters);
  return text;
}

std::string ReadFramesFile(const std::string& path) {
  DeclareInputFile(path, "the frames file this command reads");
  std::string problem;
  std::optional<std::string> bytes = ReadRegularFile(
      path, kMostFramesFileBytes, "it is larger than a frames file can be (1 MiB)", problem);
  if (!bytes) throw FontFailure("cannot read the frames file " + Quoted(path) + ": " + problem);
  // Some editors begin a UTF-8 file with a byte order mark; it is no character of a frame.
  if (bytes->starts_with(kUtf8ByteOrderMark)) bytes->erase(0, kUtf8ByteOrderMark.size());
  return std::move(*bytes);
}

TextFrames FramesOfFile(const std::string& path, const TextReading& reading) {
  const DigitLayout& layout = reading.layout;
  const std::string bytes = ReadFramesFile(path);
  DecodeUtf8(bytes, "the frames file " + Quoted(path));
  std::vector<std::string_view> lines;
  for (std::string_view rest(bytes); !rest.empty();) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  if (lines.empty()) throw FontFailure("the frames file " + Quoted(path) + " holds no frame");
  if (lines.size() > kMostFrames)
    throw FontFailure("the frames file " + Quoted(path) + " holds more than " +
                      std::to_string(kMostFrames) + " frames");

  TextFrames text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where =
        "the frames file " + Quoted(path) + ", line " + std::to_string(i + 1) + ": ";
    if (lines[i].find('|') != std::string_view::npos) {
      const SegmentFrame frame = ReadSegmentFrame(lines[i], reading.wiring.kind, layout.count);
      if (!frame.problem.empty()) throw FontFailure(where + frame.problem);
      text.frames.push_back(frame.digits);
      text.colon_lit.push_back(false);
      text.segment_names.push_back(true);
      continue;
    }
    const std::u32string characters = DecodeUtf8(std::string(lines[i]), "the text");
    const DigitText read = ReadDigitText(characters, ReadingFor(reading));
    if (read.digits.size() > layout.count)
      throw FontFailure(where + Quoted(lines[i]) + " " + TooLong(read.digits.size(), layout.count));
    AddText(text, read, reading, characters);
  }
  return text;
}

// Notes what could not be shown; under --strict that ends the command.
bool ReportUnshown(const TextFrames& text, TSegModel kind, bool strict, std::ostream& err) {
  if (!text.shapeless.empty()) {
    err << "tavik-font: no shape on " << DisplayName(kind) << " for "
        << ListOfCharacters(text.shapeless)
        << (text.shapeless.find(U':') != std::u32string::npos ? " (--colon wires a colon)" : "")
        << (strict ? "" : "; shown blank") << "\n";
  }
  if (text.points_left_out) {
    err << "tavik-font: " << DisplayName(kind) << " have no point"
        << (strict ? "" : "; the points are left out") << "\n";
  }
  return !text.shapeless.empty() || text.points_left_out;
}

// The names of a driver chip's memory positions: the segment whose pin each one is.
std::vector<std::string> PositionNames(const Wiring& wiring, const DigitDisplay& display,
                                       int positions) {
  Wiring lit_is_one = wiring;
  lit_is_one.polarity = tcCC;
  const WiredDisplay wired(lit_is_one);
  std::vector<std::string> names;
  for (int position = 0; position < positions; ++position) {
    const uint32_t bit = uint32_t{1} << position;
    const std::vector<std::string> segments = wired.LitSegmentNames(wired.Decode(bit).places);
    if (display.layout.colon && display.layout.colon->bits == bit) {
      names.push_back("colon");
    } else {
      names.push_back(segments.empty() ? "none" : segments.front());
    }
  }
  return names;
}

// The text's frames as the display shows them: turned when it is, with the colon lit.
struct ShownFrames {
  std::vector<std::vector<DigitPattern>> frames;
  std::vector<std::string> labels;
  bool points_left_out = false;
};

ShownFrames Shown(const TextFrames& text, Turn turn, TSegModel kind,
                  const std::optional<ColonWiring>& colon, const ChosenModule* module) {
  ShownFrames shown;
  for (std::size_t i = 0; i < text.frames.size(); ++i) {
    // The colon is wired where it is: a turned display lights the same one.
    std::vector<DigitPattern> frame = TurnDigits(text.frames[i], turn, kind, shown.points_left_out);
    if (text.colon_lit[i] && colon) LightColon(frame, *colon);
    std::vector<DigitPattern> labelled = frame;
    if (text.colon_lit[i] && module && module->module.colon_digit)
      labelled[*module->module.colon_digit].text += U':';
    shown.labels.push_back(FrameLabel(labelled, text.segment_names[i]));
    shown.frames.push_back(std::move(frame));
  }
  return shown;
}

// The memory image of each frame on the module, written in the chosen format.
int WriteModuleImages(const ParsedCommand& parsed, FontIo& io, const ChosenModule& module,
                      const Wiring& wiring, const TextFrames& text, const ShownFrames& shown,
                      bool as_frames) {
  const TableFormat format = ChosenFormat(parsed);
  const MemoryHeading heading{ChosenName(parsed, format, "seg_text"),
                              Quoted(*parsed.Value("module")), module.module.width};
  std::vector<MemoryImage> images;
  for (std::size_t i = 0; i < shown.frames.size(); ++i)
    images.push_back(ModuleImage(module.module, wiring, shown.frames[i], text.colon_lit[i]));
  WriteOutput(parsed, io,
              as_frames ? FormatMemoryFrames(format, heading, images, shown.labels)
                        : FormatMemoryImage(format, heading, images.front()));
  return kExitDone;
}

}  // namespace

int Text(const ParsedCommand& parsed, FontIo& io) {
  const std::optional<ChosenModule> module = ChooseModule(parsed, io.folders);
  // A module that maps each segment to a bit of its own takes no pins from its wiring.
  const bool check_pins = !module || module->module.layout != ModuleLayout::Map;
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, check_pins);
  const SegmentFont font = ChooseFont(parsed, io.folders);
  const Turn turn = ChooseTurn(parsed);
  const std::string* frames_file = parsed.Value("frames");
  const bool scroll = parsed.Flag("scroll");
  if (frames_file != nullptr && scroll) throw FontFailure("give --scroll or --frames, not both");
  if (frames_file != nullptr && !parsed.operands.empty())
    throw FontFailure("text takes no TEXT with --frames");
  if (frames_file == nullptr && parsed.operands.size() != 1)
    throw FontFailure(
        "text needs one TEXT (in quotes when it has blanks; see tavik-font text "
        "--help)");
  const DigitDisplay display = module ? ModuleDigitDisplay(parsed, module->module.digits, scroll)
                                      : ChooseDigitDisplay(parsed, wiring, scroll);
  const Playback playback = ChoosePlayback(parsed);
  const bool on_board = parsed.Value("port") != nullptr;
  if (on_board && (module || display.words != WordLayout::Digits || display.layout.count != 1))
    throw FontFailure(
        "a board shows one digit: --port takes --digits 1, as words of digits, and no --module");
  const bool colon_wired = display.layout.colon.has_value() ||
                           (module && (module->module.colon_digit || module->module.colon_bit));
  TextReading reading{wiring, font, display.layout, colon_wired};
  reading.layout.colon.reset();

  const TextFrames text = frames_file != nullptr ? FramesOfFile(*frames_file, reading)
                                                 : FramesOfText(parsed.operands.front(), reading);
  const ShownFrames shown =
      Shown(text, turn, wiring.kind, display.layout.colon, module ? &*module : nullptr);
  const bool strict = parsed.Flag("strict");
  NoteOtherCase(text.other_case, font, wiring.kind, io.err);
  bool unshown = ReportUnshown(text, wiring.kind, strict, io.err);
  if (shown.points_left_out) {
    ReportPointsLeftOut(turn, wiring.kind, "turned, the points", io.err);
    unshown = true;
  }
  if (unshown && strict) return kExitReported;

  const bool as_frames = frames_file != nullptr || scroll;
  if (module) return WriteModuleImages(parsed, io, *module, wiring, text, shown, as_frames);

  const TableFormat format = ChosenFormat(parsed);
  const TableHeading heading{ChosenName(parsed, format, "seg_text"), wiring.kind, wiring.polarity};
  const WiredDisplay wired(wiring);
  const int positions = DriverChipPositions(wiring.kind, display.layout.colon);
  WordFrames words;
  std::vector<DigitPattern> last_written;
  for (const std::vector<DigitPattern>& frame : shown.frames) {
    last_written = display.order.empty() ? frame : InWrittenOrder(frame, display.order);
    words.words.push_back(display.words == WordLayout::Digits
                              ? EncodeDigits(wired, last_written)
                              : DriverChipTable(wiring, last_written, positions));
  }
  words.labels = shown.labels;

  if (on_board) {
    const std::unique_ptr<BoardSession> board = BoardSession::Open(parsed, wiring);
    std::vector<PlayedWord> played;
    for (std::size_t i = 0; i < words.words.size(); ++i)
      played.push_back({words.words[i].front(), words.labels[i]});
    board->Play(played, playback, io.out);
    return kExitDone;
  }

  if (as_frames) {
    WriteOutput(parsed, io, FormatWordFrames(format, heading, words));
    return kExitDone;
  }
  // One frame: a plain list, each word labelled with its digit or its memory position.
  std::vector<std::string> labels;
  if (display.words == WordLayout::Digits) {
    for (const DigitPattern& digit : last_written) labels.push_back(DigitLabel(digit));
  } else {
    labels = PositionNames(wiring, display, positions);
  }
  std::vector<ArrayWord> list;
  for (std::size_t i = 0; i < labels.size(); ++i)
    list.push_back({words.words.front()[i], labels[i]});
  WriteOutput(parsed, io, FormatWordList(format, heading, list));
  return kExitDone;
}
