// The working window's display-kind buttons as a table.
#include "app/kind_button_table.h"

#include <array>

#include "core/segments/display_kinds.h"

namespace {

struct KindButtonDesign {
  TFormViewMember<TRadioButton> button;
  int left;
  int tab_order;
};

// In the order of kDisplayKinds: a kind without its line here does not compile.
constexpr KindButtonDesign kDesigns[] = {
    {&TFormView::RadioButton_Seg7, 1, 1},    {&TFormView::RadioButton_Seg8, 43, 2},
    {&TFormView::RadioButton_Seg15, 85, 3},  {&TFormView::RadioButton_Seg16, 126, 4},
    {&TFormView::RadioButton_Seg17, 169, 5}, {&TFormView::RadioButton_Seg18, 215, 0},
};
static_assert(std::size(kDesigns) == kDisplayKinds.size(), "one button for each display kind");

constexpr std::array<KindButton, kDisplayKinds.size()> kKindButtons = [] {
  std::array<KindButton, kDisplayKinds.size()> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const DisplayKind& kind = kDisplayKinds[i];
    buttons[i] = {kind.model,         kind.radio_button, kind.caption,
                  kDesigns[i].button, kDesigns[i].left,  kDesigns[i].tab_order};
  }
  return buttons;
}();

}  // namespace

std::span<const KindButton> KindButtons() { return kKindButtons; }
