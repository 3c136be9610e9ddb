// Starts a program on the current X display (one with no window manager)
// and prints how long it took until its window was mapped, and its resident
// memory once the window has been shown for half a second: all of it, and
// the anonymous part that no other process can share.
// usage: bench_mapwatch PROGRAM [ARG...]   prints: MILLISECONDS RSS_KIB ANON_KIB
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long windowPid(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success && data && count == 1 && format == 32)
        pid = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return pid;
}

// A "Name:  1234 kB" line of /proc/PID/status.
long statusKiB(pid_t pid, const std::string &name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    const int fd = ConnectionNumber(display);
    double mapped = -1;
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect
                && windowPid(display, event.xmap.window) == child)
                mapped = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        if (mapped >= 0)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "mapwatch: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(fd, &ready);
        timeval wait{0, 20000};
        select(fd + 1, &ready, nullptr, nullptr, &wait);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            std::fprintf(stderr, "mapwatch: no window after 30 s\n");
            kill(child, SIGKILL);
            return 1;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long rss = statusKiB(child, "VmRSS");
    const long anonymous = statusKiB(child, "RssAnon");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld\n", mapped, rss, anonymous);
    return 0;
}
