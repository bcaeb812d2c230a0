// The class library's own texts (button captions, dialog titles), translatable like the
// program's catalogue but from a file of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/translatable_text.h"

enum ClassLibraryTextId {
  rsMbOK,
  rsMbCancel,
  rsOpenFileTitle,
  rsSaveFileTitle,
  rsFileNotFound,    // "%s" stands for the file's name
  rsFolderNotFound,  // "%s" stands for the folder's name
  kClassLibraryTextCount,
};

// The current text, which is the English default until a translation replaces it.
const std::string& ClassLibraryText(ClassLibraryTextId id);

// Translation files name the class library's texts "lclstrconsts." plus the lower-case
// identifier ("lclstrconsts.rsmbok"), as the program's own are named after their module.
inline constexpr std::string_view kClassLibraryTextModule = "lclstrconsts";
std::string ClassLibraryTextReference(std::string_view identifier);

// Views of all the class library's texts for the translation readers, in the order of the ids.
std::vector<TranslatableText> ClassLibraryTextsAsTranslatable();
