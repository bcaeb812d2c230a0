// The working window's design: every control at its place, with its font and tab order, and
// the handlers bound to its events.
#include <algorithm>
#include <string>
#include <vector>

#include "app/globalstr.h"
#include "app/kind_button_table.h"
#include "app/pin_column_table.h"
#include "app/view.h"
#include "core/segments/pin_mapping.h"
#include "platform/ini_prop_storage.h"
#include "platform/menu.h"
#include "platform/std_controls.h"
#include "platform/timer.h"

namespace {

// Builds the working window in code and connects its events to the form's methods. Fixed controls
// are made one by one, while kind buttons and pin columns come from their tables, which store each
// new control in its form member through a member pointer. The same tables supply the list of
// settings to keep, so component names here and keys there have to agree. Most texts stay empty
// until UpdateViewCaptions runs when the window is shown.
const TFont kRowCaptionFont{"Monospace", 13, true};
const TFont kMonospace13{"Monospace", 13, false};
const TFont kMonospace12{"Monospace", 12, false};
const TFont kSans13{"Sans", 13, false};

// Takes no caption: UpdateViewCaptions sets the texts later, and UpdateCode sets the one for the
// code word.
TLabel* NewLabel(TFormView* form, TWinControl* parent, const char* name, int left, int top,
                 int width, int height, const TFont& font, TAlignment alignment) {
  auto* label = new TLabel(form, name);
  label->SetBounds(left, top, width, height);
  label->SetFont(font);
  label->SetAlignment(alignment);
  label->SetParent(parent);
  return label;
}

// The panel goes to the constructor, so no SetParent call follows. Kind and polarity buttons sit
// in separate panels, and one of each is checked at the same time.
TRadioButton* NewRadio(TFormView* form, TPanel* panel, const char* name, int left, int tab_order) {
  auto* radio = new TRadioButton(form, name, panel);
  radio->SetBounds(left, 1, 45, 22);
  radio->SetFont(kMonospace13);
  radio->SetTabOrder(tab_order);
  return radio;
}

TPanel* NewPanel(TFormView* form, const char* name, int left, int top, int width, int height,
                 int tab_order) {
  auto* panel = new TPanel(form, name);
  panel->SetBounds(left, top, width, height);
  panel->SetTabOrder(tab_order);
  panel->SetParent(form);
  return panel;
}

TBevel* NewBevel(TFormView* form, const char* name, TBevelShape shape, int left, int top, int width,
                 int height) {
  auto* bevel = new TBevel(form, name, shape);
  bevel->SetBounds(left, top, width, height);
  bevel->SetParent(form);
  return bevel;
}

// The design of each of the three pin rows: its panel, and where the labels and edits sit in
// it.
struct PinRowDesign {
  // A member pointer lets CreateDesign store the new panel in the right form member while looping
  // over the rows.
  TFormViewMember<TPanel> panel;
  const char* panel_name;
  int panel_top, panel_width, panel_height, panel_tab_order;
  // These tops count from the panel's own top: in Panel4 an edit top of 17 lies at 128 + 17 = 145
  // in the window.
  int label_top, label_height, edit_top;
  const TFont* edit_font;
};
// The position in this array is the panel_row of a pin column, so reordering the entries would
// move pins to another panel: H, with row 1, belongs in Panel4.
const PinRowDesign kPinRowDesigns[] = {
    {&TFormView::Panel3, "Panel3", 80, 250, 41, 2, 0, 16, 16, &kSans13},
    {&TFormView::Panel4, "Panel4", 128, 252, 43, 3, 1, 17, 17, &kSans13},
    {&TFormView::Panel5, "Panel5", 176, 252, 43, 4, 1, 17, 17, &kMonospace13}};

// The panel must be the one made for pin.panel_row, which has to be 0, 1 or 2 because it indexes
// the row designs directly. For L this makes Label_L at left 45 and Edit_L at left 43 in Panel5,
// both 40 wide.
void AddPinColumn(TFormView* form, TPanel* panel, const PinColumn& pin) {
  const PinRowDesign& row = kPinRowDesigns[pin.panel_row];
  // Copied into a string because the names below are joined with +, which a string_view does not
  // offer here.
  const std::string segment(pin.segment);
  TLabel* label = NewLabel(form, panel, ("Label_" + segment).c_str(), pin.label_left, row.label_top,
                           40, row.label_height, kMonospace13, taCenter);
  // KeptSettingsList spells this same name in its key, such as Edit_A1.Text; a change on one side
  // only would part the edit from its kept value.
  auto* edit = new TEdit(form, "Edit_" + segment);
  edit->SetBounds(pin.edit_left, row.edit_top, 40, 25);
  edit->SetFont(*row.edit_font);
  edit->SetAlignment(taCenter);
  edit->SetMaxLength(kPinEditMaxLength);
  edit->SetNumbersOnly(true);
  // Tabbing follows the design, not the position from left to right: in the second row it goes H,
  // J, G2, G1, E, F.
  edit->SetTabOrder(pin.tab_order);
  edit->SetParent(panel);
  // A screen reader announces the edit by the segment name above it.
  edit->SetAccessibleLabel(label);
  // From here on the pin loops elsewhere reach both controls through the same table entry.
  form->*pin.label = label;
  form->*pin.edit = edit;
}

// The values the settings store keeps, "component.property" separated by ";", in name order.
// The last entry names no component of this window; the store drops it.
std::string KeptSettingsList() {
  std::vector<std::string> entries = {"CheckBox_Labels.Checked", "RadioButton_CA.Checked",
                                      "RadioButton_CC.Checked", "TimesCount.Value"};
  for (const KindButton& kind : KindButtons())
    entries.push_back(std::string(kind.name) + ".Checked");
  for (const PinColumn& pin : PinColumns())
    entries.push_back("Edit_" + std::string(pin.segment) + ".Text");
  // The sort compares character by character, so Edit_D2.Text comes before Edit_DP1.Text, as "2"
  // sorts before "P".
  std::sort(entries.begin(), entries.end());
  std::string list;
  // The separator goes in front of each entry but the first, which leaves no ";" at either end.
  for (const std::string& entry : entries) list += (list.empty() ? "" : ";") + entry;
  return list;
}

}  // namespace

