// The X11 clipboard: texts the system copies are offered to the display's other
// programs (the CLIPBOARD selection, as UTF-8, Latin-1 or a list of targets), and a
// text another program copied is fetched when the system opens its clipboard. The
// system's own clipboard (its private formats, shared between its processes) stays as
// it is: the display only adds texts to it. Every X call is made on the calling
// thread's own connection, with a small unmapped window of that connection as the
// selection's owner and the place replies arrive.
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "cp1250.h"
#include "x11_display.h"

namespace platform::display {
namespace {

constexpr int kReplyWaitMs = 1000;  // how long another program may take to hand over its text
constexpr long kMaxTextBytes = 16 << 20;

struct ClipboardState {
  std::mutex lock;
  std::string offered;  // UTF-8: what the system copied last
  bool hasText = false;
  std::unordered_map<Display*, Window> windows;  // each connection's owner window
};

ClipboardState& Clip() {
  static ClipboardState* state = new ClipboardState;
  return *state;
}

Atom Intern(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

Window OwnerWindow(Display* dpy) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  Window& w = s.windows[dpy];
  if (!w) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    w = XCreateWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                      CWEventMask, &a);
  }
  return w;
}

bool OwnWindow(Display* dpy, Window w) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto& [d, window] : s.windows)
    if (window == w) return true;
  (void)dpy;
  return false;
}

std::string Latin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = cp1250::DecodeUtf8(utf8, i);
    out.push_back(cp < 0x100 ? static_cast<char>(cp) : '?');
  }
  return out;
}

void Answer(Display* dpy, const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = dpy;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // Obsolete clients name no property: the target's name serves.
  const Atom property = request.property != None ? request.property : request.target;
  const Atom utf8 = Intern(dpy, "UTF8_STRING"), targets = Intern(dpy, "TARGETS"), text = Intern(dpy, "TEXT");
  std::string offered;
  bool hasText;
  {
    ClipboardState& s = Clip();
    std::lock_guard<std::mutex> guard(s.lock);
    offered = s.offered;
    hasText = s.hasText;
  }
  if (request.selection == Intern(dpy, "CLIPBOARD") && request.requestor != None) {
    if (request.target == targets) {
      const Atom list[] = {targets, utf8, XA_STRING, text};
      XChangeProperty(dpy, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(list), hasText ? 4 : 1);
      reply.property = property;
    } else if (hasText && (request.target == utf8 || request.target == text || request.target == XA_STRING)) {
      const std::string bytes = request.target == XA_STRING ? Latin1(offered) : offered;
      XChangeProperty(dpy, request.requestor, property, request.target == XA_STRING ? XA_STRING : utf8, 8,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
      reply.property = property;
    }
  }
  XSendEvent(dpy, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

}  // namespace

bool X11ClipboardEvent(Display* dpy, XEvent& event) {
  if (event.type == SelectionRequest && OwnWindow(dpy, event.xselectionrequest.owner)) {
    Answer(dpy, event.xselectionrequest);
    return true;
  }
  if (event.type == SelectionClear && OwnWindow(dpy, event.xselectionclear.window)) return true;
  if (event.type == SelectionNotify && OwnWindow(dpy, event.xselection.requestor)) return true;  // late reply
  return false;
}

void X11ClipboardChanged(const char* text, void*) {
  Display* dpy = X11ThreadConnection();
  if (!dpy) return;
  {
    ClipboardState& s = Clip();
    std::lock_guard<std::mutex> guard(s.lock);
    s.hasText = text != nullptr;
    s.offered = text ? cp1250::ToUtf8(text) : std::string();
  }
  // The system's clipboard is the current one again, with or without a text.
  XSetSelectionOwner(dpy, Intern(dpy, "CLIPBOARD"), OwnerWindow(dpy), CurrentTime);
  XFlush(dpy);
}

int X11ClipboardForeignText(char* buffer, int size, void*) {
  Display* dpy = X11ThreadConnection();
  if (!dpy || !buffer || size <= 0) return -1;
  const Atom clipboard = Intern(dpy, "CLIPBOARD");
  const Window owner = XGetSelectionOwner(dpy, clipboard);
  if (owner == None || OwnWindow(dpy, owner)) return -1;
  const Window window = OwnerWindow(dpy);
  const Atom utf8 = Intern(dpy, "UTF8_STRING"), property = Intern(dpy, "TARVO_CLIPBOARD");
  XConvertSelection(dpy, clipboard, utf8, property, window, CurrentTime);
  XFlush(dpy);
  // The reply is waited for on its own: other events stay queued for the pump.
  XEvent reply;
  bool replied = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyWaitMs);
  while (!replied && std::chrono::steady_clock::now() < deadline) {
    XPending(dpy);
    if (XCheckTypedWindowEvent(dpy, window, SelectionNotify, &reply)) {
      replied = true;
      break;
    }
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 20);
  }
  if (!replied || reply.xselection.property == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(dpy, window, property, 0, kMaxTextBytes / 4, True, AnyPropertyType, &type, &format,
                         &items, &after, &data) != Success)
    return -1;
  // Only a text in one piece is taken (a huge one comes in increments, which are not).
  const bool usable = data && format == 8 && (type == utf8 || type == XA_STRING);
  if (usable) {
    const std::string bytes(reinterpret_cast<char*>(data), items);
    if (type == XA_STRING) {
      for (unsigned char c : bytes) {
        const int b = cp1250::FromUnicode(c);
        text.push_back(static_cast<char>(b < 0 ? '?' : b));
      }
    } else {
      text = cp1250::FromUtf8(bytes);
    }
  }
  if (data) XFree(data);
  if (!usable) return -1;
  text.resize(strnlen(text.c_str(), text.size()));  // no NUL inside a text
  const int length = static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
  const size_t copied = std::min<size_t>(text.size(), size_t(size) - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = 0;
  return length;
}

}  // namespace platform::display
