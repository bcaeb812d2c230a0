// The working window's pin rows as a table.
#include "app/pin_row_table.h"

#include "app/globalstr.h"

namespace {

#define VIEW_PIN_ROW(segment, caption, default_pin, row, label_left, edit_left, tab_order)    \
  {#segment, &TFormView::Label_##segment, &TFormView::Edit_##segment, &globalstr::caption, \
   &globalstr::default_pin, row, label_left, edit_left, tab_order},
constexpr TPinRow kPinRows[] = {VIEW_PIN_ROWS(VIEW_PIN_ROW)};
#undef VIEW_PIN_ROW

}  // namespace

std::span<const TPinRow> PinRows() { return kPinRows; }
