// The About window created for real from Help > About: its texts, its layout at any size, the
// licence tab and list, the splitter, closing, a right-to-left language, and the windows' icon.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/about.h"
#include "app/globalstr.h"
#include "app/i18n.h"
#include "app/main.h"
#include "core/version/executable_file.h"
#include "platform/app_icon.h"
#include "platform/class_library_texts.h"
#include "platform/list_box.h"
#include "platform/memo.h"
#include "platform/menu.h"
#include "platform/page_control.h"
#include "platform/splitter.h"
#include "platform/std_controls.h"
#include "running_program.h"
#include "toolkit_probes.h"
#include "widget_geometry.h"
#include "window_probes.h"

namespace {

GtkTextView* TextViewOf(const TMemo* memo) {
  return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(memo->Widget())));
}

GtkTreeView* TreeViewOf(const TListBox* list) {
  return GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(list->Widget())));
}

// The first line the memo shows, as the top of its visible area.
int FirstVisibleOffset(const TMemo* memo) {
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(TextViewOf(memo), &visible);
  GtkTextIter top;
  gtk_text_view_get_iter_at_location(TextViewOf(memo), &top, visible.x, visible.y);
  return gtk_text_iter_get_offset(&top);
}

void ScrollToMiddle(const TMemo* memo) {
  GtkAdjustment* vertical = gtk_text_view_get_vadjustment(TextViewOf(memo));
  gtk_adjustment_set_value(
      vertical, (gtk_adjustment_get_upper(vertical) - gtk_adjustment_get_page_size(vertical)) / 2);
  RunningProgram::DrainEvents();
}

// A press and release of the first button in the middle of a list row, as a user clicks it.
void ClickRow(const TListBox* list, int row) {
  GtkTreeView* view = TreeViewOf(list);
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  GdkRectangle cell;
  gtk_tree_view_get_cell_area(view, path, nullptr, &cell);
  gtk_tree_path_free(path);
  GdkWindow* rows = gtk_tree_view_get_bin_window(view);
  const int x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
  gdk_test_simulate_button(rows, x, y, 1, GdkModifierType(0), GDK_BUTTON_PRESS);
  gdk_test_simulate_button(rows, x, y, 1, GDK_BUTTON1_MASK, GDK_BUTTON_RELEASE);
}

class AboutWindow : public RunningProgram {
 protected:
  // Help > About, as the menu runs it; the new window is the newest the working window owns.
  TFormAbout* OpenAbout() { return OpenAboutFrom(view_); }

  std::vector<TFormAbout*> AboutWindows() const {
    std::vector<TFormAbout*> windows;
    for (int i = 0; i < view_->ComponentCount(); ++i)
      if (auto* about = dynamic_cast<TFormAbout*>(view_->Components(i))) windows.push_back(about);
    return windows;
  }
};

TEST_F(AboutWindow, EveryRequestOpensANewWindowAndOkOnlyHidesIt) {
  TFormAbout* first = OpenAbout();
  TFormAbout* second = OpenAbout();
  TFormAbout* third = OpenAbout();
  EXPECT_EQ(AboutWindows(), (std::vector<TFormAbout*>{first, second, third}));
  for (TFormAbout* about : {first, second, third}) {
    EXPECT_TRUE(about->Visible());
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(about->Widget())), "About");
    // Filled once each: exactly the four entries, the copyright text once.
    EXPECT_EQ(about->ListBox1->Count(), 4);
    EXPECT_EQ(about->Memo1->Text(), TextForDisplay(strcopyrighttext.Text()));
  }

  gtk_button_clicked(GTK_BUTTON(second->Button_OK->Widget()));
  EXPECT_TRUE(WaitFor([&] { return !gtk_widget_get_mapped(second->Widget()); }));
  EXPECT_FALSE(second->Visible());
  // Hidden, not destroyed: it stays with the working window until the program ends.
  EXPECT_EQ(AboutWindows().size(), 3u);
  EXPECT_TRUE(gtk_widget_get_mapped(first->Widget()));
  EXPECT_TRUE(gtk_widget_get_mapped(third->Widget()));

  // The window manager's close button does the same.
  GdkEvent* close = gdk_event_new(GDK_DELETE);
  close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(third->Widget())));
  gtk_main_do_event(close);
  gdk_event_free(close);
  EXPECT_TRUE(WaitFor([&] { return !gtk_widget_get_mapped(third->Widget()); }));
  EXPECT_EQ(AboutWindows().size(), 3u);
}

