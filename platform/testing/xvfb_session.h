// Test support for the X11 display: a private virtual X server (Xvfb) on a display
// number it picks itself, the synthetic input tool (xdotool) and the screenshot tool
// (xwd) run against it, and the few Xlib look-ups a test needs (a window by its title,
// the window manager's close request). A test skips when the tools are not installed.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline bool ToolInstalled(const char* name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Runs a program to its end with DISPLAY set; its exit code, or -1.
inline int RunWithDisplay(const std::string& display, std::vector<std::string> args,
                          const std::string& outputPath = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class XvfbSession {
 public:
  explicit XvfbSession(int width = 1024, int height = 768) {
    // The programs under test hand documents and help pages to an opener that opens
    // nothing, unless the test chose one of its own: no browser starts in a test run.
    setenv("TARVO_DESKTOP_OPENER", "true", 0);
    if (!ToolInstalled("Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      // The server ends with the test, even when the test is killed or crashes.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      const std::string fd = std::to_string(fds[1]);
      // -displayfd: the server takes a free display number and writes it to us.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    // The server answers once it has written its number; a connection proves it.
    for (int i = 0; i < 100 && !dpy_; ++i) {
      dpy_ = XOpenDisplay(display_.c_str());
      if (!dpy_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The program under test opens and closes its windows while the test looks at
    // them: a window gone between the query and the look is not an error of the test.
    if (dpy_) {
      static XErrorHandler previous = XSetErrorHandler(nullptr);
      XSetErrorHandler([](Display* d, XErrorEvent* e) -> int {
        if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
        return previous ? previous(d, e) : 0;
      });
    }
  }
  ~XvfbSession() { Stop(); }
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool ok() const { return dpy_ != nullptr; }
  const std::string& display() const { return display_; }
  Display* connection() const { return dpy_; }

  // The server goes away, as when the user's session ends under the program.
  void Stop() {
    if (dpy_) {
      XCloseDisplay(dpy_);
      dpy_ = nullptr;
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

  // A step that waits (--sync) and never sees its event fails after 30 s instead of
  // holding the test up.
  bool Xdotool(std::vector<std::string> args) const {
    args.insert(args.begin(), {"timeout", "30", "xdotool"});
    return RunWithDisplay(display_, args) == 0;
  }

  // The first viewable top-level window whose title holds the text (UTF-8), waiting
  // up to the time given; 0 when none came.
  // With `exact`, the title must be the text.
  Window WaitForWindow(const std::string& title, int timeoutMs = 20000, bool exact = false) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
      if (Window w = FindWindow(title, exact)) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
  }

  Window FindWindow(const std::string& title, bool exact = false) const {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count)) return 0;
    for (unsigned i = count; i-- > 0 && !found;) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
      const std::string t = Title(children[i]);
      if (exact ? t == title : t.find(title) != std::string::npos) found = children[i];
    }
    if (children) XFree(children);
    return found;
  }

  std::string Title(Window w) const {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy_, w, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    return title;
  }

  // The client area's place on the screen.
  bool Origin(Window w, int* x, int* y) const {
    Window child;
    return XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, x, y, &child);
  }

  // Puts key symbols (lower and upper case) on keys that have none, as a national
  // keyboard layout has them, so that xdotool types them without remapping keys on the
  // fly (which races with the program reading the keyboard map).
  void AddKeys(const std::vector<std::pair<KeySym, KeySym>>& symbols) const {
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(dpy_, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(dpy_, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    if (!map) return;
    size_t next = 0;
    for (int code = maxCode; code >= minCode && next < symbols.size(); --code) {
      bool empty = true;
      for (int i = 0; i < perCode; ++i) empty = empty && map[(code - minCode) * perCode + i] == NoSymbol;
      if (!empty) continue;
      KeySym pair[2] = {symbols[next].first, symbols[next].second};
      XChangeKeyboardMapping(dpy_, code, 2, pair, 1);
      ++next;
    }
    XFree(map);
    XSync(dpy_, False);
  }

  // What a window manager sends when the user clicks the close box.
  void RequestClose(Window w) const {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XFlush(dpy_);
  }

  // A screenshot of the window taken by xwd: 0x00RRGGBB pixels row by row.
  bool Screenshot(Window w, const std::string& xwdPath, std::vector<uint32_t>* pixels, int* width,
                  int* height) const {
    if (RunWithDisplay(display_, {"xwd", "-silent", "-id", std::to_string(w)}, xwdPath) != 0) return false;
    std::ifstream in(xwdPath, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return false;
    auto be = [&](size_t at) {
      const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + at;
      return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    };
    const uint32_t headerSize = be(0), depth = be(12), byteOrder = be(28), bitsPerPixel = be(44),
                   bytesPerLine = be(48), colors = be(76);
    *width = int(be(16));
    *height = int(be(20));
    if (depth != 24 || bitsPerPixel != 32) return false;
    const size_t start = size_t(headerSize) + size_t(colors) * 12;
    if (d.size() < start + size_t(bytesPerLine) * size_t(*height)) return false;
    pixels->resize(size_t(*width) * size_t(*height));
    for (int y = 0; y < *height; ++y)
      for (int x = 0; x < *width; ++x) {
        const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + start + size_t(y) * bytesPerLine + x * 4;
        const uint32_t v = byteOrder == 0 ? (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0])
                                          : (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
        (*pixels)[size_t(y) * size_t(*width) + size_t(x)] = v & 0xFFFFFFu;
      }
    return true;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  Display* dpy_ = nullptr;
};
