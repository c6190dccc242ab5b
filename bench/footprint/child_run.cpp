/*
 * Runs another program to its end and keeps what it printed. The constructor does all the work: it
 * forks, points the child's stdout and stderr at files in `folder_`, and polls until the child
 * exits or the limit passes. Only then is stdout read into `output_`, which `Lines` and `Number`
 * search afresh on each call, so a constructed object stands for a run that exited with 0.
 */
#include "bench/footprint/child_run.h"

#include <cerrno>
#include <csignal>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/files.h"

namespace bench {
namespace {

// The pointers lead into `texts`, which must outlive them and stay unchanged. The null at the end
// is how execve finds where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

/// The last lines of a log, which say why it ended.
std::string Tail(const std::string& text, size_t lines = 12) {
  size_t at = text.size();
  // Counts newlines backwards, one more than `lines` because the text's closing newline counts
  // too. With `lines` 2, "a\nb\nc\n" gives "\nb\nc\n".
  for (size_t found = 0; at > 0 && found <= lines; --at) found += text[at - 1] == '\n';
  return text.substr(at);
}

}  // namespace

ChildRun::ChildRun(const std::filesystem::path& program, std::vector<std::string> arguments,
                   const std::string& display, std::chrono::seconds limit) {
  const std::string output = folder_ / "output";
  const std::string errors = folder_ / "errors";
  std::vector<std::string> environment{"DISPLAY=" + display};
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);

  const auto since = std::chrono::steady_clock::now();
  arguments.insert(
      arguments.begin(),
      {program.string(),
       std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(since.time_since_epoch())
                          .count())});
  // Built before the fork, so that the child need not allocate between fork and execve.
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  const pid_t id = fork();
  if (id < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (id == 0) {
    // Has the kernel kill the child if its parent dies first, so that no measured program is left
    // running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0 && err >= 0 && dup2(out, 1) >= 0 && dup2(err, 2) >= 0 &&
        chdir(folder_.path().c_str()) == 0) {
      execve(argv[0], argv.data(), envp.data());
    }
    // Reached only when a step above failed. _exit skips the exit handlers and stdio buffers
    // copied from the parent, and 127 reaches it as a failure.
    _exit(127);
  }

  int status = 0;
  const auto end = since + limit;
  while (waitpid(id, &status, WNOHANG) != id) {
    if (std::chrono::steady_clock::now() > end) {
      kill(id, SIGKILL);
      // Collects the killed child, which would otherwise stay a zombie.
      waitpid(id, &status, 0);
      throw std::runtime_error(fmt::format("{} did not end within {} s:\n{}",
                                           program.filename().string(), limit.count(),
                                           Tail(engine::ReadFile(errors))));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  output_ = engine::ReadFile(output);
  // A death by signal counts as failure too and is shown as 128 plus the signal: 137 for SIGKILL,
  // which is 9.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(
        fmt::format("{} failed ({}):\n{}{}", program.filename().string(),
                    WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output_,
                    Tail(engine::ReadFile(errors))));
  }
}

std::vector<std::vector<std::string>> ChildRun::Lines(std::string_view key) const {
  std::vector<std::vector<std::string>> found;
  std::istringstream lines(output_);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    // The whole first word must match. For "battle", the line "battle 1 5000 4000" yields 1, 5000
    // and 4000.
    if (!(words >> word) || word != key) continue;
    std::vector<std::string>& values = found.emplace_back();
    while (words >> word) values.push_back(word);
  }
  return found;
}

double ChildRun::Number(std::string_view key) const {
  const auto lines = Lines(key);
  if (lines.empty() || lines.front().empty()) {
    throw std::runtime_error(fmt::format("no \"{}\" in the output:\n{}", key, output_));
  }
  return std::stod(lines.front().front());
}

}  // namespace bench
