// The Routewise command channel: the conversation window that answers the Routewise
// program's requests and hands its commands to the main window, and the local socket
// that carries the conversation here in place of system-wide DDE.
#include "routewise_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "../base/base_messages.h"
#include "cp1250.h"
#include "../base/context.h"
#include "../command/command.h"
#include "message_box.h"
#include "toolbar_state.h"

namespace {

constexpr const char* kCaption = "TarvoCAD Routewise System V8.40";
constexpr size_t kMarkerLength = 19;
constexpr int kMaxLeadingSpaces = 239;
// Readiness reported from another thread (the sub-systems' start threads): the pending
// command runs in the conversation window's own thread, where its boxes belong.
constexpr UINT kRunPending = WM_USER + 1;

struct Channel {
  int32_t connected = 0;
  std::atomic<int32_t> ready{0};   // set by the sub-system, possibly from its own thread
  int32_t pending = 0;
  HWND conversation = nullptr;
  char request[260] = {};
  char command[260] = {};
  bool classRegistered = false;
};
Channel g_channel;

void RequestDrop() {
  g_channel.pending = 0;
  g_channel.request[0] = 0;
}

void RefusalBox(const char* text) {
  const ApplDllVezMu* host = drawbase::Host();
  BaseMessageBox(host ? host->MainWindowHandle : nullptr, text, kCaption, 0x10);
  RequestDrop();
}

void AckPost(HWND client, HWND conversation) {
  PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(conversation),
               PackDDElParam(WM_DDE_ACK, 0, 0));
}

}  // namespace

uint32_t RoutewiseDdeInitiate(HWND window, UINT message, HWND client, LPARAM atoms) {
  if (message != WM_DDE_INITIATE) return 0;
  char name[260];
  if (GlobalGetAtomNameA(LOWORD(atoms), name, sizeof name) == 0 ||
      std::strcmp(name, ROUTEWISE_APPLICATION) != 0)
    return 0;
  GlobalGetAtomNameA(HIWORD(atoms), g_channel.request, sizeof g_channel.request);
  if (!g_channel.connected || !g_channel.conversation) {
    if (!g_channel.classRegistered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RoutewiseDdeWndProc;
      wc.lpszClassName = "ClientDDEWndClass";
      if (!RegisterClassA(&wc)) return 0;
      g_channel.classRegistered = true;
    }
    g_channel.conversation = CreateWindowExA(0, "ClientDDEWndClass", "ClientDDE", WS_CHILD, 0, 0,
                                             0, 0, window, nullptr, nullptr, nullptr);
    if (!g_channel.conversation) return 0;
    g_channel.connected = 1;
  }
  SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(g_channel.conversation),
               PackDDElParam(WM_DDE_ACK, 0, 0));
  return 1;
}

LRESULT CALLBACK RoutewiseDdeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPending) {
    RoutewiseCommandRun();
    return 0;
  }
  // The conversation also goes with its parent, unterminated: a handle kept past it
  // would be handed to the next peer, whose requests would then reach nobody.
  if (message == WM_NCDESTROY && window == g_channel.conversation) {
    g_channel.conversation = nullptr;
    g_channel.connected = 0;
    RequestDrop();
  }
  if (message < WM_DDE_FIRST || message > WM_DDE_LAST)
    return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DDE_REQUEST: {
      g_channel.request[0] = 0;
      UINT_PTR format = 0, item = 0;
      UnpackDDElParam(message, lParam, &format, &item);
      if (item != 0 && format == CF_TEXT) {
        GlobalGetAtomNameA(static_cast<ATOM>(item), g_channel.request, 260);
        g_channel.pending = 1;
        RoutewiseCommandRun();
      }
      AckPost(reinterpret_cast<HWND>(wParam), window);
      return 1;
    }
    case WM_DDE_TERMINATE:
    case WM_DDE_UNADVISE:
      RoutewiseChannelClose();
      return 1;
    default:
      return 1;
  }
}

void RoutewiseChannelClose(void) {
  if (!g_channel.connected) return;
  g_channel.connected = 0;
  RequestDrop();
  HWND conversation = g_channel.conversation;
  g_channel.conversation = nullptr;
  if (conversation) DestroyWindow(conversation);
}

