// The short text the picture shows once the hidden switch has been thrown.
#pragma once

#include <string>

// Replaces `out` with the 12-character hidden text, rebuilt from its scrambled form each time
// so that the text never sits in the program in clear.
void GetHiddenText(std::string& out);
