// Where the translation file of the running program is looked for, and reading and applying
// what was found.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/i18n/mo_reader.h"
#include "core/i18n/po_reader.h"
#include "core/i18n/translatable_text.h"

// The candidate paths in the order they are tried. `directory` is the executable's directory,
// `file_name` its file name, `extension` the kind's own extension (".po" or ".mo") and
// `fallback_extension` the language-less last resort (".pot" for PO, ".mo" for MO). With a
// language there are 19 candidates, without one only the 3 language-less ones. The short form
// of the language is its first two characters (whole UTF-8 characters, never half of one).
// A file name's extension starts at its last "." unless that dot begins the name.
std::vector<std::string> TranslationCandidates(std::string_view directory,
                                               std::string_view file_name,
                                               std::string_view language,
                                               std::string_view extension,
                                               std::string_view fallback_extension);

enum class TranslationFileKind { Po, Mo };

struct TranslationFile {
  std::string path;
  TranslationFileKind kind = TranslationFileKind::Po;
  friend bool operator==(const TranslationFile&, const TranslationFile&) = default;
};

using FileExistsTest = std::function<bool(const std::string& path)>;

// The first existing candidate of the PO search (which ends with the untranslated ".pot"
// template) or, only when that finds nothing, of the MO search.
std::optional<TranslationFile> FindTranslationFile(std::string_view directory,
                                                   std::string_view file_name,
                                                   std::string_view language,
                                                   const FileExistsTest& exists);

// The class library's own texts (dialog buttons and captions) are translated from a file named
// after "lclstrconsts", searched for the same way, beginning in the directory where the
// program's own translation file was found.
inline constexpr std::string_view kClassLibraryTranslationName = "lclstrconsts";
std::optional<TranslationFile> FindClassLibraryTranslationFile(
    std::string_view program_translation_directory, std::string_view language,
    const FileExistsTest& exists);

// A translation file read and parsed, of either kind.
class LoadedTranslation {
 public:
  // std::nullopt when the file cannot be read, or is an MO file whose header or tables do not
  // fit in it.
  static std::optional<LoadedTranslation> Load(const TranslationFile& file);

  // A PO file is asked by `reference` first, then by `original`; an MO file knows only
  // originals. std::nullopt when the file gives no usable translation.
  std::optional<std::string_view> Find(std::string_view reference, std::string_view original) const;

  // Sets the current text of every entry of the catalogue named `module`, to the default text
  // where the file has no usable translation.
  void Apply(std::string_view module, std::span<const TranslatableText> catalogue) const;

 private:
  explicit LoadedTranslation(std::variant<PoFile, MoFile> content) : content_(std::move(content)) {}
  std::variant<PoFile, MoFile> content_;
};

// Finds, reads and applies the program's translation file for `language`. A file that is found
// but cannot be read leaves every current text as it was, and no other file is tried then;
// when nothing is found the texts are left as they were too. Returns the file found, read or
// not, so the class library's file can be looked for beside it.
std::optional<TranslationFile> TranslateCatalogue(std::string_view executable_directory,
                                                  std::string_view executable_file_name,
                                                  std::string_view language,
                                                  std::string_view module,
                                                  std::span<const TranslatableText> catalogue,
                                                  const FileExistsTest& exists);
