// The working window created for real: its design, its start-up state, the refresh tick and
// the keys it sees first.
#include <gdk/gdkkeysyms.h>

#include <string>

#include "core/picture/segment_painter.h"
#include "core/segments/display_kinds.h"
#include "platform/menu.h"
#include "platform/std_controls.h"
#include "platform/timer.h"
#include "running_program.h"
#include "widget_geometry.h"

namespace {

// Gives null both for an unknown name and for a component that is not a control, because
// dynamic_cast passes a null pointer through.
TControl* Control(TForm* form, const std::string& name) {
  return dynamic_cast<TControl*>(form->FindComponent(name));
}

using ViewDesign = RunningProgram;

TEST_F(ViewDesign, EveryControlSitsAtItsPlaceWithItsKind) {
  struct Place {
    const char* name;
    const char* class_name;
    const char* parent;
    int left, top, width, height;
  };
  // Left and top count from the parent, not from the window: Edit_DP2 has left 211 although its
  // Panel5 itself starts at 392, and 211 + 40 = 251 keeps it inside the panel's width of 252.
  const Place places[] = {
      {"Bevel3", "TBevel", "FormView", 8, 8, 216, 296},
      {"Image1", "TImage", "FormView", 16, 16, 200, 280},
      {"Bevel4", "TBevel", "FormView", 232, 8, 432, 296},
      {"Label_SegMentNum", "TLabel", "FormView", 268, 29, 96, 17},
      {"Label_Code", "TLabel", "FormView", 268, 264, 96, 17},
      {"Panel1", "TPanel", "FormView", 392, 25, 264, 23},
      {"RadioButton_Seg18", "TRadioButton", "Panel1", 215, 1, 45, 22},
      {"Panel2", "TPanel", "FormView", 392, 53, 241, 23},
      {"RadioButton_CA", "TRadioButton", "Panel2", 43, 1, 45, 22},
      {"Panel3", "TPanel", "FormView", 392, 80, 250, 41},
      {"Label_C", "TLabel", "Panel3", 127, 0, 40, 16},
      {"Edit_C", "TEdit", "Panel3", 126, 16, 40, 25},
      {"Panel4", "TPanel", "FormView", 392, 128, 252, 43},
      {"Edit_G2", "TEdit", "Panel4", 127, 17, 40, 25},
      {"Panel5", "TPanel", "FormView", 392, 176, 252, 43},
      {"Label_L", "TLabel", "Panel5", 45, 1, 40, 17},
      {"Edit_DP2", "TEdit", "Panel5", 211, 17, 40, 25},
      {"Bevel1", "TBevel", "FormView", 392, 122, 252, 2},
      {"Bevel2", "TBevel", "FormView", 392, 172, 252, 2},
      {"CheckBox_Labels", "TCheckBox", "FormView", 392, 232, 120, 22},
      {"Button_ResetSetting", "TButton", "FormView", 512, 228, 130, 25},
      {"Label_Code_Result", "TLabel", "FormView", 392, 265, 100, 17},
  };
  for (const Place& place : places) {
    TControl* control = Control(view_, place.name);
    // ASSERT rather than EXPECT, since the lines after it dereference the pointer; a missing
    // control ends the whole test, and the rows after it go unchecked.
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_STREQ(control->ClassName(), place.class_name) << place.name;
    EXPECT_EQ(control->Parent()->Name(), place.parent) << place.name;
    EXPECT_EQ(control->Left(), place.left) << place.name;
    EXPECT_EQ(control->Top(), place.top) << place.name;
    EXPECT_EQ(control->Width(), place.width) << place.name;
    EXPECT_EQ(control->Height(), place.height) << place.name;
    // The toolkit really puts it there.
    EXPECT_EQ(AllocationOf(control->Widget()).width, place.width) << place.name;
    EXPECT_EQ(AllocationOf(control->Widget()).height, place.height) << place.name;
  }
  // Lookup by name ignores letter case.
  EXPECT_EQ(view_->FindComponent("edit_dp1"), view_->Edit_DP1);
}

TEST_F(ViewDesign, WindowIsFixedSizeWithItsClientAreaBelowTheMenu) {
  GtkWindow* window = GTK_WINDOW(view_->Widget());
  EXPECT_STREQ(gtk_window_get_title(window), "Tavik");
  EXPECT_FALSE(gtk_window_get_resizable(window));
  EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(window));
  int width = 0, height = 0;
  // Both sizes come back through the references; starting them at 0 makes a call that leaves them
  // alone fail the two checks.
  view_->GetClientAllocation(width, height);
  EXPECT_EQ(width, 671);
  EXPECT_EQ(height, 310);
  EXPECT_GT(AllocationOf(view_->Widget()).height, 310);  // the menu bar is above it
}

