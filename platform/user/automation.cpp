// The automation log and the answers registered by tests and scripts. One store per
// process, shared by every thread that shows something.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "automation_log.h"
#include "cp1250.h"
#include "win32_status_echo.h"
#include "win32_user.h"

namespace platform::user {
namespace {

// Every call here works on one store under one mutex: windows and dialogs report what they showed
// through AutomationRecord and ask for answers, while the exported functions register those
// answers and read the log. Message box and dialog answers stay in force until replaced or reset,
// whereas popup menu and common dialog answers are queues whose entries are used up once. Log and
// message box texts are held in UTF-8, dialog names in CP1250. The echo stream is an atomic
// pointer outside the lock, so writing a line never holds up the store.
struct LoggedEvent {
  int kind;
  std::string name, caption, text;  // UTF-8
  UINT flags;
  INT_PTR result;
};

// The text is a fragment to be found anywhere in a box's text, not the whole of it; an empty one
// therefore fits every box.
struct BoxAnswer {
  std::string text;  // UTF-8
  int answer;
};

// AutomationAnswerDialog keeps at most one entry for a name, whatever its case, and at most one
// with any set, which serves the dialogs no name fits.
struct DialogHandlerEntry {
  bool any;
  std::string name;  // CP1250
  DialogAnswer answer;
};

struct AutomationStore {
  std::mutex lock;
  std::vector<DialogHandlerEntry> dialogHandlers;
  std::deque<UINT> popupAnswers;
  std::deque<std::pair<std::string, CommonDialogAnswer>> commonAnswers;
  std::deque<LoggedEvent> log;  // a deque keeps the texts of older entries in place
  std::vector<BoxAnswer> boxAnswers;
  // Asked only when no entry of boxAnswers fits the box.
  AutomationMessageBoxPolicy boxPolicy = nullptr;
  void* boxPolicyContext = nullptr;
};

AutomationStore& Store() {
  static AutomationStore* store = new AutomationStore;  // outlives static destructors
  return *store;
}

const char* KindLabel(int kind) {
  switch (kind) {
    case AUTOMATION_MESSAGE_BOX: return "message box";
    case AUTOMATION_BEEP: return "beep";
    case AUTOMATION_DIALOG: return "dialog";
    case AUTOMATION_MENU: return "menu";
    case AUTOMATION_COMMON_DIALOG: return "common dialog";
    case AUTOMATION_ANIMATION: return "animation";
    case AUTOMATION_TOOLTIP: return "tooltip";
  }
  return "event";
}

// Where the entries' lines go; null: nowhere.
std::atomic<FILE*> g_echo{stderr};

// Compares bytes, so case matters and both sides must be UTF-8.
bool Contains(const std::string& haystack, const char* needle) {
  return haystack.find(needle) != std::string::npos;
}

// The icon a message box of these flags shows, as its log line names it after the
// answer; empty for a box without one.
const char* BoxIconLabel(int kind, UINT flags) {
  // Other kinds use flags for their own data: an animation played 16 times passes 0x10, which
  // would otherwise read as the stop icon.
  if (kind != AUTOMATION_MESSAGE_BOX) return "";
  // The icon is a number within the masked bits, not a set of single flags: exclamation (0x30)
  // holds the bits of both stop (0x10) and question (0x20). So 0x34, exclamation with Yes and No,
  // is masked to 0x30 and compared whole.
  switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP: return " [icon: stop]";
    case MB_ICONQUESTION: return " [icon: question]";
    case MB_ICONEXCLAMATION: return " [icon: exclamation]";
    case MB_ICONINFORMATION: return " [icon: information]";
    case MB_USERICON: return " [icon: application]";
  }
  return "";
}

}  // namespace

