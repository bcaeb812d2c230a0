// The working window's pin columns as a table.
#include "app/pin_column_table.h"

#include "app/globalstr.h"
#include "app/pin_column_design.h"

namespace {

// Turns the segment list into one constant array at compile time: each row joins a segment's name,
// member pointers and catalogue texts with its four design numbers, so A2's row ends 0, 42, 42, 4.
#define VIEW_PIN_COLUMN(segment, caption, default_pin) \
  {#segment,                                           \
   &TFormView::Label_##segment,                        \
   &TFormView::Edit_##segment,                         \
   &globalstr::str##caption,                           \
   &globalstr::str##default_pin,                       \
   VIEW_PIN_DESIGN_##segment},
constexpr PinColumn kPinColumns[] = {TAVIK_PIN_SEGMENTS(VIEW_PIN_COLUMN)};
#undef VIEW_PIN_COLUMN

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const PinColumn> PinColumns() { return kPinColumns; }
