// Reading a whole file into memory with a size cap, for readers of outside files that must
// never fail hard (translations, settings, the executable's own resources).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Larger than any translation, settings or executable file this program reads, and small
// enough that a wrong path (a device, a huge log) cannot exhaust memory.
inline constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// The file's bytes, or std::nullopt if it cannot be opened or read, is not a regular file's
// readable content (a directory), or holds more than `max_bytes` bytes.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t max_bytes = kMaxFileBytes);

// The bytes of the regular file at `path`, for readers of a user's own files (settings, fonts,
// frames) that must say why they cannot read one. Nothing, with the real reason in `problem`:
// the system's for the path (no such file, a loop of links, no permission), "it is a folder",
// "it is not a regular file" (a device or FIFO, which might never end), or `too_large` when it
// holds more than `max_bytes`.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t max_bytes,
                                           std::string_view too_large, std::string& problem);

// True for a regular file, following symbolic links; directories and dangling links are not.
bool RegularFileExists(const std::string& path);
