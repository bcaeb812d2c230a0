// The working window's captions and default pins, copied from the catalogue when it is shown.
#include "app/globalstr.h"
#include "app/kind_button_table.h"
#include "app/pin_column_table.h"
#include "app/view.h"
#include "platform/menu.h"
#include "platform/std_controls.h"

// Copies the catalogue's current texts into the window's controls, walking the kind and pin tables
// and short lists of pairs for the rest. It needs every control to exist already, and it also puts
// the default pins back.
void UpdateViewCaptions(TFormView& view) {
  auto set_captions =
      [](std::initializer_list<std::pair<TControl*, const TCatalogueString*>> pairs) {
        for (const auto& [control, text] : pairs) control->SetCaption(text->Text());
      };
  // A kind holds its caption as an identifier to look up, while a pin column points straight at
  // its entry.
  for (const KindButton& kind : KindButtons())
    (view.*kind.button)->SetCaption(FindCatalogueString(kind.caption)->Text());
  set_captions({{view.RadioButton_CC, &strcc}, {view.RadioButton_CA, &strca}});
  for (const PinColumn& pin : PinColumns()) (view.*pin.label)->SetCaption(pin.caption->Text());
  set_captions({{view.Button_ResetSetting, &strresetsetting}});

  // FormShow restores the saved settings after this; in the other order the defaults would
  // overwrite the restored pins.
  view.ResetPinsToDefaults();

  set_captions({{view.CheckBox_Labels, &strdisplayall}});
  set_captions({{view.Label_SegMentNum, &strsegmentnum},
                {view.Label_Configure, &strconfigure},
                {view.Label_PinMapping, &strpinmapping},
                {view.Label_Labels, &strlabels},
                {view.Label_Code, &strcode}});
  // Menu items need a list of their own, as set_captions takes TControl pointers. Separator1 is
  // left out and keeps its "-".
  const std::pair<TMenuItem*, const TCatalogueString*> menu_captions[] = {
      {view.MenuItem_File, &strfile},     {view.MenuItem_FileLoad, &strload},
      {view.MenuItem_FileSave, &strsave}, {view.MenuItem_FileExit, &strexit},
      {view.MenuItem_Help, &strhelp},     {view.MenuItem_HelpAbout, &strabout}};
  for (const auto& [item, text] : menu_captions) item->SetCaption(text->Text());
}

// Writes disabled edits too, so pins outside the current display kind are also reset.
void TFormView::ResetPinsToDefaults() {
  for (const PinColumn& pin : PinColumns()) (this->*pin.edit)->SetText(pin.default_pin->Text());
}
