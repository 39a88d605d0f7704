// The CSV line writer and its delimiter dialog.
#include "docoutput/csv_lines.h"
#include "moduleframe/module_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "plans/error_log.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kStringLineFull = 771;
constexpr int kStringWriteFailed = 186;
constexpr int kHelpTopic = 301;

struct CsvState {
  char line[kCsvLineSize] = {};
  int32_t fields = 0;
  int32_t lines = 0;
  char delimiter = ';';
  char quote = '"';
};
CsvState& S() {
  static CsvState state;
  return state;
}

// The message under its id, then the writer's detail line.
void Logged(int id, const char* text, const char* what, const std::string& value) {
  HibaNaplo(id, text);
  char detail[512];
  std::snprintf(detail, sizeof detail, "   ---> CSV: [%s]: %s.", what, value.c_str());
  HibaNaplo(0, detail);
}

// A line that does not fit: the module's own message.
void Report(int id, const char* what, const std::string& value) {
  char text[256] = {};
  if (ModuleResourceInstance()) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  if (!text[0]) std::snprintf(text, sizeof text, "%s", "CSV: a sor nem fér el vagy nem írható."_cp.c_str());
  Logged(id, text, what, value);
}

size_t Length() { return std::strlen(S().line); }

int CharAppend(char c) {
  if (Length() + 2 + 2 > kCsvLineSize) {
    Report(kStringLineFull, "Delemiter", std::to_string(S().lines + 1));
    return 1;
  }
  const size_t n = Length();
  S().line[n] = c;
  S().line[n + 1] = 0;
  return 0;
}

struct DialogPair {
  char delimiter;
  char quote;
};
DialogPair g_working;

const char kDelimiters[4] = {';', ',', ' ', 7};

INT_PTR CALLBACK DelimiterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      DialogPlaceRightOfAnchor(dialog);
      g_working = {S().delimiter, S().quote};
      int radio = 32101;
      for (int i = 0; i < 4; ++i)
        if (g_working.delimiter == kDelimiters[i]) radio = 32101 + i;
      g_working.delimiter = kDelimiters[radio - 32101];
      CheckRadioButton(dialog, 32101, 32104, radio);
      if (g_working.quote != 27) g_working.quote = '"';
      CheckRadioButton(dialog, 32105, 32106, g_working.quote == 27 ? 32106 : 32105);
      return TRUE;
    }
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, kHelpTopic);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= 32101 && id <= 32104) g_working.delimiter = kDelimiters[id - 32101];
      if (id == 32105) g_working.quote = '"';
      if (id == 32106) g_working.quote = 27;
      if (id == 2082) HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, kHelpTopic);
      if (id == IDOK) {
        S().delimiter = g_working.delimiter;
        S().quote = g_working.quote;
        EndDialog(dialog, 1);
      }
      if (id == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

void CsvStart(char delimiter, char quote) {
  S().delimiter = delimiter;
  S().quote = quote;
  S().lines = 0;
}

void CsvLineBegin() {
  std::memset(S().line, 0, sizeof S().line);
  S().fields = 0;
}

const char* CsvLine() { return S().line; }

int CsvFieldAdd(const char* text) {
  const std::string value = text ? text : "";
  if (S().fields > 0 && CharAppend(S().delimiter) != 0) return 1;
  // A quote inside a field is doubled and the field quoted, so that a reader finds the
  // field's end where the writer put it.
  const bool quoted = value.find(S().delimiter) != std::string::npos || value.find(S().quote) != std::string::npos;
  std::string body;
  for (char c : value) {
    body += c;
    if (quoted && c == S().quote) body += c;
  }
  if (quoted && CharAppend(S().quote) != 0) return 1;
  if (Length() + body.size() + 2 + 1 > kCsvLineSize) {
    Report(kStringLineFull, "String", std::to_string(S().lines + 1));
    return 1;
  }
  std::strcat(S().line, body.c_str());
  if (quoted && CharAppend(S().quote) != 0) return 1;
  ++S().fields;
  return 0;
}

namespace {

// The line as it is written, with its CR LF; false when that does not fit (logged).
bool LineTake(std::string* line) {
  if (Length() + 2 + 1 > kCsvLineSize) {
    Report(kStringLineFull, "Write Row", std::to_string(S().lines + 1));
    return false;
  }
  for (const char* p = S().line; *p; ++p)
    if (*p != '\r' && *p != '\n') *line += *p;
  *line += "\r\n";
  return true;
}

int LineWritten(bool whole, const char* fileName) {
  if (!whole) {
    // The graphic base's message of a file that could not be written, with its name.
    const std::string name = fileName ? fileName : "";
    char format[256] = {};
    HostStringCopy(kStringWriteFailed, format, sizeof format, "A(z) \"%s\" fájl írása nem sikerült."_cp);
    std::string text = format;
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    Logged(kStringWriteFailed, text.c_str(), "Write file", name);
    return 1;
  }
  ++S().lines;
  return 0;
}

}  // namespace

int CsvLineEnd(HANDLE file, const char* fileName) {
  std::string line;
  if (!LineTake(&line)) return 1;
  DWORD written = 0;
  return LineWritten(WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
                         written == line.size(),
                     fileName);
}

int CsvLineEnd(FileBeside& file, const char* fileName) {
  std::string line;
  if (!LineTake(&line)) return 1;
  return LineWritten(file.Write(line), fileName);
}

void CsvPairNormalise(char& delimiter, char& quote) {
  if (delimiter != ';' && delimiter != ',' && delimiter != ' ' && delimiter != 7) delimiter = ';';
  if (quote != '"' && quote != 27) quote = '"';
}

int ShowCsvDelimiterDialog(HWND owner, int anchorControl, char* delimiter, char* quote) {
  DialogAnchorControl() = GetDlgItem(owner, anchorControl);
  char d = *delimiter, q = *quote;
  CsvPairNormalise(d, q);
  CsvStart(d, q);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetCSVDelemiterBox", owner, DelimiterProc, 0);
  if (result != 1) return 0;
  *delimiter = S().delimiter;
  *quote = S().quote;
  return 1;
}

}  // namespace docoutput
