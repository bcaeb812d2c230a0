// Lights one bit at a time, asks which segment lit, and writes the pins found as settings.
#include "font/commands/walk_command.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <tuple>

#include "core/base/ascii_text.h"
#include "core/segments/wiring.h"
#include "font/board/board_session.h"
#include "font/font_failure.h"
#include "font/options/output_options.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"
#include "font/output/table_formats.h"

namespace {

// The segment of `names` an answer means: its name in any case, or the plain letter of a bar
// that is one piece on this display (A for A1), or DP for the only point.
std::optional<std::string> SegmentAnswered(const std::string& answer,
                                           const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (EqualIgnoringAsciiCase(name, answer)) return name;
  }
  const auto has = [&names](std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const auto& [plain, first, second] :
       {std::tuple{"A", "A1", "A2"}, {"D", "D1", "D2"}, {"G", "G1", "G2"}, {"DP", "DP1", "DP2"}}) {
    if (EqualIgnoringAsciiCase(answer, plain) && has(first) && !has(second))
      return std::string(first);
  }
  return std::nullopt;
}

// An answer is a segment's name: a line longer than this is no answer, and reading stops
// there, so memory stays small whatever comes in.
constexpr std::size_t kLongestAnswer = 4096;
// Answers that name no free segment before the walk gives up on a bit: a person mistypes a
// few times, a runaway input (`yes B`) never stops.
constexpr int kUnusableAnswersPerBit = 10;

enum class AnswerRead { kLine, kEnd, kTooLong, kNulByte };

// One line of answers into `line`, without its line end; a last line without one counts.
AnswerRead ReadAnswer(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* const buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof())
      return line.empty() ? AnswerRead::kEnd : AnswerRead::kLine;
    if (c == '\n') return AnswerRead::kLine;
    if (c == '\0') return AnswerRead::kNulByte;
    if (line.size() == kLongestAnswer) return AnswerRead::kTooLong;
    line += static_cast<char>(c);
  }
}

uint32_t TestWord(int bit, const Wiring& wiring) {
  const uint32_t mask = (uint32_t{1} << CodeWordBits(wiring.kind)) - 1;
  const uint32_t word = uint32_t{1} << bit;
  return wiring.polarity == tcCC ? word : ~word & mask;
}

int Sketch(const Wiring& wiring, FontIo& io) {
  std::vector<ArrayWord> words;
  for (int bit = 0; bit < CodeWordBits(wiring.kind); ++bit)
    words.push_back({TestWord(bit, wiring), std::to_string(bit)});
  io.out << CWordArraySource(TableFormat::C,
                             "The test words for " + DisplayName(wiring.kind) + ", " +
                                 PolarityName(wiring.polarity) +
                                 ": one bit each, bit 0 first; each row's comment gives its bits.",
                             "walk_words", wiring.kind, words);
  return kExitDone;
}

}  // namespace

