// Times program start-up the way a user sees it: from launching the program to its window
// being mapped on the X display, and notes the process's peak memory. Runs the programs given
// in turn, alternating their order, and prints the median of each.
//
//   startup_probe RUNS TITLE1 PROGRAM1 TITLE2 PROGRAM2
//
// The first program is the one measured, the second the point of comparison. Needs an X display
// without a window manager (Xvfb), so that a top-level window maps straight onto the root.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string title;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<long> peakKilobytes;
    int startsRetried = 0;
};

// A start whose window has not appeared by then is ended and made again: under Wine a start now
// and then never shows its window on a busy machine.
constexpr auto kWindowWait = std::chrono::seconds(30);
constexpr int kStartAttempts = 3;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

std::string WindowTitle(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return {};
    }
    std::string title(name);
    XFree(name);
    return title;
}

// Waits for the next X event, for at most the time left before the deadline.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

void DrainEvents(Display* display) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// One start: true with its figures noted once the window has mapped, false if it did not.
bool TryMeasure(Display* display, Program& program) {
    DrainEvents(display);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // The programs' own chatter would bury the table.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDERR_FILENO);
        }
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    const Clock::time_point deadline = start + kWindowWait;
    bool mapped = false;
    XEvent event;
    while (!mapped && NextEvent(display, event, deadline)) {
        mapped =
            event.type == MapNotify && WindowTitle(display, event.xmap.window) == program.title;
    }
    const Clock::time_point shown = Clock::now();

    // Let the first paint happen before the peak memory is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped) {
        return false;
    }
    program.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(shown - start).count());
    program.peakKilobytes.push_back(usage.ru_maxrss);
    return true;
}

void Measure(Display* display, Program& program) {
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        if (TryMeasure(display, program)) {
            return;
        }
        std::fprintf(
            stderr,
            "startup_probe: no window titled \"%s\" from %s within %lld s (start %d of %d)\n",
            program.title.c_str(), program.path.c_str(),
            static_cast<long long>(kWindowWait.count()), attempt, kStartAttempts);
        if (attempt < kStartAttempts) {
            ++program.startsRetried;
        }
    }
    throw std::runtime_error("no window titled \"" + program.title + "\" from " + program.path +
                             " in " + std::to_string(kStartAttempts) + " starts");
}

template <typename Value>
double Median(std::vector<Value> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1
               ? static_cast<double>(values[middle])
               : (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) /
                     2.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS TITLE1 PROGRAM1 TITLE2 PROGRAM2\n", argv[0]);
        return 2;
    }
    int runs = 0;
    const std::string_view runsText = argv[1];
    const auto [end, parseError] =
        std::from_chars(runsText.data(), runsText.data() + runsText.size(), runs);
    if (parseError != std::errc() || end != runsText.data() + runsText.size() || runs < 1) {
        std::fprintf(stderr, "startup_probe: RUNS must be a positive number, not %s\n", argv[1]);
        return 2;
    }
    Program measured{argv[2], argv[3], {}, {}, 0};
    Program baseline{argv[4], argv[5], {}, {}, 0};

    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 1;
    }
    XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);

    try {
        // One unmeasured start each fills the font and file caches.
        Program warmUp = measured;
        Measure(display.get(), warmUp);
        measured.startsRetried += warmUp.startsRetried;
        warmUp = baseline;
        Measure(display.get(), warmUp);
        baseline.startsRetried += warmUp.startsRetried;
        for (int run = 0; run < runs; ++run) {
            Program& first = run % 2 == 0 ? measured : baseline;
            Program& second = run % 2 == 0 ? baseline : measured;
            Measure(display.get(), first);
            Measure(display.get(), second);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_probe: %s\n", error.what());
        return 1;
    }

    const double time = Median(measured.milliseconds);
    const double baseTime = Median(baseline.milliseconds);
    const double memory = Median(measured.peakKilobytes);
    const double baseMemory = Median(baseline.peakKilobytes);
    std::printf("Start-up, launch to window mapped: median of %d runs each\n", runs);
    std::printf("%-24s %12s %16s\n", "", "time (ms)", "peak RSS (KiB)");
    std::printf("%-24s %12.1f %16.0f\n", measured.title.c_str(), time, memory);
    std::printf("%-24s %12.1f %16.0f\n", baseline.title.c_str(), baseTime, baseMemory);
    std::printf("%-24s %11.3fx %15.3fx   (goal: at most 1.03x on both)\n", "ratio", time / baseTime,
                memory / baseMemory);
    std::printf("starts retried for want of a window: %d of %s, %d of %s\n", measured.startsRetried,
                measured.title.c_str(), baseline.startsRetried, baseline.title.c_str());
    return 0;
}
