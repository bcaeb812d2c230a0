// A text drawing of a display with some of its places lit, for the terminal.
#pragma once

#include <string>

#include "core/characters/segment_font.h"
#include "core/segments/segment_table.h"

// Lines ending in LF; lit segments are drawn with "-", "|", "/", "\" and "o", everything else
// is blank. Seven and eight segments are drawn as one figure, fifteen to eighteen as another.
std::string DrawDisplay(TSegModel kind, PlaceSet lit);
