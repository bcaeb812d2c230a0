// Speaking the user's language in-process: translation files on disk and the texts they change
// (catalogue, class library, window titles), damaged files, the language steps of the
// translatable windows, the text direction and the mirrored working window.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/temporary_folder.h"
#include "app/about.h"
#include "app/globalstr.h"
#include "app/i18n.h"
#include "app/main.h"
#include "app/view.h"
#include "core/base/environment.h"
#include "core/base/file_bytes.h"
#include "core/i18n/po_reader.h"
#include "platform/application.h"
#include "platform/class_library_texts.h"
#include "platform/screen.h"
#include "platform/std_controls.h"
#include "platform/translator.h"
#include "running_program.h"
#include "toolkit_probes.h"
#include "widget_geometry.h"

namespace {

void RestoreDefaultTexts() {
  for (const TranslatableText& text : CatalogueAsTranslatable())
    *text.current = std::string(text.default_text);
  for (const TranslatableText& text : ClassLibraryTextsAsTranslatable())
    *text.current = std::string(text.default_text);
}

std::string FolderOf(const std::string& path) {
  gchar* folder = g_path_get_dirname(path.c_str());
  std::string result(folder);
  g_free(folder);
  return result;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  g_mkdir_with_parents(FolderOf(path).c_str(), 0700);
  ASSERT_TRUE(
      g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr))
      << path;
}

// Compiled by gettext's own msgfmt, as shipped translations are.
std::string CompiledMo(const std::string& po_text) {
  const TemporaryFolder folder("tavik-msgfmt");
  const std::string po = folder.File("in.po");
  const std::string mo = folder.File("out.mo");
  g_file_set_contents(po.c_str(), po_text.data(), static_cast<gssize>(po_text.size()), nullptr);
  const gchar* argv[] = {"msgfmt", "--output-file", mo.c_str(), po.c_str(), nullptr};
  gint status = -1;
  const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH,
                                nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  std::optional<std::string> bytes = ReadFileBytes(mo);
  EXPECT_TRUE(ran && status == 0 && bytes) << "msgfmt failed";
  return bytes.value_or("");
}

uint32_t Word(const std::string& bytes, std::size_t offset) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset])) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + 3])) << 24;
}

