// The working window's pin rows as a table.
#include "app/pin_row_table.h"

#include "app/globalstr.h"
#include "app/pin_row_design.h"

namespace {

// Expands the segment list into one constant array at compile time, joining each segment's name,
// member pointers and catalogue texts with the design numbers its own macro supplies.
#define VIEW_PIN_ROW(segment, caption, default_pin) \
  {#segment,                                        \
   &TFormView::Label_##segment,                     \
   &TFormView::Edit_##segment,                      \
   &globalstr::str##caption,                        \
   &globalstr::str##default_pin,                    \
   VIEW_PIN_DESIGN_##segment},
constexpr TPinRow kPinRows[] = {TAVIK_PIN_SEGMENTS(VIEW_PIN_ROW)};
#undef VIEW_PIN_ROW

}  // namespace

// The span views the static array, so callers may keep it.
std::span<const TPinRow> PinRows() { return kPinRows; }
