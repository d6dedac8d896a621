#include "reading/ReaderLaunch.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void limit(int resource, rlim_t value) {
  const struct rlimit both = {value, value};
  setrlimit(resource, &both);
}

}

// The copy shares this process's memory until it runs the program, so that
// starting it costs the same however big the window's scene is; until then
// it makes system calls only and writes to no variable.
pid_t launchReader(const std::string& program, const std::vector<std::string>& arguments,
                   const IsolatedReader::Limits& limits, int input, int output) {
  std::vector<const char*> argv(1, program.c_str());
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(NULL);
  const pid_t parent = getpid();
  const pid_t copy = vfork();
  if (copy != 0) return copy;
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  if (input >= 0) dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_CPU, limits.seconds + 5);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)  // their shadow memory needs terabytes of address space
  if (limits.memoryBytes) limit(RLIMIT_AS, limits.memoryBytes);
#endif
  execv(argv[0], const_cast<char* const*>(argv.data()));
  _exit(127);
}

void endReader(pid_t reader) {
  kill(-reader, SIGKILL);
  kill(reader, SIGKILL);
  waitpid(reader, NULL, 0);
}
