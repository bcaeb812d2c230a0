// Editing a file in place: edits at once each keep the other's work, a lock held too long stops
// the edit, and a refused edit changes nothing.
#include "core/settings/file_edit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../support/temporary_folder.h"
#include "core/base/file_bytes.h"

namespace {

namespace fs = std::filesystem;

const FileEditRules kRules{1024 * 1024, "too large"};

// An edit that adds one line to what the file holds.
FileEditor AddLine(const std::string& line) {
  // The line is copied into the lambda, so the editor does not depend on the caller's string. A
  // null text, as for a file that does not exist yet, counts as empty.
  return [line](const std::string* text, std::string&) -> std::optional<std::string> {
    return (text != nullptr ? *text : std::string()) + line + "\n";
  };
}

std::size_t LinesIn(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Threads stand for programs: each opens the file anew, and locks of separate opens exclude
// one another as they do between processes. Both the first edit, which makes the file, and
// later ones race.
TEST(FileEdit, EditsAtOnceEachKeepTheOthersLines) {
  const TemporaryFolder folder("tavik-edit");
  const std::string path = folder.File("shared.font");
  constexpr int kThreads = 8;
  constexpr int kEditsEach = 25;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread writes only its own string and the vector does
  // not move under them.
  std::vector<std::string> failures(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while earlier threads run.
    threads.emplace_back([&, t] {
      for (int e = 0; e < kEditsEach; ++e) {
        std::string reason;
        if (!EditFileInPlace(path, kRules, AddLine(std::to_string(t) + "." + std::to_string(e)),
                             reason))
          failures[t] += reason + "; ";
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  const std::string text = ReadFileBytes(path).value_or("");
  // 8 threads times 25 edits make 200 lines. Fewer would mean that one edit read the file before
  // another's result was in place.
  EXPECT_EQ(LinesIn(text), std::size_t{kThreads * kEditsEach});
  // The font is the only entry left, so no lock or temporary file remains beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(FileEdit, ALockHeldTooLongStopsTheEditAndChangesNothing) {
  const TemporaryFolder folder("tavik-edit");
  const std::string path = folder.Write("held.font", "kept\n");
  // flock belongs to the opened file, not to the process, so this handle shuts out the one the
  // edit opens even in the same thread.
  const int holder = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  FileEditRules rules = kRules;
  rules.lock_wait = std::chrono::milliseconds(200);
  std::string reason;
  EXPECT_FALSE(EditFileInPlace(path, rules, AddLine("lost"), reason));
  // The 200 milliseconds show as 0 because the message counts whole seconds.
  EXPECT_EQ(reason, "another program kept it locked for 0 seconds; nothing was changed");
  // Closing the only handle gives up the lock, so the next edit goes through.
  close(holder);
  EXPECT_EQ(ReadFileBytes(path), "kept\n");
  EXPECT_TRUE(EditFileInPlace(path, rules, AddLine("added"), reason)) << reason;
  EXPECT_EQ(ReadFileBytes(path), "kept\nadded\n");
}

TEST(FileEdit, ARefusedEditOrAnUnusableFileChangesNothing) {
  const TemporaryFolder folder("tavik-edit");
  const std::string kept = folder.Write("kept.font", "as it was\n");
  const std::string large = folder.Write("large.font", std::string(2000, 'x'));
  fs::create_directory(folder.File("read-only"));
  const std::string in_read_only = folder.Write("read-only/inside.font", "inside\n");
  // Mode 0555 forbids new entries in the folder and leaves the file's own mode alone, so the
  // refusal comes from the folder.
  ASSERT_EQ(chmod(folder.File("read-only").c_str(), 0555), 0);
  const bool root = geteuid() == 0;  // root writes into any folder

  std::string reason;
  const FileEditor refuse = [](const std::string*, std::string& why) -> std::optional<std::string> {
    why = "not a font";
    return std::nullopt;
  };
  EXPECT_FALSE(EditFileInPlace(kept, kRules, refuse, reason));
  EXPECT_EQ(reason, "not a font");
  FileEditRules small = kRules;
  small.max_bytes = 1000;
  EXPECT_FALSE(EditFileInPlace(large, small, AddLine("x"), reason));
  EXPECT_EQ(reason, "too large");
  EXPECT_FALSE(EditFileInPlace(folder.File("missing/new.font"), kRules, AddLine("x"), reason));
  if (!root) {
    EXPECT_FALSE(EditFileInPlace(in_read_only, kRules, AddLine("x"), reason));
    EXPECT_EQ(reason, "its folder \"" + folder.File("read-only") +
                          "\" is not writable (Permission denied)");
  }
  // Writing must be allowed again before anything in the folder can be removed.
  chmod(folder.File("read-only").c_str(), 0755);
  EXPECT_EQ(ReadFileBytes(kept), "as it was\n");
  EXPECT_EQ(ReadFileBytes(in_read_only), "inside\n");
  EXPECT_EQ(ReadFileBytes(large), std::string(2000, 'x'));
  EXPECT_FALSE(fs::exists(folder.File("missing")));
}

}  // namespace