void RoutewiseCommandRun(void) {
  if (!g_channel.connected || !g_channel.ready || !g_channel.pending || !g_channel.request[0])
    return;
  if (!std::strstr(g_channel.request, ROUTEWISE_COMMAND_MARKER)) {
    RefusalBox("This is NOT a 'ROUTEWISE' command!!!");
    return;
  }
  if (drawcmd::Process().StepCount > 0 || DisabledToolBar(-128000, 0) != 0) {
    RefusalBox(drawbase::BaseString(802));
    return;
  }
  const char* text = g_channel.request + kMarkerLength;
  if (std::strlen(g_channel.request) < kMarkerLength) text = "";
  for (int skipped = 0; *text == ' ' && skipped < kMaxLeadingSpaces; ++skipped) ++text;
  const size_t length = strnlen(text, sizeof g_channel.command - 1);
  std::memcpy(g_channel.command, text, length);
  g_channel.command[length] = 0;
  const ApplDllVezMu* host = drawbase::Host();
  PostMessageA(host ? host->MainWindowHandle : nullptr, WM_COMMAND, ROUTEWISE_COMMAND_MESSAGE,
               reinterpret_cast<LPARAM>(g_channel.command));
  RequestDrop();
}

int32_t SendRoutewiseRedy(void) {
  g_channel.ready = 1;
  if (!g_channel.connected) return 0;
  HWND conversation = g_channel.conversation;
  if (conversation && GetWindowThreadProcessId(conversation, nullptr) != GetCurrentThreadId())
    PostMessageA(conversation, kRunPending, 0, 0);
  else
    RoutewiseCommandRun();
  return 1;
}

// ---------------------------------------------------------------------------
// The socket. One connection is one conversation; each line the peer writes is one
// request item, answered with "ACK" once the conversation window has taken it. A peer of
// another user, or a line that is too long or holds control characters, gets "REFUSED"
// and the connection is closed. Conversations are held one at a time, as the window
// holds one: the others wait in the listen queue, and a conversation that has sent no
// request for a while is closed once another peer waits.