TEST_F(ViewDesign, FontsOfRowCaptionsEditsAndCodeWord) {
  struct Expected {
    const char* name;
    const char* family;
    int height;
    bool bold;
  };
  // The edits do not share one family: Edit_A1 and Edit_J expect Sans, Edit_K expects Monospace,
  // all 13 high. Giving every edit the same font fails here.
  const Expected fonts[] = {{"Label_Configure", "Monospace", 13, true},
                            {"RadioButton_Seg8", "Monospace", 13, false},
                            {"Edit_A1", "Sans", 13, false},
                            {"Edit_J", "Sans", 13, false},
                            {"Edit_K", "Monospace", 13, false},
                            {"CheckBox_Labels", "Monospace", 12, false},
                            {"Label_Code_Result", "Monospace", 12, true}};
  for (const Expected& expected : fonts) {
    const TFont& font = Control(view_, expected.name)->Font();
    EXPECT_EQ(font.family, expected.family) << expected.name;
    EXPECT_EQ(font.height_px, expected.height) << expected.name;
    EXPECT_EQ(font.bold, expected.bold) << expected.name;
  }
}

TEST_F(ViewDesign, MenuHasFileAndHelpWithTheirItems) {
  auto caption = [&](const char* name) {
    return dynamic_cast<TMenuItem*>(view_->FindComponent(name))->Caption();
  };
  EXPECT_EQ(caption("MenuItem_File"), "File");
  EXPECT_EQ(caption("MenuItem_FileLoad"), "Load");
  EXPECT_EQ(caption("MenuItem_FileSave"), "Save");
  EXPECT_TRUE(view_->Separator1->IsSeparator());
  EXPECT_EQ(caption("MenuItem_FileExit"), "Exit");
  EXPECT_EQ(caption("MenuItem_Help"), "Help");
  EXPECT_EQ(caption("MenuItem_HelpAbout"), "About");
  // GTK hands over a new list whose widgets still belong to the menu, so g_list_free below
  // releases the list cells alone.
  GList* items = gtk_container_get_children(
      GTK_CONTAINER(gtk_menu_item_get_submenu(GTK_MENU_ITEM(view_->MenuItem_File->Widget()))));
  // Load, Save, the separator and Exit: the separator is a child of the menu like the others and
  // counts towards the four.
  EXPECT_EQ(g_list_length(items), 4u);
  g_list_free(items);
}

TEST_F(ViewDesign, TabGoesThroughPanelsAndSkipsDisabledEdits) {
  // Panel 3 holds A1 (0), B (1), C (2), D1 (3), A2 (4), D2 (5); with 8 segments A2 and D2 are
  // disabled and the toolkit passes over them.
  GList* chain = nullptr;
  // GTK returns TRUE only where a chain was set on the container explicitly, so this also proves
  // that the panel does not rely on the toolkit's default order. The list is the caller's to free.
  ASSERT_TRUE(gtk_container_get_focus_chain(GTK_CONTAINER(view_->Panel3->Widget()), &chain));
  std::vector<GtkWidget*> order;
  for (GList* item = chain; item != nullptr; item = item->next)
    order.push_back(GTK_WIDGET(item->data));
  g_list_free(chain);
  // A2 and D2 belong in the expected order although they are disabled: the chain is the fixed
  // order, and insensitive widgets are passed over only when the focus moves.
  const std::vector<GtkWidget*> expected = {view_->Edit_A1->Widget(), view_->Edit_B->Widget(),
                                            view_->Edit_C->Widget(),  view_->Edit_D1->Widget(),
                                            view_->Edit_A2->Widget(), view_->Edit_D2->Widget()};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(gtk_widget_is_sensitive(view_->Edit_A2->Widget()));

  // D1 stands directly before A2 in the chain, so one step forward from it is the move that would
  // land on the disabled edit.
  gtk_widget_grab_focus(view_->Edit_D1->Widget());
  gtk_widget_child_focus(view_->Panel3->Widget(), GTK_DIR_TAB_FORWARD);
  EXPECT_FALSE(gtk_widget_has_focus(view_->Edit_A2->Widget()));
}

using StartUp = RunningProgram;

TEST_F(StartUp, MainWindowIsNeverOnScreenWhileTheWorkingWindowIs) {
  // Queued before Run, because Run blocks until the application terminates; the callback fires
  // once the loop is turning. Returning FALSE removes the source after one call, and the unary
  // plus turns the lambda into the plain function pointer GLib takes.
  g_idle_add(
      +[](gpointer) -> gboolean {
        Application()->Terminate();
        return FALSE;
      },
      nullptr);
  application_->Run();  // shows the main window, whose show handler hides it again
  EXPECT_EQ(application_->MainForm(), main_form_);
  EXPECT_FALSE(main_form_->Visible());
  // Hidden alone would not prove this: a widget that was shown and then hidden can stay realized,
  // so the check rules out that its window existed even briefly.
  EXPECT_FALSE(gtk_widget_get_realized(main_form_->Widget()));  // never even made a window
  EXPECT_TRUE(view_->Visible());
  EXPECT_TRUE(gtk_widget_get_mapped(view_->Widget()));
}

