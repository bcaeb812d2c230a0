// The design of the working window's pin columns, by segment; the segments themselves, their
// captions and default pins are the list in core/segments/pin_segments.h.
#pragma once

#include "core/segments/pin_segments.h"

// VIEW_PIN_DESIGN_<segment>: panel row, label left, edit left, tab order in the row. The lefts
// are design pixels within the row's panel; a segment without its line here does not compile.
#define VIEW_PIN_DESIGN_A1 0, 0, 0, 0
#define VIEW_PIN_DESIGN_A2 0, 42, 42, 4
#define VIEW_PIN_DESIGN_B 0, 84, 84, 1
#define VIEW_PIN_DESIGN_C 0, 127, 126, 2
#define VIEW_PIN_DESIGN_D1 0, 168, 168, 3
#define VIEW_PIN_DESIGN_D2 0, 210, 210, 5
#define VIEW_PIN_DESIGN_E 1, 1, 1, 4
#define VIEW_PIN_DESIGN_F 1, 43, 43, 5
#define VIEW_PIN_DESIGN_G1 1, 85, 85, 3
#define VIEW_PIN_DESIGN_G2 1, 128, 127, 2
#define VIEW_PIN_DESIGN_H 1, 169, 169, 0
#define VIEW_PIN_DESIGN_J 1, 211, 211, 1
#define VIEW_PIN_DESIGN_K 2, 1, 1, 4
#define VIEW_PIN_DESIGN_L 2, 45, 43, 5
#define VIEW_PIN_DESIGN_M 2, 85, 85, 2
#define VIEW_PIN_DESIGN_N 2, 128, 127, 3
#define VIEW_PIN_DESIGN_DP1 2, 169, 169, 0
#define VIEW_PIN_DESIGN_DP2 2, 211, 211, 1
