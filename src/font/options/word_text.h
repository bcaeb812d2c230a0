// Code words as the command line gives them and as reports name them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/segments/segment_table.h"

struct ParsedCommand;

// "0x3F", "0b111111" or "63"; at most 32 bits. A FontFailure for anything else.
uint32_t ParseWord(const std::string& text);

// "0x1FF: bits 8, 9 light no segment of 8 segments".
std::string StrayBitsReport(const std::string& word, uint32_t stray, TSegModel kind);

// The operands of `command` as code words; a FontFailure when there are none.
std::vector<uint32_t> ParseWords(const ParsedCommand& parsed, std::string_view command);
