// The link's waiting and checking; the bytes go through whatever port it is given.
#include "core/board/board_link.h"

#include "core/base/message_text.h"

namespace {

// An answer line is a few bytes; a device that sends this many without a line end speaks
// something else.
constexpr std::size_t kLongestAnswer = 256;

std::string Seconds(std::chrono::milliseconds time) {
  const long long tenths = (time.count() + 50) / 100;
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") +
         " s";
}

std::string WithoutLineEnd(const std::string& line) {
  return line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0));
}

}  // namespace

BoardLink::BoardLink(BoardPort& port, BoardTiming timing) : port_(port), timing_(timing) {
  std::string foreign;  // the first answer that was not the protocol's
  for (int step = 0; step < timing_.identify_steps; ++step) {
    // A line end first ends whatever half line the board may hold from an earlier sender. Put in
    // front piece by piece: a literal joined in front of a temporary string is misread by GCC 12
    // at -O3 as an overlapping copy (-Wrestrict).
    std::string line = IdentifyLine();
    if (step == 0) line.insert(0, 1, '\n');
    port_.Send(line);
    const auto until = std::chrono::steady_clock::now() + timing_.identify_step;
    for (;;) {
      bool ended = false;
      const std::string line = ReceiveLine(until, ended);
      if (!ended) break;
      const BoardAnswer answer = ReadBoardAnswer(line);
      // A refusal is the board's answer to a line its boot loader cut short.
      if (answer.reply == BoardReply::kRefused || line.empty()) continue;
      if (answer.reply != BoardReply::kIdentity) {
        if (foreign.empty()) foreign = line;
        continue;
      }
      if (answer.identity.version != kBoardProtocolVersion) {
        throw BoardFault(Where() + " speaks version " + std::to_string(answer.identity.version) +
                         " of the board protocol and this tavik-font version " +
                         std::to_string(kBoardProtocolVersion) +
                         ": flash the firmware that came with it");
      }
      identity_ = answer.identity;
      return;
    }
  }
  if (!foreign.empty()) {
    throw BoardFault(Quoted(port_.Name()) + " answers, but not as a board with Tavik's firmware: " +
                     Quoted(foreign.substr(0, 60)));
  }
  throw BoardFault("no answer from " + Quoted(port_.Name()) + " within " +
                   Seconds(timing_.identify_step * timing_.identify_steps) +
                   ": is Tavik's firmware on the board, at 115200 baud?");
}

void BoardLink::Show(uint32_t word) { Send(ShowLine(word)); }

void BoardLink::Clear() { Send(ClearLine()); }

void BoardLink::Send(const std::string& line) {
  port_.Send(line);
  const auto until = std::chrono::steady_clock::now() + timing_.answer;
  for (;;) {
    bool ended = false;
    const std::string answer_line = ReceiveLine(until, ended);
    if (!ended) {
      throw BoardFault(Where() + " did not answer " + Quoted(WithoutLineEnd(line)) + " within " +
                       Seconds(timing_.answer));
    }
    const BoardAnswer answer = ReadBoardAnswer(answer_line);
    switch (answer.reply) {
      case BoardReply::kDone: return;
      // A late answer to a question asked while the board was starting.
      case BoardReply::kIdentity: continue;
      case BoardReply::kRefused:
        throw BoardFault(Where() + " refused " + Quoted(WithoutLineEnd(line)) + ": " +
                         answer.reason);
      case BoardReply::kForeign:
        throw BoardFault(Where() + " answered " + Quoted(WithoutLineEnd(line)) + " with " +
                         Quoted(answer_line.substr(0, 60)) + ", which is not the protocol's");
    }
  }
}

std::string BoardLink::ReceiveLine(std::chrono::steady_clock::time_point until, bool& ended) {
  for (;;) {
    const std::size_t end = received_.find('\n');
    if (end != std::string::npos) {
      std::string line = received_.substr(0, end);
      received_.erase(0, end + 1);
      if (line.ends_with('\r')) line.pop_back();
      ended = true;
      return line;
    }
    if (received_.size() > kLongestAnswer) {
      throw BoardFault(Quoted(port_.Name()) + " sends more than " + std::to_string(kLongestAnswer) +
                       " bytes without a line end: it does not speak the board protocol");
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    const std::string bytes = port_.Receive(left);
    if (bytes.empty()) return {};
    received_ += bytes;
  }
}

std::string BoardLink::Where() const { return "the board on " + Quoted(port_.Name()); }
