// Forms of our class library: the order of creation, show, close and destruction events.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/std_controls.h"

namespace {

std::vector<std::string> events;

class RecordingForm : public TForm {
 public:
  explicit RecordingForm(TComponent* owner) : TForm(owner, "RecordingForm") {
    edit = new TEdit(this, "Edit1");
    edit->SetText("kept");
    edit->SetParent(this);
    SetDesignBounds(10, 10, 200, 100);
    OnCreate = [this](TComponent*) {
      events.push_back(edit != nullptr ? "create with design" : "create without design");
    };
    OnShow = [this](TComponent*) {
      events.push_back(gtk_widget_get_mapped(Widget()) ? "show after mapping"
                                                       : "show before mapping");
      if (hide_in_show) Hide();
    };
    OnClose = [this](TComponent*, TCloseAction& action) {
      events.push_back(action == caHide ? "close, hide by default" : "close, other action");
      action = close_action;
    };
    AddDestructionHook([this] { events.push_back("destroying, edit holds " + edit->Text()); });
    OnDestroy = [](TComponent*) { events.push_back("destroy"); };
  }
  TEdit* edit = nullptr;
  bool hide_in_show = false;
  TCloseAction close_action = caHide;
};

class FormEvents : public testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  static void Drain() {
    while (gtk_events_pending()) gtk_main_iteration();
  }
};

TEST_F(FormEvents, CreationShowCloseAndDestructionRunInOrder) {
  {
    TApplication application;
    auto* main_form = application.CreateForm<RecordingForm>();
    auto* other = TForm::Create<RecordingForm>(main_form);
    EXPECT_EQ(events, (std::vector<std::string>{"create with design", "create with design"}));
    events.clear();

    other->Show();
    Drain();
    EXPECT_TRUE(gtk_widget_get_mapped(other->Widget()));
    other->Close();
    EXPECT_FALSE(other->Visible());  // hidden, not destroyed
    EXPECT_EQ(main_form->FindComponent("recordingform"), other);
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(events, (std::vector<std::string>{"show before mapping", "close, hide by default"}));
    events.clear();
  }
  // The owner goes first, then what it owns, each while its controls still hold their values.
  EXPECT_EQ(events, (std::vector<std::string>{"destroying, edit holds kept", "destroy",
                                              "destroying, edit holds kept", "destroy"}));
}

TEST_F(FormEvents, AFormHiddenInItsShowEventNeverReachesTheScreen) {
  TApplication application;
  auto* form = application.CreateForm<RecordingForm>();
  form->hide_in_show = true;
  form->Show();
  Drain();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(gtk_widget_get_realized(form->Widget()));
}

TEST_F(FormEvents, ClosingTheMainFormWithFreeEndsTheRun) {
  TApplication application;
  auto* form = application.CreateForm<RecordingForm>();
  form->close_action = caFree;
  form->Show();
  form->Close();
  EXPECT_TRUE(application.Terminated());
  form->close_action = caNone;
}

TEST_F(FormEvents, RadioButtonsOfOnePanelFormOneGroupThatMayHaveNoCheckedMember) {
  TApplication application;
  auto* form = application.CreateForm<RecordingForm>();
  auto* panel = new TPanel(form, "Panel");
  panel->SetParent(form);
  auto* first = new TRadioButton(form, "First", panel);
  auto* second = new TRadioButton(form, "Second", panel);
  auto* other_panel = new TPanel(form, "OtherPanel");
  other_panel->SetParent(form);
  auto* alone = new TRadioButton(form, "Alone", other_panel);
  std::vector<std::string> changes;
  for (TRadioButton* radio : {first, second, alone})
    radio->OnChange = [&changes](TComponent* sender) { changes.push_back(sender->Name()); };
  auto checked = [&] {
    return std::vector<bool>{first->Checked(), second->Checked(), alone->Checked()};
  };
  // A new group has no checked member.
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, false}));

  // Each step with the states it leaves and the change events it runs, in order.
  struct Step {
    TRadioButton* radio;
    bool set_to;
    std::vector<bool> states;
    std::vector<std::string> events;
  };
  const Step steps[] = {
      {first, true, {true, false, false}, {"First"}},
      {second, true, {false, true, false}, {"First", "Second"}},
      {alone, true, {false, true, true}, {"Alone"}},      // another panel, another group
      {second, true, {false, true, true}, {}},            // no change, no event
      {first, false, {false, true, true}, {}},            // already unchecked
      {second, false, {false, false, true}, {"Second"}},  // the group is left with none
      {second, false, {false, false, true}, {}},
      {first, true, {true, false, true}, {"First"}},
      {alone, false, {true, false, false}, {"Alone"}},
  };
  for (const Step& step : steps) {
    changes.clear();
    step.radio->SetChecked(step.set_to);
    std::sort(changes.begin(), changes.end());
    std::vector<std::string> expected_events = step.events;
    std::sort(expected_events.begin(), expected_events.end());
    EXPECT_EQ(checked(), step.states) << step.radio->Name() << " set to " << step.set_to;
    EXPECT_EQ(changes, expected_events) << step.radio->Name() << " set to " << step.set_to;
  }
}

