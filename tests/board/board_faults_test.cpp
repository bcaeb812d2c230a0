// What goes wrong on the way to a board: each fault one line on stderr and status 2, a walk
// writing no settings file; Ctrl+C leaves the board dark and the port closed.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "board_fixture.h"
#include "pseudo_terminal.h"

namespace {

// A device on a pseudo-terminal that answers each line it gets by `answer`: a board with other
// firmware, or something that is no board at all.
class ScriptedDevice {
 public:
  // Opens the terminal and starts a thread that gathers bytes from the master end into a line and
  // writes back what `answer` gives for it. `answer` runs on that thread, not on the test's.
  explicit ScriptedDevice(std::function<std::string(const std::string&)> answer)
      : answer_(std::move(answer)) {
    const PseudoTerminal terminal = OpenPseudoTerminal();
    master_ = terminal.master;
    slave_ = terminal.slave;
    port_ = terminal.path;
    thread_ = std::thread([this] {
      std::string line;
      while (!stop_) {
        char byte;
        // A read that brings no byte is no end: the loop pauses a millisecond and looks at stop_
        // again.
        if (read(master_, &byte, 1) != 1) {
          usleep(1000);
          continue;
        }
        if (byte != '\n') {
          line += byte;
          continue;
        }
        // The line is passed without its '\n', so a question sent as "?\n" reaches `answer` as
        // "?". An empty answer writes no bytes and the device goes on listening, which is how the
        // silent one below works.
        const std::string answer = answer_(line);
        if (write(master_, answer.data(), answer.size()) < 0) return;
        line.clear();
      }
    });
  }
  ~ScriptedDevice() {
    // The thread uses master_ until it has been joined, so the descriptors may be closed only
    // after that.
    stop_ = true;
    thread_.join();
    close(slave_);
    close(master_);
  }
  const std::string& Port() const { return port_; }

