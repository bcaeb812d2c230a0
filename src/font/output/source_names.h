// Whether a name may stand in generated source: an identifier of the target language that is
// not one of its keywords nor a name the generated file itself uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The languages the companion writes source in.
enum class SourceLanguage {
  C,       // a header for C99 or later and for C++, also the Arduino form
  Python,  // a Python 3 module
};

// Why `name` cannot be the name of an array or list in `language` ("a C or C++ keyword",
// ...), or nothing when it can.
std::optional<std::string> SourceNameProblem(std::string_view name, SourceLanguage language);