void SetWord(std::string& bytes, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

constexpr const char* kPoHeader =
    "msgid \"\"\n"
    "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

// File and Help in German, as a compiled file: the original "File" sorts right after the
// header, so its table entry is the second.
std::string GermanFileAndHelpMo() {
  return CompiledMo(std::string(kPoHeader) +
                    "msgid \"File\"\nmsgstr \"Datei\"\n\nmsgid \"Help\"\nmsgstr \"Hilfe\"\n");
}

// A folder standing for the executable's: translation files are laid out in it and the
// facility is pointed at an executable "tavik" inside it.
class TranslationFolder : public testing::Test {
 protected:
  void SetUp() override { RestoreDefaultTexts(); }
  void TearDown() override { RestoreDefaultTexts(); }

  void Write(const std::string& relative_path, const std::string& bytes) {
    WriteFile(executable_folder_ + "/" + relative_path, bytes);
  }

  TranslationSources Sources(const std::vector<std::string>& arguments = {},
                             const std::string& lang = {}, const std::string& lc_all = {}) {
    TranslationSources sources;
    sources.arguments = arguments;
    sources.lang = lang;
    sources.lc_all = lc_all;
    sources.executable_path = executable_folder_ + "/tavik";
    return sources;
  }

  std::string Translate(const std::string& code, const TranslationSources& sources) {
    const std::vector<TranslatableText> catalogue = CatalogueAsTranslatable();
    return SetDefaultLanguage(code, kCatalogueModule, catalogue, sources);
  }

  const TemporaryFolder temporary_{"tavik-translations"};
  const std::string folder_ = temporary_.Path();
  std::string executable_folder_ = folder_;
};

class TFormSample : public TForm {
 public:
  explicit TFormSample(TComponent* owner) : TForm(owner, "FormSample") { SetTitle("Sample"); }
  const char* ClassName() const override { return "TFormSample"; }
};

using TranslationFacility = TranslationFolder;

TEST_F(TranslationFacility, PoEntriesTranslateCatalogueClassLibraryAndTitlesUnlessUnusable) {
  Write("languages/tavik.de.po",
        std::string(kPoHeader) +
            "#: globalstr.strfile\nmsgid \"File\"\nmsgstr \"Datei\"\n\n"
            "#: globalstr.strload\n#, fuzzy\nmsgid \"Load\"\nmsgstr \"Laden\"\n\n"
            "#: globalstr.strsave\nmsgid \"Save\"\nmsgstr \"\"\n\n"
            // Found by its English text alone.
            "msgid \"Help\"\nmsgstr \"Hilfe\"\n\n"
            // Found by its name although the English text has changed since.
            "#: globalstr.strcode\nmsgid \"Code word\"\nmsgstr \"Codewort\"\n\n"
            "#: globalstr.str7\nmsgid \"7\"\nmsgstr \"07\"\n\n"
            "#: tformsample.caption\nmsgid \"Sample\"\nmsgstr \"Probe\"\n");
  // The class library's file is searched for from the folder where the program's was found.
  Write("languages/lclstrconsts.de.po",
        std::string(kPoHeader) +
            "#: lclstrconsts.rsmbcancel\nmsgid \"Cancel\"\nmsgstr \"Abbrechen\"\n\n"
            "#: lclstrconsts.rsopenfiletitle\n#, fuzzy\n"
            "msgid \"Open existing file\"\nmsgstr \"Datei öffnen\"\n\n"
            "msgid \"Save file as\"\nmsgstr \"Speichern unter\"\n");
  strexit.current = "left from before";
  std::unique_ptr<TFormSample> form(TForm::Create<TFormSample>(nullptr));

  EXPECT_EQ(Translate("de_DE", Sources()), "de_DE");

  const std::map<std::string, std::string> expected = {
      {"strfile", "Datei"},
      {"strload", "Load"},
      {"strsave", "Save"},
      {"strhelp", "Hilfe"},
      {"strcode", "Codewort"},
      {"str7", "07"},
      {"strabout", "About"},
      // An entry the file lacks gets its default text back.
      {"strexit", "Exit"}};
  for (const auto& [identifier, text] : expected)
    EXPECT_EQ(FindCatalogueString(identifier)->Text(), text) << identifier;
  EXPECT_EQ(ClassLibraryText(rsMbCancel), "Abbrechen");
  EXPECT_EQ(ClassLibraryText(rsOpenFileTitle), "Open existing file");
  EXPECT_EQ(ClassLibraryText(rsSaveFileTitle), "Speichern unter");
  EXPECT_EQ(ClassLibraryText(rsMbOK), "OK");
  EXPECT_EQ(form->Title(), "Probe");
}

TEST_F(TranslationFacility, LanguageComesFromTheCodeThenTheCommandLineThenTheEnvironment) {
  Write("languages/tavik.de.po", std::string(kPoHeader) + "msgid \"File\"\nmsgstr \"Datei\"\n");
  Write("languages/tavik.fr.po", std::string(kPoHeader) + "msgid \"File\"\nmsgstr \"Fichier\"\n");
  Write("languages/tavik.pt.po", std::string(kPoHeader) + "msgid \"File\"\nmsgstr \"Arquivo\"\n");
  struct Case {
    const char* code;
    std::vector<std::string> arguments;
    const char* lang;
    const char* lc_all;
    const char* language;
    const char* file_text;
  };
  const Case cases[] = {
      {"de_DE", {"--lang", "fr"}, "", "", "de_DE", "Datei"},
      {"", {"--lang", "fr"}, "de_DE", "", "fr", "Fichier"},
      {"", {"--LANG=fr", "-l", "pt"}, "de_DE", "", "pt", "Arquivo"},
      {"", {"-l", "pt", "--Lang", "fr"}, "", "", "fr", "Fichier"},
      {"", {}, "de_DE", "fr_FR.UTF-8", "de_DE", "Datei"},
      {"", {}, "", "pt_BR.UTF-8", "pt_BR.UTF-8", "Arquivo"},
      {"", {}, "", "", "", "File"},
  };
  for (const Case& c : cases) {
    RestoreDefaultTexts();
    EXPECT_EQ(Translate(c.code, Sources(c.arguments, c.lang, c.lc_all)), c.language) << c.language;
    EXPECT_EQ(strfile.Text(), c.file_text) << c.language;
  }
}

TEST_F(TranslationFacility, MoServesOnlyWhenThereIsNoPoAndBringsItsClassLibraryFile) {
  Write("locale/de/LC_MESSAGES/tavik.mo", GermanFileAndHelpMo());
  Write("locale/de/LC_MESSAGES/lclstrconsts.mo",
        CompiledMo(std::string(kPoHeader) + "msgid \"Cancel\"\nmsgstr \"Abbrechen\"\n"));
  std::unique_ptr<TFormSample> form(TForm::Create<TFormSample>(nullptr));
  Translate("de_DE", Sources());
  EXPECT_EQ(strfile.Text(), "Datei");
  EXPECT_EQ(strhelp.Text(), "Hilfe");
  EXPECT_EQ(ClassLibraryText(rsMbCancel), "Abbrechen");
  EXPECT_EQ(form->Title(), "Sample");

  // A PO file anywhere in its search wins, even at the search's last language step.
  Write("languages/tavik.de.po", std::string(kPoHeader) + "msgid \"File\"\nmsgstr \"Ablage\"\n");
  Translate("de_DE", Sources());
  EXPECT_EQ(strfile.Text(), "Ablage");
  EXPECT_EQ(strhelp.Text(), "Help");
}

// Damaged files: whatever a file cannot give stays as it was, the program goes on, and a file
// that cannot be read at all is named in one line on stderr.
TEST_F(TranslationFacility, DamagedFilesLeaveTheirTextsAloneAndNeverStopTheProgram) {
  const std::string good_mo = GermanFileAndHelpMo();
  ASSERT_GT(good_mo.size(), 28u);
  std::string file_outside = good_mo;  // the translation of "File" points past the end
  SetWord(file_outside, Word(good_mo, 16) + 8 * 1 + 4, 0xFFFFFF00u);
  std::string tables_outside = good_mo;
  SetWord(tables_outside, 12, 0x7FFFFFF0u);
  std::string file_header_only = good_mo.substr(0, 20);

  const std::string po_help = "#: globalstr.strhelp\nmsgid \"Help\"\nmsgstr \"Hilfe\"\n\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* file_text;
    const char* help_text;
    int stderr_lines;
  };
  const std::string mo_path = "locale/de/LC_MESSAGES/tavik.mo";
  const std::string po_path = "languages/tavik.de.po";
  const Case cases[] = {
      {"a translation outside the MO file", {{mo_path, file_outside}}, "File", "Hilfe", 0},
      {"MO tables outside the file", {{mo_path, tables_outside}}, "File", "Help", 1},
      {"truncated MO", {{mo_path, file_header_only}}, "File", "Help", 1},
      {"no MO at all", {{mo_path, std::string(4000, '\x95')}}, "File", "Help", 1},
      {"invalid UTF-8 in a PO translation",
       {{po_path, std::string(kPoHeader) + po_help +
                      "#: globalstr.strfile\nmsgid \"File\"\nmsgstr \"Dat\xFF\xFEi\"\n"}},
       "File",
       "Hilfe",
       0},
      {"PO cut off inside an entry",
       {{po_path,
         std::string(kPoHeader) + po_help + "#: globalstr.strfile\nmsgid \"File\"\nmsgstr \"Dat"}},
       "File",
       "Hilfe",
       0},
      {"PO of garbage",
       {{po_path, "\x01\x02 msgstr msgid \"\n\"\"\n#: x\nmsgid"}},
       "File",
       "Help",
       0},
      // Found but unreadable, it still ends the search: the MO file is not tried.
      {"oversized PO before a good MO",
       {{po_path, std::string(kPoHeader) + std::string(kMaxFileBytes, '#')}, {mo_path, good_mo}},
       "File",
       "Help",
       1},
  };
  int case_number = 0;
  for (const Case& c : cases) {
    // Each in a folder of its own: a damaged file is named once per run, however often tried.
    executable_folder_ = folder_ + "/" + std::to_string(++case_number);
    RestoreDefaultTexts();
    for (const auto& [path, bytes] : c.files) Write(path, bytes);
    testing::internal::CaptureStderr();
    Translate("de_DE", Sources());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(strfile.Text(), c.file_text) << c.what;
    EXPECT_EQ(strhelp.Text(), c.help_text) << c.what;
    int lines = 0;
    for (char ch : said) lines += ch == '\n';
    EXPECT_EQ(lines, c.stderr_lines) << c.what << ": " << said;
    if (c.stderr_lines > 0) {
      EXPECT_NE(said.find(executable_folder_), std::string::npos) << c.what;
    }
  }

  // A folder carrying a translation's name is no file: the search goes on to the MO file.
  executable_folder_ = folder_ + "/folder";
  RestoreDefaultTexts();
  g_mkdir_with_parents((executable_folder_ + "/" + po_path).c_str(), 0700);
  Write(mo_path, good_mo);
  Translate("de_DE", Sources());
  EXPECT_EQ(strfile.Text(), "Datei");
}

