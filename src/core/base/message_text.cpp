// Writes quoted texts and the names of a set of choices for messages and help.
#include "core/base/message_text.h"

std::string ChoiceSentence(std::span<const std::string_view> names, std::string_view last_joint) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      if (i + 1 < names.size()) {
        text += ", ";
      } else {
        text += ' ';
        text += last_joint;
        text += ' ';
      }
    }
    text += names[i];
  }
  return text;
}

std::string ChoiceBars(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '|';
    text += names[i];
  }
  return text;
}

// Appended piece by piece: a literal joined in front of a temporary string is misread by GCC 12
// at -O3 as an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}
