// The program's one style sheet on GTK 3; used by the GTK 3 parts of the platform layer only.
#pragma once

#include <string_view>

// Adds CSS rules to the sheet that styles every window of the program. The sheet ranks above
// the theme and above the user's own sheet: the design's fonts, colours and compact controls
// must hold whatever those say.
void AddStyleRules(std::string_view rules);
