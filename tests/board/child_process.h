// tavik-font run as a user runs it: its own process, its standard input written to and its
// output read while it runs, as a person at a terminal would answer a walk.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::string& home);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Write(const std::string& text);
  void CloseInput();
  // Reads until standard output holds `text` after what earlier calls consumed; false when
  // the process ended or the time ran out first.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout);
  void Signal(int signal);
  // The exit status, 128 + the signal for a process a signal ended, -1 when it did not end in
  // time (it is then killed).
  int Wait(std::chrono::milliseconds timeout);

  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

 private:
  bool Pump(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int input_ = -1, output_pipe_ = -1, errors_pipe_ = -1;
  std::string output_, errors_;
  std::size_t consumed_ = 0;
};

// Runs to the end with `input` on standard input; what it wrote and its status.
struct Finished {
  int status;
  std::string output, errors;
};
Finished RunToEnd(const std::vector<std::string>& arguments, const std::string& home,
                  const std::string& input = "",
                  std::chrono::milliseconds timeout = std::chrono::seconds(30));