// ---- the language steps in the running program ---------------------------------------------

// A translatable window of its own, with one control, that runs the language steps at creation
// as the program's translatable windows do.
class TFormLater : public TFormi18n {
 public:
  explicit TFormLater(TComponent* owner) : TFormi18n(owner, "FormLater") {
    panel = new TPanel(this, "PanelLater");
    panel->SetBounds(10, 20, 50, 30);
    panel->SetParent(this);
    OnCreate = [this](TComponent*) { ApplyStartupLanguage(); };
  }
  TPanel* panel;
};

struct Placement {
  std::string parent;
  int left, top, width, height, parent_width;
};

class LanguageSteps : public testing::Test {
 protected:
  void SetUp() override {
    const char* lang = g_getenv("LANG");
    if (lang != nullptr) saved_lang_ = lang;
    g_setenv("XDG_CONFIG_HOME", config_folder_.Path().c_str(), TRUE);
  }
  void TearDown() override {
    Stop();
    if (saved_lang_)
      g_setenv("LANG", saved_lang_->c_str(), TRUE);
    else
      g_unsetenv("LANG");
  }

  void Start(const char* lang) {
    Stop();
    g_setenv("LANG", lang, TRUE);
    application_ = std::make_unique<TApplication>();
    application_->CreateForm<TFormMain>();
    view_ = dynamic_cast<TFormView*>(application_->MainForm()->FindComponent("FormView"));
    ASSERT_NE(view_, nullptr);
    RunningProgram::DrainEvents();
  }
  // Everything the run changed goes back, so each run starts as a new process would.
  void Stop() {
    application_.reset();
    RunningProgram::DrainEvents();
    view_ = nullptr;
    CurrentLang.clear();
    gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
    RestoreDefaultTexts();
  }

