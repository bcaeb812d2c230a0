// The working window's captions and default pins, copied from the catalogue when it is shown.
#include "app/globalstr.h"
#include "app/view.h"
#include "platform/menu.h"
#include "platform/std_controls.h"

void UpdateViewCaptions(TFormView& view) {
  auto set_captions = [](std::initializer_list<std::pair<TControl*, const TCatalogueString*>> pairs) {
    for (const auto& [control, text] : pairs) control->SetCaption(text->Text());
  };
  set_captions({{view.RadioButton_Seg7, &str7},
                {view.RadioButton_Seg8, &str8},
                {view.RadioButton_Seg15, &str15},
                {view.RadioButton_Seg16, &str16},
                {view.RadioButton_Seg17, &str17},
                {view.RadioButton_Seg18, &str18}});
  set_captions({{view.RadioButton_CC, &strcc}, {view.RadioButton_CA, &strca}});
  set_captions({{view.Label_A1, &stra1}, {view.Label_A2, &stra2}, {view.Label_B, &strb},
                {view.Label_C, &strc},   {view.Label_D1, &strd1}, {view.Label_D2, &strd2},
                {view.Label_E, &stre},   {view.Label_F, &strf},   {view.Label_G1, &strg1},
                {view.Label_G2, &strg2}, {view.Label_H, &strh},   {view.Label_J, &strj},
                {view.Label_K, &strk},   {view.Label_L, &strl},   {view.Label_M, &strm},
                {view.Label_N, &strn},   {view.Label_DP1, &strdp1}, {view.Label_DP2, &strdp2}});
  set_captions({{view.Button_ResetSetting, &strresetsetting}});

  const std::pair<TEdit*, const TCatalogueString*> default_pins[] = {
      {view.Edit_A1, &str7},  {view.Edit_A2, &str16}, {view.Edit_B, &str6},
      {view.Edit_C, &str5},   {view.Edit_D1, &str4},  {view.Edit_D2, &str15},
      {view.Edit_E, &str3},   {view.Edit_F, &str2},   {view.Edit_G1, &str1},
      {view.Edit_G2, &str10}, {view.Edit_H, &str14},  {view.Edit_J, &str13},
      {view.Edit_K, &str12},  {view.Edit_L, &str11},  {view.Edit_M, &str9},
      {view.Edit_N, &str8},   {view.Edit_DP1, &str0}, {view.Edit_DP2, &str17}};
  for (const auto& [edit, text] : default_pins) edit->SetText(text->Text());

  set_captions({{view.CheckBox_Labels, &strdisplayall}});
  set_captions({{view.Label_SegMentNum, &strsegmentnum},
                {view.Label_Configure, &strconfigure},
                {view.Label_PinMapping, &strpinmapping},
                {view.Label_Labels, &strlabels},
                {view.Label_Code, &strcode}});
  const std::pair<TMenuItem*, const TCatalogueString*> menu_captions[] = {
      {view.MenuItem_File, &strfile}, {view.MenuItem_FileLoad, &strload},
      {view.MenuItem_FileSave, &strsave}, {view.MenuItem_FileExit, &strexit},
      {view.MenuItem_Help, &strhelp}, {view.MenuItem_HelpAbout, &strabout}};
  for (const auto& [item, text] : menu_captions) item->SetCaption(text->Text());
}
