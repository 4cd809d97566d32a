// SPDX-License-Identifier: MIT
// The display test's driver, run against an X server (Xvfb):
//   display_driver drive SESSION DUMPDIR
//     plays the session's steps as real X input with xdotool against the
//     program already running on the SDL backend, asks it for each dump
//     (DUMPDIR/request), and after each grabs the X screen as DUMPDIR/NAME.x.png;
//   display_driver compare SESSION HEADLESSDIR SDLDIR
//     compares each dump of the SDL run with the same dump of the headless run:
//     the texts exactly, the pixels inside the windows (the caret left out),
//     both of the program's own screenshot and of what the X server shows, and
//     checks the session's expectations.
// Every wait is bounded; a step that cannot be done fails the run with a reason.
#include "testing/DisplaySession.h"
#include "win/Png.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// A session is parsed into steps, which either drive a live program or judge two directories of
// dumps already made. When driving, TPlayer takes the steps in order: a window step finds the
// reference window and its origin, later pointer steps add their offsets to that origin, and input
// goes out through child xdotool processes. Each dump is a handshake through a request file,
// followed by a grab of the X screen. Comparing needs no X connection: it reads the text dumps,
// takes regions and masks from them, and checks two images per dump against the headless picture.
extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Slept after each pointer, key and close step, and again before a dump request, so a dump right
// after a click comes at least 500 ms after it.
constexpr auto Settle = 250ms;    // for the program to handle what X delivered
constexpr auto DumpTimeout = 15s; // for a requested dump to appear
constexpr auto WindowTimeout = 15s;
constexpr auto CommandTimeout = 10s;