  static std::map<std::string, Placement> Placements(TForm* form) {
    std::map<std::string, Placement> placements;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(form->Components(i));
      if (control == nullptr || control->Parent() == nullptr) continue;
      placements[control->Name()] = {
          control->Parent()->Name(), control->Left(),   control->Top(),
          control->Width(),          control->Height(), control->Parent()->ClientWidth()};
    }
    return placements;
  }

  // Help > About, once the new window is on screen and laid out.
  TFormAbout* OpenAbout() {
    view_->MenuItem_HelpAboutClick(view_);
    auto* about = dynamic_cast<TFormAbout*>(view_->Components(view_->ComponentCount() - 1));
    for (int i = 0; i < 200 && about != nullptr && !gtk_widget_get_mapped(about->Widget()); ++i) {
      RunningProgram::DrainEvents();
      g_usleep(10000);
    }
    RunningProgram::DrainEvents();
    return about;
  }

  static GtkTextDirection TextDirection(TControl* control) {
    GtkWidget* text = GTK_IS_BIN(control->Widget()) ? gtk_bin_get_child(GTK_BIN(control->Widget()))
                                                    : control->Widget();
    return gtk_widget_get_direction(text);
  }

  std::optional<std::string> saved_lang_;
  std::unique_ptr<TApplication> application_;
  TFormView* view_ = nullptr;
  const TemporaryFolder config_folder_{"tavik-gui"};
};

