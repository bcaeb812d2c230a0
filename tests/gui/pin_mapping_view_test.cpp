// The working window's display kinds, pin check colours, picture clicks and reset, through the
// real controls and the refresh tick.
#include <cairo.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../unit/segments/built_in_table.h"
#include "core/segments/pin_mapping.h"
#include "font/font_program.h"
#include "platform/ini_prop_storage.h"
#include "platform/std_controls.h"
#include "running_program.h"

namespace {

// Drives the real window through its controls and checks what comes of it in the global Seg, in
// the edits and labels, and in the picture and code caption. A radio button acts as soon as it is
// checked, and a press changes Seg while its events are drained. Edited pins, label colours, the
// picture and the caption are brought up to date by the refresh tick, so a test calls Tick()
// between such a change and its check. Seg is shared with the form: tests read it for results and
// sometimes set Lit in it directly.
class WorkingWindow : public RunningProgram {
 protected:
  // The cast gives null when no component has this name or it is not an edit. Callers dereference
  // the result unchecked, so the segment must be spelt as in kPinSegmentNames.
  TEdit* Edit(const std::string& segment) {
    return dynamic_cast<TEdit*>(view_->FindComponent("Edit_" + segment));
  }
  TLabel* Label(const std::string& segment) {
    return dynamic_cast<TLabel*>(view_->FindComponent("Label_" + segment));
  }
  // Besides collecting names, this checks on every call that an edit and its label are enabled or
  // disabled together, so a test that compares the set covers the labels too.
  std::set<std::string> EnabledPins() {
    std::set<std::string> enabled;
    for (std::string_view segment : kPinSegmentNames) {
      const std::string name(segment);
      EXPECT_EQ(Edit(name)->Enabled(), Label(name)->Enabled()) << name;
      if (Edit(name)->Enabled()) enabled.insert(name);
    }
    return enabled;
  }
  // The red labels among those of enabled edits (a disabled one keeps its last colour).
  std::set<std::string> RedLabels() {
    std::set<std::string> red;
    for (std::string_view segment : kPinSegmentNames) {
      TLabel* label = Label(std::string(segment));
      if (label->Enabled() && label->Font().color == clRed) red.insert(std::string(segment));
    }
    return red;
  }
  // Sends press and release as GDK events at a point relative to the picture's window, then drains
  // the queue, so the form's handlers have run on return. The picture and caption still wait for
  // the tick.
  void PressOnPicture(int x, int y, guint button = 1) {
    gdk_test_simulate_button(gtk_widget_get_window(view_->Image1->Widget()), x, y, button,
                             static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(gtk_widget_get_window(view_->Image1->Widget()), x, y, button,
                             static_cast<GdkModifierType>(0), GDK_BUTTON_RELEASE);
    DrainEvents();
  }
  // One pixel of what the window shows in the picture control.
  uint32_t ShownPixel(int x, int y) {
    cairo_surface_t* picture = view_->Image1->Picture();
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(picture);
    const unsigned char* row =
        cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    // The stride counts bytes, so the row is found through a byte pointer and the column by
    // indexing whole 32-bit pixels. The mask drops the top byte, leaving 0xRRGGBB to compare.
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

TEST_F(WorkingWindow, EachKindEnablesExactlyItsPinEdits) {
  const std::set<std::string> seven = {"A1", "B", "C", "D1", "E", "F", "G1"};
  // The larger sets build on the smaller ones: eight is seven plus DP1, seventeen is sixteen plus
  // DP1, and eighteen adds DP2 to that. Fifteen is written out because it has G2 but neither A2
  // nor D2.
  std::set<std::string> eight = seven;
  eight.insert("DP1");
  const std::set<std::string> fifteen = {"A1", "B", "C", "D1", "E", "F", "G1", "G2",
                                         "H",  "J", "K", "L",  "M", "N", "DP1"};
  const std::set<std::string> sixteen = {"A1", "A2", "B", "C", "D1", "D2", "E", "F",
                                         "G1", "G2", "H", "J", "K",  "L",  "M", "N"};
  std::set<std::string> seventeen = sixteen;
  seventeen.insert("DP1");
  std::set<std::string> eighteen = seventeen;
  eighteen.insert("DP2");
  // The order jumps between large and small kinds, so edits must be switched on as well as off: 16
  // to 7 disables nine of them, and 7 to 15 enables eight again.
  const std::pair<TRadioButton*, std::pair<TSegModel, std::set<std::string>>> kinds[] = {
      {view_->RadioButton_Seg18, {tmSeg18, eighteen}},
      {view_->RadioButton_Seg16, {tmSeg16, sixteen}},
      {view_->RadioButton_Seg7, {tmSeg7, seven}},
      {view_->RadioButton_Seg15, {tmSeg15, fifteen}},
      {view_->RadioButton_Seg17, {tmSeg17, seventeen}},
      {view_->RadioButton_Seg8, {tmSeg8, eight}}};
  for (const auto& [radio, expected] : kinds) {
    radio->SetChecked(true);
    // No tick comes before these checks: the change event of the radio button alone must update
    // both the kind and the edits.
    EXPECT_EQ(Seg.CurrentSegType, expected.first);
    EXPECT_EQ(EnabledPins(), expected.second) << radio->Name();
  }
}

TEST_F(WorkingWindow, DisabledEditsKeepTheirTexts) {
  view_->RadioButton_Seg18->SetChecked(true);
  Edit("H")->SetText("12");
  view_->RadioButton_Seg7->SetChecked(true);
  EXPECT_FALSE(Edit("H")->Enabled());
  view_->RadioButton_Seg18->SetChecked(true);
  EXPECT_EQ(Edit("H")->Text(), "12");
}

TEST_F(WorkingWindow, BadPinsTurnTheirLabelsRedUntilTheNextTickAfterTheFix) {
  Tick();
  EXPECT_TRUE(RedLabels().empty());
  // The default pin of A1 is 7, which fits the pins 0 to 7 of eight segments but not the 0 to 6 of
  // seven. Changing the kind can thus make an untouched text bad.
  view_->RadioButton_Seg7->SetChecked(true);
  Tick();
  EXPECT_EQ(RedLabels(), std::set<std::string>{"A1"});  // 7 is more than 6
  view_->RadioButton_Seg16->SetChecked(true);
  Tick();
  EXPECT_EQ(RedLabels(), std::set<std::string>{"A2"});  // 16 is more than 15

  view_->RadioButton_Seg8->SetChecked(true);
  // Pins are compared as numbers, not as texts, and both holders of a shared pin turn red, so E is
  // reported although its edit was not touched.
  Edit("B")->SetText("03");  // the same number as E's 3
  Edit("DP1")->SetText("");
  Tick();
  EXPECT_EQ(RedLabels(), (std::set<std::string>{"B", "E", "DP1"}));
  EXPECT_EQ(Label("A2")->Font().color, clRed);  // disabled now, greyed, colour kept
  // An empty text stores -1, meaning no pin, whereas a duplicate is still stored as entered: B
  // gets 3 although its label is red.
  EXPECT_EQ(Seg.SegmentTable[tpDP1].Pin, -1);
  EXPECT_EQ(Seg.SegmentTable[tpB].Pin, 3);

  // A label whose edit is disabled keeps its colour until the edit is enabled again.
  view_->RadioButton_Seg7->SetChecked(true);
  Tick();
  EXPECT_FALSE(Label("DP1")->Enabled());
  EXPECT_EQ(Label("DP1")->Font().color, clRed);
  // Pin 6 ends B's clash with E, and 0 gives DP1 a pin again. DP1 is mended while disabled, so its
  // label can lose the red only after the kind with a point returns and a tick runs.
  Edit("B")->SetText("6");
  Edit("DP1")->SetText("0");
  view_->RadioButton_Seg8->SetChecked(true);
  Tick();
  EXPECT_TRUE(RedLabels().empty());
}

TEST_F(WorkingWindow, TextThatIsNoNumberIsRedAndKeepsTheSegmentsPin) {
  Tick();
  EXPECT_EQ(Seg.SegmentTable[tpC].Pin, 5);
  // Unlike an empty text, which sets the pin to -1, an unreadable one leaves the last good number
  // in the table.
  Edit("C")->SetText("x1");  // only a settings file can put this here
  Tick();
  EXPECT_EQ(RedLabels(), std::set<std::string>{"C"});
  EXPECT_EQ(Seg.SegmentTable[tpC].Pin, 5);
}

TEST_F(WorkingWindow, APressOnASegmentTogglesItAndTheTickShowsPictureAndCode) {
  Tick();
  constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kGrey = 0x808080;
  EXPECT_EQ(ShownPixel(165, 90), kWhite);
  PressOnPicture(165, 90);  // segment B
  // The press changes the state at once, while the pixel and the caption follow at the tick.
  EXPECT_TRUE(Seg.SegmentTable[tpB].Lit);
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0x00");  // nothing shows before the tick
  Tick();
  EXPECT_EQ(ShownPixel(165, 90), kRed);
  // B is on pin 6, so its bit is 1 << 6 = 0x40. Common anode inverts the whole byte, giving 0xBF
  // below, and 0xFF once nothing is lit.
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0x40");
  view_->RadioButton_CA->SetChecked(true);
  Tick();
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0xBF");

  PressOnPicture(165, 90, 3);  // any button toggles
  PressOnPicture(100, 90, 2);  // the grey ground is no segment
  Tick();
  EXPECT_FALSE(Seg.SegmentTable[tpB].Lit);
  EXPECT_EQ(ShownPixel(100, 90), kGrey);
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0xFF");
}

// The window's answer and the companion's agree: the pattern clicked in the picture gives the
// word `tavik-font encode` gives for the same segments, under the wiring the window saves.
TEST_F(WorkingWindow, ClickedPatternsGiveTheWordsTheCompanionEncodes) {
  struct Case {
    // A pointer to member names the button without needing a window, and is applied to view_ when
    // the case runs.
    TFormViewMember<TRadioButton> kind;
    bool common_anode;
    std::vector<std::pair<std::string, std::string>> pins;  // over the defaults
    std::vector<std::string> segments;
  };
  // The default pins reach beyond 7 and 16 segments; those kinds take pin 0 where the point
  // had it.
  const Case cases[] = {
      {&TFormView::RadioButton_Seg7, false, {{"A1", "0"}}, {"A1", "G1"}},
      {&TFormView::RadioButton_Seg8, true, {}, {"B", "C", "DP1"}},
      {&TFormView::RadioButton_Seg8, false, {}, {"A1", "B", "C", "D1", "E", "F", "G1", "DP1"}},
      {&TFormView::RadioButton_Seg15, false, {}, {"A1", "H", "N", "DP1"}},
      {&TFormView::RadioButton_Seg16, true, {{"A2", "0"}}, {"A2", "D1", "K", "M"}},
      {&TFormView::RadioButton_Seg17, false, {}, {"G2", "L", "DP1"}},
      {&TFormView::RadioButton_Seg18, false, {{"C", "3"}, {"E", "5"}}, {"DP2", "A1", "C", "J"}},
  };
  const std::string settings = config_home_ + "/pattern.ini";
  // One window serves all cases, so each must undo the last. Pins return to their defaults before
  // the overrides go in, and Lit is cleared because a click toggles: a segment left lit would be
  // switched off. As an example, the second case lights pins 6, 5 and 0, which is 0x61, or 0x9E
  // with common anode.
  for (const Case& c : cases) {
    (view_->*c.kind)->SetChecked(true);
    (c.common_anode ? view_->RadioButton_CA : view_->RadioButton_CC)->SetChecked(true);
    view_->ResetPinsToDefaults();
    for (const auto& [segment, pin] : c.pins) Edit(segment)->SetText(pin);
    for (TSegStroke& stroke : Seg.SegmentTable) stroke.Lit = false;
    Tick();
    for (const std::string& name : c.segments) {
      // Only segments of the current kind are visited, so a name that kind lacks gets no click and
      // shows up in the count of lit segments below.
      ForEachSegmentOf(Seg.SegmentTable, Seg.CurrentSegType, [&](const TSegStroke& stroke) {
        if (stroke.Txt.Text != name) return;
        // The vertices' mean lies inside a convex shape, the box's centre inside a circle.
        int x = 0, y = 0;
        for (int i = 0; i < stroke.PtsCount; ++i) {
          x += stroke.Pts[i].X;
          y += stroke.Pts[i].Y;
        }
        PressOnPicture(x / stroke.PtsCount, y / stroke.PtsCount);
      });
    }
    Tick();
    std::size_t lit = 0;  // every click found its segment
    ForEachSegmentOf(Seg.SegmentTable, Seg.CurrentSegType,
                     [&lit](const TSegStroke& stroke) { lit += stroke.Lit ? 1 : 0; });
    EXPECT_EQ(lit, c.segments.size()) << c.segments.front();
    // A red label would mean a bad or shared pin, and the two words could then differ for a reason
    // other than the encoding.
    EXPECT_TRUE(RedLabels().empty()) << c.segments.front();

    // The file of the previous case is removed so that the companion reads just the wiring saved
    // now. In the first case there is nothing to remove, so the result is ignored.
    g_remove(settings.c_str());
    TIniPropStorage& store = *view_->IniPropStorage1;
    store.SetIniFileName(settings);
    store.SetActive(true);
    store.Save();
    store.SetActive(false);
    std::vector<std::string> arguments = {"encode", "--settings", settings};
    arguments.insert(arguments.end(), c.segments.begin(), c.segments.end());
    std::istringstream in;
    std::ostringstream out, err;
    // The companion runs inside this process on string streams, with its first two directories set
    // to the test's own configuration directory.
    FontIo io{in, out, err, {config_home_, config_home_, {}, {}, {}}, false};
    EXPECT_EQ(RunFontProgram(arguments, io), 0) << err.str();
    // The companion ends its word with a newline, which the caption does not have.
    EXPECT_EQ(out.str(), view_->Label_Code_Result->Caption() + "\n") << c.segments.front();
  }
}

TEST_F(WorkingWindow, PointerIsAHandOverSegmentsOnly) {
  // The handlers are called directly with coordinates, so the result does not depend on where the
  // real pointer is.
  view_->Image1MouseMove(view_->Image1, 0, 175, 239);  // the centre of DP1
  EXPECT_EQ(view_->Image1->Cursor(), crHandPoint);
  view_->Image1MouseMove(view_->Image1, 0, 100, 90);
  EXPECT_EQ(view_->Image1->Cursor(), crDefault);
  view_->Label_Code_ResultMouseEnter(view_->Label_Code_Result);
  EXPECT_EQ(view_->Label_Code_Result->Cursor(), crHandPoint);
  EXPECT_EQ(view_->Label_Code_Result->Font().color, clHighlight);
  view_->Label_Code_ResultMouseLeave(view_->Label_Code_Result);
  EXPECT_EQ(view_->Label_Code_Result->Cursor(), crDefault);
  EXPECT_EQ(view_->Label_Code_Result->Font().color, clDefault);
}

// A settings file can leave a radio group with nothing checked: the window then shows every
// pin pair, keeps the display kind it had, and reads "not common cathode" as common anode.
TEST_F(WorkingWindow, StoredZerosClearKindAndPolarityAndSavingWritesThemBack) {
  // Seven segments leave seven edits enabled, so the 18 counted after the restore must come from
  // the cleared group, while tmSeg7 shows that the kind itself was kept.
  view_->RadioButton_Seg18->SetChecked(true);
  view_->RadioButton_Seg7->SetChecked(true);
  int kind_changes = 0;
  int polarity_changes = 0;
  // Each replacement counts and then calls the form's own handler, so the window still reacts.
  // They are installed after the two changes above, which therefore are not counted.
  for (TRadioButton* radio :
       {view_->RadioButton_Seg7, view_->RadioButton_Seg8, view_->RadioButton_Seg15,
        view_->RadioButton_Seg16, view_->RadioButton_Seg17, view_->RadioButton_Seg18})
    radio->OnChange = [this, &kind_changes](TComponent* sender) {
      ++kind_changes;
      view_->SegmentSet(sender);
    };
  for (TRadioButton* radio : {view_->RadioButton_CC, view_->RadioButton_CA})
    radio->OnChange = [this, &polarity_changes](TComponent* sender) {
      ++polarity_changes;
      view_->ConfigureUpdate(sender);
    };
  const std::string file = config_home_ + "/zeros.ini";
  ASSERT_TRUE(g_file_set_contents(file.c_str(),
                                  "[Params]\nRadioButton_CA_Checked=0\nRadioButton_CC_Checked=0\n"
                                  "RadioButton_Seg15_Checked=0\nRadioButton_Seg16_Checked=0\n"
                                  "RadioButton_Seg17_Checked=0\nRadioButton_Seg18_Checked=0\n"
                                  "RadioButton_Seg7_Checked=0\nRadioButton_Seg8_Checked=0\n",
                                  -1, nullptr));
  TIniPropStorage& store = *view_->IniPropStorage1;
  store.SetIniFileName(file);
  store.SetActive(true);
  store.Restore();

  // Only the two checked buttons changed, so only their handlers ran, once each.
  EXPECT_EQ(kind_changes, 1);
  EXPECT_EQ(polarity_changes, 1);
  for (const char* name :
       {"RadioButton_Seg7", "RadioButton_Seg8", "RadioButton_Seg15", "RadioButton_Seg16",
        "RadioButton_Seg17", "RadioButton_Seg18", "RadioButton_CC", "RadioButton_CA"})
    EXPECT_FALSE(dynamic_cast<TRadioButton*>(view_->FindComponent(name))->Checked()) << name;
  EXPECT_EQ(EnabledPins().size(), 18u);
  EXPECT_EQ(Seg.CurrentSegType, tmSeg7);
  EXPECT_EQ(Seg.CommonAnode, tcCA);
  Tick();
  // Nothing is lit and common anode inverts a full byte, so even seven segments give 0xFF and not
  // 0x7F.
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0xFF");

  // Saved back as they are: every radio key 0, nothing else in the file but the 27 keys.
  ASSERT_EQ(g_remove(file.c_str()), 0);
  store.Save();
  store.SetActive(false);
  gchar* saved = nullptr;
  ASSERT_TRUE(g_file_get_contents(file.c_str(), &saved, nullptr, nullptr));
  const std::string text = saved;
  g_free(saved);
  // The section header accounts for the one line beyond the 27 keys.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
  // The newline in front ties each key to the start of a line, so the tail of a longer key cannot
  // match.
  for (const char* key :
       {"RadioButton_CA", "RadioButton_CC", "RadioButton_Seg15", "RadioButton_Seg16",
        "RadioButton_Seg17", "RadioButton_Seg18", "RadioButton_Seg7", "RadioButton_Seg8"})
    EXPECT_NE(text.find(std::string("\n") + key + "_Checked=0\n"), std::string::npos) << key;
}

TEST_F(WorkingWindow, ResetRestoresKindPolarityNamesAndPinsButKeepsLitSegments) {
  // Every setting is first moved away from its default, including one pin replaced and one
  // emptied, so that the checks below cannot pass unless the reset did its work.
  view_->RadioButton_Seg18->SetChecked(true);
  view_->RadioButton_CA->SetChecked(true);
  view_->CheckBox_Labels->SetChecked(true);
  EXPECT_TRUE(Seg.ShowLabels);
  Edit("A1")->SetText("42");
  Edit("DP2")->SetText("");
  Seg.SegmentTable[tpB].Lit = true;

  view_->Button_ResetSettingClick(view_->Button_ResetSetting);
  EXPECT_TRUE(view_->RadioButton_Seg8->Checked());
  EXPECT_EQ(Seg.CurrentSegType, tmSeg8);
  EXPECT_EQ(Seg.CommonAnode, tcCC);
  EXPECT_FALSE(Seg.ShowLabels);
  // These follow the order of kPinSegmentNames and are matched by index, so a change to that list
  // needs the same change here.
  const char* const defaults[] = {"7",  "16", "6",  "5",  "4",  "15", "3", "2", "1",
                                  "10", "14", "13", "12", "11", "9",  "8", "0", "17"};
  for (size_t i = 0; i < kPinSegmentNames.size(); ++i)
    EXPECT_EQ(Edit(std::string(kPinSegmentNames[i]))->Text(), defaults[i]) << kPinSegmentNames[i];
  EXPECT_TRUE(Seg.SegmentTable[tpB].Lit);
}

}  // namespace
