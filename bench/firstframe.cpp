// Times programs from their start to the first frame they show on an X server, and reads
// their peak resident memory once they have settled. The programs are started in turn, round
// after round, warm-up rounds first, so that a noisy machine slows all of them alike; the ratios
// of their medians to the reference's (the last program named) are the figures, the absolute
// times only context.
//
// Usage: firstframe [--runs N] [--warmup N] [--settle-ms MS] [--frames DIR]
//                   LABEL PROGRAM [LABEL PROGRAM]... REFERENCE-LABEL REFERENCE-PROGRAM
//
// For every program it prints "RESULT startup_ms_LABEL" and "RESULT hwm_kib_LABEL" (medians);
// for every one but the reference also "startup_ratio_LABEL" (its median first frame over the
// reference's), "startup_pair_ratio_LABEL" (the median of the per-round ratios) and
// "hwm_ratio_LABEL".
//
// How a frame is seen: the root window is painted a colour that no Qt window uses; a program's
// window (a top-level window at least 200 pixels each way whose _NET_WM_PID is the child) is
// painted once no pixel of that colour is left in it. Qt creates its windows without a
// background of their own, so until the program's first flush the window shows the root.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long sentinel = 0x010203; // RGB(1, 2, 3)
constexpr int minimumWindowSide = 200;       // skips Qt's small helper windows
constexpr auto timeout = std::chrono::seconds(20);

struct Program {
    std::string label;
    std::string path;
};

struct Sample {
    double mappedMs = 0;
    double paintedMs = 0;
    long hwmKiB = 0;
};

int lastXError = 0;
int onXError(Display *, XErrorEvent *event)
{
    lastXError = event->error_code;
    return 0;
}

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long statusKiB(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

long windowPid(Display *dpy, Window w)
{
    static const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return pid;
}

// Waits until an X event is there or the deadline has passed; false on timeout.
bool waitForX(Display *dpy, Clock::time_point deadline)
{
    if (XPending(dpy))
        return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
        return false;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, int(std::min<long>(left.count(), 50)));
    return true;
}

// A shared-memory image of a window, read back in one request.
class WindowGrabber
{
public:
    WindowGrabber(Display *dpy, Window w)
        : m_dpy(dpy)
        , m_window(w)
    {
        XWindowAttributes attrs;
        XGetWindowAttributes(dpy, w, &attrs);
        m_image = XShmCreateImage(dpy, attrs.visual, unsigned(attrs.depth), ZPixmap, nullptr,
                                  &m_shm, unsigned(attrs.width), unsigned(attrs.height));
        m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(attrs.height),
                             IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(dpy, &m_shm);
        XSync(dpy, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // freed once both sides detach
    }
    ~WindowGrabber()
    {
        XShmDetach(m_dpy, &m_shm);
        XSync(m_dpy, False);
        shmdt(m_shm.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
    }

    // The readers below take 32 bits a pixel, as every 24-bit X server gives them.
    bool usable() const { return m_image && m_image->data && m_image->bits_per_pixel == 32; }

    // One pixel in the middle of the window: cheap to ask for often. A frame arrives in one
    // request, so once this pixel is painted the whole window is worth reading.
    bool middlePainted()
    {
        lastXError = 0;
        XImage *pixel = XGetImage(m_dpy, m_window, m_image->width / 2, m_image->height / 2, 1, 1,
                                  AllPlanes, ZPixmap);
        if (!pixel)
            return false;
        const bool painted = lastXError == 0 && (XGetPixel(pixel, 0, 0) & 0xffffff) != sentinel;
        XDestroyImage(pixel);
        return painted;
    }

    bool grab()
    {
        lastXError = 0;
        const bool ok = XShmGetImage(m_dpy, m_window, m_image, 0, 0, AllPlanes);
        XSync(m_dpy, False);
        return ok && lastXError == 0;
    }

    // No pixel shows the root's colour any more: the program has painted all of its window.
    // Read straight from the image's rows (32 bits a pixel on a 24-bit screen): XGetPixel would
    // take milliseconds for a whole window and delay the moment the frame is seen.
    bool fullyPainted() const
    {
        for (int y = 0; y < m_image->height; ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(
                m_image->data + std::ptrdiff_t(y) * m_image->bytes_per_line);
            for (int x = 0; x < m_image->width; ++x) {
                if ((row[x] & 0xffffff) == sentinel)
                    return false;
            }
        }
        return true;
    }

    void savePpm(const std::string &path) const
    {
        std::FILE *f = std::fopen(path.c_str(), "wb");
        if (!f)
            return;
        std::fprintf(f, "P6\n%d %d\n255\n", m_image->width, m_image->height);
        for (int y = 0; y < m_image->height; ++y) {
            for (int x = 0; x < m_image->width; ++x) {
                const unsigned long p = XGetPixel(m_image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                              static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, f);
            }
        }
        std::fclose(f);
    }

private:
    Display *m_dpy;
    Window m_window;
    XShmSegmentInfo m_shm{};
    XImage *m_image = nullptr;
};

pid_t spawn(const std::string &path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

bool measure(Display *dpy, const Program &program, int settleMs, const std::string &framePath,
             Sample &sample)
{
    const Window root = DefaultRootWindow(dpy);
    XSync(dpy, True); // drop whatever the previous run left

    const auto t0 = Clock::now();
    const pid_t pid = spawn(program.path);
    const auto deadline = t0 + timeout;

    Window window = None;
    while (window == None && waitForX(dpy, deadline)) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != MapNotify || event.xmap.event != root)
                continue;
            XWindowAttributes attrs;
            lastXError = 0;
            if (!XGetWindowAttributes(dpy, event.xmap.window, &attrs) || lastXError)
                continue;
            if (attrs.width >= minimumWindowSide && attrs.height >= minimumWindowSide &&
                windowPid(dpy, event.xmap.window) == pid) {
                window = event.xmap.window;
                sample.mappedMs = msSince(t0);
                break;
            }
        }
    }