TEST_F(AboutWindow, FirstTabShowsTheCatalogueTextsAndTheRecordsNameAndVersion) {
  TFormAbout* about = OpenAbout();
  EXPECT_EQ(about->PageControl1->PageIndex(), 0);
  EXPECT_EQ(about->TabSheet1->Caption(), "About");
  EXPECT_EQ(about->TabSheet3->Caption(), "Third Party Library Licenses");
  EXPECT_EQ(about->Button_OK->Caption(), "OK");
  const std::vector<std::string> entries = {TAVIK_CLASS_LIBRARY_NAME, "GTK+ LGPL", "GLib",
                                            "GLib LGPL"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(about->ListBox1->Item(i), entries[i]);
  EXPECT_EQ(about->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(about->Memo2->Text(), "");

  // The copyright text's CR LF breaks are lines, with no CR left to be drawn as a glyph.
  const std::string copyright = about->Memo1->Text();
  EXPECT_EQ(copyright.find('\r'), std::string::npos);
  EXPECT_EQ(copyright.substr(0, copyright.find('\n')), "Copyright (c) 2024 The Tavik developers");

  // This test program carries no version record: name and version are empty, not an error.
  // (The program's own record is read end to end.)
  const ExecutableVersion own = ReadOwnExecutableVersion();
  ASSERT_EQ(own.ProductName, "");
  EXPECT_EQ(about->Label_AppName->Caption(), "");
  EXPECT_EQ(about->Label_AppVersion->Caption(), "");

  EXPECT_EQ(about->Label_AppName->Font().family, "Monospace");
  EXPECT_EQ(about->Label_AppName->Font().height_px, 19);
  EXPECT_EQ(about->Label_AppVersion->Font().family, "Monospace");
  EXPECT_EQ(about->Label_AppVersion->Font().height_px, 12);
  EXPECT_EQ(about->Memo1->Font().family, "Sans");
  EXPECT_EQ(about->Memo1->Font().height_px, 12);
}

TEST_F(AboutWindow, ControlsKeepTheirDistancesAtTheDesignSizeAndWhenEnlarged) {
  TFormAbout* about = OpenAbout();
  int width = 0, height = 0;
  about->GetClientAllocation(width, height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 320);

  auto check_first_tab = [&](int window_width) {
    SCOPED_TRACE(window_width);
    const GtkAllocation tabs = AllocationOf(about->PageControl1->Widget());
    EXPECT_EQ(tabs.width, window_width);  // the tab control fills the window
    const Box name = OnSheet(about->Label_AppName, about->TabSheet1);
    const Box version = OnSheet(about->Label_AppVersion, about->TabSheet1);
    const Box memo = OnSheet(about->Memo1, about->TabSheet1);
    const Box button = OnSheet(about->Button_OK, about->TabSheet1);
    EXPECT_EQ(name.top, 10);
    EXPECT_EQ(name.left, name.right_gap);  // centred
    EXPECT_EQ(version.top, name.top + name.height + 4);
    EXPECT_EQ(memo.top, version.top + version.height + 12);
    EXPECT_EQ(memo.height, 176);
    EXPECT_EQ(memo.left, 50);
    EXPECT_EQ(memo.right_gap, 50);
    EXPECT_EQ(button.width, 75);
    EXPECT_EQ(button.height, 30);
    EXPECT_EQ(button.bottom_gap, 8);
    EXPECT_LE(std::abs((button.left + button.width / 2) - (memo.left + memo.width / 2)), 1);
    EXPECT_GT(button.top, memo.top + memo.height);
  };
  check_first_tab(480);

  about->PageControl1->SetPageIndex(1);
  auto check_licence_tab = [&](int window_width) {
    SCOPED_TRACE(window_width);
    ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Memo2->Widget()); }));
    const Box list = OnSheet(about->ListBox1, about->TabSheet3);
    const Box splitter = OnSheet(about->Splitter1, about->TabSheet3);
    const Box text = OnSheet(about->Memo2, about->TabSheet3);
    EXPECT_EQ(list.left, 4);
    EXPECT_EQ(list.top, 4);
    EXPECT_EQ(list.bottom_gap, 4);
    EXPECT_EQ(list.width, 100);
    EXPECT_EQ(splitter.left, list.left + list.width);
    EXPECT_EQ(splitter.width, 10);
    EXPECT_EQ(text.left, splitter.left + splitter.width);
    EXPECT_EQ(text.top, 4);
    EXPECT_EQ(text.right_gap, 4);
    EXPECT_EQ(text.bottom_gap, 4);
  };
  check_licence_tab(480);
  // The licence text has its scroll bar, the copyright text none.
  EXPECT_TRUE(ShowsVerticalScrollBar(GTK_SCROLLED_WINDOW(about->Memo2->Widget())));
  EXPECT_FALSE(ShowsVerticalScrollBar(GTK_SCROLLED_WINDOW(about->Memo1->Widget())));

  Resize(about, 700, 500);
  check_licence_tab(700);
  about->PageControl1->SetPageIndex(0);  // also puts the window back to its design size
  EXPECT_TRUE(WaitFor([&] { return AllocationOf(about->Widget()).width == 480; }));
  Resize(about, 700, 500);
  check_first_tab(700);

  // The copyright text sits on the window's background, not on a text field's.
  EXPECT_TRUE(ShowsWindowBackground(GTK_WIDGET(TextViewOf(about->Memo1))));
  EXPECT_EQ(gtk_scrolled_window_get_shadow_type(GTK_SCROLLED_WINDOW(about->Memo1->Widget())),
            GTK_SHADOW_NONE);
}