 private:
  std::function<std::string(const std::string&)> answer_;
  int master_, slave_;
  std::string port_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Runs a walk that must be refused and compares its errors as a whole, so an additional line fails
// the test as surely as a wrong one.
class Faults : public BoardTest {
 protected:
  // A walk on `port`: it must end with status 2, the one line `message` and no file written.
  void ExpectRefusedWalk(const std::vector<std::string>& port_options, const std::string& message,
                         const std::string& kind = "8") {
    // Calls within one test share this path, so a file left by one refused walk would also fail
    // the calls after it.
    const std::string output = home_.File("walked.ini");
    std::vector<std::string> arguments = {"walk", "--kind", kind, "--output", output};
    arguments.insert(arguments.end(), port_options.begin(), port_options.end());
    const Finished walked = Font(arguments, "A1\nB\n");
    EXPECT_EQ(walked.status, 2);
    EXPECT_EQ(walked.errors, "tavik-font: " + message + "\n");
    EXPECT_FALSE(std::filesystem::exists(output));
  }
};

TEST_F(Faults, EachIsOneLineAndAWalkWritesNothing) {
  // Nothing creates this file in the test's own home, so the device is missing whatever is plugged
  // into the machine.
  const std::string missing = home_.File("ttyUSB9");
  ExpectRefusedWalk({"--port", missing}, "no device \"" + missing + "\": is the board plugged in?");
  // Unlike the missing device, this one exists but is no terminal; the plain file below is the
  // same case without a device.
  ExpectRefusedWalk({"--port", "/dev/null"}, "\"/dev/null\" is not a serial port");
  const std::string file = home_.Write("plain.txt", "S 1\n");
  ExpectRefusedWalk({"--port", file}, "\"" + file + "\" is not a serial port");

  // A working board stands behind the port, so the rate is the only thing left to refuse.
  SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
  ExpectRefusedWalk({"--port", board.Port(), "--baud", "12345"},
                    "--baud takes a rate serial ports know (115200, 57600, 9600 …), not "
                    "\"12345\"");

  // Takes the line and says nothing, so this walk lasts the 4 s that its message names.
  const ScriptedDevice silent([](const std::string&) { return ""; });
  ExpectRefusedWalk({"--port", silent.Port()},
                    "no answer from \"" + silent.Port() +
                        "\" within 4 s: is Tavik's firmware on the board, at 115200 baud?");
  // The answer begins and ends with line ends, yet the message must quote only the text between
  // them.
  const ScriptedDevice modem([](const std::string&) { return "\r\nNO CARRIER\r\n"; });
  ExpectRefusedWalk(
      {"--port", modem.Port()},
      "\"" + modem.Port() + "\" answers, but not as a board with Tavik's firmware: \"NO CARRIER\"");
  // Answers the "?" question as version 2 and any other line with "OK", so the refusal has to come
  // from the version in the ID line.
  const ScriptedDevice newer(
      [](const std::string& line) { return line == "?" ? "ID tavik-board 2 18\n" : "OK\n"; });
  ExpectRefusedWalk({"--port", newer.Port()},
                    "the board on \"" + newer.Port() +
                        "\" speaks version 2 of the board protocol and this tavik-font version "
                        "1: flash the firmware that came with it");
  // Here the version is 1, as the program expects, and the last number of the ID line is 8. The
  // walk is therefore asked for kind 16 instead of the helper's usual 8: 16 segments need 16
  // lines.
  const ScriptedDevice narrow(
      [](const std::string& line) { return line == "?" ? "ID tavik-board 1 8\n" : "OK\n"; });
  ExpectRefusedWalk({"--port", narrow.Port()},
                    "the board on \"" + narrow.Port() +
                        "\" drives 8 segment lines; the words of 16 segments need 16",
                    "16");
}

TEST_F(Faults, ABoardUnpluggedInTheMiddleEndsTheWalkOrThePlayback) {
  const std::string gone = "went away (unplugged, or its port closed)\n";
  {
    SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
    const std::string output = home_.File("walked.ini");
    const auto walk = Start({"walk", "--port", board.Port(), "--kind", "8", "--output", output});
    for (const char* answer : {"A1\n", "B\n", "C\n"}) {
      ASSERT_TRUE(walk->ReadUntil("> ", std::chrono::seconds(10)));
      // The first two questions are answered with the board in place. At the third the board goes
      // before the answer is written; the other way round, the walk could still reach it with the
      // next word.
      if (std::string(answer) == "C\n") board.Unplug();
      walk->Write(answer);
    }
    EXPECT_EQ(walk->Wait(std::chrono::seconds(10)), 2);
    EXPECT_EQ(walk->Errors(), "tavik-font: the board on \"" + board.Port() + "\" " + gone);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  {
    SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
    const auto text = Start({"text", "--port", board.Port(), "--preset", "seg8-a-bit0", "--digits",
                             "1", "--scroll", "--interval", "50", "--loop", "0", "42"});
    // Four answers mean that the playback is under way. With "--loop 0" it would not end by
    // itself, so status 2 can only come from the unplugging; if that went unnoticed, Wait would
    // kill the program and return -1.
    ASSERT_TRUE(board.WaitForAnswers(4, std::chrono::seconds(10)));
    board.Unplug();
    EXPECT_EQ(text->Wait(std::chrono::seconds(10)), 2);
    EXPECT_EQ(text->Errors(), "tavik-font: the board on \"" + board.Port() + "\" " + gone);
  }
}

class Interrupt : public BoardTest {};

TEST_F(Interrupt, CtrlCLeavesTheBoardDarkAndThePortClosed) {
  SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
  const std::string output = home_.File("walked.ini");
  // A playback that would never end, and a walk waiting for its answer.
  const std::vector<std::vector<std::string>> commands = {
      {"text", "--port", board.Port(), "--preset", "seg8-a-bit0", "--digits", "1", "--scroll",
       "--interval", "100", "--loop", "0", "8"},
      {"export", "--port", board.Port(), "--preset", "seg8-a-bit0", "--interval", "2000"},
      {"walk", "--port", board.Port(), "--kind", "8", "--output", output},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    // One board serves the three commands and its answers pile up, so each round looks only at
    // those from this index on.
    const std::size_t before = board.Answers().size();
    const auto running = Start(command);
    // The question answered, then a word shown; a walk then waits for its answer.
    ASSERT_TRUE(board.WaitForAnswers(before + 2, std::chrono::seconds(10)));
    if (command.front() == "walk") {
      ASSERT_TRUE(running->ReadUntil("> ", std::chrono::seconds(10)));
      // Gives the walk time to get from printing its prompt to waiting for the answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Without this check, a board that had been dark all along would pass the one after the
    // signal.
    EXPECT_FALSE(Acknowledged(board, before).back().Dark());
    // Sent before Wait, which closes the program's input: a walk could otherwise end because its
    // answers ran out.
    running->Signal(SIGINT);
    // 130 is 128 + 2, the number of SIGINT. Wait gives the same value for a program killed
    // outright by the signal, so it is the message below that shows the program handled it.
    EXPECT_EQ(running->Wait(std::chrono::seconds(10)), 130);
    EXPECT_EQ(running->Errors(), "tavik-font: interrupted; the board is dark\n");
    EXPECT_TRUE(Acknowledged(board, before).back().Dark());
    EXPECT_FALSE(std::filesystem::exists(output));
    // Closed: the next command has the port to itself at once.
    const Finished next = Font({"encode", "--port", board.Port(), "--kind", "8", "B"});
    EXPECT_EQ(next.status, 0) << next.errors;
  }
}

}  // namespace