    bool painted = false;
    if (window != None) {
        WindowGrabber grabber(dpy, window);
        if (!grabber.usable()) {
            std::fprintf(stderr, "firstframe: cannot read the window back in 32 bits a pixel\n");
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return false;
        }
        while (Clock::now() < deadline) {
            // The time is taken when the frame is seen; reading it all back takes a few ms more.
            if (grabber.middlePainted()) {
                const double seenMs = msSince(t0);
                if (grabber.grab() && grabber.fullyPainted()) {
                    sample.paintedMs = seenMs;
                    painted = true;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (painted && !framePath.empty())
            grabber.savePpm(framePath);
    }

    if (painted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        sample.hwmKiB = statusKiB(pid, "VmHWM");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XSync(dpy, False);
    if (!painted)
        std::fprintf(stderr, "firstframe: %s showed no painted window\n", program.label.c_str());
    return painted;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void usage()
{
    std::fprintf(stderr, "usage: firstframe [--runs N] [--warmup N] [--settle-ms MS] [--frames DIR]"
                         " LABEL PROGRAM [LABEL PROGRAM]... REFERENCE-LABEL REFERENCE-PROGRAM\n");
    std::exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 20, warmup = 3, settleMs = 500;
    std::string framesDir;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--warmup" && i + 1 < argc)
            warmup = std::atoi(argv[++i]);
        else if (arg == "--settle-ms" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (arg == "--frames" && i + 1 < argc)
            framesDir = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            usage();
        else
            positional.push_back(arg);
    }
    if (positional.size() < 4 || positional.size() % 2 != 0 || runs < 1)
        usage();
    std::vector<Program> programs;
    for (size_t i = 0; i < positional.size(); i += 2)
        programs.push_back({positional[i], positional[i + 1]});
    const size_t count = programs.size();
    const size_t reference = count - 1;

    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "firstframe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(onXError);
    if (DefaultDepth(dpy, DefaultScreen(dpy)) != 24 || !XShmQueryExtension(dpy) ||
        ImageByteOrder(dpy) != LSBFirst) {
        std::fprintf(stderr, "firstframe: needs a 24-bit TrueColor screen with MIT-SHM\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    XSetWindowBackground(dpy, root, sentinel);
    XClearWindow(dpy, root);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    std::vector<std::vector<Sample>> samples(count);
    for (int round = 0; round < warmup + runs; ++round) {
        for (size_t which = 0; which < count; ++which) {
            Sample s;
            const bool firstKept = round == warmup && !framesDir.empty();
            const std::string frame =
                firstKept ? framesDir + "/" + programs[which].label + ".ppm" : std::string();
            if (!measure(dpy, programs[which], settleMs, frame, s))
                return 1;
            if (round >= warmup)
                samples[which].push_back(s);
        }
    }
    XCloseDisplay(dpy);

    std::vector<double> paintedMedian(count), hwmMedian(count);
    for (size_t which = 0; which < count; ++which) {
        std::vector<double> painted, mapped, hwm;
        for (const Sample &s : samples[which]) {
            painted.push_back(s.paintedMs);
            mapped.push_back(s.mappedMs);
            hwm.push_back(double(s.hwmKiB));
        }
        paintedMedian[which] = median(painted);
        hwmMedian[which] = median(hwm);
        const char *label = programs[which].label.c_str();
        std::printf("%-12s first frame median %6.1f ms (min %6.1f, max %6.1f), mapped %6.1f ms,"
                    " VmHWM median %6.1f MiB, over %d runs\n",
                    label, paintedMedian[which], *std::min_element(painted.begin(), painted.end()),
                    *std::max_element(painted.begin(), painted.end()), median(mapped),
                    hwmMedian[which] / 1024, runs);
        std::printf("RESULT startup_ms_%s %.6g\nRESULT hwm_kib_%s %.6g\n", label,
                    paintedMedian[which], label, hwmMedian[which]);
    }
    for (size_t which = 0; which < reference; ++which) {
        std::vector<double> pairRatios;
        for (int i = 0; i < runs; ++i) {
            pairRatios.push_back(samples[which][size_t(i)].paintedMs /
                                 samples[reference][size_t(i)].paintedMs);
        }
        const char *label = programs[which].label.c_str();
        const double startupRatio = paintedMedian[which] / paintedMedian[reference];
        const double hwmRatio = hwmMedian[which] / hwmMedian[reference];
        std::printf("%s: first frame %.2fx %s (median of the per-round ratios %.2fx),"
                    " VmHWM %.2fx\n",
                    label, startupRatio, programs[reference].label.c_str(), median(pairRatios),
                    hwmRatio);
        std::printf("RESULT startup_ratio_%s %.6g\nRESULT startup_pair_ratio_%s %.6g\n", label,
                    startupRatio, label, median(pairRatios));
        std::printf("RESULT hwm_ratio_%s %.6g\n", label, hwmRatio);
    }
    std::printf("RESULT startup_runs %d\n", runs);
    return 0;
}
