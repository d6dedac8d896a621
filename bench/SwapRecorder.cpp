// Preloaded into a program that draws with GLX, it writes to the file named
// by SWAP_RECORD the monotonic time of the first buffer swap, in
// nanoseconds, how many swaps there have been so far, the time of the last
// one and the window it showed. The benchmarks use it to see the first
// frame of any program, the standard viewer's too, and the size of the
// editor's canvas. In a program whose frames may draw only part of the
// scene (the editor's draw budget), it also adds to SWAP_RECORD.frames a
// line per frame: the time of its swap and 1 if it drew the whole scene,
// else 0.
#include <GL/glx.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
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
unsigned long lastDrawable = 0;

void writeAll(int fd, const char* text, int length) {
  if (write(fd, text, length) != length) std::perror("SWAP_RECORD");
}

void record() {
  const char* path = std::getenv("SWAP_RECORD");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%lld %lld %lld %lu\n", firstSwap, swaps, lastSwap, lastDrawable);
  writeAll(fd, line, length);
  close(fd);
}

}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  typedef void (*Swap)(Display*, GLXDrawable);
  static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  real(display, drawable);
  lastSwap = nowNanoseconds();
  lastDrawable = drawable;
  if (swaps++ == 0) firstSwap = lastSwap;
  record();
}

// The editor's canvas calls this after each frame, once the frame's swap
// is done.
extern "C" void tarnixFrameDrawn(int whole) {
  const char* path = std::getenv("SWAP_RECORD");
  if (!path) return;
  static const int fd = open((std::string(path) + ".frames").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  char line[64];
  writeAll(fd, line, std::snprintf(line, sizeof line, "%lld %d\n", lastSwap, whole ? 1 : 0));
}
