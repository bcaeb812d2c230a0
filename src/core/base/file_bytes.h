// Reading a whole file into memory with a size cap, for readers of outside files that must
// never fail hard (translations, settings, the executable's own resources).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Larger than any translation, settings or executable file this program reads, and small
// enough that a wrong path (a device, a huge log) cannot exhaust memory.
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The file's bytes, or std::nullopt if it cannot be opened or read, is not a regular file's
// readable content (a directory), or holds more than `max_bytes` bytes.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t max_bytes = kMaxFileBytes);

// True for a regular file, following symbolic links; directories and dangling links are not.
bool RegularFileExists(const std::string& path);