int Walk(const ParsedCommand& parsed, FontIo& io) {
  Wiring wiring = ChooseWiring(parsed, io.folders, io.err, false);
  const std::optional<std::string> output = OutputOption(parsed);
  if (parsed.Flag("sketch") == output.has_value())
    throw FontFailure("walk needs --output FILE or --sketch (see tavik-font walk --help)");
  if (parsed.Flag("sketch") && parsed.Value("port") != nullptr)
    throw FontFailure("walk --port lights the bits on the board itself: no --sketch");
  if (parsed.Flag("sketch")) return Sketch(wiring, io);
  // Refused before the first question: the answers cannot be had again for free.
  CheckSettingsOutput(*output);
  const std::unique_ptr<BoardSession> board = BoardSession::Open(parsed, wiring);

  const std::vector<std::string> names = SegmentNamesOf(wiring.kind);
  std::string name_list;
  for (const std::string& name : names) name_list += (name_list.empty() ? "" : " ") + name;
  io.out << "Walking " << DisplayName(wiring.kind) << ", " << PolarityName(wiring.polarity)
         << (board ? ". The board lights each bit in turn: type"
                   : ". Send each word to the display with your own code and type")
         << " the segment that lit (one of " << name_list << "), or an empty line when none did.\n";

  std::vector<int> bit_of(names.size(), -1);
  const WiredDisplay display(wiring);
  int unusable = 0;  // answers in a row that named no segment free for this bit
  int lit_bit = -1;  // the bit the board shows
  for (int bit = 0; bit < CodeWordBits(wiring.kind);) {
    if (board && board->Interrupted()) board->EndInterrupted();
    if (board && lit_bit != bit) {
      board->Show(TestWord(bit, wiring));
      lit_bit = bit;
    }
    if (unusable == kUnusableAnswersPerBit)
      throw FontFailure(std::to_string(kUnusableAnswersPerBit) + " answers in a row for bit " +
                        std::to_string(bit) + " named no segment; nothing was written");
    io.out << "bit " << bit << ": " << display.WordText(TestWord(bit, wiring)) << "> "
           << std::flush;
    // Without its words on the screen nobody can answer.
    if (!io.out) throw FontFailure("cannot write to standard output; nothing was written");
    std::string line;
    switch (ReadAnswer(io.in, line)) {
      case AnswerRead::kLine: break;
      case AnswerRead::kEnd:
        // Ctrl+C ends the wait for an answer as the end of the answers would.
        if (board && board->Interrupted()) board->EndInterrupted();
        throw FontFailure("the answers ended before bit " + std::to_string(bit) +
                          "; nothing was written");
      case AnswerRead::kTooLong:
        throw FontFailure("an answer is longer than " + std::to_string(kLongestAnswer) +
                          " bytes, so no segment name; nothing was written");
      case AnswerRead::kNulByte:
        throw FontFailure(
            "the answers hold a NUL byte, so they are not typed text; nothing "
            "was written");
    }
    const std::string answer(TrimmedOfBlanksAndControls(line));
    if (!io.answers_from_terminal) io.out << Escaped(answer) << "\n";
    if (answer.empty()) {
      ++bit;
      unusable = 0;
      continue;
    }
    ++unusable;
    const std::optional<std::string> segment = SegmentAnswered(answer, names);
    if (!segment) {
      io.err << "tavik-font: " << Quoted(answer) << " is no segment of " << DisplayName(wiring.kind)
             << "; one of " << name_list << ", or an empty line\n";
      continue;
    }
    const std::size_t index = std::find(names.begin(), names.end(), *segment) - names.begin();
    if (bit_of[index] >= 0) {
      io.err << "tavik-font: " << *segment << " lit at bit " << bit_of[index]
             << " already; type the segment this bit lights\n";
      continue;
    }
    bit_of[index] = bit;
    ++bit;
    unusable = 0;
  }

  // Dark again before the file is written: a board gone by now leaves no file behind.
  if (board) board->Clear();
  std::string found;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto slot = std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), names[i]);
    std::string& text = wiring.pin_texts[slot - kPinSegmentNames.begin()];
    text = bit_of[i] >= 0 ? std::to_string(bit_of[i]) : "";
    if (bit_of[i] >= 0) found += (found.empty() ? "" : " ") + names[i] + "=" + text;
  }
  WriteWiringFile(*output, wiring);
  io.out << "Wrote " << Quoted(*output) << ": " << (found.empty() ? "no pins" : found) << "\n"
         << std::flush;
  if (!io.out) {
    io.err << "tavik-font: cannot write to standard output; " << Quoted(*output)
           << " was written all the same\n";
    return kExitReported;
  }
  // A segment no bit lit, or one at a bit the kind does not reach (the eighth bit of seven
  // segments), is written all the same: Tavik's red label then shows it.
  const std::vector<PinProblem> problems = PinProblems(wiring);
  for (const PinProblem& problem : problems)
    io.err << "tavik-font: segment " << problem.segment << ": " << problem.reason << " on "
           << DisplayName(wiring.kind) << "; Tavik shows its label red\n";
  return problems.empty() ? kExitDone : kExitReported;
}
