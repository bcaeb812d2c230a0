// Builds the board's lines and reads its answers; nothing else about the link.
#include "core/board/board_protocol.h"

#include <cstdio>

#include "core/base/ascii_text.h"

namespace {

// A whole decimal number from 1 to `most`, or 0.
int CountIn(std::string_view text, int most) {
  const std::optional<int> value = WholeNumber(text);
  // Zero is free to mean failure because the accepted range starts at 1.
  return value && *value >= 1 && *value <= most ? *value : 0;
}

bool IsName(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (char c : text) {
    // Bytes above 127 fail either way: they are negative where char is signed and above '~' where
    // it is not.
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

std::string IdentifyLine() { return "?\n"; }

std::string ShowLine(uint32_t word) {
  char line[16];
  std::snprintf(line, sizeof line, "S %X\n", static_cast<unsigned>(word));
  return line;
}

std::string ClearLine() { return "C\n"; }

BoardAnswer ReadBoardAnswer(std::string_view line) {
  if (line == "OK") return {BoardReply::kDone, "", {}};
  // A bare "ERR " without a reason falls through to the foreign answer, the default of
  // BoardAnswer.
  if (line.starts_with("ERR ") && line.size() > 4)
    return {BoardReply::kRefused, std::string(line.substr(4)), {}};
  if (!line.starts_with("ID ")) return {};
  // "ID name version lines", one space between.
  std::string_view rest = line.substr(3);
  std::string_view fields[3];
  // A missing field, or two spaces in a row, leaves an empty field that CountIn or IsName refuses
  // below.
  for (std::string_view& field : fields) {
    const std::size_t space = rest.find(' ');
    field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  // A fourth field leaves `rest` filled. One space after the third field leaves it empty, so the
  // line's end is tested too.
  if (!rest.empty() || line.ends_with(' ')) return {};
  const int version = CountIn(fields[1], 999);
  const int lines = CountIn(fields[2], 32);
  if (!IsName(fields[0]) || version == 0 || lines == 0) return {};
  return {BoardReply::kIdentity, "", {std::string(fields[0]), version, lines}};
}