TEST_F(StartUp, CreationFillsTheTableAndShowingSetsCaptionsKindAndDefaults) {
  EXPECT_EQ(Seg.SegmentTable[tpB].Txt.Text, "B");
  EXPECT_EQ(Seg.CurrentSegType, tmSeg8);
  EXPECT_TRUE(view_->RadioButton_Seg8->Checked());
  EXPECT_FALSE(view_->RadioButton_Seg7->Checked());
  EXPECT_TRUE(view_->RadioButton_CC->Checked());
  EXPECT_FALSE(view_->CheckBox_Labels->Checked());
  // A1 and DP2 are the first and last pin names of kPinSegmentNames in built_in_table.h, and "7"
  // and "17" match kDefaultPinTexts there; a changed default has to be changed in both places.
  EXPECT_EQ(view_->Edit_A1->Text(), "7");
  EXPECT_EQ(view_->Edit_DP2->Text(), "17");
  EXPECT_EQ(view_->Label_SegMentNum->Caption(), "Segment Num");
  EXPECT_TRUE(view_->Timer_PinMapping->Enabled());
  EXPECT_EQ(view_->Timer_PinMapping->Interval(), 100u);
  // The picture's bitmap has to exist before the first tick, which is run by hand below.
  ASSERT_NE(SegmentBitmap, nullptr);
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "");  // nothing before the first tick
  Tick();
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0x00");
}

TEST_F(StartUp, EveryDisplayKindHasItsNamedButtonWithItsCaption) {
  // Walks the program's own table of kinds, so a kind added there fails here until the form has a
  // button of that name with the matching caption.
  for (const DisplayKind& kind : kDisplayKinds) {
    auto* button =
        dynamic_cast<TRadioButton*>(view_->FindComponent(std::string(kind.radio_button)));
    ASSERT_NE(button, nullptr) << kind.radio_button;
    EXPECT_EQ(button->Caption(), kind.name) << "the English caption is the segment count";
  }
}

using QSwitch = RunningProgram;

void PressQ(GtkWidget* target) {
  // Negative coordinates make GDK use the middle of the window. The event goes through the display
  // server, so it has to be drained before a caller can read QKeyCount. Only the press is sent, no
  // release.
  gdk_test_simulate_key(gtk_widget_get_window(target), -1, -1, GDK_KEY_q,
                        static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
  RunningProgram::DrainEvents();
}

TEST_F(QSwitch, TwoPressesWithinOnePeriodThrowItForGood) {
  // Starts a fresh period, so that both presses fall between the same two ticks.
  Tick();
  PressQ(view_->Widget());
  PressQ(view_->Widget());
  EXPECT_EQ(QKeyCount, 2u);
  // A press only counts; the tick is what compares the count and throws the switch, then sets the
  // count back to 0.
  EXPECT_FALSE(HiddenTextOn);
  Tick();
  EXPECT_TRUE(HiddenTextOn);
  EXPECT_EQ(QKeyCount, 0u);
  // A period with no presses at all must leave the switch on.
  Tick();
  EXPECT_TRUE(HiddenTextOn);
}

// Five presses in all, but each tick clears the count, so it never gets past 1. If the count were
// carried over, the second period would reach 2 and throw the switch.
TEST_F(QSwitch, OnePressPerPeriodNeverThrowsIt) {
  for (int period = 0; period < 5; ++period) {
    PressQ(view_->Widget());
    Tick();
  }
  EXPECT_FALSE(HiddenTextOn);
}

TEST_F(QSwitch, KeysReachTheWindowBeforeTheFocusedEdit) {
  gtk_window_present(GTK_WINDOW(view_->Widget()));
  gtk_widget_grab_focus(view_->Edit_B->Widget());
  // The focus change has to be processed before the keys are sent, or the edit might not have the
  // focus yet and the test would prove nothing about the order.
  DrainEvents();
  PressQ(view_->Widget());
  PressQ(view_->Widget());
  EXPECT_EQ(QKeyCount, 2u);
  // "6" is B's default pin, so neither press left a letter in the edit.
  EXPECT_EQ(view_->Edit_B->Text(), "6");  // the edit takes digits only
  Tick();
  EXPECT_TRUE(HiddenTextOn);
}

}  // namespace
