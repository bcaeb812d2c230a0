// Where the translation file of the running program is looked for, and reading and applying
// what was found.
#include "core/i18n/translation_search.h"

#include <array>

#include "core/base/file_bytes.h"

namespace {

// Lists the paths where a translation may lie, picks the first that exists, then reads it and
// applies it to a catalogue. FindTranslationFile walks the search order and tests the candidates
// of each kind through the caller's callback only; contents are not read until
// LoadedTranslation::Load. LoadedTranslation holds either parsed kind in a variant, and its Find
// and Apply branch on which one is there. TranslateCatalogue chains finding, loading and applying.
std::string WithExtension(std::string_view file_name, std::string_view extension) {
  // Only the last extension is replaced: with ".po", "my.app.exe" becomes "my.app.po". A name
  // without a dot is simply extended.
  const std::size_t dot = file_name.rfind('.');
  // A leading dot marks a hidden file, not an extension.
  if (dot != std::string_view::npos && dot > 0) file_name = file_name.substr(0, dot);
  return std::string(file_name) + std::string(extension);
}

std::string PathIn(std::string_view directory, std::string_view relative_path) {
  // An empty directory must leave the path relative; adding the slash would turn it into one at
  // the file system root. It also keeps back() below from being called on an empty string.
  if (directory.empty()) return std::string(relative_path);
  std::string path(directory);
  if (path.back() != '/') path += '/';
  path += relative_path;
  return path;
}

// The first two characters of the language, never cutting a UTF-8 sequence in half.
std::string_view ShortLanguage(std::string_view language) {
  int characters = 0;
  for (std::size_t i = 0; i < language.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte begins a character. The
    // cut falls where the third character begins: "pt_BR" stops at "_" and gives "pt", while "de"
    // is returned whole.
    const bool starts_character = (static_cast<unsigned char>(language[i]) & 0xC0) != 0x80;
    if (starts_character && ++characters > 2) return language.substr(0, i);
  }
  return language;
}

// The views refer to string literals, which live as long as the program.
struct SearchKind {
  std::string_view extension;
  std::string_view fallback_extension;
  TranslationFileKind kind;
};

// The template that ends the PO search translates nothing, yet finding it still ends the
// search: a program shipped with only its template is meant to run untranslated.
constexpr std::array<SearchKind, 2> kSearchOrder = {{
    {".po", ".pot", TranslationFileKind::Po},
    {".mo", ".mo", TranslationFileKind::Mo},
}};

}  // namespace

std::vector<std::string> TranslationCandidates(std::string_view directory,
                                               std::string_view file_name,
                                               std::string_view language,
                                               std::string_view extension,
                                               std::string_view fallback_extension) {
  const std::string with_extension = WithExtension(file_name, extension);
  const std::string with_fallback = WithExtension(file_name, fallback_extension);
  std::vector<std::string> candidates;
  if (!language.empty()) {
    const std::string full(language);
    // For a language of at most two characters both forms are equal, so the short-form paths
    // repeat earlier ones. That costs extra existence tests but cannot change which file is found.
    const std::string short_form(ShortLanguage(language));
    // The kind's extension is appended outside the call, since a second WithExtension would strip
    // the language again. For "app.exe", "de" and ".po" the steps are "app.de", then "app.de.po".
    const std::string named_full = WithExtension(file_name, "." + full) + std::string(extension);
    const std::string named_short =
        WithExtension(file_name, "." + short_form) + std::string(extension);
    const std::string system_locale = "/usr/share/locale/";
    // Order decides the result. Directories named after the short form come before file names
    // carrying the full language, so for "de_AT" the path "de/app.po" wins over "app.de_AT.po".
    candidates = {
        PathIn(directory, full + "/" + with_extension),
        PathIn(directory, "languages/" + full + "/" + with_extension),
        PathIn(directory, "locale/" + full + "/" + with_extension),
        PathIn(directory, "locale/" + full + "/LC_MESSAGES/" + with_extension),
        system_locale + full + "/LC_MESSAGES/" + with_extension,
        PathIn(directory, short_form + "/" + with_extension),
        PathIn(directory, "languages/" + short_form + "/" + with_extension),
        PathIn(directory, "locale/" + short_form + "/" + with_extension),
        PathIn(directory, "locale/" + short_form + "/LC_MESSAGES/" + with_extension),
        PathIn(directory, named_full),
        PathIn(directory, "locale/" + named_full),
        PathIn(directory, "languages/" + named_full),
        system_locale + short_form + "/LC_MESSAGES/" + with_extension,
        PathIn(directory, named_short),
        PathIn(directory, "locale/" + named_short),
        PathIn(directory, "languages/" + named_short),
    };
  }
  // These come last so that a file for the requested language is preferred, and they are tried
  // even when the language is empty.
  candidates.push_back(PathIn(directory, with_fallback));
  candidates.push_back(PathIn(directory, "locale/" + with_fallback));
  candidates.push_back(PathIn(directory, "languages/" + with_fallback));
  return candidates;
}

