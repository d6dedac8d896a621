// Preloaded into a program that draws with GLX, it writes to the file named
// by SWAP_RECORD the monotonic time of the first buffer swap, in
// nanoseconds, how many swaps there have been so far, and the time of the
// last one. The benchmarks
// use it to see the first frame of any program, the standard viewer's too.
#include <GL/glx.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

long long nowNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long firstSwap = 0;
long long lastSwap = 0;
long long swaps = 0;

void record() {
  const char* path = std::getenv("SWAP_RECORD");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%lld %lld %lld\n", firstSwap, swaps, lastSwap);
  if (write(fd, line, length) != length) std::perror("SWAP_RECORD");
  close(fd);
}

}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  typedef void (*Swap)(Display*, GLXDrawable);
  static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  real(display, drawable);
  lastSwap = nowNanoseconds();
  if (swaps++ == 0) firstSwap = lastSwap;
  record();
}