// A file that cannot be opened gives an empty string, the same as an empty file; callers treat
// both as missing.
std::string ReadFile(const std::string& Path) {
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command (no shell), returning its exit code (-1 when it could not run
// or took too long) and what it printed.
int Run(const std::vector<std::string>& Args, std::string* Output = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe. The child's standard error stays the driver's own,
    // so its messages still reach the test log.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // The pointers refer into the strings of Args, which outlive the spawn call; the array must
    // end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the command up in PATH and hands on this process's environment, so xdotool sees the
    // same DISPLAY as XOpenDisplay does. The error comes back as the return value, not through
    // errno.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    // With a blocking pipe, read would wait for a silent child and the deadline below would never
    // be checked. Non-blocking, it returns -1 when nothing is there and the loop goes on to
    // waitpid.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + CommandTimeout;
    int status = 0;
    for (;;) {
        char buf[512];
        ssize_t n;
        // Drained on every round, because a child that fills the pipe would block in its write and
        // never exit.
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child, so that it does not stay behind as a zombie.
            waitpid(pid, &status, 0);
            close(pipeFds[0]);
            std::fprintf(stderr, "display_driver: %s took too long\n", Args[0].c_str());
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    char buf[512];
    ssize_t n;
    // The child may have written between the last read and its exit; this picks up that remainder.
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    if (Output) *Output = out;
    // A child ended by a signal has no exit code and counts as -1, like one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Puts a backslash before regular expression characters, so a title is matched literally: "Save
// (1)" becomes "Save \(1\)".
std::string RegexEscape(const std::string& Text) {
    std::string out;
    for (char c : Text) {
        if (std::strchr(".^$*+?()[]{}|\\", c)) out += '\\';
        out += c;
    }
    return out;
}

// ---- Playing a session ------------------------------------------------------------------------

class TPlayer {
public:
    TPlayer(Display* Dpy, std::string Dir) : FDpy(Dpy), FDir(std::move(Dir)) {}

    // Stops at the first step that fails, since later steps rely on the state it should have left;
    // FError then holds the reason.
    bool Play(const std::vector<win::TSessionStep>& Steps) {
        for (const win::TSessionStep& s : Steps) {
            if (!Step(s)) {
                std::fprintf(stderr, "display_driver: session line %d: %s\n", s.Line, FError.c_str());
                return false;
            }
        }
        return true;
    }

private:
    // Args is a copy, so the program name can be put in front. After that Args[1] is the
    // subcommand: {"click", "3"} reports "xdotool click failed".
    bool Xdotool(std::vector<std::string> Args) {
        Args.insert(Args.begin(), "xdotool");
        if (Run(Args) == 0) return true;
        FError = "xdotool " + Args[1] + " failed";
        return false;
    }

    // Polls until a visible window bears exactly this title, then makes it the reference for later
    // steps. The origin is measured only here, so if the window moves, another window step is
    // needed before pointer steps fit again.
    bool FindWindow(const std::string& Title) {
        // Built by appending: GCC 12 warns wrongly about "^" + text + "$" at -O2.
        std::string pattern = "^";
        pattern += RegexEscape(Title);
        pattern += '$';
        auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            std::string out;
            if (Run({"xdotool", "search", "--onlyvisible", "--name", pattern}, &out) == 0) {
                // The search prints one window id per line; strtoul stops at the first line's end,
                // so the first match is taken.
                unsigned long id = std::strtoul(out.c_str(), nullptr, 10);
                Window child;
                int x = 0, y = 0;
                // Translates the window's own 0,0 to root coordinates, which gives the corner of
                // its contents and not of any frame a window manager puts around it.
                if (id && XTranslateCoordinates(FDpy, id, DefaultRootWindow(FDpy), 0, 0, &x, &y, &child)) {
                    FWindow = id;
                    FOrigin = {x, y};
                    return true;
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        FError = "no visible window titled \"" + Title + "\" appeared";
        return false;
    }

    bool MoveTo(const win::TSessionStep& S) {
        if (!FWindow) {
            FError = "no reference window (a \"window\" step comes first)";
            return false;
        }
        // Step coordinates count from the reference window's corner: with the origin at 100,80, a
        // step at 15,15 moves the pointer to 115,95.
        return Xdotool({"mousemove", std::to_string(FOrigin.x + S.X), std::to_string(FOrigin.y + S.Y)});
    }

    // The request file is the whole protocol: its appearance asks for a dump, its disappearance
    // says the program has answered. Only then is the X screen grabbed, so both pictures show the
    // same state.
    bool Dump(const std::string& Name) {
        std::this_thread::sleep_for(Settle);
        std::string request = FDir + "/request";
        {
            // The inner block closes the stream, and so flushes the name, before the rename.
            std::ofstream out(request + ".tmp");
            out << Name << "\n";
        }
        // A rename within one directory is atomic, so the program finds either no request or a
        // complete one.
        fs::rename(request + ".tmp", request);
        auto deadline = std::chrono::steady_clock::now() + DumpTimeout;
        while (fs::exists(request)) {
            if (std::chrono::steady_clock::now() > deadline) {
                FError = "the program did not answer the dump request \"" + Name + "\"";
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return Grab(FDir + "/" + Name + ".x.png");
    }

    // The X server's own picture of the screen.
    bool Grab(const std::string& Path) {
        Window root = DefaultRootWindow(FDpy);
        XWindowAttributes a;
        XGetWindowAttributes(FDpy, root, &a);
        XImage* image = XGetImage(FDpy, root, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image) {
            FError = "the X screen could not be read";
            return false;
        }
        // Finds how far a channel's mask lies from bit 0: 0xFF0000 gives 16, 0xFF00 gives 8. The
        // test for zero ends the loop for an empty mask.
        auto shift = [](unsigned long Mask) {
            int s = 0;
            while (Mask && !(Mask & 1)) {
                Mask >>= 1;
                ++s;
            }
            return s;
        };
        int rs = shift(image->red_mask), gs = shift(image->green_mask), bs = shift(image->blue_mask);
        std::vector<std::uint32_t> pixels(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                // Cuts one channel out of the pixel: from 0x123456 with mask 0xFF00 and shift 8
                // comes 0x34. The three channels are then packed as 0xRRGGBB, whatever order the
                // server uses.
                auto c = [&](unsigned long Mask, int S) {
                    return static_cast<std::uint32_t>((p & Mask) >> S) & 0xFF;
                };
                pixels[static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)] =
                    (c(image->red_mask, rs) << 16) | (c(image->green_mask, gs) << 8) |
                    c(image->blue_mask, bs);
            }
        XDestroyImage(image);
        std::string error;
        if (!win::WritePng(Path, win::TPixelView{pixels.data(), a.width, a.height, a.width}, nullptr,
                           error)) {
            FError = error;
            return false;
        }
        return true;
    }

    // What a window manager sends when its close button is pressed.
    bool Close() {
        if (!FWindow) {
            FError = "no reference window to close";
            return false;
        }
        // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW only asks for closing; the program
        // decides what follows, as it would for a user.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = FWindow;
        e.xclient.message_type = XInternAtom(FDpy, "WM_PROTOCOLS", False);
        // Format 32 selects the data.l array, whose elements are longs even where a long has 64
        // bits.
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(FDpy, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask, the server delivers the event to the client that created the
        // window.
        XSendEvent(FDpy, FWindow, False, NoEventMask, &e);
        // Xlib buffers requests; without this the message could still be unsent while the settling
        // time runs.
        XSync(FDpy, False);
        return true;
    }

    // Steps that return directly skip the settling pause: finding a window and dumping do their
    // own waiting, and a wait step is itself a pause.
    bool Step(const win::TSessionStep& S) {
        using K = win::TSessionStep;
        bool ok = true;
        switch (S.Kind) {
        case K::Window: return FindWindow(S.Text);
        case K::Move: ok = MoveTo(S); break;
        case K::Click:
            // X numbers the buttons 1 left, 2 middle and 3 right. The click is sent only if the
            // move succeeded.
            ok = MoveTo(S) && Xdotool({"click", S.Button == win::TMouseButton::Right    ? "3"
                                                : S.Button == win::TMouseButton::Middle ? "2"
                                                                                        : "1"});
            break;
        case K::DblClick: ok = MoveTo(S) && Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}); break;
        // The "--" ends the options, so text beginning with a dash is typed and not parsed.
        case K::Type: ok = Xdotool({"type", "--delay", "40", "--", S.Text}); break;
        case K::Key: ok = Xdotool({"key", "--", S.Text}); break;
        case K::Wait: std::this_thread::sleep_for(std::chrono::milliseconds(S.Ms)); return true;
        case K::Dump: return Dump(S.Text);
        case K::Close: ok = Close(); break;
        // Expectations need the finished dumps of both runs, so Compare checks them.
        case K::Expect: return true;
        }
        std::this_thread::sleep_for(Settle);
        return ok;
    }

    Display* FDpy;
    std::string FDir;
    Window FWindow = 0;
    struct {
        int x = 0, y = 0;
    } FOrigin;
    std::string FError;
};

// ---- Comparing ----------------------------------------------------------------------------------

struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
};

// Returns nothing when the file is missing or is not a readable PNG.
std::optional<TImage> ReadPng(const std::string& Path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, Path.c_str())) return std::nullopt;
    // Set between the two read calls, this makes libpng convert to three bytes per pixel whatever
    // the file stores. PNG_IMAGE_SIZE depends on it, so the buffer is sized afterwards.
    image.format = PNG_FORMAT_RGB;
    TImage out;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.Rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// Right and bottom are exclusive: 10,10,12,12 covers four pixels.
struct TBox {
    int L = 0, T = 0, R = 0, B = 0;
    bool Has(int X, int Y) const { return X >= L && X < R && Y >= T && Y < B; }
};

// Collects the boxes from dump lines that start with the key and a space: "region 10,20,110,70"
// gives L 10, T 20, R 110, B 70. Lines without four numbers are passed over.
std::vector<TBox> Boxes(const std::string& Dump, const std::string& Key) {
    std::vector<TBox> out;
    std::istringstream in(Dump);
    std::string line;
    while (std::getline(in, line)) {
        TBox b;
        if (line.rfind(Key + " ", 0) == 0 &&
            std::sscanf(line.c_str() + Key.size() + 1, "%d,%d,%d,%d", &b.L, &b.T, &b.R, &b.B) == 4)
            out.push_back(b);
    }
    return out;
}

// Counts the pixels that differ inside the regions, outside the masks.
bool SamePixels(const std::string& What, const std::string& PathA, const std::string& PathB,
                const std::vector<TBox>& Regions, const std::vector<TBox>& Masks) {
    std::optional<TImage> a = ReadPng(PathA), b = ReadPng(PathB);
    if (!a || !b) {
        std::fprintf(stderr, "%s: cannot read %s\n", What.c_str(), (!a ? PathA : PathB).c_str());
        return false;
    }
    long differ = 0, compared = 0;
    // Regions are clipped to both images, so the indexing below stays inside each buffer. A pixel
    // lying in two regions is counted twice.
    for (const TBox& r : Regions)
        for (int y = std::max(r.T, 0); y < r.B && y < a->Height && y < b->Height; ++y)
            for (int x = std::max(r.L, 0); x < r.R && x < a->Width && x < b->Width; ++x) {
                bool masked = false;
                for (const TBox& m : Masks)
                    masked = masked || m.Has(x, y);
                if (masked) continue;
                ++compared;
                // Rows are packed without padding: in an image 100 wide, pixel 5,2 starts at byte
                // (2 * 100 + 5) * 3 = 615. Each image uses its own width.
                const unsigned char* pa = &a->Rgb[(static_cast<size_t>(y) * a->Width + x) * 3];
                const unsigned char* pb = &b->Rgb[(static_cast<size_t>(y) * b->Width + x) * 3];
                if (std::memcmp(pa, pb, 3) == 0) continue;
                // Only the first five differences are printed; the total follows in the summary.
                if (++differ <= 5)
                    std::fprintf(stderr,
                                 "%s: pixel %d,%d is %02x%02x%02x headless, %02x%02x%02x on the display\n",
                                 What.c_str(), x, y, pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]);
            }
    if (differ)
        std::fprintf(stderr, "%s: %ld of %ld pixels differ\n", What.c_str(), differ, compared);
    else
        std::printf("%s: %ld pixels alike\n", What.c_str(), compared);
    // Having compared nothing is a failure, or a dump without regions, or one wholly masked, would
    // pass unnoticed.
    return differ == 0 && compared > 0;
}

bool SameText(const std::string& What, const std::string& A, const std::string& B) {
    if (A == B) return true;
    std::istringstream ia(A), ib(B);
    std::string la, lb;
    // Runs until both texts are used up, so extra lines at the end of one are shown against
    // "(nothing)". Only the first differing line is reported.
    for (int n = 1; ia || ib; ++n) {
        bool ha = static_cast<bool>(std::getline(ia, la)), hb = static_cast<bool>(std::getline(ib, lb));
        if (!ha) la = "(nothing)";
        if (!hb) lb = "(nothing)";
        if ((ha || hb) && la != lb) {
            std::fprintf(stderr, "%s: line %d differs\n  headless: %s\n  display:  %s\n", What.c_str(), n,
                         la.c_str(), lb.c_str());
            break;
        }
    }
    return false;
}

// Goes on after a failure, so one run reports the problems of every dump and expectation.
int Compare(const std::vector<win::TSessionStep>& Steps, const std::string& HeadlessDir,
            const std::string& SdlDir) {
    bool ok = true;
    int dumps = 0;
    for (const win::TSessionStep& s : Steps) {
        if (s.Kind == win::TSessionStep::Expect) {
            // The expected text must occur somewhere in the dump of each run; agreement between
            // the two alone is not enough.
            for (const std::string& dir : {HeadlessDir, SdlDir}) {
                std::string dump = ReadFile(dir + "/" + s.Text + ".txt");
                if (dump.find(s.Expected) == std::string::npos) {
                    std::fprintf(stderr, "line %d: %s/%s.txt lacks \"%s\"\n", s.Line, dir.c_str(),
                                 s.Text.c_str(), s.Expected.c_str());
                    ok = false;
                }
            }
            continue;
        }
        if (s.Kind != win::TSessionStep::Dump) continue;
        ++dumps;
        std::string base = s.Text;
        std::string headless = ReadFile(HeadlessDir + "/" + base + ".txt");
        std::string display = ReadFile(SdlDir + "/" + base + ".txt");
        if (headless.empty() || display.empty()) {
            std::fprintf(stderr, "dump %s: missing (%s)\n", base.c_str(),
                         headless.empty() ? "headless" : "display");
            ok = false;
            continue;
        }
        // The check stands before "&& ok" so that it still runs, and reports, after an earlier
        // failure.
        ok = SameText("dump " + base, headless, display) && ok;
        // The texts were just compared, so the headless regions serve for both runs. Masks are
        // joined from both, leaving out a pixel that either run masks.
        std::vector<TBox> regions = Boxes(headless, "region");
        std::vector<TBox> masks = Boxes(headless, "mask");
        for (const TBox& m : Boxes(display, "mask"))
            masks.push_back(m);
        ok = SamePixels("dump " + base + " screenshot", HeadlessDir + "/" + base + ".png",
                        SdlDir + "/" + base + ".png", regions, masks) &&
             ok;
        ok = SamePixels("dump " + base + " X screen", HeadlessDir + "/" + base + ".png",
                        SdlDir + "/" + base + ".x.png", regions, masks) &&
             ok;
    }
    // A session without dump steps would otherwise succeed without having compared a picture.
    if (!dumps) {
        std::fprintf(stderr, "the session has no dumps to compare\n");
        ok = false;
    }
    return ok ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr, "usage: display_driver drive SESSION DUMPDIR\n"
                         "       display_driver compare SESSION HEADLESSDIR SDLDIR\n");
    return 2;
}

} // namespace

// Exits with 0 on success, 1 when a step or comparison failed, and 2 when the arguments, the
// session file or the X display are unusable.
int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    std::string mode = argv[1];
    std::string text = ReadFile(argv[2]);
    std::vector<win::TSessionStep> steps;
    std::string error;
    // The whole session is parsed before anything is played, so a syntax error in its last line
    // stops the run before any input is sent.
    if (text.empty() || !win::ParseSession(text, steps, error)) {
        std::fprintf(stderr, "display_driver: %s: %s\n", argv[2],
                     text.empty() ? "cannot read it" : error.c_str());
        return 2;
    }
    if (mode == "compare" && argc == 5) return Compare(steps, argv[3], argv[4]);
    if (mode != "drive" || argc != 4) return Usage();
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "display_driver: cannot open the X display\n");
        return 2;
    }
    TPlayer player(dpy, argv[3]);
    bool ok = player.Play(steps);
    XCloseDisplay(dpy);
    return ok ? 0 : 1;
}