// Takes CP1250 texts and converts them before the lock is taken. An event named #5 with no
// caption, text stop and result 0 echoes as "[animation] #5: stop -> 0". The echo comes before the
// entry and outside the lock, so with several threads the order of lines can differ from the order
// of entries.
void AutomationRecord(int kind, std::string_view name, std::string_view caption,
                      std::string_view text, UINT flags, INT_PTR result) {
  LoggedEvent e{kind, cp1250::ToUtf8(name), cp1250::ToUtf8(caption), cp1250::ToUtf8(text),
                flags, result};
  // Loaded once, so the stream tested is the stream written even if AutomationLogEchoTo switches
  // it meanwhile.
  if (FILE* echo = g_echo.load())
    std::fprintf(echo, "[%s] %s%s%s%s%s -> %ld%s\n", KindLabel(kind), e.name.c_str(),
                 e.name.empty() || e.caption.empty() ? "" : " ", e.caption.c_str(),
                 e.caption.empty() && e.name.empty() ? "" : ": ", e.text.c_str(), static_cast<long>(result),
                 BoxIconLabel(kind, flags));
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.log.push_back(std::move(e));
}

// Goes to the echo alone: AutomationLogCount and AutomationLogFind never see these lines. The
// label is printed with its length because a string_view need not end in a null.
void AutomationEchoLine(std::string_view label, std::string_view text) {
  if (FILE* echo = g_echo.load())
    std::fprintf(echo, "[%.*s] %s\n", static_cast<int>(label.size()), label.data(), cp1250::ToUtf8(text).c_str());
}

// Registered answers come first, then the policy; nullopt leaves the choice to the caller. A
// policy declines by returning 0, while a registered 0 is returned as an answer.
std::optional<int> AutomationMessageBoxAnswer(std::string_view text, std::string_view caption,
                                              UINT type) {
  const std::string textUtf8 = cp1250::ToUtf8(text);
  AutomationMessageBoxPolicy policy;
  void* context;
  {
    AutomationStore& s = Store();
    std::lock_guard<std::mutex> guard(s.lock);
    // Newest first, so a later registration overrides an earlier one: after "Save" with 6 and
    // "Save changes" with 7, a box asking "Save changes?" gets 7.
    for (auto it = s.boxAnswers.rbegin(); it != s.boxAnswers.rend(); ++it)
      if (Contains(textUtf8, it->text.c_str())) return it->answer;
    // Both are copied under the same lock, so the policy is called with the context it was
    // registered with.
    policy = s.boxPolicy;
    context = s.boxPolicyContext;
  }
  // The policy may itself read the log, so it runs outside the lock.
  if (policy) {
    // The two strings are temporary or local, so a policy that wants to keep them must copy them.
    const int answer = policy(textUtf8.c_str(), cp1250::ToUtf8(caption).c_str(), type, context);
    if (answer != 0) return answer;
  }
  return std::nullopt;
}

// An entry for the name wins over the one for any dialog, whichever was registered first. Nothing
// is used up, and with no entry at all a default DialogAnswer comes back.
DialogAnswer AutomationDialogAnswerFor(std::string_view templateLabel) {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  for (const auto& e : s.dialogHandlers)
    if (!e.any && cp1250::EqualNoCase(e.name, templateLabel)) {
      // The flag is set on a copy, telling the caller that the answer was meant for this very
      // template.
      DialogAnswer named = e.answer;
      named.named = true;
      return named;
    }
  for (const auto& e : s.dialogHandlers)
    if (e.any) return e.answer;
  return {};
}

// Only looks; the answer stays queued for AutomationNextCommonAnswer.
bool AutomationCommonAnswerQueued(std::string_view function) {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  for (const auto& entry : s.commonAnswers)
    if (entry.first == function) return true;
  return false;
}

