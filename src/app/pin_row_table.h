// The working window's pin rows as a table: each row's controls, catalogue texts and design,
// made from the list in core/segments/pin_segments.h and the design in pin_row_design.h.
#pragma once

#include <span>
#include <string_view>

#include "app/view.h"

struct TCatalogueString;

// One pin row of the window: its edit and label, their catalogue texts and their design.
struct TPinRow {
  std::string_view segment;
  TFormViewMember<TLabel> label;
  TFormViewMember<TEdit> edit;
  const TCatalogueString* caption;
  const TCatalogueString* default_pin;
  int panel_row;  // 0, 1 or 2, top to bottom
  int label_left;
  int edit_left;
  int tab_order;  // within the row's panel
};

// Every pin row, in the order of the list in core/segments/pin_segments.h.
std::span<const TPinRow> PinRows();
