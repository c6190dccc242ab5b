/*
 * Starts a program in a temporary folder, with its output going to files there, and ends it with
 * signals. `Wait` reaps the child and keeps its status; from then on `Signal` does nothing,
 * because the system may give the id to another process.
 */
#include "tests/support/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/files.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// The pointers lead into `texts`, which must outlive them unchanged. The null marks the end of the
// list for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool Eventually(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

Process::Process(std::vector<std::string> command, std::vector<std::string> environment) {
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  const std::vector<char*> arguments = Pointers(command);
  const std::vector<char*> variables = Pointers(environment);
  // Both files exist before the fork, so they can be read before the child has opened them.
  for (const char* name : {"output", "errors"}) engine::ReplaceFile(folder_ / name, "");

  id_ = fork();
  if (id_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (id_ > 0) return;
  // Linux sends this signal when the thread that forked ends, so that thread has to outlive the
  // program.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (chdir(folder_.path().c_str()) == 0 && std::freopen("output", "a", stdout) &&
      std::freopen("errors", "a", stderr)) {
    execvpe(arguments[0], arguments.data(), variables.data());
  }
  // Reached only when the folder, a stream or the exec failed. `_exit` skips the exit handlers
  // that the child inherited from the test.
  _exit(127);
}

Process::~Process() {
  // The program gets up to a minute to end on SIGTERM. Once it has, the second round does nothing.
  for (const int signal : {SIGTERM, SIGKILL}) {
    Signal(signal);
    Wait();
  }
}

void Process::Signal(int signal) const {
  if (!status_) kill(id_, signal);
}

std::optional<int> Process::Wait() {
  int status = 0;
  if (!status_ && Eventually([&] { return waitpid(id_, &status, WNOHANG) == id_; })) {
    // An exit with 3 gives 3, and a death by SIGKILL, which is 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return status_;
}

std::string Process::output() const { return engine::ReadFile(folder_ / "output"); }

std::string Process::errors() const { return engine::ReadFile(folder_ / "errors"); }

}  // namespace test
