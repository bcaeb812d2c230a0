// The working window's pin columns as a table: each segment's label and pin edit, their
// catalogue texts and design, made from the list in core/segments/pin_segments.h and the
// design in pin_column_design.h. Three panel rows hold the columns (PinRowDesign).
#pragma once

#include <span>
#include <string_view>

#include "app/view.h"

struct TCatalogueString;

// One pin column of the window: a segment's label above its edit, their catalogue texts and
// their design.
struct PinColumn {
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

// Every pin column, in the order of the list in core/segments/pin_segments.h.
std::span<const PinColumn> PinColumns();