TEST_F(LanguageSteps, ARightToLeftLanguageMirrorsEveryLevelOnceAndKeepsTheSegmentCountLeftToRight) {
  Start("de_DE.UTF-8");
  const std::map<std::string, Placement> designed = Placements(view_);
  TFormAbout* about = OpenAbout();
  ASSERT_NE(about, nullptr);
  const std::map<std::string, Placement> about_designed = Placements(about);
  ASSERT_GE(about_designed.size(), 8u);
  EXPECT_EQ(Application()->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(CurrentLang, "de_DE");
  ASSERT_GT(designed.size(), 60u);
  ASSERT_EQ(designed.at("Panel3").parent, "FormView");
  ASSERT_EQ(designed.at("Edit_C").parent, "Panel3");

  Start("ar_EG.UTF-8");
  EXPECT_EQ(Application()->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(gtk_widget_get_default_direction(), GTK_TEXT_DIR_RTL);
  EXPECT_EQ(CurrentLang, "ar_EG");
  const std::map<std::string, Placement> mirrored = Placements(view_);
  ASSERT_EQ(mirrored.size(), designed.size());
  for (const auto& [name, design] : designed) {
    const Placement& now = mirrored.at(name);
    EXPECT_EQ(now.parent, design.parent) << name;
    EXPECT_EQ(now.left, design.parent_width - design.left - design.width) << name;
    EXPECT_EQ(now.top, design.top) << name;
    EXPECT_EQ(now.width, design.width) << name;
    EXPECT_EQ(now.height, design.height) << name;
  }
  // The toolkit places children where they were told to be.
  EXPECT_EQ(AllocationOf(view_->Edit_C->Widget()).x - AllocationOf(view_->Panel3->Widget()).x,
            mirrored.at("Edit_C").left);

  EXPECT_EQ(TextDirection(view_->Label_SegMentNum), GTK_TEXT_DIR_LTR);
  EXPECT_EQ(TextDirection(view_->Label_Configure), GTK_TEXT_DIR_RTL);
  EXPECT_EQ(TextDirection(view_->Edit_A1), GTK_TEXT_DIR_RTL);

  // A translatable window created later finds the language already applied: not mirrored
  // again, so About keeps the arrangement it has under a left-to-right language.
  about = OpenAbout();
  ASSERT_NE(about, nullptr);
  const std::map<std::string, Placement> about_now = Placements(about);
  ASSERT_EQ(about_now.size(), about_designed.size());
  for (const auto& [name, design] : about_designed) {
    EXPECT_EQ(about_now.at(name).left, design.left) << name;
    EXPECT_EQ(about_now.at(name).width, design.width) << name;
  }
  EXPECT_EQ(TForm::Create<TFormLater>(view_)->panel->Left(), 10);
  EXPECT_EQ(CurrentLang, "ar_EG");

  // The first translatable window of a run is mirrored within its own client width.
  CurrentLang.clear();
  std::unique_ptr<TFormLater> first(TForm::Create<TFormLater>(nullptr));
  EXPECT_EQ(first->panel->Left(), 320 - 10 - 50);
}

TEST_F(LanguageSteps, ALanguageWithoutACharacterSetIsNoCodeAndMirrorsNothing) {
  Start("ar_EG");
  EXPECT_EQ(CurrentLang, "");
  EXPECT_EQ(Application()->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(view_->Image1->Left(), 16);
  EXPECT_EQ(view_->Label_SegMentNum->Left(), 268);
}

TEST_F(LanguageSteps, TheMirroredWindowDrawsThePictureAsBeforeAndPressesHitTheSameSegments) {
  Start("ar_EG.UTF-8");
  ASSERT_EQ(view_->Image1->Left(), 671 - 16 - 200);
  view_->Timer_PinMappingTimer(view_);
  GdkWindow* picture_window = gtk_widget_get_window(view_->Image1->Widget());
  ASSERT_NE(picture_window, nullptr);
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
    gdk_test_simulate_button(picture_window, 165, 90, 1, static_cast<GdkModifierType>(0), type);
  RunningProgram::DrainEvents();
  view_->Timer_PinMappingTimer(view_);
  gdk_window_process_all_updates();
  RunningProgram::DrainEvents();

  // Segment B is the one lit: the code word has its pin 6 set.
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0x40");

  // What the window shows is the painted picture, pixel for pixel, not its mirror image.
  cairo_surface_t* picture = view_->Image1->Picture();
  ASSERT_NE(picture, nullptr);
  cairo_surface_flush(picture);
  GdkPixbuf* shown = ShownPixels(picture_window, 200, 280);
  ASSERT_NE(shown, nullptr);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* painted = cairo_image_surface_get_data(picture);
  int differing = 0;
  for (int y = 0; y < 280; ++y) {
    for (int x = 0; x < 200; ++x) {
      const uint32_t argb = reinterpret_cast<const uint32_t*>(painted + y * stride)[x];
      const guchar* rgb = gdk_pixbuf_get_pixels(shown) + y * gdk_pixbuf_get_rowstride(shown) +
                          x * gdk_pixbuf_get_n_channels(shown);
      differing += ((argb >> 16) & 0xFF) != rgb[0] || ((argb >> 8) & 0xFF) != rgb[1] ||
                   (argb & 0xFF) != rgb[2];
    }
  }
  const guchar* b = gdk_pixbuf_get_pixels(shown) + 90 * gdk_pixbuf_get_rowstride(shown) +
                    165 * gdk_pixbuf_get_n_channels(shown);
  EXPECT_EQ(b[0], 255);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 0);
  g_object_unref(shown);
  EXPECT_EQ(differing, 0);
}

// The generated templates name every text the program can translate, so a translator working
// from them misses nothing. The build writes them to po/ at the top of the build tree, one level
// above the folder of this test program.
TEST_F(LanguageSteps, TranslationTemplatesNameEveryCatalogueEntryClassLibraryTextAndTitle) {
  const std::string templates = FolderOf(FolderOf(ExecutablePath())) + "/po/";
  const std::optional<std::string> catalogue_text = ReadFileBytes(templates + "tavik.pot");
  const std::optional<std::string> class_library_text =
      ReadFileBytes(templates + "lclstrconsts.pot");
  ASSERT_TRUE(catalogue_text && class_library_text) << templates;
  const PoFile catalogue = ParsePo(*catalogue_text);
  const PoFile class_library = ParsePo(*class_library_text);
  auto lists = [](const PoFile& po, const std::string& reference, std::string_view original) {
    int found = 0;
    for (const PoEntry& entry : po.entries)
      for (const std::string& name : entry.references)
        if (name == reference) found += entry.original == original ? 1 : 100;
    return found == 1;
  };
  for (const TCatalogueString* entry : AllCatalogueStrings())
    EXPECT_TRUE(lists(catalogue, CatalogueReference(kCatalogueModule, entry->identifier),
                      entry->default_text))
        << entry->identifier;
  for (const TranslatableText& text : ClassLibraryTextsAsTranslatable())
    EXPECT_TRUE(lists(class_library, ClassLibraryTextReference(text.identifier), text.default_text))
        << text.identifier;

  Start("C.UTF-8");
  int titled_forms = 0;
  for (int i = 0; i < Screen().FormCount(); ++i) {
    const TForm* form = Screen().Forms(i);
    if (form->Title().empty()) continue;
    ++titled_forms;
    EXPECT_TRUE(lists(catalogue, FormCaptionReference(*form), form->Title())) << form->Name();
  }
  EXPECT_GE(titled_forms, 1);
}

}  // namespace
