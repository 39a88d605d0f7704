// TarvoWin: the host program. It owns the host record and the main window, hands the
// record to Drawcore32, creates the main window on the base's window procedure and
// runs the message loop; with --script it runs a host script instead of waiting for
// input, then closes the system and exits with the script's result. Without a script
// the windows are shown on the X display ($DISPLAY, or the one --display names) and
// take the user's input, and a display that cannot be opened ends the start; with a
// script the system runs headless unless --display names a display.
//
//   TarvoWin [--root <folder>] [--script <file>] [--display <name>]
//            [--width <pixels> --height <pixels>] [--log <file>|-] [--notice <text>]
//            [--help] [--version] [<drawing>...]
//   TarvoWin [--root <folder>] --in-use
//
// What the system shows and the program's own notes are logged, one line each, into
// the log file (--log, else $TARVO_AUTOMATION_LOG, else TarvoWin32/TarvoWin.log on the
// drive); "-" puts them on standard error. Errors always go to standard error.
//
// Exit codes: 0 done (or the quit code of the message loop), 1 the script could not
// be read or failed, 2 the command line or the start failed. With --in-use nothing
// starts: "running" on standard output and 0 when the system already runs on the
// drive, 1 when it does not.
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "cp1250.h"
#include "drawing_file.h"
#include "drawing_size.h"
#include "host_base_state.h"
#include "host_record.h"
#include "platform_paths.h"
#include "routewise_channel.h"
#include "script.h"
#include "script_runner.h"
#include "subsystem_binding.h"
#include "subsystem_background.h"
#include "view.h"
#include "window_redraw.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_user_display.h"
#include "work_area_window.h"

namespace {

constexpr int kExitScriptFailed = 1;
constexpr int kExitStartFailed = 2;
constexpr int kExitNotInUse = 1;
constexpr char kClassName[] = "TarvoWin";
constexpr char kTitle[] = "TarvoCAD VOLMARK";

constexpr char kUsage[] =
    "usage: TarvoWin [--root <folder>] [--script <file>] [--display <name>] [--width <pixels> --height <pixels>] "
    "[--log <file>|-] [--notice <text>] [--help] [--version] [<drawing>...]\n"
    "       TarvoWin [--root <folder>] --in-use";

void Write(FILE* to, const char* format, va_list args) {
  std::fputs("TarvoWin: ", to);
  std::vfprintf(to, format, args);
  std::fputc('\n', to);
}

// An error: on standard error, whatever the log's place.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(stderr, format, args);
  va_end(args);
}

// The program's notes go where the system's log lines go.
FILE* g_notes = stderr;
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Note(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(g_notes, format, args);
  va_end(args);
}

struct Options {
  const char* root = nullptr;
  const char* script = nullptr;
  const char* display = nullptr;
  const char* log = nullptr;
  const char* notice = nullptr;
  bool help = false;
  bool version = false;
  bool inUse = false;
  std::vector<std::string> drawings;
  int width = 0;
  int height = 0;
};

bool ParseSize(const char* text, int* value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < 1 || n > 1000000) return false;
  *value = static_cast<int>(n);
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options->help = true;
      continue;
    }
    if (arg == "--version") {
      options->version = true;
      continue;
    }
    if (arg == "--in-use") {
      options->inUse = true;
      continue;
    }
    // A file manager hands the drawings to open as plain arguments (the desktop entry's %F).
    if (arg.empty() || arg[0] != '-') {
      options->drawings.push_back(arg);
      continue;
    }
    const bool known = arg == "--root" || arg == "--script" || arg == "--width" ||
                       arg == "--height" || arg == "--display" || arg == "--log" || arg == "--notice";
    if (!known) {
      Log("unknown option '%s'; %s", arg.c_str(), kUsage);
      return false;
    }
    if (i + 1 >= argc) {
      Log("%s needs a value", arg.c_str());
      return false;
    }
    const char* value = argv[++i];
    if (arg == "--root") {
      options->root = value;
    } else if (arg == "--script") {
      options->script = value;
    } else if (arg == "--display") {
      options->display = value;
    } else if (arg == "--log") {
      options->log = value;
    } else if (arg == "--notice") {
      options->notice = value;
    } else {
      int* target = arg == "--width" ? &options->width : &options->height;
      if (!ParseSize(value, target)) {
        Log("%s takes a number of pixels, not '%s'", arg.c_str(), value);
        return false;
      }
    }
  }
  if ((options->width == 0) != (options->height == 0)) {
    Log("--width and --height go together");
    return false;
  }
  return true;
}

