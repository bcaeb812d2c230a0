// The one way the program tells the user that something failed but it carries on: a single
// line on stderr, "<program>: <what happened>".
#pragma once

#include <string_view>

// Writes "<program>: <line>" and a line break to stderr. The program is the name the process
// runs under (as the toolkit set it from the command line), or "tavik" before it is known.
void ReportFailure(std::string_view line);
