// The files the companion writes and reads, by the one rule for every file it writes: regular
// files replaced whole through their links with their permissions, devices and FIFOs written
// into, and everything else refused before anything is written or asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "font_run.h"

namespace {

const std::vector<std::string> kExportDigits = {"export", "--set", "digits", "--format", "hex"};

// The extra options go in before --output, which leaves the output path as the last argument. The
// refusal test prints that last argument to tell which case failed.
std::vector<std::string> ExportTo(const std::string& output, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments = kExportDigits;
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.insert(arguments.end(), {"--output", output});
  return arguments;
}

// lstat() looks at the link itself, not at the file it leads to, which is how the link test tells
// a link from a file put in its place. The mask drops the file type. A path that cannot be
// examined gives 0, the same value as a file with no permissions.
unsigned ModeOf(const std::string& path) {
  struct stat status = {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

TEST(FontOutput, RegularFilesAreReplacedWholeKeepingLinksAndPermissions) {
  FontFolder folder;
  const std::string digits = "0x3F 0\n";  // the first line of the digits under the defaults
  // A private file stays private.
  const std::string secret = folder.Write("secret.txt", "old");
  // 0600 differs from the mode a new file gets under the usual umask, so a replacement that did
  // not take over the old mode would show below.
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  EXPECT_EQ(RunFont(ExportTo(secret, {"--preset", "seg8-a-bit0"}), folder).status, 0);
  EXPECT_EQ(folder.Read("secret.txt").substr(0, digits.size()), digits);
  EXPECT_EQ(ModeOf(secret), 0600u);

  // A link stays a link; the file it ends in is replaced.
  folder.Write("target.txt", "old");
  ASSERT_EQ(symlink("target.txt", folder.File("link.txt").c_str()), 0);
  EXPECT_EQ(RunFont(ExportTo(folder.File("link.txt"), {"--preset", "seg8-a-bit0"}), folder).status,
            0);
  // Linux reports 0777 for a symbolic link's own mode; a regular file renamed over the link would
  // show its own permissions here.
  EXPECT_EQ(ModeOf(folder.File("link.txt")), 0777u);  // still a link
  EXPECT_EQ(folder.Read("target.txt").substr(0, digits.size()), digits);
}

TEST(FontOutput, DevicesAndFifosAreWrittenIntoAsStreams) {
  FontFolder folder;
  EXPECT_EQ(RunFont(ExportTo("/dev/null", {"--preset", "seg8-a-bit0"}), folder).status, 0);
  struct stat status = {};
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));

  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A reader first, so that the writer does not wait for one; the table fits the pipe.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // With O_NONBLOCK the open succeeds though no writer is there yet; without it, it would wait for
  // one in this same thread, which starts the writer only afterwards.
  ASSERT_GE(reader, 0);
  const FontRun run = RunFont(ExportTo(fifo, {"--preset", "seg8-a-bit0"}), folder);
  EXPECT_EQ(run.status, 0) << run.err;
  char buffer[256] = {};
  const ssize_t count = read(reader, buffer, sizeof buffer - 1);
  close(reader);
  // A failed read gives -1, which becomes an empty text here rather than a huge length. The 7
  // bytes are one row: "0x3F 0" and its line end.
  EXPECT_EQ(std::string(buffer, count > 0 ? count : 0).substr(0, 7), "0x3F 0\n");
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(FontOutput, WhatMayNotBeWrittenIsRefusedAndLeftAsItWas) {
  FontFolder folder;
  const std::string settings = folder.Write("s.ini", kExampleSettings);
  ASSERT_EQ(symlink("s.ini", folder.File("s-link.ini").c_str()), 0);
  const std::string read_only = folder.Write("read-only.h", "old");
  ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
  const std::string no_access = folder.Write("no-access.h", "old");
  ASSERT_EQ(chmod(no_access.c_str(), 0), 0);
  // Two links that lead to each other, so resolving either fails with ELOOP.
  ASSERT_EQ(symlink("loop-b", folder.File("loop-a").c_str()), 0);
  ASSERT_EQ(symlink("loop-a", folder.File("loop-b").c_str()), 0);
  const std::string cannot = "tavik-font: cannot write \"";
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  // The system's reasons come from g_strerror() rather than fixed words, since they depend on the
  // system and its language. The settings file is refused by its own name and through a link, so
  // comparing the path texts would not be enough.
  const Case cases[] = {
      {ExportTo(read_only), cannot + read_only + "\": it is read-only\n"},
      {ExportTo(no_access), cannot + no_access + "\": it is read-only\n"},
      {ExportTo(folder.Path()), cannot + folder.Path() + "\": it is a folder\n"},
      {ExportTo(folder.File("none/table.h")),
       cannot + folder.File("none/table.h") + "\": " + g_strerror(ENOENT) + "\n"},
      {ExportTo(folder.File("loop-a")),
       cannot + folder.File("loop-a") + "\": " + g_strerror(ELOOP) + "\n"},
      {ExportTo(folder.File("s.ini/x.h")),
       cannot + folder.File("s.ini/x.h") + "\": " + g_strerror(ENOTDIR) + "\n"},
      // The settings file being read, by its own name or another.
      {ExportTo(settings, {"--settings", settings}),
       cannot + settings + "\": it is the settings file this command reads\n"},
      {ExportTo(folder.File("s-link.ini"), {"--settings", settings}),
       cannot + folder.File("s-link.ini") + "\": it is the settings file this command reads\n"},
      {ExportTo(""), "tavik-font: --output needs a file name, not an empty text\n"},
      // The walk: a missing folder as for the export, and a file that holds something else.
      {{"walk", "--output", folder.File("none/walked.ini")},
       cannot + folder.File("none/walked.ini") + "\": " + g_strerror(ENOENT) + "\n"},
      {{"walk", "--output", read_only}, cannot + read_only + "\": it is read-only\n"},
      {{"walk", "--output", "/dev/null"}, cannot + "/dev/null\": it is not a regular file\n"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder, "A1\n");
    EXPECT_EQ(run.status, 2) << c.arguments.back();
    EXPECT_EQ(run.out, "") << c.arguments.back();  // refused before a question is asked
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(folder.Read("s.ini"), kExampleSettings);
  EXPECT_EQ(ModeOf(read_only), 0444u);
  EXPECT_EQ(ModeOf(no_access), 0u);
  EXPECT_FALSE(g_file_test(folder.File("none").c_str(), G_FILE_TEST_EXISTS));
}

TEST(FontOutput, AWalkTouchesOnlySettingsFiles) {
  FontFolder folder;
  using namespace std::string_literals;
  // The literal is split after \x7F because a hexadecimal escape takes as many hex digits as
  // follow, and the E of ELF is one. The s suffix keeps the NUL byte inside the text, where a
  // plain C string would end.
  const std::string binary =
      "\x7F"
      "ELF\r\n\0\1\r\x02"s;
  folder.Write("program", binary);
  folder.Write("notes.txt", "[Other]\nx=1\r\n");
  for (const char* name : {"program", "notes.txt"}) {
    const FontRun run = RunFont({"walk", "--output", folder.File(name)}, folder, "A1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tavik-font: cannot write \"" + folder.File(name) +
                           "\": it holds no Tavik settings; give a settings file or a new name\n");
  }
  EXPECT_EQ(folder.Read("program"), binary);
  EXPECT_EQ(folder.Read("notes.txt"), "[Other]\nx=1\r\n");
  // An empty file is as good as a new one.
  folder.Write("empty.ini", "");
  // Eight answers, one for each bit of the default eight segments, so the walk runs to its end and
  // gives status 0.
  EXPECT_EQ(RunFont({"walk", "--output", folder.File("empty.ini")}, folder,
                    "A1\nF\nB\nG1\nC\nDP1\nD1\nE\n")
                .status,
            0);
}

TEST(FontWalkInput, EndlessOrBinaryAnswersEndTheWalkWithNothingWritten) {
  FontFolder folder;
  const std::string walked = folder.File("walked.ini");
  using namespace std::string_literals;
  std::string runaway;
  // The first B is taken for bit 0. From then on B is lit already, so the next ten lines are
  // refused in a row at bit 1 and the walk gives up, although thousands follow.
  for (int i = 0; i < 10000; ++i) runaway += "B\n";  // yes B
  // 1 << 20 is 1048576 characters against a limit of 4096. The case puts A1 in front, so the long
  // line is the answer for bit 1.
  const std::string long_line = std::string(1 << 20, 'x') + "\n";
  struct Case {
    std::string input;
    std::string last_err;
  };
  const Case cases[] = {
      {runaway,
       "tavik-font: 10 answers in a row for bit 1 named no segment; nothing was written\n"},
      {"A1\n" + long_line,
       "tavik-font: an answer is longer than 4096 bytes, so no segment name; nothing was "
       "written\n"},
      {std::string(100000, '\0'),
       "tavik-font: the answers hold a NUL byte, so they are not typed text; nothing was "
       "written\n"},
      {"", "tavik-font: the answers ended before bit 0; nothing was written\n"},
  };
  for (const Case& c : cases) {
    const FontRun run = RunFont({"walk", "--output", walked}, folder, c.input);
    EXPECT_EQ(run.status, 2);
    // Guards the next line: with a shorter text the subtraction would wrap round and substr()
    // would throw.
    ASSERT_GE(run.err.size(), c.last_err.size());
    // Only the end is compared, because refused answers have already put their own lines on
    // standard error.
    EXPECT_EQ(run.err.substr(run.err.size() - c.last_err.size()), c.last_err);
    EXPECT_EQ(run.out.find("xxxx"), std::string::npos);  // a long line is not echoed
    // Ten refusals print a little; a walk that went on through the 10000 lines would pass this
    // bound many times over.
    EXPECT_LT(run.out.size() + run.err.size(), 4096u);
    EXPECT_FALSE(g_file_test(walked.c_str(), G_FILE_TEST_EXISTS));
  }
}

TEST(FontWalkInput, AStandardOutputThatCannotBeWrittenEndsTheWalkFirst) {
  FontFolder folder;
  const std::string walked = folder.File("walked.ini");
  // A complete set of answers, so nothing but the failing output can end this walk.
  std::istringstream in("A1\nF\nB\nG1\nC\nDP1\nD1\nE\n");
  std::ostream full(nullptr);  // every write fails, as on a full disk
  std::ostringstream err;
  FontIo io{in,
            full,
            err,
            {folder.File("config"), folder.File("home"), {TAVIK_PRESETS_DIR}, {}, {}},
            false};
  const std::vector<std::string> arguments = {"walk", "--output", walked};
  EXPECT_EQ(RunFontProgram(arguments, io), 2);
  EXPECT_EQ(err.str(), "tavik-font: cannot write to standard output; nothing was written\n");
  EXPECT_FALSE(g_file_test(walked.c_str(), G_FILE_TEST_EXISTS));

  // A table that cannot reach standard output is nothing done.
  std::ostringstream export_err;
  FontIo export_io{
      in, full, export_err, {folder.File("config"), folder.File("home"), {}, {}, {}}, false};
  // The same dead stream serves the export. The message has no "nothing was written" here, as no
  // output file was named.
  EXPECT_EQ(RunFontProgram(kExportDigits, export_io), 2);
  EXPECT_EQ(export_err.str(), "tavik-font: cannot write to standard output\n");
}

}  // namespace
