// Time and peak memory of the core reading paths on the largest outside files the program
// accepts: settings files of 16 MB made of blank lines, short lines or section headers, and a
// compiled translation whose hash table is almost as large as the file cap allows. Each case
// runs in a child process of its own, so its peak resident size is its own.
#include <glib.h>
#include <glib/gstdio.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/file_bytes.h"
#include "core/i18n/mo_reader.h"
#include "core/settings/ini_document.h"

namespace {

constexpr std::size_t kFileBytes = 16 * 1000 * 1000;

// The 27 keys the working window keeps, in the order it reads and writes them.
const std::vector<std::string>& SettingsKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> result = {"CheckBox_Labels_Checked"};
    for (const char* pin : {"A1", "A2", "B", "C", "D1", "D2", "DP1", "DP2", "E", "F", "G1", "G2",
                            "H", "J", "K", "L", "M", "N"})
      result.push_back(std::string("Edit_") + pin + "_Text");
    for (const char* button : {"CA", "CC", "Seg15", "Seg16", "Seg17", "Seg18", "Seg7", "Seg8"})
      result.push_back(std::string("RadioButton_") + button + "_Checked");
    return result;
  }();
  return keys;
}

std::string Repeated(std::string_view head, std::string_view piece, std::size_t total) {
  std::string text(head);
  text.reserve(total);
  while (text.size() + piece.size() <= total) text += piece;
  return text;
}

// What the store does at start-up: read the file, look up every key.
void Restore(const std::string& path) {
  const std::optional<std::string> text = ReadFileBytes(path);
  const IniDocument document = IniDocument::Parse(text.value_or(std::string()));
  std::size_t found = 0;
  for (const std::string& key : SettingsKeys()) found += document.Value("Params", key) ? 1 : 0;
  if (found > SettingsKeys().size()) std::abort();  // keeps the lookups from being dropped
}

// What the store does at the end: read the file, set every key, write it back whole.
void Save(const std::string& path) {
  const std::optional<std::string> text = ReadFileBytes(path);
  IniDocument document = IniDocument::Parse(text.value_or(std::string()));
  for (const std::string& key : SettingsKeys()) document.SetValue("Params", key, "1");
  const std::string contents = document.Serialize();
  if (!g_file_set_contents(path.c_str(), contents.data(), static_cast<gssize>(contents.size()),
                           nullptr))
    std::abort();
}

// One string, "&File", and a hash table of `slots` slots that all name it: no chain ends.
std::string FullHashTableMo(uint32_t slots) {
  std::string bytes;
  const auto word = [&bytes](uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint32_t strings_at = 28 + 16 + slots * 4;
  word(0x950412DEu), word(0), word(1), word(28), word(36), word(slots), word(44);
  word(5), word(strings_at);      // original "&File"
  word(5), word(strings_at + 6);  // translation "&Datei"
  for (uint32_t i = 0; i < slots; ++i) word(1);
  bytes += std::string("&File\0&Datei\0", 13);
  return bytes;
}

// Looks up as many texts as the catalogue holds, none of them in the file.
void LookUpCatalogue(const std::string& path) {
  const std::optional<MoFile> mo = MoFile::Parse(ReadFileBytes(path).value_or(std::string()));
  if (!mo) std::abort();
  for (int i = 0; i < 101; ++i) mo->Find("Caption number " + std::to_string(i));
}

struct Case {
  const char* name;
  std::function<std::string()> content;
  std::function<void(const std::string& path)> run;
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Writes the case's file, then times `run` in a child; the child's peak size comes back with
// its exit.
void Measure(const Case& c, const std::string& folder) {
  const std::string path = folder + "/" + c.name;
  const std::string content = c.content();
  if (!g_file_set_contents(path.c_str(), content.data(), static_cast<gssize>(content.size()),
                           nullptr))
    std::abort();
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    c.run(path);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = Seconds(std::chrono::steady_clock::now() - started);
  const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
  std::printf("%-34s %9zu bytes  %8.0f ms wall  %8.0f ms cpu  %7.1f MiB peak  %s\n", c.name,
              content.size(), wall * 1000, cpu * 1000, usage.ru_maxrss / 1024.0,
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "FAILED");
  g_remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const auto blank_lines = [] { return Repeated("[Params]\n", "\n", kFileBytes); };
  const auto short_lines = [] { return Repeated("[Params]\n", "a\n", kFileBytes); };
  const auto headers = [] { return Repeated("", "[Params]\n", kFileBytes); };
  const auto first_run = [] {
    std::string text = "[Params]\n";
    for (const std::string& key : SettingsKeys()) text += key + "=0\n";
    return text;
  };
  const std::vector<Case> cases = {
      {"restore/first-run", first_run, Restore},
      {"save/first-run", first_run, Save},
      {"restore/16M-blank-lines", blank_lines, Restore},
      {"save/16M-blank-lines", blank_lines, Save},
      {"restore/8M-short-lines", short_lines, Restore},
      {"save/8M-short-lines", short_lines, Save},
      {"restore/1.7M-section-headers", headers, Restore},
      {"save/1.7M-section-headers", headers, Save},
      {"mo/3000001-slots-no-chain-ends", [] { return FullHashTableMo(3000001); }, LookUpCatalogue},
  };
  gchar* folder = g_dir_make_tmp("tavik-bench-XXXXXX", nullptr);
  if (folder == nullptr) return 1;
  for (const Case& c : cases) {
    if (!only.empty() && std::strstr(c.name, only.c_str()) == nullptr) continue;
    // The case's name holds a "/"; its file lives flat in the folder.
    Case flat = c;
    std::string name = c.name;
    for (char& ch : name)
      if (ch == '/') ch = '-';
    const std::string path_name = name;
    flat.name = path_name.c_str();
    Measure(flat, folder);
  }
  g_rmdir(folder);
  g_free(folder);
  return 0;
}
