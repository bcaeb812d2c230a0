// The settings file on disk: what is read, what is refused, and how a save replaces the file.
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/temporary_folder.h"
#include "core/base/file_bytes.h"
#include "core/settings/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Runs ReadSettingsFile and UpdateSettingsFile on real files, links, folders and pipes. GoogleTest
// builds a new fixture for each test, so what one test leaves in its object never reaches the
// next. A test prepares a path, reads or saves it, then compares the file's bytes, the folder's
// names or the problem text. The saves share SetKey as their change, so a successful one shows
// Key=new under [Params].
class SettingsFileOnDisk : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return temporary_.File(name); }
  std::string Write(const std::string& name, const std::string& bytes) {
    return temporary_.Write(name, bytes);
  }
  std::string Read(const std::string& path) const { return ReadFileBytes(path).value_or("(none)"); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting lets two lists be compared directly.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The change handed to UpdateSettingsFile. Being static, it can be passed as a plain function,
  // without a fixture object.
  static void SetKey(IniDocument& document) { document.SetValue("Params", "Key", "new"); }

  const TemporaryFolder temporary_{"tavik-settings"};
  // Initialised from temporary_, so it has to stay declared after it: members are built in
  // declaration order.
  const std::string folder_ = temporary_.Path();
};

TEST_F(SettingsFileOnDisk, ReadsAFileOrNothingAndRefusesWhatIsNoFile) {
  const std::string file = Write("config.ini", "[Params]\nKey=value\n");
  std::string problem;
  std::optional<IniDocument> document = ReadSettingsFile(file, problem);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->Value("Params", "Key"), "value");

  // Absent, or a link to nothing: an empty document and no problem.
  fs::create_symlink(PathOf("nowhere.ini"), PathOf("dangling.ini"));
  for (const std::string& absent : {PathOf("missing.ini"), PathOf("dangling.ini")}) {
    document = ReadSettingsFile(absent, problem);
    ASSERT_TRUE(document) << absent;
    EXPECT_EQ(document->Serialize(), "") << absent;
    EXPECT_EQ(problem, "") << absent;
  }

  fs::create_directory(PathOf("folder.ini"));
  // Opening a pipe for reading normally blocks until a writer appears. No writer ever comes here,
  // so a reader that simply opened the path would hang the test.
  ASSERT_EQ(mkfifo(PathOf("fifo.ini").c_str(), 0600), 0);
  const std::string oversized = Write("large.ini", "");
  // Growing an empty file gives it a size one byte over the limit without writing that much data.
  fs::resize_file(oversized, kMaxFileBytes + 1);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case refused[] = {
      {PathOf("folder.ini"), "it is a folder"},
      {PathOf("fifo.ini"), "it is not a regular file"},
      {oversized, "it is larger than any settings file can be"},
  };
  for (const Case& c : refused) {
    // The string is shared by the cases; clearing it keeps an earlier message from standing in for
    // one that was not set.
    problem.clear();
    EXPECT_FALSE(ReadSettingsFile(c.path, problem)) << c.path;
    EXPECT_EQ(problem, "cannot read the settings file \"" + c.path + "\": " + c.reason);
  }
}

TEST_F(SettingsFileOnDisk, SaveKeepsWhatElseTheFileHoldsAndItsPermissions) {
  const std::string file = Write("config.ini", "; mine\n[Other]\nx=1\n[Params]\nKey=old\n");
  // 0640 is neither the 0600 mkstemp gives nor the usual 0644 of a new file, so finding it after
  // the save shows the old mode was kept.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  std::string problem;
  ASSERT_TRUE(UpdateSettingsFile(file, SetKey, problem)) << problem;
  EXPECT_EQ(Read(file), "; mine\n[Other]\nx=1\n[Params]\nKey=new\n");
  struct stat status = {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"config.ini"});  // no temporary file left
}

TEST_F(SettingsFileOnDisk, SaveWritesThroughLinksAndMakesARemovedFolderAgain) {
  // A chain of two links, the last one relative: the links stay, the file they end in changes.
  Write("target.ini", "[Params]\nKey=old\n");
  // A relative link counts from the folder holding the link, not from the one the test runs in.
  fs::create_symlink("target.ini", PathOf("middle.ini"));
  fs::create_symlink(PathOf("middle.ini"), PathOf("config.ini"));
  std::string problem;
  ASSERT_TRUE(UpdateSettingsFile(PathOf("config.ini"), SetKey, problem)) << problem;
  // is_symlink looks at the link itself. A save that renamed its new file over config.ini would
  // leave a regular file there and fail here.
  EXPECT_TRUE(fs::is_symlink(PathOf("config.ini")));
  EXPECT_TRUE(fs::is_symlink(PathOf("middle.ini")));
  EXPECT_EQ(Read(PathOf("target.ini")), "[Params]\nKey=new\n");

  // A link to nothing yet makes its target; a folder that is gone is made again.
  fs::create_symlink("made.ini", PathOf("dangling.ini"));
  ASSERT_TRUE(UpdateSettingsFile(PathOf("dangling.ini"), SetKey, problem)) << problem;
  EXPECT_EQ(Read(PathOf("made.ini")), "[Params]\nKey=new\n");
  // Two levels are missing, gone and gone/again, so making just the last folder would not be
  // enough.
  const std::string nested = PathOf("gone/again/config.ini");
  ASSERT_TRUE(UpdateSettingsFile(nested, SetKey, problem)) << problem;
  EXPECT_EQ(Read(nested), "[Params]\nKey=new\n");
}

TEST_F(SettingsFileOnDisk, SaveRefusesWhatItCannotReplaceAndChangesNothing) {
  fs::create_directory(PathOf("folder.ini"));
  ASSERT_EQ(mkfifo(PathOf("fifo.ini").c_str(), 0600), 0);
  fs::create_symlink("loop-b.ini", PathOf("loop-a.ini"));
  fs::create_symlink("loop-a.ini", PathOf("loop-b.ini"));
  const std::string oversized = Write("large.ini", "");
  fs::resize_file(oversized, kMaxFileBytes + 1);
  const std::string not_a_folder = Write("plain", "text");
  // Made read-only by its owner: not replaced, even by root, who could.
  const std::string read_only = Write("read-only.ini", "[Params]\nKey=old\n");
  ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  // The system's messages depend on the locale, so they are taken from g_strerror and not spelled
  // out. The oversized file is refused with a reading problem, because a save keeps the file's
  // other lines and so needs its present content first.
  const Case refused[] = {
      {read_only, "it is read-only"},
      {PathOf("folder.ini"), "it is a folder"},
      {PathOf("fifo.ini"), "it is not a regular file"},
      {PathOf("loop-a.ini"), g_strerror(ELOOP)},
      {oversized, "cannot read what it holds: it is larger than any settings file can be"},
      {not_a_folder + "/sub/config.ini", g_strerror(ENOTDIR)},  // a file where a folder must be
  };
  // Taken after all the preparation, so an equal list afterwards means no refused save left a
  // temporary file or a new folder beside the others.
  const std::vector<std::string> before = Names();
  for (const Case& c : refused) {
    std::string problem;
    EXPECT_FALSE(UpdateSettingsFile(c.path, SetKey, problem)) << c.path;
    EXPECT_EQ(problem, "settings not saved to \"" + c.path + "\": " + c.reason);
  }
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Read(not_a_folder), "text");
  EXPECT_EQ(Read(read_only), "[Params]\nKey=old\n");
  EXPECT_EQ(fs::file_size(oversized), kMaxFileBytes + 1);
}

}  // namespace
