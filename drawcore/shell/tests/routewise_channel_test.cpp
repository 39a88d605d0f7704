// The Routewise command channel: a command sent by another process over the user's
// socket reaches the main window as WM_COMMAND 2048 once the sub-system is ready; what is
// not a Routewise command, what comes while the system is busy, a malformed request and a
// peer of another user are refused.
#include "routewise_channel.h"
#include "command_sequencer.h"
#include "second_process.h"
#include "shell_fixture.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_commands;

LRESULT CALLBACK RoutewiseMainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DDE_INITIATE)
    return RoutewiseDdeInitiate(w, m, reinterpret_cast<HWND>(wp), lp);
  if (m == WM_COMMAND && wp == ROUTEWISE_COMMAND_MESSAGE) {
    g_commands.emplace_back(reinterpret_cast<const char*>(lp));
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class Routewise : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_commands.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = RoutewiseMainProc;
    wc.lpszClassName = "RoutewiseTestMain";
    RegisterClassA(&wc);
    main_ = CreateWindowExA(0, "RoutewiseTestMain", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                            nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
    // A folder every user can reach, so that a stranger can be tried.
    char folder[] = "/tmp/tarvo-routewise-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    folder_ = folder;
    setenv("TARVO_ROUTEWISE_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    RoutewiseListenerStop();
    DestroyWindow(main_);
    std::filesystem::remove_all(folder_);
    ShellTest::TearDown();
  }
  // A peer in a child process: connects (at once, without waiting for room in the
  // listen queue, when `noWait`), sends the lines and exits with 0 when every reply is the
  // expected one; a reply that does not come within 20 seconds fails it.
  pid_t Peer(const std::vector<std::string>& lines, const std::string& reply, uid_t uid = 0,
             bool noWait = false) {
    const std::string path = RoutewiseSocketPath();
    const pid_t child = fork();
    if (child != 0) return child;
    if (uid != 0 && setuid(uid) != 0) _exit(3);
    const int fd = socket(AF_UNIX, SOCK_STREAM | (noWait ? SOCK_NONBLOCK : 0), 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(4);
    if (noWait) fcntl(fd, F_SETFL, 0);
    const timeval patience{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string got;
    for (const std::string& line : lines) {
      // A refused peer may find the connection closed before it writes.
      if (send(fd, line.data(), line.size(), MSG_NOSIGNAL) < 0 && reply != "REFUSED\n") _exit(5);
      char buffer[64];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      got.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
      if (got != reply) _exit(1);
    }
    _exit(0);
  }
  // Answers the conversations while the peers run; how many of them exited with 0.
  int Succeeded(std::vector<pid_t> children) {
    int succeeded = 0;
    while (!children.empty()) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      for (size_t i = 0; i < children.size();) {
        int status = 0;
        if (waitpid(children[i], &status, WNOHANG) != children[i]) {
          ++i;
          continue;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
      }
      usleep(2000);
    }
    // What the conversations posted last.
    for (int i = 0; i < 50; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      usleep(1000);
    }
    return succeeded;
  }
  // A conversation held in this process, as the work-area window holds it: the client's
  // window, or null when the main window did not answer.
  HWND Conversation(HWND client) {
    const ATOM app = GlobalAddAtomA(ROUTEWISE_APPLICATION);
    if (RoutewiseDdeInitiate(main_, WM_DDE_INITIATE, client, MAKELPARAM(app, 0)) != 1u) return nullptr;
    return GetWindow(main_, GW_CHILD);
  }
  static void Request(HWND conversation, HWND client, const char* text, UINT format = CF_TEXT) {
    const ATOM item = GlobalAddAtomA(text);
    SendMessageA(conversation, WM_DDE_REQUEST, reinterpret_cast<WPARAM>(client),
                 PackDDElParam(WM_DDE_REQUEST, format, item));
    GlobalDeleteAtom(item);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  static HWND ClientWindow() {
    return CreateWindowExA(0, "ShellTestMain", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }
  // One peer: 0 when every reply was the expected one.
  int Client(const std::vector<std::string>& lines, const std::string& reply, uid_t uid = 0) {
    return Succeeded({Peer(lines, reply, uid)}) == 1 ? 0 : 1;
  }
  HWND main_ = nullptr;
  std::string folder_;
};

TEST_F(Routewise, ACommandFromAnotherProcessReachesTheMainWindow) {
  ASSERT_EQ(RoutewiseListenerStart(main_), 0);
  struct stat st {};
  ASSERT_EQ(stat(RoutewiseSocketPath(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);   // the socket is the user's alone
  SendRoutewiseRedy();
  ASSERT_EQ(Client({"RoutewiseCommand>>>   OpenProject Alfa\n"}, "ACK\n"), 0);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0], "OpenProject Alfa");

  // Not a Routewise command: acknowledged, refused with a box, not delivered.
  ASSERT_EQ(Client({"OpenProject Beta\n"}, "ACK\n"), 0);
  EXPECT_EQ(g_commands.size(), 1u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "This is NOT a 'ROUTEWISE' command!!!", 0), 0);

  // A running command makes the system busy: string 802, and the command is dropped.
  ProcessItem(NoFunction, nullptr, 0, nullptr, 0);
  ASSERT_EQ(Client({"RoutewiseCommand>>>Zoom\n"}, "ACK\n"), 0);
  ProcessClear();
  SendRoutewiseRedy();
  EXPECT_EQ(g_commands.size(), 1u);
}

TEST_F(Routewise, MalformedRequestsAndStrangersAreRefused) {
  ASSERT_EQ(RoutewiseListenerStart(main_), 0);
  SendRoutewiseRedy();
  EXPECT_EQ(Client({"RoutewiseCommand>>>a\x01" "b\n"}, "REFUSED\n"), 0);
  EXPECT_EQ(Client({"RoutewiseCommand>>>" + std::string(300, 'x') + "\n"}, "REFUSED\n"), 0);
  EXPECT_TRUE(g_commands.empty());
  if (geteuid() != 0) GTEST_SKIP() << "another user's process needs root to start";
  // Open the folder and the socket to everyone: the peer's credentials still refuse it.
  chmod(folder_.c_str(), 0777);
  chmod(RoutewiseSocketPath(), 0777);
  EXPECT_EQ(Client({"RoutewiseCommand>>>Zoom\n"}, "REFUSED\n", 65534), 0);
  EXPECT_TRUE(g_commands.empty());
}

// A socket folder that others may enter or write is refused with a box, and no socket
// is made in it: another user could have put his own in its place.
TEST_F(Routewise, AFolderNotTheUsersAloneIsRefused) {
  for (mode_t mode : {0777, 0770, 0705, 0500}) {
    SCOPED_TRACE(mode);
    AutomationLogClear();
    ASSERT_EQ(chmod(folder_.c_str(), mode), 0);
    EXPECT_EQ(RoutewiseListenerStart(main_), -1);
    EXPECT_STREQ(RoutewiseSocketPath(), "");
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem csak a felhasználóé", 0), 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, folder_.c_str(), 0), 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
  AutomationLogClear();
  EXPECT_EQ(RoutewiseListenerStart(main_), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(Routewise, OnlyTheLastCommandBeforeReadinessRuns) {
  // Readiness, once reported, lasts as long as the program.
  if (!InAProgramOfItsOwn()) return;
  HWND client = ClientWindow();
  const ATOM other = GlobalAddAtomA("Masik");
  EXPECT_EQ(RoutewiseDdeInitiate(main_, WM_DDE_INITIATE, client, MAKELPARAM(other, 0)), 0u);
  HWND conversation = Conversation(client);
  ASSERT_TRUE(conversation);
  Request(conversation, client, "RoutewiseCommand>>>Elso");
  Request(conversation, client, "RoutewiseCommand>>>Masodik");
  EXPECT_TRUE(g_commands.empty());
  EXPECT_EQ(SendRoutewiseRedy(), 1);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  ASSERT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(g_commands[0], "Masodik");
  Request(conversation, client, "RoutewiseCommand>>>Harmadik", 2);   // not text: acknowledged, ignored
  EXPECT_EQ(g_commands.size(), 1u);

  SendMessageA(conversation, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client), 0);
  EXPECT_FALSE(IsWindow(conversation));
  EXPECT_TRUE(Conversation(client));
  DestroyWindow(client);
}

// A conversation that went with its window, never terminated, is no conversation: the
// next peer gets a window of its own, and its requests arrive.
TEST_F(Routewise, AConversationGoneWithItsWindowMakesWayForTheNext) {
  SendRoutewiseRedy();
  HWND client = ClientWindow();
  ASSERT_TRUE(Conversation(client));
  DestroyWindow(main_);
  main_ = CreateWindowExA(0, "RoutewiseTestMain", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                          nullptr, nullptr);
  host_->MainWindowHandle = main_;
  HWND conversation = Conversation(client);
  ASSERT_TRUE(conversation);
  Request(conversation, client, "RoutewiseCommand>>>Ujra");
  EXPECT_EQ(g_commands, std::vector<std::string>{"Ujra"});
  SendMessageA(conversation, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client), 0);
  DestroyWindow(client);
}

// One conversation is held at a time: a peer that connects and stays silent is let go
// once another waits, and a burst of peers waits its turn in the listen queue.
TEST_F(Routewise, ASilentPeerMakesWayAndABurstOfPeersIsQueued) {
  ASSERT_EQ(RoutewiseListenerStart(main_), 0);
  SendRoutewiseRedy();
  const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, RoutewiseSocketPath());
  ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Client({"RoutewiseCommand>>>Zoom\n"}, "ACK\n"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  ASSERT_EQ(g_commands, std::vector<std::string>{"Zoom"});
  char byte = 0;
  EXPECT_EQ(recv(silent, &byte, 1, MSG_DONTWAIT), 0);  // closed by the listener
  close(silent);

  std::vector<pid_t> burst;
  for (int i = 0; i < 40; ++i) burst.push_back(Peer({"RoutewiseCommand>>>Pan\n"}, "ACK\n", 0, true));
  EXPECT_EQ(Succeeded(burst), 40);
  EXPECT_EQ(g_commands.size(), 41u);
}

}  // namespace
