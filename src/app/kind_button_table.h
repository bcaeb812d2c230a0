// The working window's display-kind buttons as a table: each kind of core's table with its
// radio button and that button's design.
#pragma once

#include <span>
#include <string_view>

#include "app/view.h"

// One kind button: its kind, the button's name and caption entry (from core's table of kinds),
// the window's member that holds it, and its place in Panel1.
struct KindButton {
  TSegModel kind;
  std::string_view name;
  std::string_view caption;
  TFormViewMember<TRadioButton> button;
  int left;       // design pixels within Panel1
  int tab_order;  // within Panel1
};

// Every kind button, in the order of kDisplayKinds.
std::span<const KindButton> KindButtons();