namespace {

constexpr size_t kMaxRequest = 259;
constexpr int kPollMs = 20;
// How long a conversation may stay without a request while another peer waits.
constexpr auto kIdleLimit = std::chrono::seconds(5);

struct Listener {
  int socket = -1;
  int wake[2] = {-1, -1};
  std::thread thread;
  std::atomic<bool> stop{false};
  HWND mainWindow = nullptr;
  std::string path;
};
Listener g_listener;

// The peer end of one conversation, a window of the listener's thread.
struct Peer {
  HWND conversation = nullptr;
  int acks = 0;
};
thread_local Peer* t_peer = nullptr;

LRESULT CALLBACK PeerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DDE_ACK && t_peer) {
    if (!t_peer->conversation) t_peer->conversation = reinterpret_cast<HWND>(wParam);
    t_peer->acks += 1;
    FreeDDElParam(message, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void PumpOwnMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void Reply(int fd, const char* text) {
  const size_t n = std::strlen(text);
  if (send(fd, text, n, MSG_NOSIGNAL) < 0) return;
}

bool SameUser(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
    return false;
  return cred.uid == geteuid();
}

bool RequestWellFormed(const std::string& line) {
  if (line.size() > kMaxRequest) return false;
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Waits for the next acknowledgement of the conversation, answering the window's
// messages meanwhile.
bool AckWait(Peer& peer, int before) {
  while (peer.acks == before) {
    if (g_listener.stop.load()) return false;
    PumpOwnMessages();
    if (peer.acks != before) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Whether a peer waits in the listen queue for its conversation.
bool AnotherPeerWaits() {
  pollfd p{g_listener.socket, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void Converse(int fd) {
  Peer peer;
  t_peer = &peer;
  HWND self = CreateWindowExA(0, "RoutewisePeerWndClass", "", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, nullptr, nullptr);
  const ATOM application = GlobalAddAtomA(ROUTEWISE_APPLICATION);
  const ATOM topic = GlobalAddAtomA("System");
  // Posted, not sent: a listener blocked in a send could not be stopped by a main
  // thread that is shutting down and waiting for it.
  PostMessageA(g_listener.mainWindow, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(self),
               MAKELPARAM(application, topic));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!peer.conversation && !g_listener.stop.load() &&
         std::chrono::steady_clock::now() < deadline) {
    PumpOwnMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  GlobalDeleteAtom(application);
  GlobalDeleteAtom(topic);
  if (!peer.conversation) {
    Reply(fd, "REFUSED\n");
  } else {
    std::string pending;
    bool open = true;
    auto lastRequest = std::chrono::steady_clock::now();
    while (open && !g_listener.stop.load()) {
      pollfd p{fd, POLLIN, 0};
      const int ready = poll(&p, 1, kPollMs);
      PumpOwnMessages();
      // A peer that stays silent, or sends only part of a request, would hold every
      // other one off.
      if (std::chrono::steady_clock::now() - lastRequest >= kIdleLimit && AnotherPeerWaits()) break;
      if (ready <= 0) continue;
      char buffer[512];
      const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      for (size_t end; open && (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!RequestWellFormed(line)) {
          Reply(fd, "REFUSED\n");
          open = false;
          break;
        }
        const ATOM item = line.empty() ? 0 : GlobalAddAtomA(line.c_str());
        const int before = peer.acks;
        PostMessageA(peer.conversation, WM_DDE_REQUEST, reinterpret_cast<WPARAM>(self),
                     PackDDElParam(WM_DDE_REQUEST, CF_TEXT, item));
        const bool acked = AckWait(peer, before);
        if (item) GlobalDeleteAtom(item);
        if (!acked) open = false;
        else Reply(fd, "ACK\n");
        lastRequest = std::chrono::steady_clock::now();
      }
      if (open && pending.size() > kMaxRequest + 1) {
        Reply(fd, "REFUSED\n");
        open = false;
      }
    }
    PostMessageA(peer.conversation, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(self), 0);
  }
  DestroyWindow(self);
  t_peer = nullptr;
}

void ListenLoop() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PeerWndProc;
  wc.lpszClassName = "RoutewisePeerWndClass";
  RegisterClassA(&wc);
  while (!g_listener.stop.load()) {
    pollfd p[2] = {{g_listener.socket, POLLIN, 0}, {g_listener.wake[0], POLLIN, 0}};
    if (poll(p, 2, kPollMs) <= 0) {
      PumpOwnMessages();
      continue;
    }
    if (p[1].revents) break;
    const int fd = accept4(g_listener.socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    if (!SameUser(fd)) Reply(fd, "REFUSED\n");
    else Converse(fd);
    close(fd);
  }
}

enum class FolderCheck { Private, Missing, Shared };

// The folder of the socket: one of the user's own that nobody else may enter, never one
// another user could swap or where another could put a socket of his in its place.
FolderCheck SocketFolder(std::string& folder) {
  if (const char* dir = std::getenv("TARVO_ROUTEWISE_DIR"); dir && dir[0]) {
    folder = dir;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0]) {
    folder = runtime;
  } else {
    folder = "/tmp/tarvowin-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return FolderCheck::Missing;
  }
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) return FolderCheck::Missing;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 0777) != 0700) return FolderCheck::Shared;
  return FolderCheck::Private;
}

void SharedFolderRefused(HWND mainWindow, const std::string& folder) {
  char text[700];
  std::snprintf(text, sizeof text,
                "A Routewise parancscsatorna nem indult el: a(z) '%s' mappa nem csak a felhasználóé.\n"
                "A mappa a felhasználó saját mappája legyen, és csak ő érhesse el (jogai: 0700)!"_cp,
                folder.c_str());
  BaseMessageBox(mainWindow, text, kCaption, 0x10);
}

bool AnotherInstanceListens(const sockaddr_un& address) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool answered =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return answered;
}

}  // namespace

int32_t RoutewiseListenerStart(HWND mainWindow) {
  if (g_listener.socket >= 0) return 0;
  std::string folder;
  switch (SocketFolder(folder)) {
    case FolderCheck::Private: break;
    case FolderCheck::Missing: return -1;
    case FolderCheck::Shared:
      SharedFolderRefused(mainWindow, folder);
      return -1;
  }
  const std::string path = folder + "/" + ROUTEWISE_SOCKET_NAME;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (AnotherInstanceListens(address)) return -1;
  unlink(path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const mode_t oldMask = umask(0077);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  umask(oldMask);
  // The queue holds a burst of peers while one conversation is held.
  if (!bound || listen(fd, SOMAXCONN) != 0 || pipe2(g_listener.wake, O_CLOEXEC) != 0) {
    close(fd);
    return -1;
  }
  g_listener.socket = fd;
  g_listener.mainWindow = mainWindow;
  g_listener.path = path;
  g_listener.stop = false;
  g_listener.thread = std::thread(ListenLoop);
  return 0;
}

void RoutewiseListenerStop(void) {
  if (g_listener.socket < 0) return;
  g_listener.stop = true;
  if (write(g_listener.wake[1], "x", 1) < 0) {
    // The stop word alone ends the loop at its next poll.
  }
  if (g_listener.thread.joinable()) g_listener.thread.join();
  close(g_listener.socket);
  close(g_listener.wake[0]);
  close(g_listener.wake[1]);
  unlink(g_listener.path.c_str());
  g_listener.socket = -1;
  g_listener.wake[0] = g_listener.wake[1] = -1;
  g_listener.path.clear();
}

const char* RoutewiseSocketPath(void) { return g_listener.path.c_str(); }
