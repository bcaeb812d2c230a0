// The line protocol a board with the reference firmware speaks (firmware/README.md): the lines
// sent to it and what its answer lines mean. Version 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kBoardProtocolVersion = 1;

// Each line the board takes, with its line end.
std::string IdentifyLine();           // "?": who are you
std::string ShowLine(uint32_t word);  // "S 3F": drive the segment lines to the word's bits
std::string ClearLine();              // "C": let every segment line go

// Who a board says it is: "ID tavik-board 1 18".
struct BoardIdentity {
  std::string name;
  int version = 0;
  int lines = 0;  // segment lines: the widest word it shows
};

enum class BoardReply {
  kDone,      // "OK"
  kRefused,   // "ERR reason"
  kIdentity,  // "ID name version lines"
  kForeign,   // anything else: not this protocol
};

struct BoardAnswer {
  BoardReply reply = BoardReply::kForeign;
  std::string reason;  // why the board refused a line
  BoardIdentity identity;
};

// What one answer line, without its line end, says. Every version's identity answer has the
// same form, so a board of another version is still recognised as such.
BoardAnswer ReadBoardAnswer(std::string_view line);