// Takes the oldest answer for this function and leaves the others in order. With ChooseColorA,
// PrintDlgA, ChooseColorA queued, a print dialog takes the second and both colours remain.
std::optional<CommonDialogAnswer> AutomationNextCommonAnswer(std::string_view function) {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto it = s.commonAnswers.begin(); it != s.commonAnswers.end(); ++it) {
    if (it->first != function) continue;
    // Copied out first, since erase destroys the entry and invalidates the iterator.
    CommonDialogAnswer answer = it->second;
    s.commonAnswers.erase(it);
    return answer;
  }
  return std::nullopt;
}

// Takes the lock itself, so callers must not hold it.
void QueueCommonAnswer(std::string function, CommonDialogAnswer answer) {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.commonAnswers.emplace_back(std::move(function), std::move(answer));
}

bool AutomationPopupAnswerQueued() {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  return !s.popupAnswers.empty();
}

// Returns 0 for an empty queue as well as for a queued 0; AutomationPopupAnswerQueued tells the
// two apart.
UINT AutomationNextPopupAnswer() {
  AutomationStore& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.popupAnswers.empty()) return 0;
  const UINT answer = s.popupAnswers.front();
  s.popupAnswers.pop_front();
  return answer;
}

}  // namespace platform::user

using platform::user::Store;

// The echo target survives a reset. Text pointers handed out by AutomationLogGet end here, as they
// do in AutomationLogClear.
TARVO_EXPORT void AutomationReset(void) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.log.clear();
  s.boxAnswers.clear();
  s.dialogHandlers.clear();
  s.popupAnswers.clear();
  s.commonAnswers.clear();
  s.boxPolicy = nullptr;
  s.boxPolicyContext = nullptr;
}

TARVO_EXPORT void AutomationStatusLineEcho(const char* text) {
  if (!text || !*text) return;
  if (FILE* echo = platform::user::g_echo.load()) std::fprintf(echo, "[status line] %s\n", cp1250::ToUtf8(text).c_str());
}

// Null selects stderr, an empty path turns the echo off, and any other path is emptied and written
// anew. If the file can't be opened, the previous target stays in use.
TARVO_EXPORT BOOL AutomationLogEchoTo(const char* linuxPath) {
  FILE* next = stderr;
  if (linuxPath && !*linuxPath) {
    next = nullptr;
  } else if (linuxPath) {
    // Appending, so that the program's own lines written into the same file between
    // these stay whole.
    const int fd = ::open(linuxPath, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    next = fd < 0 ? nullptr : fdopen(fd, "a");
    if (!next) {
      // fdopen takes over the descriptor only when it succeeds.
      if (fd >= 0) ::close(fd);
      return FALSE;
    }
    // Line by line, so that the file tells what happened up to a crash.
    std::setvbuf(next, nullptr, _IOLBF, 0);
  }
  // A file left is flushed, not closed: another thread may be writing its line.
  if (FILE* previous = platform::user::g_echo.exchange(next)) std::fflush(previous);
  return TRUE;
}

TARVO_EXPORT void AutomationLogClear(void) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.log.clear();
}

TARVO_EXPORT int AutomationLogCount(void) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<int>(s.log.size());
}

TARVO_EXPORT BOOL AutomationLogGet(int index, AutomationEvent* event) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!event || index < 0 || static_cast<size_t>(index) >= s.log.size()) return FALSE;
  // The event receives pointers into this entry, not copies. They stay valid while further events
  // are appended, but not after the log is cleared.
  const auto& e = s.log[static_cast<size_t>(index)];
  *event = {e.kind, e.name.c_str(), e.caption.c_str(), e.text.c_str(), e.flags, e.result};
  return TRUE;
}

// Finds the first entry from start on with the text in its name, caption or text. Kind 0 accepts
// every kind, and a negative start means the beginning; to find the next match, pass the returned
// index plus 1.
TARVO_EXPORT int AutomationLogFind(int kind, const char* textUtf8, int start) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  const char* needle = textUtf8 ? textUtf8 : "";
  for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < s.log.size(); ++i) {
    const auto& e = s.log[i];
    if (kind != 0 && e.kind != kind) continue;
    if (platform::user::Contains(e.name, needle) || platform::user::Contains(e.caption, needle) ||
        platform::user::Contains(e.text, needle))
      return static_cast<int>(i);
  }
  return -1;
}

