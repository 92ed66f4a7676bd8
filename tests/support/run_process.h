// Runs a program of the project as a person runs it, so that its exit status reaches the
// test as it would reach a shell.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kelto::testing {

// Starts `program` with `args`, its stdout and stderr into `output`, in the directory
// `directory` when given; its process id (negative when it could not be started).
inline pid_t StartProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& output, const std::filesystem::path& directory = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) _exit(127);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<std::string> copies = args;
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status of a started process, or -1 when it did not exit by itself (killed).
inline int WaitProcess(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `program` with `args`, its stdout and stderr into `output`, in the directory
// `directory` when given; the exit status, or -1 when it did not exit normally.
inline int RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& output, const std::filesystem::path& directory = {}) {
  return WaitProcess(StartProcess(program, args, output, directory));
}

}  // namespace kelto::testing
