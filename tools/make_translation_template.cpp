// Build-time tool: writes the translation templates, one for the program's string catalogue
// and one for the class library's own texts, from the texts compiled into the program.
#include <glib.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/globalstr.h"
#include "core/i18n/po_reader.h"
#include "platform/class_library_texts.h"

namespace {

struct TemplateEntry {
  std::vector<std::string> references;
  std::string_view original;
};

// Texts that live in a window's design rather than in the catalogue. Translation files name
// them "<lower-case class name>.caption"; the facility translates them in every existing window.
struct DesignText {
  std::string_view reference;
  std::string_view text;
};
constexpr DesignText kDesignTexts[] = {
    {"tformview.caption", "Tavik"},
};

// gettext allows each original only once per file, so texts that several names share become
// one entry listing all of those names.
void AddEntry(std::vector<TemplateEntry>& entries, std::string reference,
              std::string_view original) {
  for (TemplateEntry& entry : entries) {
    if (entry.original == original) {
      entry.references.push_back(std::move(reference));
      return;
    }
  }
  entries.push_back({{std::move(reference)}, original});
}

// The template is written by appending each piece to one string: no temporary strings joined
// in front of others, which GCC 12 at -O3 misreads as overlapping copies (-Wrestrict).
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      case '\v': out += "\\v"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      default: out += c;
    }
  }
}

// A text with line breaks is written one line per line of text, as translators expect.
void AppendQuotedText(std::string& out, std::string_view keyword, std::string_view text) {
  out += keyword;
  if (text.find('\n') == std::string_view::npos || text.find('\n') + 1 == text.size()) {
    out += " \"";
    AppendEscaped(out, text);
    out += "\"\n";
    return;
  }
  out += " \"\"\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    out += '"';
    AppendEscaped(out, text.substr(start, end - start));
    out += "\"\n";
    start = end;
  }
}

std::string TemplateText(std::string_view title, std::string_view naming, std::string_view version,
                         const std::vector<TemplateEntry>& entries) {
  std::string out;
  out += "# ";
  out += title;
  out += "\n# Generated at build time from the texts compiled into the program; do not edit.\n";
  out += "# ";
  out += naming;
  out += "\n";
  out += "#, fuzzy\n";
  out += "msgid \"\"\n";
  out += "msgstr \"\"\n";
  out += "\"Project-Id-Version: Tavik ";
  out += version;
  out += "\\n\"\n";
  out += "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n";
  out += "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n";
  out += "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n";
  out += "\"Language: \\n\"\n";
  out += "\"MIME-Version: 1.0\\n\"\n";
  out += "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  out += "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const TemplateEntry& entry : entries) {
    out += "\n#:";
    for (const std::string& reference : entry.references) {
      out += ' ';
      out += reference;
    }
    out += "\n";
    AppendQuotedText(out, "msgid", entry.original);
    out += "msgstr \"\"\n";
  }
  return out;
}

bool WriteWhole(const char* path, const std::string& text) {
  // Written whole or not at all, so a failed run never leaves a stale-looking output behind.
  GError* error = nullptr;
  if (!g_file_set_contents(path, text.data(), static_cast<gssize>(text.size()), &error)) {
    std::fprintf(stderr, "%s\n", error->message);
    g_error_free(error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CATALOGUE_TEMPLATE CLASS_LIBRARY_TEMPLATE VERSION\n",
                 argc > 0 ? argv[0] : "make_translation_template");
    return 2;
  }
  std::vector<TemplateEntry> catalogue;
  for (const TCatalogueString* entry : AllCatalogueStrings())
    AddEntry(catalogue, CatalogueReference(kCatalogueModule, entry->identifier),
             entry->default_text);
  for (const DesignText& design : kDesignTexts)
    AddEntry(catalogue, std::string(design.reference), design.text);

  std::vector<TemplateEntry> class_library;
  for (const TranslatableText& text : ClassLibraryTextsAsTranslatable())
    AddEntry(class_library, ClassLibraryTextReference(text.identifier), text.default_text);

  const bool written =
      WriteWhole(argv[1], TemplateText("Translation template of Tavik's texts.",
                                       "Entries are named \"globalstr.<identifier>\" after the "
                                       "catalogue, a window's designed title "
                                       "\"<class name>.caption\".",
                                       argv[3], catalogue)) &&
      WriteWhole(argv[2], TemplateText("Translation template of the class library's own texts "
                                       "(buttons, dialog titles).",
                                       "Entries are named \"lclstrconsts.<identifier>\".", argv[3],
                                       class_library));
  return written ? 0 : 1;
}