TARVO_EXPORT void AutomationAnswerMessageBox(const char* textUtf8, int answer) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.boxAnswers.push_back({textUtf8 ? textUtf8 : "", answer});
}

// A null policy removes the current one. The context is handed back untouched, so what it points
// to must live as long as the policy is set.
TARVO_EXPORT void AutomationSetMessageBoxPolicy(AutomationMessageBoxPolicy policy, void* context) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.boxPolicy = policy;
  s.boxPolicyContext = context;
}

// A null name registers for any dialog; a null handler just removes the entry.
TARVO_EXPORT void AutomationAnswerDialog(const char* templateNameUtf8,
                                         AutomationDialogHandler handler, void* context) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  const bool any = templateNameUtf8 == nullptr;
  const std::string name = any ? std::string() : cp1250::FromUtf8(templateNameUtf8);
  auto& list = s.dialogHandlers;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const platform::user::DialogHandlerEntry& e) {
                              // Comparing any as well keeps the general entry and the named ones
                              // from displacing each other.
                              return e.any == any && cp1250::EqualNoCase(e.name, name);
                            }),
             list.end());
  if (handler) list.push_back({any, name, {handler, context}});
}

TARVO_EXPORT void AutomationAnswerPopupMenu(UINT commandId) {
  auto& s = Store();
  std::lock_guard<std::mutex> guard(s.lock);
  s.popupAnswers.push_back(commandId);
}

TARVO_EXPORT void AutomationAnswerFileDialog(const char* functionName, const char* pathUtf8) {
  AutomationAnswerFileDialogClicking(functionName, pathUtf8, nullptr, 0);
}

// A null path queues a cancel. The function name must match exactly the one the dialog asks with,
// and the control ids are copied, so the caller's array may go afterwards.
TARVO_EXPORT void AutomationAnswerFileDialogClicking(const char* functionName, const char* pathUtf8,
                                                      const int* controlIds, int count) {
  if (!functionName) return;
  platform::user::CommonDialogAnswer answer;
  answer.cancel = pathUtf8 == nullptr;
  if (pathUtf8) answer.path = cp1250::FromUtf8(pathUtf8);
  if (controlIds && count > 0) answer.clicks.assign(controlIds, controlIds + count);
  platform::user::QueueCommonAnswer(functionName, std::move(answer));
}

// A null printer queues a cancel. Paper and orientation are narrowed to 16 bits, so they must lie
// within -32768 to 32767.
TARVO_EXPORT void AutomationAnswerPrintDialog(const char* printerUtf8, int paper, int orientation) {
  platform::user::CommonDialogAnswer answer;
  answer.cancel = printerUtf8 == nullptr;
  if (printerUtf8) answer.path = cp1250::FromUtf8(printerUtf8);
  answer.paper = static_cast<int16_t>(paper);
  answer.orientation = static_cast<int16_t>(orientation);
  platform::user::QueueCommonAnswer("PrintDlgA", std::move(answer));
}

TARVO_EXPORT void AutomationAnswerChooseColor(COLORREF color) {
  platform::user::CommonDialogAnswer answer;
  answer.cancel = false;
  answer.color = color;
  platform::user::QueueCommonAnswer("ChooseColorA", std::move(answer));
}

// A null font queues a cancel; otherwise the LOGFONTA is copied.
TARVO_EXPORT void AutomationAnswerChooseFont(const LOGFONTA* font, COLORREF color) {
  platform::user::CommonDialogAnswer answer;
  answer.cancel = font == nullptr;
  if (font) answer.font = *font;
  answer.color = color;
  platform::user::QueueCommonAnswer("ChooseFontA", std::move(answer));
}