TEST_F(AboutWindow, BackOnTheFirstTabTheWindowTakesItsDesignSizeAgain) {
  TFormAbout* about = OpenAbout();
  Resize(about, 640, 450);
  about->PageControl1->SetPageIndex(1);
  DrainEvents();
  g_usleep(100000);
  DrainEvents();
  EXPECT_EQ(AllocationOf(about->Widget()).width, 640);  // the licence tab keeps the size
  EXPECT_EQ(AllocationOf(about->Widget()).height, 450);
  about->PageControl1->SetPageIndex(0);
  EXPECT_TRUE(WaitFor([&] {
    return AllocationOf(about->Widget()).width == 480 &&
           AllocationOf(about->Widget()).height == 320;
  }));
  // Never smaller than the design size.
  gtk_window_resize(GTK_WINDOW(about->Widget()), 300, 200);
  DrainEvents();
  g_usleep(100000);
  DrainEvents();
  EXPECT_EQ(AllocationOf(about->Widget()).width, 480);
  EXPECT_EQ(AllocationOf(about->Widget()).height, 320);
}

TEST_F(AboutWindow, LicenceTabSelectsTheFirstEntryAndEveryChoiceShowsItsTextFromTheTop) {
  TFormAbout* about = OpenAbout();
  about->PageControl1->SetPageIndex(1);
  ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Memo2->Widget()); }));
  EXPECT_EQ(about->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(about->Memo2->Text(), TextForDisplay(strclasslibnotice.Text()));
  EXPECT_EQ(about->Memo2->CaretPosition(), 0);
  EXPECT_TRUE(WaitFor([&] { return FirstVisibleOffset(about->Memo2) == 0; }));

  struct Choice {
    int row;
    const TCatalogueString& text;
    const char* first_line;
  };
  const Choice choices[] = {
      {1, strclassliblicensetext, "GNU LIBRARY GENERAL PUBLIC LICENSE"},
      {3, strruntimeliblicensetext, "GNU LESSER GENERAL PUBLIC LICENSE"},
      {2, strruntimelibnotice, nullptr},
      {1, strclassliblicensetext, "GNU LIBRARY GENERAL PUBLIC LICENSE"},
  };
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.row);
    // Read down into the current text first: the next one must not open at that place.
    ScrollToMiddle(about->Memo2);
    ClickRow(about->ListBox1, choice.row);
    DrainEvents();
    EXPECT_EQ(about->ListBox1->ItemIndex(), choice.row);
    const std::string shown = about->Memo2->Text();
    EXPECT_EQ(shown, TextForDisplay(choice.text.Text()));  // replaced, not added to
    EXPECT_EQ(shown.find_first_of("\r\f"), std::string::npos);
    if (choice.first_line != nullptr) {
      EXPECT_NE(shown.find(choice.first_line), std::string::npos);
    }
    EXPECT_LT(shown.find_first_not_of(" \n"), 40u);
    EXPECT_EQ(about->Memo2->CaretPosition(), 0);
    EXPECT_TRUE(WaitFor([&] { return FirstVisibleOffset(about->Memo2) == 0; }))
        << "shown from offset " << FirstVisibleOffset(about->Memo2);
  }

  // Showing the tab again keeps the user's choice.
  about->PageControl1->SetPageIndex(0);
  about->PageControl1->SetPageIndex(1);
  EXPECT_EQ(about->ListBox1->ItemIndex(), 1);
  EXPECT_EQ(about->Memo2->Text(), TextForDisplay(strclassliblicensetext.Text()));
}