// With no member checked the keyboard still reaches the group, and the arrow keys move only
// over the members the user sees.
TEST_F(FormEvents, KeyboardReachesAGroupWithNoneCheckedAndMovesOnlyOverItsVisibleMembers) {
  TApplication application;
  auto* form = application.CreateForm<RecordingForm>();
  form->edit->SetTabOrder(0);
  auto* panel = new TPanel(form, "Panel");
  panel->SetParent(form);
  panel->SetBounds(0, 40, 200, 30);
  panel->SetTabOrder(1);
  std::vector<TRadioButton*> radios;
  // Names and captions written out: a literal joined in front of a temporary string is misread
  // by GCC 12 at -O3 as an overlapping copy (-Wrestrict).
  const char* const names[] = {"Radio0", "Radio1", "Radio2"};
  const char* const captions[] = {"R0", "R1", "R2"};
  for (int i = 0; i < 3; ++i) {
    radios.push_back(new TRadioButton(form, names[i], panel));
    radios.back()->SetBounds(i * 60, 0, 55, 22);
    radios.back()->SetCaption(captions[i]);
    radios.back()->SetTabOrder(i);
  }
  form->ApplyTabOrder();
  form->Show();
  Drain();
  GtkWindow* window = GTK_WINDOW(form->Widget());
  auto focused_radio = [&]() -> int {
    for (size_t i = 0; i < radios.size(); ++i)
      if (gtk_window_get_focus(window) == radios[i]->Widget()) return static_cast<int>(i);
    return -1;
  };
  auto press = [&](guint key, GdkModifierType modifiers = static_cast<GdkModifierType>(0)) {
    gdk_test_simulate_key(gtk_widget_get_window(form->Widget()), -1, -1, key, modifiers,
                          GDK_KEY_PRESS);
    gdk_test_simulate_key(gtk_widget_get_window(form->Widget()), -1, -1, key, modifiers,
                          GDK_KEY_RELEASE);
    Drain();
  };

  radios[1]->SetChecked(true);
  radios[1]->SetChecked(false);
  for (TRadioButton* radio : radios) ASSERT_FALSE(radio->Checked());

  gtk_widget_grab_focus(form->edit->Widget());
  press(GDK_KEY_Tab);
  EXPECT_EQ(focused_radio(), 0);  // the first of the group in tab order takes the focus
  for (TRadioButton* radio : radios) EXPECT_FALSE(radio->Checked());  // and checks nothing

  // Right goes round the three and never stops anywhere else; each step checks where it lands.
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    press(GDK_KEY_Right);
    visited.push_back(focused_radio());
    EXPECT_TRUE(radios[visited.back() < 0 ? 0 : visited.back()]->Checked());
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));

  // Backwards into a group with none checked lands on its last member.
  radios[1]->SetChecked(false);
  gtk_widget_grab_focus(form->edit->Widget());
  press(GDK_KEY_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(focused_radio(), 2);
  for (TRadioButton* radio : radios) EXPECT_FALSE(radio->Checked());
}

}  // namespace
