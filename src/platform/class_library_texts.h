// The class library's own texts (button captions, dialog titles), translatable like the
// program's catalogue.
#pragma once

#include <string>

enum ClassLibraryTextId {
  rsMbOK,
  rsMbCancel,
  rsOpenFileTitle,
  rsSaveFileTitle,
  kClassLibraryTextCount,
};

const std::string& ClassLibraryText(ClassLibraryTextId id);