std::optional<TranslationFile> FindTranslationFile(std::string_view directory,
                                                   std::string_view file_name,
                                                   std::string_view language,
                                                   const FileExistsTest& exists) {
  for (const SearchKind& search : kSearchOrder) {
    for (std::string& candidate : TranslationCandidates(
             directory, file_name, language, search.extension, search.fallback_extension)) {
      // Moving the path out of the list is fine because the function returns at once and the list
      // is not used again.
      if (exists(candidate)) return TranslationFile{std::move(candidate), search.kind};
    }
  }
  return std::nullopt;
}

std::optional<TranslationFile> FindClassLibraryTranslationFile(
    std::string_view program_translation_directory, std::string_view language,
    const FileExistsTest& exists) {
  // The name has no dot, so WithExtension appends to it without cutting anything off.
  return FindTranslationFile(program_translation_directory, kClassLibraryTranslationName, language,
                             exists);
}

std::optional<LoadedTranslation> LoadedTranslation::Load(const TranslationFile& file) {
  std::optional<std::string> bytes = ReadFileBytes(file.path);
  if (!bytes) return std::nullopt;
  // ParsePo does not fail, so a PO file that could be read gives a result even if no entry
  // survived; applying it then sets the texts to their defaults. The entries own their strings, so
  // `bytes` may be destroyed on return.
  if (file.kind == TranslationFileKind::Po) return LoadedTranslation(ParsePo(*bytes));
  // The bytes are moved because the MoFile keeps them and reads its tables from them at lookup
  // time.
  std::optional<MoFile> mo = MoFile::Parse(std::move(*bytes));
  if (!mo) return std::nullopt;
  return LoadedTranslation(std::move(*mo));
}

std::optional<std::string_view> LoadedTranslation::Find(std::string_view reference,
                                                        std::string_view original) const {
  if (const PoFile* po = std::get_if<PoFile>(&content_)) {
    if (std::optional<std::string_view> found = FindPoTranslationByReference(*po, reference))
      return found;
    return FindPoTranslationByOriginal(*po, original);
  }
  // The variant has two alternatives, so a null get_if above means the MoFile is held.
  return std::get<MoFile>(content_).Find(original);
}

void LoadedTranslation::Apply(std::string_view module,
                              std::span<const TranslatableText> catalogue) const {
  if (const PoFile* po = std::get_if<PoFile>(&content_)) {
    ApplyPoTranslations(*po, module, catalogue);
  } else {
    // The module name plays no part for MO files, whose entries are matched by default text alone.
    ApplyMoTranslations(std::get<MoFile>(content_), catalogue);
  }
}

std::optional<TranslationFile> TranslateCatalogue(std::string_view executable_directory,
                                                  std::string_view executable_file_name,
                                                  std::string_view language,
                                                  std::string_view module,
                                                  std::span<const TranslatableText> catalogue,
                                                  const FileExistsTest& exists) {
  std::optional<TranslationFile> found =
      FindTranslationFile(executable_directory, executable_file_name, language, exists);
  if (!found) return std::nullopt;
  // The parsed file lives only for this statement. That is enough because SetCurrentText copies
  // each translation into the string behind `current`.
  if (const std::optional<LoadedTranslation> loaded = LoadedTranslation::Load(*found))
    loaded->Apply(module, catalogue);
  return found;
}