// The host record lives as long as the program; every deliverable keeps its address.
ApplDllVezMu g_Record;

// True when the address lies in no loaded library any more.
bool CodeGone(const void* address) {
  HMODULE owner = nullptr;
  return !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<LPCSTR>(address), &owner);
}

// The messages that end the system go to the base itself: its close unloads the
// modules, which still save through the shell, and none of their procedures may be on
// the stack when their libraries go.
bool EndsTheSystem(UINT message) {
  return message == WM_CLOSE || message == WM_DESTROY || message == WM_QUERYENDSESSION || message == WM_ENDSESSION;
}

// The main window's client area stays inside the screen's work area whatever asks it
// to move: the user state of a drive used on a larger screen keeps that screen's
// rectangle, and a client area wider than the screen hides its scroll bar and status
// line. Only the frame's border may lie outside, as a maximised window's does.
void FitInWorkArea(HWND window, WINDOWPOS* pos) {
  if (window != g_Record.MainWindowHandle || IsIconic(window)) return;
  RECT area{0, 0, 0, 0};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) || area.right <= area.left) return;
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  const int border = std::max(0, static_cast<int>((frame.right - frame.left) - client.right) / 2);
  const int left = static_cast<int>(area.left) - border, right = static_cast<int>(area.right) + border;
  const int top = static_cast<int>(area.top) - border, bottom = static_cast<int>(area.bottom) + border;
  pos->cx = std::min(pos->cx, right - left);
  pos->cy = std::min(pos->cy, bottom - top);
  pos->x = std::clamp(pos->x, left, right - pos->cx);
  pos->y = std::clamp(pos->y, top, bottom - pos->cy);
}

// A running module ends on the start command of another module of the sub-system and
// does not pass the command on; the designer chose that module, so once the ended
// module has left the procedure chain (and no other took its place) the base gets the
// command and has the sub-system start it.
bool ModuleEndedOnAStart(HostWndProc front, UINT message, WPARAM wParam) {
  if (message != WM_COMMAND || front == MenuWndProc) return false;
  if (wParam < SUBSYSTEM_FUNCTION_FIRST || wParam > SUBSYSTEM_FUNCTION_LAST) return false;
  const HostWndProc now = g_Record.ApplWndProcChain;
  return now != front && (!now || now == MenuWndProc) && g_Record.ChainedModuleCount == 0;
}

// The class procedure: messages enter at the front of the procedure chain, where
// modules put their procedures in front of the base's MenuWndProc. Any other message
// can end the module whose procedure it passes (a command that starts another module,
// an exit command), so the front's library is held for the length of the call and
// freed here, once none of its code is on the stack; a front that it left behind is
// dropped, and the chain starts at the base again, as after the base's own clearing.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && lParam) FitInWorkArea(window, reinterpret_cast<WINDOWPOS*>(lParam));
  HostWndProc front = g_Record.ApplWndProcChain;
  if (!front || EndsTheSystem(message)) front = MenuWndProc;
  HMODULE held = nullptr;
  if (front != MenuWndProc)
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(front), &held);
  const LRESULT result = front(window, message, wParam, lParam);
  if (held) {
    FreeLibrary(held);
    HostWndProc now = g_Record.ApplWndProcChain;
    if (now && now != MenuWndProc && CodeGone(reinterpret_cast<const void*>(now))) g_Record.ApplWndProcChain = MenuWndProc;
  }
  if (ModuleEndedOnAStart(front, message, wParam)) return MenuWndProc(window, message, wParam, lParam);
  return result;
}

// True while the sub-system still works on threads of its own (its start, a background
// load), as it tells the base.
bool BackgroundWork(void* = nullptr) { return SubSystemBackgroundWorkCall() != 0; }

// The windows are on an X display, where the user answers what the system asks.
bool g_onDisplay = false;