TEST_F(AboutWindow, ListedTextsFollowTheCatalogueAsItIsWhenChosen) {
  TFormAbout* about = OpenAbout();
  // A list whose entry no longer matches its catalogue text shows nothing for it.
  const std::string saved = strclasslib.current;
  strclasslib.current = "renamed";
  about->PageControl1->SetPageIndex(1);
  EXPECT_EQ(about->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(about->Memo2->Text(), "");
  // Nothing selected: the text is emptied and nothing is added.
  about->ListBox1->SetItemIndex(2);
  EXPECT_EQ(about->Memo2->Text(), TextForDisplay(strruntimelibnotice.Text()));
  about->ListBox1->SetItemIndex(-1);
  EXPECT_EQ(about->Memo2->Text(), "");
  strclasslib.current = saved;
}

TEST_F(AboutWindow, SplitterMovesTheBoundaryButKeepsTheListAtLeast100Wide) {
  TFormAbout* about = OpenAbout();
  about->PageControl1->SetPageIndex(1);
  ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Splitter1->Widget()); }));
  auto drag = [&](int distance) {
    const int start = 500;  // any screen position: only the distance counts
    SendToSplitter(about->Splitter1, GDK_BUTTON_PRESS, start);
    SendToSplitter(about->Splitter1, GDK_MOTION_NOTIFY, start + distance / 2);
    SendToSplitter(about->Splitter1, GDK_BUTTON_RELEASE, start + distance);
    DrainEvents();
  };
  auto list_width = [&] { return OnSheet(about->ListBox1, about->TabSheet3).width; };

  drag(60);
  EXPECT_EQ(list_width(), 160);
  Box splitter = OnSheet(about->Splitter1, about->TabSheet3);
  Box text = OnSheet(about->Memo2, about->TabSheet3);
  EXPECT_EQ(splitter.left, 4 + 160);
  EXPECT_EQ(text.left, splitter.left + 10);
  EXPECT_EQ(text.right_gap, 4);

  drag(-300);
  EXPECT_EQ(list_width(), 100);
  drag(2000);
  text = OnSheet(about->Memo2, about->TabSheet3);
  EXPECT_GE(text.width, 20);  // the text keeps some room
  EXPECT_EQ(text.right_gap, 4);
}

// Under a right-to-left language the working window is mirrored; an About window opened later
// finds the language applied already and keeps its arrangement.
class AboutInRightToLeftLanguage : public AboutWindow {
 protected:
  void SetUp() override {
    if (const char* lang = g_getenv("LANG")) saved_lang_ = lang;
    g_setenv("LANG", "ar_EG.UTF-8", TRUE);
    AboutWindow::SetUp();
  }
  void TearDown() override {
    AboutWindow::TearDown();
    if (saved_lang_)
      g_setenv("LANG", saved_lang_->c_str(), TRUE);
    else
      g_unsetenv("LANG");
    CurrentLang.clear();
    gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
    for (TCatalogueString* entry : AllCatalogueStrings()) entry->current = entry->default_text;
    for (const TranslatableText& text : ClassLibraryTextsAsTranslatable())
      *text.current = std::string(text.default_text);
  }
  std::optional<std::string> saved_lang_;
};

