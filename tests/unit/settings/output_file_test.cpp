// Where a write goes: the program's own descriptors as streams, long legal names, and the files
// a command reads, which no output may replace.
#include "core/settings/output_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../../support/temporary_folder.h"
#include "core/base/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Resolves output names with FindOutputTarget, then either writes through the target with
// WriteOutput or asks InputFiles whether it is a file being read. Each test makes its own
// TemporaryFolder, so counting that folder's entries shows whether a write left something behind.
// A file that cannot be read comes back as "(none)", which makes a comparison fail with a visible
// text.
std::string Read(const std::string& path) { return ReadFileBytes(path).value_or("(none)"); }

// Counts direct entries only, without descending; a symbolic link counts as one entry.
std::size_t FilesIn(const std::string& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A shell's ">> log": the log opened for appending on a descriptor of the program's own.
class AppendedLog {
 public:
  // O_APPEND puts each write at the log's current end, whatever the descriptor's position. Without
  // O_CREAT the file must already exist, otherwise open returns -1.
  explicit AppendedLog(const std::string& path)
      : descriptor_(open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) {}
  ~AppendedLog() { close(descriptor_); }
  // A copy would close the same descriptor number a second time, by when it could belong to
  // another file.
  AppendedLog(const AppendedLog&) = delete;
  AppendedLog& operator=(const AppendedLog&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

TEST(OutputFile, NamesOfOwnDescriptorsAreStreamsWrittenWhereTheyStand) {
  const TemporaryFolder folder("tavik-output");
  const std::string log = folder.Write("log", "earlier lines\n");
  const AppendedLog appended(log);
  ASSERT_GE(appended.Descriptor(), 0);
  const std::string number = std::to_string(appended.Descriptor());
  fs::create_symlink("/dev/fd/" + number, folder.File("link-to-fd"));
  // Four spellings of one descriptor. All have to resolve to the same number, including the link,
  // whose own name says nothing about descriptors.
  const std::string names[] = {"/dev/fd/" + number, "/proc/self/fd/" + number,
                               "/proc/" + std::to_string(getpid()) + "/fd/" + number,
                               folder.File("link-to-fd")};
  std::string expected = "earlier lines\n";
  for (const std::string& name : names) {
    std::string reason;
    const std::optional<OutputTarget> target = FindOutputTarget(name, false, reason);
    ASSERT_TRUE(target) << name << ": " << reason;
    EXPECT_TRUE(target->is_stream) << name;
    EXPECT_EQ(target->descriptor, appended.Descriptor()) << name;
    ASSERT_TRUE(WriteOutput(*target, name + "\n", reason)) << reason;
    expected += name + "\n";
  }
  EXPECT_EQ(Read(log), expected) << "appended to, never replaced";
  // The two entries are the log and link-to-fd, so none of the four writes added a file.
  EXPECT_EQ(FilesIn(folder.Path()), 2u);

  // Only the lookup is checked here; nothing is written to the test's own output.
  for (const char* standard : {"/dev/stdout", "/dev/stderr"}) {
    std::string reason;
    const std::optional<OutputTarget> target = FindOutputTarget(standard, false, reason);
    ASSERT_TRUE(target) << reason;
    EXPECT_TRUE(target->is_stream);
    EXPECT_EQ(target->descriptor, std::string(standard) == "/dev/stdout" ? 1 : 2);
  }

  std::string reason;
  EXPECT_FALSE(FindOutputTarget("/dev/fd/987", false, reason));
  EXPECT_EQ(reason, "descriptor 987 is not open");
}

TEST(OutputFile, AnyLegalNameIsWrittenWhole) {
  const TemporaryFolder folder("tavik-output");
  // 255 bytes is the longest name common Linux file systems accept, so a temporary name made by
  // adding a suffix to it could not be created.
  for (std::size_t length : {242u, 250u, 255u}) {
    const std::string name(length, 'n');
    for (bool exists : {false, true}) {
      if (exists) folder.Write(name, "old");
      std::string reason;
      const std::optional<OutputTarget> target = FindOutputTarget(folder.File(name), false, reason);
      ASSERT_TRUE(target) << length << ": " << reason;
      EXPECT_TRUE(WriteOutput(*target, "new", reason)) << length << ": " << reason;
      EXPECT_EQ(Read(folder.File(name)), "new");
      // With the result removed, whatever is still counted is a leftover, and the next pass starts
      // from an empty folder.
      fs::remove(folder.File(name));
      EXPECT_EQ(FilesIn(folder.Path()), 0u) << "no temporary file left";
    }
  }
}

TEST(OutputFile, FilesReadAreKnownByAnyNameExistingOrNot) {
  const TemporaryFolder folder("tavik-output");
  const std::string font = folder.Write("mine.font", "kinds 8\n");
  fs::create_symlink(folder.Path(), folder.File("again"));
  fs::create_symlink("mine.font", folder.File("link.font"));
  InputFiles inputs;
  inputs.Add(font, "the font file this command reads");
  // Added while neither the config folder nor the file exists. The folder is made only afterwards,
  // yet both spellings of the file must still match.
  inputs.Add(folder.File("again/config/none.ini"), "the program's own settings file");
  fs::create_directory(folder.File("config"));

  struct Case {
    std::string output;
    std::string reading;  // empty: not a file read
  };
  // Gives the font a /dev/fd name as well, so even a stream target has to be recognised as the
  // file being read.
  const AppendedLog on_font(font);
  const Case cases[] = {
      {font, "the font file this command reads"},
      {folder.File("link.font"), "the font file this command reads"},
      {folder.File("again/mine.font"), "the font file this command reads"},
      {"/dev/fd/" + std::to_string(on_font.Descriptor()), "the font file this command reads"},
      {folder.File("config/none.ini"), "the program's own settings file"},
      {folder.File("again/config/../config/none.ini"), "the program's own settings file"},
      {folder.File("other.font"), ""},
      {folder.File("config/other.ini"), ""},
  };
  for (const Case& c : cases) {
    std::string reason;
    const std::optional<OutputTarget> target = FindOutputTarget(c.output, false, reason);
    ASSERT_TRUE(target) << c.output << ": " << reason;
    EXPECT_EQ(inputs.Reading(*target).value_or(""), c.reading) << c.output;
  }
  inputs.Clear();
  std::string reason;
  EXPECT_FALSE(inputs.Reading(*FindOutputTarget(font, false, reason)));
}

}  // namespace