// The order matters: BindEvents dereferences the control pointers that CreateDesign assigns. It
// also means that the buttons checked during the design do not yet call the form's handlers.
TFormView::TFormView(TComponent* owner) : TFormi18n(owner, "FormView") {
  CreateDesign();
  BindEvents();
}

void TFormView::CreateDesign() {
  SetTitle("Tavik");
  SetDesignBounds(326, 202, 671, 310);
  SetPosition(poOwnerFormCenter);
  SetFixedSize(true);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetShowInTaskBar(stAlways);
  // FormKeyDown has to count presses of Q even while a pin edit or a button has the focus.
  SetKeyPreview(true);
  SetSessionProperties(KeptSettingsList());

  Bevel3 = NewBevel(this, "Bevel3", bsFrame, 8, 8, 216, 296);
  Image1 = new TImage(this, "Image1");
  // Leaves eight pixels inside Bevel3 all round: 16 + 200 = 216 against the frame's 8 + 216 = 224,
  // and 16 + 280 = 296 against 304. CreateSegmentBitmap takes the picture's size from this
  // control.
  Image1->SetBounds(16, 16, 200, 280);
  Image1->SetParent(this);
  // Not from the catalogue, whose entries are fixed: the picture's name for screen readers.
  Image1->SetAccessibleName("Display picture");
  Bevel4 = NewBevel(this, "Bevel4", bsFrame, 232, 8, 432, 296);

  // The row captions share a right edge at 268 + 96 = 364, which leaves 28 pixels before the
  // controls at 392.
  Label_SegMentNum =
      NewLabel(this, this, "Label_SegMentNum", 268, 29, 96, 17, kRowCaptionFont, taRightJustify);
  // Its reading direction is its own, not the window's.
  Label_SegMentNum->SetKeepsLeftToRight(true);
  Label_Configure =
      NewLabel(this, this, "Label_Configure", 268, 56, 96, 17, kRowCaptionFont, taRightJustify);
  Label_PinMapping =
      NewLabel(this, this, "Label_PinMapping", 268, 80, 96, 17, kRowCaptionFont, taRightJustify);
  Label_Labels =
      NewLabel(this, this, "Label_Labels", 268, 236, 96, 17, kRowCaptionFont, taRightJustify);
  Label_Code =
      NewLabel(this, this, "Label_Code", 268, 264, 96, 17, kRowCaptionFont, taRightJustify);

  Panel1 = NewPanel(this, "Panel1", 392, 25, 264, 23, 0);
  for (const KindButton& kind : KindButtons())
    this->*kind.button =
        NewRadio(this, Panel1, std::string(kind.name).c_str(), kind.left, kind.tab_order);
  // Has to follow the loop, which is what assigns this member. FormShow later checks
  // RadioButton_Seg8 instead.
  RadioButton_Seg7->SetChecked(true);

  Panel2 = NewPanel(this, "Panel2", 392, 53, 241, 23, 1);
  RadioButton_CC = NewRadio(this, Panel2, "RadioButton_CC", 1, 0);
  RadioButton_CA = NewRadio(this, Panel2, "RadioButton_CA", 43, 1);
  // ConfigureUpdate is not bound yet, so this sets the button without writing Seg.CommonAnode.
  RadioButton_CC->SetChecked(true);

  // Each row's panel, then its pins, so that they are made in the order of the design.
  for (int row = 0; row < static_cast<int>(std::size(kPinRowDesigns)); ++row) {
    const PinRowDesign& design = kPinRowDesigns[row];
    TPanel* panel = NewPanel(this, design.panel_name, 392, design.panel_top, design.panel_width,
                             design.panel_height, design.panel_tab_order);
    this->*design.panel = panel;
    // The whole list is scanned for each row and only that row's columns are taken: row 0 gets A1,
    // A2, B, C, D1 and D2.
    for (const PinColumn& pin : PinColumns())
      if (pin.panel_row == row) AddPinColumn(this, panel, pin);
  }

  // The two lines lie in the gaps between pin rows: Panel3 ends at 80 + 41 = 121 and Panel4 starts
  // at 128, with Bevel1 at 122; Panel4 ends at 171 and Panel5 starts at 176, with Bevel2 at 172.
  Bevel1 = NewBevel(this, "Bevel1", bsBox, 392, 122, 252, 2);
  Bevel2 = NewBevel(this, "Bevel2", bsBox, 392, 172, 252, 2);

  CheckBox_Labels = new TCheckBox(this, "CheckBox_Labels");
  CheckBox_Labels->SetBounds(392, 232, 120, 22);
  CheckBox_Labels->SetFont(kMonospace12);
  CheckBox_Labels->SetTabOrder(5);
  CheckBox_Labels->SetParent(this);

  Button_ResetSetting = new TButton(this, "Button_ResetSetting");
  Button_ResetSetting->SetBounds(512, 228, 130, 25);
  Button_ResetSetting->SetFont(kMonospace12);
  Button_ResetSetting->SetTabOrder(6);
  Button_ResetSetting->SetParent(this);

  Label_Code_Result = NewLabel(this, this, "Label_Code_Result", 392, 265, 100, 17,
                               TFont{"Monospace", 12, true}, taLeftJustify);
  // The code word changes with every click; redrawn in its own window, it does not make the
  // toolkit walk every control of the window.
  Label_Code_Result->SetOwnWindow(true);

  MainMenu_File = new TMainMenu(this, "MainMenu_File");
  // A top-level item is given the menu and no parent item; an item inside it is given the parent
  // and no menu.
  MenuItem_File = new TMenuItem(this, "MenuItem_File", MainMenu_File, nullptr);
  MenuItem_FileLoad = new TMenuItem(this, "MenuItem_FileLoad", nullptr, MenuItem_File);
  MenuItem_FileSave = new TMenuItem(this, "MenuItem_FileSave", nullptr, MenuItem_File);
  Separator1 = new TMenuItem(this, "Separator1", nullptr, MenuItem_File, "-");
  MenuItem_FileExit = new TMenuItem(this, "MenuItem_FileExit", nullptr, MenuItem_File);
  MenuItem_Help = new TMenuItem(this, "MenuItem_Help", MainMenu_File, nullptr);
  MenuItem_HelpAbout = new TMenuItem(this, "MenuItem_HelpAbout", nullptr, MenuItem_Help);
  SetMenu(MainMenu_File);

  // Its tick checks and reads the pins, then redraws the picture and the code word, so handlers
  // such as a press on a segment only change the model.
  Timer_PinMapping = new TTimer(this, "Timer_PinMapping", 100, true);
  // Made without a file name: FormShow supplies it before restoring, and FormClose activates the
  // store again for the final write.
  IniPropStorage1 = new TIniPropStorage(this, "IniPropStorage1", "Params");
}

