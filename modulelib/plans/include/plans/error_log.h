// The analysis error list: the error log of a job (a text file per job kind beside the
// project or in a field's folder, read back by the shell's log viewer), the run's error
// counter, the summary of error codes with their counts, the echo of each error in the
// message line, the options of the list with their settings, and the opening of a log in
// the viewer or an editor.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "win32.h"

namespace modulelib {

constexpr int32_t kErrorPlainText = 0;
constexpr int32_t kErrorContinuation = -1024;
constexpr int32_t kErrorWithoutCode = -256000;
constexpr int kErrorSummaryCodes = 8000;
constexpr int kErrorCountCap = 32000;

// Log kinds with a meaning of their own; 0 and above are field numbers.
constexpr int32_t kLogKindDeviation = -1000;
constexpr int32_t kLogKindFullPath = -1001;
constexpr int32_t kLogKindFullPathBare = -1002;

#pragma pack(push, 1)
struct [[gnu::packed]] ErrorCountEntry {
  int16_t code;
  int16_t count;
};
#pragma pack(pop)
static_assert(sizeof(ErrorCountEntry) == 4);

enum ErrorListOption { kErrorSumm, kErrorSingl, kErrorOnce, kErrorText, kErrorSort, kErrorOptions };

// The texts the errors of a summed code were given with, each once, in the order they
// first came: the summary line of a code whose message is a format names what each of
// its errors said, not the format.
struct ErrorCodeTexts {
  int32_t code = 0;
  std::vector<std::string> texts;
  std::unordered_set<std::string> seen;
};

struct ErrorListOptionValue {
  int32_t value = 1;
  int32_t saved = 1;
};

// The run's error counter: the word of the electrical record that every module shares
// (a word of the module's own while no electrical record is bound).
class RunErrorCounter {
 public:
  operator int32_t() const { return Get(); }
  RunErrorCounter& operator=(int32_t value) {
    Set(value);
    return *this;
  }
  RunErrorCounter& operator++() {
    Set(Get() + 1);
    return *this;
  }

 private:
  static int32_t Get();
  static void Set(int32_t value);
};

struct ErrorLogState {
  int32_t kind = -1;
  char baseName[256] = "";
  int32_t open = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  char label[7] = "      ";
  int32_t labelLoaded = 0;
  int32_t lastCode = 0;
  uint32_t startTick = 0;
  RunErrorCounter errorCount;
  std::vector<ErrorCountEntry> summary;
  int32_t lowest = 32000;
  int32_t highest = 1;
  HINSTANCE summarySource = nullptr;
  // The codes whose messages came from a string table of their own, with that table.
  std::vector<std::pair<int32_t, HINSTANCE>> codeSources;
  std::vector<ErrorCodeTexts> codeTexts;
  ErrorListOptionValue options[kErrorOptions];
  char settingsKey[32] = "IsSumm";
  int32_t reload = 1;
  int32_t dialogCopies[4] = {};
  RECT anchor{};
};
ErrorLogState& ErrorLog();

// What the log reads of the project and where its texts come from: by default the
// module's own project and field headers, which a job may point elsewhere, and the
// shell's services. The field's prefix is the project's designation setting.
struct ErrorLogContext {
  const modulekit::ProjectSettingsRecord* settings = nullptr;   // echo, log and fresh-log flags
  const modulekit::ProjectHeaderRecord* project = nullptr;
  const modulekit::FieldHeaderRecord* field = nullptr;
  const char* deviationFolder = "";
  // Texts of the electrical shell's string table and of the module's (ids as given).
  void (*electricalString)(int32_t id, char* buffer, int32_t size) = nullptr;
  void (*moduleString)(HINSTANCE source, int32_t id, char* buffer, int32_t size) = nullptr;
  // The message line and the boxes of the module.
  void (*messageLine)(const char* text) = nullptr;
  void (*messageBox)(HWND owner, const char* text) = nullptr;
  // The shell's log viewer: 1 when it takes the file and shows it.
  int32_t (*logViewerOpen)(const char* path) = nullptr;
  // The place of a page and grid cell as the project names it (e.g. "12/C4").
  void (*pageGridRef)(int32_t page, int32_t column, int32_t row, char* out, int32_t size) = nullptr;
};
ErrorLogContext& ErrorLogContextGet();
// Puts every receiver back to its built-in default.
void ErrorLogContextReset();

int WriteErrorLogHeader(HWND owner, int32_t kind, const char* baseName, const char* title);
void ErrorLogHeaderLine(const char* text);
void ErrorLogWriteStartTime();
void HibaNaplo(int32_t code, const char* text);
void ErrorListAddMessage(int32_t id, int32_t page, int32_t column, int32_t row);
// The same with the message's text from the string table of `source` (a subsystem's own
// resource library); its line in the summary takes the text from there too.
void ErrorListAddMessageFrom(HINSTANCE source, int32_t id, int32_t page, int32_t column, int32_t row);
void ErrorListAddPointMessage(int32_t id, int32_t page, double x, double y);
void ErrorListAddLocation(const char* text, int32_t kind, int32_t field, int32_t subValue,
                          int32_t page, double x, double y);
void ErrorListAddLocationPoint(const char* text, int32_t kind, int32_t field, int32_t page,
                               int32_t column, int32_t row);
void ErrorLogAppendText(const char* text);
void ErrorPointRefFormat(int32_t page, double x, double y, char* out, int32_t size);
void WriteErrorSummary();
int32_t ErrorLogClose();
int ErrorLogOpenAppend();
// Lets go of the log file opened for appending; the next line opens it again.
void ErrorLogFileRelease();
// A total generation callee writes into the log of the analysis that runs it: the log's
// name (the settings record's text at 78), its field (byte 13) and the logging on.
void ErrorLogFollowAnalysis(const uint8_t* settings);
void ErrorLogPathBuild(const char* baseName, char* out, int32_t size);
void ErrorLogPathFix(int32_t kind);
int ErrorLogExists(int32_t kind, const char* baseName);
void OpenLogInEditor(HWND owner, int32_t closeOwner, int32_t kind, const char* baseName);
void ErrorListSetLastCode(int32_t code);
void ErrorListSetSummary(int32_t on, HINSTANCE source);
void LoadErrorListOptions(HWND dialog, const char* key);
void SaveErrorListOptions();
void EnableErrorListOptions(HWND dialog);
void ToggleErrorSummary(HWND dialog);
int OpenErrorSumBox(HWND dialog);
INT_PTR CALLBACK ErrorSumBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The elapsed time line of the end block: 36 blanks and "h:m:s':ms''".
std::string ErrorLogElapsedText(uint32_t milliseconds);
// The editor of a log: the main ini's [Editor] Editor ("*" or empty: the Windows
// folder's NotePad.exe, "%s" the Windows folder), started with the log path as its one
// argument and never through a command interpreter. False when it did not start.
bool ErrorLogEditorStart(const char* mainIni, const char* logPath);

}  // namespace modulelib