// Handles what the start left queued: the paint after the first one finishes the
// sub-system's start (its menu and toolbars). False when the window went meanwhile.
// The start is over when the queue is empty and the system no longer says it is busy
// (the sub-system's start window runs on a thread of its own and refuses commands
// while it is up) nor has background work left; a start that stays busy is given 30
// seconds.
bool StartSettle(HWND window) {
  const DWORD begin = GetTickCount();
  auto drain = [window]() -> bool {
    MSG msg;
    while (IsWindow(window) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return false;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return IsWindow(window);
  };
  for (;;) {
    if (!drain()) return false;
    const bool quiet = __atomic_load_n(&g_Record.BusyCount, __ATOMIC_SEQ_CST) <= 0 && !BackgroundWork();
    // What ended work posted last is handled before the start counts as over.
    if (!drain()) return false;
    if (quiet) return true;
    // On a display the start may wait for the user (the designer selection) as long as
    // the user takes; headless nobody answers, so a start that stays busy is cut short.
    if (!g_onDisplay && GetTickCount() - begin > 30000) {
      Log("the system is still busy after 30 seconds of its start");
      return true;
    }
    // A worker that sends to the window (the project tree filling its lists) is answered
    // as soon as it sends; the busy word and the background work are looked at again
    // after at most 5 ms.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

HWND CreateMainWindow() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kClassName;
  if (!RegisterClassA(&wc)) {
    Log("the main window class cannot be registered (error %u)", GetLastError());
    return nullptr;
  }
  // The main window takes the whole work area of the screen, as a maximised one would.
  RECT area{0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                area.left, area.top, area.right - area.left,
                                area.bottom - area.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (!window || !IsWindow(window)) {
    Log("the main window was not created: the start of the system failed");
    return nullptr;
  }
  g_Record.MainWindowHandle = window;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  if (!StartSettle(window)) {
    Log("the main window closed during the start of the system");
    return nullptr;
  }
  RECT client{}, frame{};
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  Note("main window ready, client %d x %d, window %d x %d at (%d,%d)", static_cast<int>(client.right - client.left),
       static_cast<int>(client.bottom - client.top), static_cast<int>(frame.right - frame.left),
       static_cast<int>(frame.bottom - frame.top), static_cast<int>(frame.left), static_cast<int>(frame.top));
  return window;
}

// What the script runner needs of the base: drawing points in window pixels, and the
// drawing saved under a path.
// A designer's mouse reaches the drawing only inside the work area the window shows: a
// point beyond it would be taken where the rubber band last stood, not where it lies.
bool DrawingToWindow(void*, double x, double y, int* px, int* py) {
  int32_t sx = 0, sy = 0;
  PointFromUserToSreen(&x, &y, &sx, &sy);
  *px = sx;
  *py = sy;
  if (!HostBaseState(&g_Record)) return true;
  const std::array<int32_t, 4> work = WindowRectOf(*HostBaseState(&g_Record));
  return sx >= work[0] && sx <= work[2] && sy >= work[1] && sy <= work[3];
}

// The base reads and writes the drawing under the name kept in the host record.
bool DrawingNameSet(const char* windowsPath, std::string* why) {
  const char* slash = std::strrchr(windowsPath, '\\');
  if (!slash || std::strlen(windowsPath) >= sizeof g_Record.DrawingPath) {
    *why = "the path is not a full Windows path of at most 259 characters";
    return false;
  }
  const size_t folder = static_cast<size_t>(slash - windowsPath) + 1;
  std::memcpy(g_Record.DrawingFolder, windowsPath, folder);
  g_Record.DrawingFolder[folder] = '\0';
  std::strcpy(g_Record.DrawingFileName, slash + 1);
  std::strcpy(g_Record.DrawingPath, windowsPath);
  return true;
}

// As the base's open command does it, for a shell whose menus leave that command to
// its modules.
bool OpenDrawing(void*, const char* windowsPath, std::string* why) {
  if (GetFileAttributesA(windowsPath) == INVALID_FILE_ATTRIBUTES) {
    *why = "there is no such file";
    return false;
  }
  if (!DrawingNameSet(windowsPath, why)) return false;
  LoadDrawingData();
  RajzlapOrigoTipusVizsgal();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  return true;
}

bool SaveDrawing(void*, const char* windowsPath, std::string* why) {
  if (!DrawingNameSet(windowsPath, why)) return false;
  if (SaveDrawingData() != 0) {
    *why = "Drawcore32 refused to write it";
    return false;
  }
  // A failed write is reported by the base's own message, not by its result. A name
  // without an ending is written with ".RAJ", which the record then holds.
  if (GetFileAttributesA(g_Record.DrawingPath) == INVALID_FILE_ATTRIBUTES) {
    *why = "Drawcore32 did not write it";
    return false;
  }
  return true;
}

// The drawings of the command line: the system holds one drawing at a time, so the
// first is opened and the others are named as left closed.
void OpenGivenDrawings(const std::vector<std::string>& drawings) {
  for (size_t i = 0; i < drawings.size(); ++i) {
    if (i > 0) {
      Log("only one drawing is open at a time: '%s' is left closed", drawings[i].c_str());
      continue;
    }
    const std::string absolute = std::filesystem::absolute(drawings[i]).lexically_normal().string();
    char windowsPath[MAX_PATH] = {};
    std::string why = "its path is too long";
    if (PlatformWindowsPath(absolute.c_str(), windowsPath, sizeof windowsPath) && OpenDrawing(nullptr, windowsPath, &why))
      continue;
    Log("the drawing '%s' cannot be opened: %s", drawings[i].c_str(), why.c_str());
  }
}

// The keys of the main window: the accelerator table "TarvoWin" of the base resource
// library, when it has one.
HACCEL MainAccelerators() {
  return g_Record.BaseResourceInstance ? LoadAcceleratorsA(g_Record.BaseResourceInstance, "TarvoWin")
                                       : nullptr;
}

int RunScript(ScriptRunner& runner, const Script& script, HWND window) {
  runner.SetMainWindow(window, MainAccelerators());
  std::string error;
  const bool ok = runner.Run(script, &error);
  if (!ok) Log("%s", error.c_str());
  // Close the system as a user would, so that it saves its state and removes its
  // temporary folder; a window that refuses is taken down all the same.
  if (!runner.quitSeen() && IsWindow(window)) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    runner.PumpUntilIdle();
    if (IsWindow(window)) {
      Log("the system refused to close; its window is taken down");
      DestroyWindow(window);
    }
    runner.PumpUntilIdle();
  }
  return ok ? 0 : kExitScriptFailed;
}

// The X11 display when asked for, and always without a script: no one could answer a
// system that runs headless with nothing to do. Headless with a script otherwise.
// False when the display cannot be opened.
bool ChooseDisplay(const Options& options) {
  const char* environment = std::getenv("DISPLAY");
  if (!options.display && options.script) return true;
  g_onDisplay = true;
  const char* name = options.display ? options.display : environment;
  if (!name || !*name) {
    Log("there is no X display to show the system on: DISPLAY is not set and --display names none "
        "(a run without a display needs a script: --script <file>)");
    return false;
  }
  if (PlatformX11Open(options.display)) return true;
  g_onDisplay = false;
  Log("the X display '%s' cannot be opened: is the X server running, and may this user connect to it?", name);
  return false;
}

// Where the log lines go: the file asked for, standard error for "-", else the log file
// of the drive. False when a file asked for cannot be written.
bool LogPlace(const Options& options) {
  const char* environment = std::getenv("TARVO_AUTOMATION_LOG");
  std::string path = options.log ? options.log : environment && *environment ? environment : "";
  if (path == "-") return true;
  const bool asked = !path.empty();
  if (!asked) path = (std::filesystem::path(PlatformDriveRoot()) / "TarvoWin32" / "TarvoWin.log").string();
  if (!AutomationLogEchoTo(path.c_str())) {
    if (asked) {
      Log("the log file '%s' cannot be written", path.c_str());
      return false;
    }
    // A drive that takes no log still runs; its lines stay on standard error.
    return true;
  }
  if (FILE* notes = std::fopen(path.c_str(), "a")) {
    std::setvbuf(notes, nullptr, _IOLBF, 0);
    g_notes = notes;
  }
  return true;
}

void Help() {
  std::printf(
      "%s\n\n"
      "Starts TarvoCAD VOLMARK on the drive folder (--root, else $TARVO_DRIVE_ROOT, else the build's root).\n"
      "Without a script the system shows itself on the X display ($DISPLAY, or --display) and runs until its\n"
      "main window is closed; with --script it runs the script, closes and exits with the script's result.\n\n"
      "  --root <folder>      the Linux folder that stands for the installation drive C:\n"
      "  --script <file>      run the script's steps (headless unless --display is given)\n"
      "  --display <name>     the X display to show the windows on (:0, host:1)\n"
      "  --width, --height    the size of the screen in pixels (640 x 480 to 16384 x 16384)\n"
      "  --log <file>|-       where the log of what the system showed goes (default: TarvoWin32/TarvoWin.log\n"
      "                       on the drive, or $TARVO_AUTOMATION_LOG; '-': standard error)\n"
      "  --notice <text>      a text (UTF-8) shown in a box once the system has started (the launcher's word\n"
      "                       on the drive's files an update refreshed or kept)\n"
      "  --in-use             start nothing: say \"running\" and exit with 0 when the system already runs on the\n"
      "                       drive (another process has its main window there), exit with 1 when it does not\n"
      "  --help               this text\n"
      "  --version            the program's name and version\n"
      "  <drawing>...         a drawing file (.Raj) to open once the system has started; of several, the first\n\n"
      "Exit codes: 0 done, 1 the script could not be read or failed, 2 the command line or the start failed.\n"
      "With --in-use: 0 the system runs on the drive, 1 it does not, 2 the command line or the drive is wrong.\n",
      kUsage);
}

// What whoever started the system has to tell the designer (the launcher, of the drive's
// files): a desktop's launcher has no terminal, so only a box of the system is seen.
void NoticeShow(HWND window, const char* utf8) {
  MessageBoxA(window, cp1250::FromUtf8(utf8).c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
}

int RunMessageLoop(HWND window) {
  const HACCEL accelerators = MainAccelerators();
  MSG msg;
  // The loop also ends with the window, for a base procedure that posts no quit.
  while (IsWindow(window)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return kExitStartFailed;
    // Only keys of the main window and its children are commands: in a modeless tool
    // window Ctrl+C and Ctrl+V stay the edit fields' own.
    const bool mainKey = msg.hwnd == window || IsChild(window, msg.hwnd);
    if (accelerators && mainKey && TranslateAcceleratorA(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!PlatformHeapSetup()) Log("the allocator keeps its own settings: large lists are mapped at every use");
  Options options;
  if (!ParseOptions(argc, argv, &options)) return kExitStartFailed;
  if (options.help) {
    Help();
    return 0;
  }
  if (options.version) {
    std::printf("TarvoWin (TarvoCAD VOLMARK) %s\n", TARVO_PRODUCT_VERSION);
    return 0;
  }
  if (options.script && !options.drawings.empty()) {
    Log("a drawing to open is not taken with --script: the script opens its drawings; %s", kUsage);
    return kExitStartFailed;
  }
  if (options.root && !PlatformSetDriveRoot(options.root)) {
    Log("the drive root '%s' cannot be used", options.root);
    return kExitStartFailed;
  }
  // Whoever updates the drive's files asks first: a system running on the drive writes
  // the settings it holds back at its exit. Only a live process's window counts.
  // The answer is a word as well: a program that knows no such option and ends well has
  // not said yes.
  if (options.inUse) {
    if (!FindWindowA(kClassName, nullptr)) return kExitNotInUse;
    std::puts("running");
    return 0;
  }
  if (options.width && (options.width < 640 || options.height < 480 || options.width > 16384 ||
                        options.height > 16384)) {
    Log("the screen must be 640 x 480 to 16384 x 16384 pixels");
    return kExitStartFailed;
  }
  // A display takes the screen size of the X server, unless the command line gives one.
  if (!ChooseDisplay(options)) return kExitStartFailed;
  if (!LogPlace(options)) return kExitStartFailed;
  if (options.width) AutomationSetScreenSize(options.width, options.height);
  // A malformed script is refused before the system starts.
  Script script;
  if (options.script) {
    std::string error;
    if (!ScriptLoad(options.script, &script, &error)) {
      Log("%s", error.c_str());
      return kExitScriptFailed;
    }
  }

  // The desktop logging out (or `kill`) sends SIGTERM: the system ends as at a forced
  // log-off, its changes kept in recovery files, as when the X server goes away.
  if (!PlatformSessionEndOnSignal()) Log("SIGTERM cannot be taken: the desktop's log-off would end the system unsaved");

  HostRecordInit(&g_Record);
  if (SetSubMainAdress(&g_Record) != 0) {
    Log("Drawcore32 refused the host record");
    return kExitStartFailed;
  }
  g_Record.ApplWndProcChain = MenuWndProc;
  ScriptTarget target;
  target.drawingToWindow = DrawingToWindow;
  target.saveDrawing = SaveDrawing;
  target.openDrawing = OpenDrawing;
  target.backgroundWork = BackgroundWork;
  ScriptRunner runner(target);
  // The answers at the script's head also answer what the system asks while it starts.
  if (options.script) runner.AnswersAhead(script);
  HWND window = CreateMainWindow();
  if (!window) return kExitStartFailed;
  if (options.notice && *options.notice) NoticeShow(window, options.notice);
  if (options.script) return RunScript(runner, script, window);
  // An interactive system takes the Routewise program's commands; scripted runs do not.
  RoutewiseListenerStart(window);
  OpenGivenDrawings(options.drawings);
  return RunMessageLoop(window);
}
