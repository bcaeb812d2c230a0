// Forms of our class library: the order of creation, show, close and destruction events.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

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
      events.push_back(GTK_WIDGET_MAPPED(Widget()) ? "show after mapping" : "show before mapping");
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
    EXPECT_TRUE(GTK_WIDGET_MAPPED(other->Widget()));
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
  EXPECT_FALSE(GTK_WIDGET_REALIZED(form->Widget()));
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

TEST_F(FormEvents, RadioButtonsOfOnePanelFormOneGroupWithChangeEvents) {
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
  EXPECT_TRUE(first->Checked());
  second->SetChecked(true);
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(alone->Checked());  // another panel, another group
  std::sort(changes.begin(), changes.end());
  EXPECT_EQ(changes, (std::vector<std::string>{"First", "Second"}));
  changes.clear();
  second->SetChecked(true);  // no change, no event
  EXPECT_TRUE(changes.empty());
}

}  // namespace
