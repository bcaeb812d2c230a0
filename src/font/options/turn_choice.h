// --rotate 180 and --mirror: a display mounted upside down or read through a mirror.
#pragma once

#include <ostream>
#include <string_view>

#include "core/characters/turned_shapes.h"
#include "font/options/command_line.h"

// The option with a value and the flag, for the command table.
inline constexpr std::string_view kRotateOption = "rotate";
inline constexpr std::string_view kMirrorFlag = "mirror";

// The turn the options ask for; a FontFailure for a --rotate other than 180.
Turn ChooseTurn(const ParsedCommand& parsed);

// `font` turned as the options ask, for a display of `kind` that shows `characters`: the
// characters whose point lands where the display has none are reported on `err`.
SegmentFont TurnFontFor(const ParsedCommand& parsed, const SegmentFont& font, TSegModel kind,
                        std::u32string_view characters, std::ostream& err);

// Reports that points landed where the display has none: for `what` ("the points of . :",
// "the points").
void ReportPointsLeftOut(Turn turn, TSegModel kind, std::string_view what, std::ostream& err);
