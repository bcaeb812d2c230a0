// The class library's own texts with their English defaults.
#include "platform/class_library_texts.h"

#include <array>

namespace {

std::array<std::string, kClassLibraryTextCount>& Texts() {
  static std::array<std::string, kClassLibraryTextCount> texts = {
      "OK",
      "Cancel",
      "Open existing file",
      "Save file as",
  };
  return texts;
}

}  // namespace

const std::string& ClassLibraryText(ClassLibraryTextId id) { return Texts().at(id); }
