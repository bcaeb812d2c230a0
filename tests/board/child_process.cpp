/*
 * Runs a program as a child with its input, output and errors on pipes, so that a test can
 * converse with it. Pump gathers both output streams, and only while ReadUntil or Wait calls it;
 * nothing is read in between. ReadUntil searches the gathered output from the end of its last
 * match, so each prompt is matched once. Wait closes the input, drains the pipes and reaps the
 * child; unless time ran out, the gathered texts are then complete.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// A child that ends before it has read its input must not end the tests with it.
const bool kBrokenPipesIgnored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& home) {
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps these descriptors out of the new program, while the copies dup2 makes lack the
  // flag and stay. A child holding the write end of its own input would not see that input end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipes");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // An ignored signal stays ignored across exec, so the default is put back for the program.
    signal(SIGPIPE, SIG_DFL);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves alone the exit handlers and stdio buffers copied
    // from the test process.
    _exit(127);
  }
  // While the parent held the child's write ends, the output pipes would not come to their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  output_pipe_ = out[0];
  errors_pipe_ = err[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Wait(std::chrono::seconds(5));
  for (int descriptor : {input_, output_pipe_, errors_pipe_}) {
    if (descriptor >= 0) close(descriptor);
  }
}

void ChildProcess::Write(const std::string& text) {
  if (input_ >= 0 && write(input_, text.data(), text.size()) < 0) CloseInput();
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

// Returns false when nothing came in time or both streams have ended. A stream that has ended is
// marked by -1, which poll passes over.
bool ChildProcess::Pump(std::chrono::milliseconds timeout) {
  pollfd ready[2] = {{output_pipe_, POLLIN, 0}, {errors_pipe_, POLLIN, 0}};
  if (poll(ready, 2, static_cast<int>(timeout.count())) <= 0) return false;
  bool open = false;
  for (pollfd& one : ready) {
    if (one.fd < 0 || !(one.revents & (POLLIN | POLLHUP))) {
      open = open || one.fd >= 0;
      continue;
    }
    char bytes[4096];
    const ssize_t got = read(one.fd, bytes, sizeof bytes);
    if (got > 0) {
      (one.fd == output_pipe_ ? output_ : errors_).append(bytes, static_cast<std::size_t>(got));
      open = true;
    } else {
      // The end of a stream: read no more from it.
      (one.fd == output_pipe_ ? output_pipe_ : errors_pipe_) = -1;
      close(one.fd);
    }
  }
  return open || output_pipe_ >= 0 || errors_pipe_ >= 0;
}

bool ChildProcess::ReadUntil(const std::string& text, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::size_t found = output_.find(text, consumed_);
    if (found != std::string::npos) {
      consumed_ = found + text.size();
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (output_pipe_ < 0 && errors_pipe_ < 0)) return false;
    Pump(left);
  }
}

void ChildProcess::Signal(int signal) { kill(pid_, signal); }

// Drains before reaping, since a child blocked on a full pipe would not end. A child that outlives
// the timeout is killed and gives -1, as does a second call.
int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  CloseInput();
  const auto until = std::chrono::steady_clock::now() + timeout;
  while ((output_pipe_ >= 0 || errors_pipe_ >= 0) && std::chrono::steady_clock::now() < until)
    Pump(std::chrono::milliseconds(50));
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) break;
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    usleep(10000);
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Finished RunToEnd(const std::vector<std::string>& arguments, const std::string& home,
                  const std::string& input, std::chrono::milliseconds timeout) {
  ChildProcess child(arguments, home);
  child.Write(input);
  const int status = child.Wait(timeout);
  return {status, child.Output(), child.Errors()};
}