// Each lambda captures the form itself, so the form must outlive any control that can still raise
// an event.
void TFormView::BindEvents() {
  OnCreate = [this](TComponent* sender) { FormCreate(sender); };
  OnShow = [this](TComponent* sender) { FormShow(sender); };
  OnClose = [this](TComponent* sender, TCloseAction& action) { FormClose(sender, action); };
  // The key stays a reference all the way through, so a change made in FormKeyDown would reach the
  // caller.
  OnKeyDown = [this](TComponent* sender, uint16_t& key, uint32_t shift) {
    FormKeyDown(sender, key, shift);
  };

  Image1->OnMouseDown = [this](TComponent* sender, TMouseButton button, TShiftState shift,
                               int32_t x,
                               int32_t y) { Image1MouseDown(sender, button, shift, x, y); };
  Image1->OnMouseMove = [this](TComponent* sender, TShiftState shift, int32_t x, int32_t y) {
    Image1MouseMove(sender, shift, x, y);
  };
  Image1->OnMouseUp = [this](TComponent* sender, TMouseButton button, TShiftState shift, int32_t x,
                             int32_t y) { Image1MouseUp(sender, button, shift, x, y); };
  Image1->OnClick = [this](TComponent* sender) { Image1Click(sender); };
  Image1->OnPartToggle = [this](TComponent* sender, int32_t id) { Image1PartToggle(sender, id); };

  // One handler serves every kind button, because SegmentSet ignores the sender and looks for the
  // checked button itself.
  for (const KindButton& kind : KindButtons())
    (this->*kind.button)->OnChange = [this](TComponent* sender) { SegmentSet(sender); };
  // Either button may report the change: ConfigureUpdate reads only RadioButton_CC and takes the
  // other polarity when it is unchecked.
  for (TRadioButton* polarity : {RadioButton_CC, RadioButton_CA})
    polarity->OnChange = [this](TComponent* sender) { ConfigureUpdate(sender); };
  CheckBox_Labels->OnChange = [this](TComponent* sender) { CheckBox_LabelsChange(sender); };
  Button_ResetSetting->OnClick = [this](TComponent* sender) { Button_ResetSettingClick(sender); };
  Edit_DP1->OnChange = [this](TComponent* sender) { Edit_DP1Change(sender); };

  Label_Code_Result->OnClick = [this](TComponent* sender) { Label_Code_ResultClick(sender); };
  Label_Code_Result->OnMouseEnter = [this](TComponent* sender) {
    Label_Code_ResultMouseEnter(sender);
  };
  Label_Code_Result->OnMouseLeave = [this](TComponent* sender) {
    Label_Code_ResultMouseLeave(sender);
  };

  MenuItem_FileLoad->OnClick = [this](TComponent* sender) { MenuItem_FileLoadClick(sender); };
  MenuItem_FileSave->OnClick = [this](TComponent* sender) { MenuItem_FileSaveClick(sender); };
  MenuItem_FileExit->OnClick = [this](TComponent* sender) { MenuItem_FileExitClick(sender); };
  MenuItem_HelpAbout->OnClick = [this](TComponent* sender) { MenuItem_HelpAboutClick(sender); };

  // The tick uses the pin edits, the picture and the code label, so all of them must exist before
  // it is bound.
  Timer_PinMapping->OnTimer = [this](TComponent* sender) { Timer_PinMappingTimer(sender); };
}
