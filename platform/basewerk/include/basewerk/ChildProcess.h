#pragma once

#include <sys/types.h>

#include <expected>
#include <string>
#include <vector>

namespace basewerk {

// How a child process starts, beyond its program and arguments.
struct ChildProcessOptions {
  // The program is looked up on the PATH when its name holds no "/".
  bool searchPath = false;
  // In a session of its own, so that it outlives the terminal its parent ran in.
  bool ownSession = false;
  // Reads nothing from the parent: its standard input is /dev/null.
  bool inputFromNothing = false;
};

// Starts `program` with `arguments` (the first being its name as it sees it) and this process's
// environment and standard streams, every signal at its default and none blocked, whatever the
// parent ignores or blocks. Its process ID, or the error number (ENOENT when there is no such
// program). The child is the caller's to wait for.
std::expected<pid_t, int> startChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                            const ChildProcessOptions& options = {});

}  // namespace basewerk
