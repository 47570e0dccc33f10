// close_timer PID WINDOW: waits until the X window WINDOW is unmapped or destroyed, then until process PID
// has ended, and prints the milliseconds between the two (bench/shutdown.sh).
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Milliseconds on the steady clock, so a change of the system time can't distort a difference; a
// single value has no meaning by itself.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: close_timer PID WINDOW\n");
        return 2;
    }
    // A pidfd polls readable once the process ends, even though it is not our child.
    const int process = int(::syscall(SYS_pidfd_open, std::atoi(argv[1]), 0));
    Display* display = XOpenDisplay(nullptr);
    if (process < 0 || !display) {
        std::fprintf(stderr, "close_timer: no such process or no display\n");
        return 2;
    }
    XSelectInput(display, Window(std::strtoul(argv[2], nullptr, 0)), StructureNotifyMask);
    // The server has handled the event selection before "ready" goes out, so an unmap after that
    // is reported.
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    double gone = -1;
    for (;;) {
        // Xlib may already hold events in its own queue, which poll() on the socket would not see.
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            // The first event counts: an unmap at 500 ms stays the start when the destroy follows
            // at 520.
            if ((e.type == UnmapNotify || e.type == DestroyNotify) && gone < 0)
                gone = nowMs();
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {process, POLLIN, 0}};
        if (::poll(fds, 2, 20000) == 0) {
            std::puts("timeout");
            return 1;
        }
        if (fds[1].revents) {
            if (gone < 0) {
                std::puts("the process ended before its window closed");
                return 1;
            }
            std::printf("%.1f\n", nowMs() - gone);
            return 0;
        }
    }
}
