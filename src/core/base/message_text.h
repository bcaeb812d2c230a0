// Pieces of the messages and help written for people: a user's text in quotes, and the names
// of a closed set of choices in a sentence ("7, 8 or 15") or a usage line ("7|8|15"), made from
// the one list of names so that a new choice shows everywhere at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// "a, b or c"; `last_joint` is the word before the last name ("or", "and"). One name is
// itself, none is empty.
std::string ChoiceSentence(std::span<const std::string_view> names, std::string_view last_joint);

// "a|b|c".
std::string ChoiceBars(std::span<const std::string_view> names);

// Characters a terminal acts on rather than shows: C0 (below U+0020), DEL and C1 (U+0080 to
// U+009F). No text from outside is ever printed with one of them raw.
bool IsControlCharacter(char32_t character);

// A text from outside (a file name, a line of a file, an argument) made safe to repeat in a
// message: control characters written as \t, \n, \r or \xHH (\u0080 to \u009F for C1), bytes
// that are not UTF-8 as \xHH, and a text longer than `most` characters cut there, the cut
// marked by "..." (after the closing quote of Quoted). A message that repeats a short token
// (a number as written) may cut it sooner.
inline constexpr std::size_t kQuotedCharacters = 160;
std::string Escaped(std::string_view text, std::size_t most = kQuotedCharacters);

// The form every message quotes a file name or a user's text in: "name", escaped and cut as
// Escaped says, with "..." after the closing quote when it was cut.
std::string Quoted(std::string_view text);
