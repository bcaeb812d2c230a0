// Pieces of the messages and help written for people: a user's text in quotes, and the names
// of a closed set of choices in a sentence ("7, 8 or 15") or a usage line ("7|8|15"), made from
// the one list of names so that a new choice shows everywhere at once.
#pragma once

#include <span>
#include <string>
#include <string_view>

// "a, b or c"; `last_joint` is the word before the last name ("or", "and"). One name is
// itself, none is empty.
std::string ChoiceSentence(std::span<const std::string_view> names, std::string_view last_joint);

// "a|b|c".
std::string ChoiceBars(std::span<const std::string_view> names);

// A file name or a user's text as a message quotes it: "name".
std::string Quoted(std::string_view text);
