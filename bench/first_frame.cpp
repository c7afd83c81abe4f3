// first_frame PROGRAM [ARGS...]: starts PROGRAM on the X display of $DISPLAY and reports how long
// it took to map its window and to show its first picture, then waits for PROGRAM to end and
// exits with its status. Built and run by bench/boskel_start_idle.sh.
//
// It watches the X server itself: the map event of the program's top-level window, then a few
// rows of that window read back about every millisecond until one of them holds a pixel that is
// not black (the server runs with a black root, and a new window shows what lay beneath it). A
// poll costs about a millisecond on a busy machine and less on an idle one (the tool prints the
// mean), so the figure is late by a few milliseconds at most.
//
// Prints one line once the picture is there:
//   pid=PID mapped_ms=M first_frame_ms=F poll_us=P
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 8;  // rows read back per poll, spread over the window
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kGiveUp = std::chrono::seconds(20);

double MillisSince(Clock::time_point start, Clock::time_point then) {
  return std::chrono::duration<double, std::milli>(then - start).count();
}

// Reading back a window that is going away fails; that is not the tool's fault.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool ShowsAPicture(Display* display, Window window, int width, int height) {
  for (int i = 0; i < kRows; ++i) {
    const int y = (2 * i + 1) * height / (2 * kRows);
    XImage* row =
        XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (row == nullptr) continue;
    bool lit = false;
    for (int x = 0; x < width && !lit; ++x) lit = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    if (lit) return true;
  }
  return false;
}

int WaitForChild(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return 1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// Waits for the map event of the program's window; false if the program ended or time ran out.
bool WaitForMap(Display* display, pid_t child, Clock::time_point start, Window& window,
                Clock::time_point& mappedAt) {
  while (Clock::now() - start < kGiveUp) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      window = event.xmap.window;
      mappedAt = Clock::now();
      return true;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame: cannot open the X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  // The program makes its own connection; it must not share this one.
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  if (child < 0) {
    std::perror("fork");
    return 2;
  }

  Window window = 0;
  Clock::time_point mappedAt;
  if (!WaitForMap(display, child, start, window, mappedAt)) {
    std::fprintf(stderr, "first_frame: the program mapped no window\n");
    kill(child, SIGTERM);
    WaitForChild(child);
    return 1;
  }
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);

  int polls = 0;
  Clock::duration polling{};
  bool shown = false;
  while (!shown && Clock::now() - start < kGiveUp) {
    const Clock::time_point before = Clock::now();
    shown = ShowsAPicture(display, window, attributes.width, attributes.height);
    polling += Clock::now() - before;
    ++polls;
    if (!shown) std::this_thread::sleep_for(kPollInterval);
  }
  const Clock::time_point shownAt = Clock::now();
  XCloseDisplay(display);
  if (!shown) {
    std::fprintf(stderr, "first_frame: the window showed nothing\n");
    kill(child, SIGTERM);
    WaitForChild(child);
    return 1;
  }
  std::printf("pid=%d mapped_ms=%.1f first_frame_ms=%.1f poll_us=%.0f\n", static_cast<int>(child),
              MillisSince(start, mappedAt), MillisSince(start, shownAt),
              std::chrono::duration<double, std::micro>(polling).count() / polls);
  std::fflush(stdout);
  return WaitForChild(child);
}
