// Opening the board for a command, playing words on it, and Ctrl+C.
#include "font/board/board_session.h"

#include <signal.h>
#include <time.h>

#include <exception>
#include <ostream>

#include "core/base/ascii_text.h"
#include "core/segments/code_word.h"
#include "font/board/serial_port.h"
#include "font/font_failure.h"

namespace {

// Holds a board for the length of one command: options are checked, signal handlers swapped in,
// then the port and the link on top of it are opened, and teardown drops the link before the port.
// The signal handler and the session share only the flag below, which playing looks at before each
// word and during each wait. A stop in mid-play clears the board, closes it and leaves by an
// exception. The flag and the saved handlers are file-wide, so sessions must not overlap.
volatile sig_atomic_t interrupted = 0;
struct sigaction kept_interrupt, kept_terminate;

void NoteInterrupt(int) { interrupted = 1; }

// Ctrl+C and a request to end only set a flag: the session darkens the board and closes the
// port before the command ends. Without SA_RESTART, a wait for the user's answer ends too.
void WatchInterrupts() {
  // Reset before the handlers go in; afterwards it could wipe out a signal that had just arrived.
  interrupted = 0;
  struct sigaction watch = {};
  watch.sa_handler = NoteInterrupt;
  sigemptyset(&watch.sa_mask);
  sigaction(SIGINT, &watch, &kept_interrupt);
  sigaction(SIGTERM, &watch, &kept_terminate);
}

void StopWatchingInterrupts() {
  sigaction(SIGINT, &kept_interrupt, nullptr);
  sigaction(SIGTERM, &kept_terminate, nullptr);
}

// Both bounds are inclusive. An absent option returns `otherwise` without a range check.
int NumberOption(const ParsedCommand& parsed, std::string_view option, int least, int most,
                 int otherwise) {
  const std::string* given = parsed.Value(option);
  if (given == nullptr) return otherwise;
  const std::optional<int> value = WholeNumber(*given);
  if (!value || *value < least || *value > most) {
    throw FontFailure("--" + std::string(option) + " takes " + std::to_string(least) + " to " +
                      std::to_string(most) + ", not " + Quoted(*given));
  }
  return *value;
}

}  // namespace

std::vector<std::string_view> WithBoardOptions(std::vector<std::string_view> names) {
  names.insert(names.end(), std::begin(kPortOptionNames), std::end(kPortOptionNames));
  names.insert(names.end(), std::begin(kPlaybackOptionNames), std::end(kPlaybackOptionNames));
  return names;
}

Playback ChoosePlayback(const ParsedCommand& parsed) {
  if (parsed.Value("port") == nullptr) {
    for (std::string_view option : kPlaybackOptionNames) {
      if (parsed.Value(option) != nullptr)
        throw FontFailure("--" + std::string(option) + " plays words on a board: give --port");
    }
  }
  for (std::string_view option : {"format", "output", "name"}) {
    if (parsed.Value("port") != nullptr && parsed.Value(option) != nullptr) {
      throw FontFailure("--port plays the words on the board and writes no table: --" +
                        std::string(option) + " does not go with it");
    }
  }
  Playback playback;
  // The defaults come from Playback itself, so absent options leave 500 ms and one loop.
  playback.interval = std::chrono::milliseconds(
      NumberOption(parsed, "interval", 0, 60000, static_cast<int>(playback.interval.count())));
  playback.loops = NumberOption(parsed, "loop", 0, 1000000, playback.loops);
  return playback;
}

std::unique_ptr<BoardSession> BoardSession::Open(const ParsedCommand& parsed,
                                                 const Wiring& wiring) {
  const std::string* device = parsed.Value("port");
  if (device == nullptr) {
    if (parsed.Value("baud") != nullptr) throw FontFailure("--baud goes with --port");
    return nullptr;
  }
  const std::string* baud_given = parsed.Value("baud");
  // The default rate is in the port's table, so the check below fails only for a given --baud, and
  // the message can dereference baud_given.
  const std::optional<int> baud = baud_given ? WholeNumber(*baud_given) : 115200;
  if (!baud || !IsSerialBaud(*baud)) {
    throw FontFailure("--baud takes a rate serial ports know (115200, 57600, 9600 …), not " +
                      Quoted(*baud_given));
  }
  return std::unique_ptr<BoardSession>(new BoardSession(*device, *baud, wiring));
}

// One hex digit covers four bits, so 16-bit words print as 4 digits.
BoardSession::BoardSession(const std::string& device, int baud, const Wiring& wiring)
    : word_digits_(CodeWordBits(wiring.kind) / 4), uncaught_at_start_(std::uncaught_exceptions()) {
  WatchInterrupts();
  try {
    port_ = std::make_unique<SerialPort>(device, baud);
    link_.emplace(*port_);
  } catch (...) {
    // A throwing constructor never reaches the destructor, so the handlers are put back here and
    // in the line check below.
    StopWatchingInterrupts();
    throw;
  }
  const int needed = CodeWordBits(wiring.kind);
  if (link_->Identity().lines < needed) {
    const std::string lines = std::to_string(link_->Identity().lines);
    link_.reset();
    port_.reset();
    StopWatchingInterrupts();
    throw BoardFault("the board on " + Quoted(device) + " drives " + lines +
                     " segment lines; the words of " + std::to_string(SegmentCount(wiring.kind)) +
                     " segments need " + std::to_string(needed));
  }
}

// Counts are compared because a session may open while another exception is already in flight:
// only one more than at the start means this command failed.
BoardSession::~BoardSession() {
  // Ended early: nothing stays lit that the user did not ask for. The board may be gone.
  if (link_ && (Interrupted() || std::uncaught_exceptions() > uncaught_at_start_)) {
    // An exception leaving a destructor would end the program.
    try {
      link_->Clear();
    } catch (const BoardFault&) {
    }
  }
  link_.reset();
  port_.reset();
  StopWatchingInterrupts();
}

void BoardSession::Show(uint32_t word) { link_->Show(word); }

void BoardSession::Clear() { link_->Clear(); }

bool BoardSession::Interrupted() const { return interrupted != 0; }

// The link is gone afterwards, so the destructor does not clear again, and Show or Clear must not
// follow.
void BoardSession::EndInterrupted() {
  link_->Clear();
  link_.reset();
  port_.reset();
  throw FontFailure("interrupted; the board is dark", kExitInterrupted);
}

void BoardSession::Play(const std::vector<PlayedWord>& words, const Playback& playback,
                        std::ostream& out) {
  for (int loop = 0; playback.loops == 0 || loop < playback.loops; ++loop) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (Interrupted()) EndInterrupted();
      Show(words[i].word);
      out << HexWordText(words[i].word, word_digits_) << " " << words[i].label << "\n"
          << std::flush;
      // With 3 words and 2 loops this holds at i = 2, loop = 1: the final word stays lit, with no
      // wait after it. With loops = 0 it never holds.
      const bool last = i + 1 == words.size() && loop + 1 == playback.loops;
      if (last) break;
      // nanosleep ends early on a signal, where the interval should end too.
      timespec left{static_cast<time_t>(playback.interval.count() / 1000),
                    static_cast<long>(playback.interval.count() % 1000) * 1000000};
      // 1500 ms starts as 1 s and 500000000 ns; nanosleep writes back the remainder, so an
      // unrelated signal does not shorten the interval.
      while (nanosleep(&left, &left) != 0 && !Interrupted()) {
      }
    }
  }
  // Catches a signal that came after the final word's check.
  if (Interrupted()) EndInterrupted();
}