TEST_F(AboutInRightToLeftLanguage, ListStaysLeftTabsStartLeftAndTheScrollBarStaysRight) {
  ASSERT_EQ(gtk_widget_get_default_direction(), GTK_TEXT_DIR_RTL);
  TFormAbout* about = OpenAbout();
  about->PageControl1->SetPageIndex(1);
  ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Memo2->Widget()); }));
  EXPECT_EQ(OnSheet(about->ListBox1, about->TabSheet3).left, 4);
  EXPECT_EQ(OnSheet(about->Memo2, about->TabSheet3).right_gap, 4);
  EXPECT_EQ(OnSheet(about->Memo1, about->TabSheet1).left, 50);
  EXPECT_EQ(about->Label_AppName->Left(), 0);
  // The first tab's label is left of the second's.
  GtkNotebook* tabs = GTK_NOTEBOOK(about->PageControl1->Widget());
  GtkWidget* first = gtk_notebook_get_tab_label(tabs, about->TabSheet1->Widget());
  GtkWidget* second = gtk_notebook_get_tab_label(tabs, about->TabSheet3->Widget());
  EXPECT_LT(AllocationOf(first).x, AllocationOf(second).x);
  GtkWidget* scroll_bar =
      gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(about->Memo2->Widget()));
  const GtkAllocation text = AllocationOf(GTK_WIDGET(TextViewOf(about->Memo2)));
  EXPECT_GT(AllocationOf(scroll_bar).x, text.x);
}

TEST(MemoText, LineBreaksOfEveryKindBecomeNewlinesAndPageBreaksGo) {
  const struct {
    const char* given;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"one\r\ntwo", "one\ntwo"},
      {"one\rtwo\nthree", "one\ntwo\nthree"},
      {"one\r\n\r\ntwo\r\n", "one\n\ntwo\n"},
      {"\r\r\n", "\n\n"},
      {"end\r", "end\n"},
      {"above\r\n\f\r\nbelow\f", "above\n\nbelow"},
  };
  for (const auto& example : cases) EXPECT_EQ(TextForDisplay(example.given), example.shown);
}

// The icon as the window manager reads it from a realized window: width, height, then one ARGB
// value per pixel; empty when the window carries none.
std::vector<unsigned long> IconProperty(GtkWidget* window) {
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(gtk_widget_get_window(window), gdk_atom_intern("_NET_WM_ICON", FALSE),
                        gdk_atom_intern("CARDINAL", FALSE), 0, G_MAXLONG, FALSE, &type, &format,
                        &length, &data))
    return {};
  const auto* items = reinterpret_cast<const unsigned long*>(data);  // 32-bit items as longs
  std::vector<unsigned long> icon(items, items + length / sizeof(unsigned long));
  g_free(data);
  return icon;
}

TEST(ApplicationIcon, TheEmbeddedDigitBecomesEveryWindowsIconAndBadBytesChangeNothing) {
  GtkWidget* open_before = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(open_before);
  InstallApplicationIcon();
  const uint8_t not_a_picture[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
  EXPECT_FALSE(SetApplicationIcon(not_a_picture));
  EXPECT_FALSE(SetApplicationIcon({}));

  // A window realized now carries it to the window manager, as does the one open before.
  GtkWidget* opened_after = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(opened_after);
  for (GtkWidget* window : {open_before, opened_after}) {
    const std::vector<unsigned long> icon = IconProperty(window);
    ASSERT_EQ(icon.size(), 2u + 48 * 48);
    EXPECT_EQ(icon[0], 48u);
    EXPECT_EQ(icon[1], 48u);
    auto channel = [&](int x, int y, int shift) { return (icon[2 + y * 48 + x] >> shift) & 0xFF; };
    // The middle of segment A is lit red; the middle of segment F, dark in a "2", is not.
    EXPECT_EQ(channel(24, 9, 24), 0xFFu);  // opaque
    EXPECT_GT(channel(24, 9, 16), 220u);
    EXPECT_LT(channel(24, 9, 8), 80u);
    EXPECT_LT(channel(13, 16, 16), 100u);
    gtk_widget_destroy(window);
  }

  // Pop-ups such as menus are no windows the window manager decorates.
  GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_widget_realize(popup);
  EXPECT_TRUE(IconProperty(popup).empty());
  gtk_widget_destroy(popup);
}

}  // namespace
