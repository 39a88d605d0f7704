// Log files of the modules: lines split into message and position part, the position
// tokens parsed within their ranges, the error codes counted, the filter, and the
// editor started on the file.
#include "log_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32.h"

namespace volmark {
namespace {

constexpr char kPositionMarker = 0x10;
constexpr int32_t kCountCap = 32000;

// The next line from pos: the message and the position part. A line ends before a zero
// byte, before LF or at CR; the last line keeps all its bytes at the end of the file.
void LineRead(const std::string& bytes, size_t& pos, std::string& text, std::string& position) {
  text.clear();
  position.clear();
  std::string* into = &text;
  while (pos < bytes.size()) {
    const char c = bytes[pos];
    if (c == 0 || c == '\n') {
      if (c == '\n') ++pos;
      return;
    }
    if (c == '\r') {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
      return;
    }
    ++pos;
    if (into == &text && c == ' ' && pos < bytes.size() && bytes[pos] == kPositionMarker) {
      ++pos;
      into = &position;
      continue;
    }
    if (into == &position) {
      if (c != ' ' && c != '\t') position += c;
    } else if (c == '\t') {
      text += "  ";
    } else {
      text += c;
    }
  }
}

void CodeCount(LogFileContents& log, int32_t code) {
  for (LogErrorCode& e : log.codes) {
    if (e.code != code) continue;
    if (e.count < kCountCap) ++e.count;
    return;
  }
  log.codes.push_back({code, 1});
  if (code >= 1 && code <= kCountCap) {
    if (code < log.lowest) log.lowest = code;
    if (code > log.highest) log.highest = code;
  }
}

}  // namespace

LogViewerElement LogElementParse(const std::string& text, const std::string& position) {
  LogViewerElement e;
  e.text = text;
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start <= position.size() && !position.empty()) {
    const size_t end = position.find(';', start);
    tokens.push_back(position.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  auto integer = [&](size_t i) { return static_cast<int32_t>(std::atoi(tokens[i].c_str())); };
  size_t i = 0;
  if (i < tokens.size()) e.errorNumber = integer(i++);
  if (i < tokens.size()) e.firstLine = tokens[i++].rfind('+', 0) == 0 ? 1 : 0;
  if (i < tokens.size()) e.errorCode = integer(i++);
  struct Range {
    int32_t LogViewerElement::*field;
    int32_t low, high;
  };
  const Range ranges[] = {{&LogViewerElement::planKind, 1, 6}, {&LogViewerElement::field, 1, 255},
                          {&LogViewerElement::sheet, 0, 256}, {&LogViewerElement::page, 1, 512}};
  for (const Range& r : ranges) {
    if (i >= tokens.size()) return e;
    const int32_t v = integer(i++);
    if (v < r.low || v > r.high) return e;  // stored as 0: no position
    e.*(r.field) = v;
  }
  e.flags |= 1;
  if (i < tokens.size()) e.x = std::atof(tokens[i++].c_str());
  if (i < tokens.size()) e.y = std::atof(tokens[i++].c_str());
  return e;
}

LogFileContents LogFileParse(const std::string& bytes) {
  LogFileContents log;
  size_t pos = 0;
  std::string text, position;
  while (pos < bytes.size() && bytes[pos] != 0) {
    LineRead(bytes, pos, text, position);
    if (text == "EOF") break;
    LogViewerElement e = LogElementParse(text, position);
    if (e.firstLine) CodeCount(log, e.errorCode);
    log.elements.push_back(std::move(e));
  }
  return log;
}

std::vector<std::string> LogFilterTexts(const LogFileContents& log, const std::string& allText) {
  std::vector<std::string> texts;
  if (log.codes.empty()) return texts;
  texts.push_back(allText);
  for (int32_t code = log.lowest; code <= log.highest; ++code)
    for (const LogErrorCode& e : log.codes) {
      if (e.code != code) continue;
      char text[48];
      std::snprintf(text, sizeof text, "%i  [*%i]", static_cast<int>(e.code), static_cast<int>(e.count));
      texts.push_back(text);
    }
  return texts;
}

std::vector<int32_t> LogFilterRows(const LogFileContents& log, int32_t code) {
  std::vector<int32_t> rows;
  for (size_t i = 0; i < log.elements.size(); ++i)
    if (code == -1 || log.elements[i].errorCode == code) rows.push_back(static_cast<int32_t>(i));
  return rows;
}

std::string LogEditorProgram(const char* mainIni) {
  char editor[MAX_PATH] = {};
  GetPrivateProfileStringA("Editor", "Editor", "*", editor, sizeof editor, mainIni);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  if (!editor[0] || std::strcmp(editor, "*") == 0) return std::string(windows) + "\\NotePad.exe";
  std::string program = editor;
  const size_t at = program.find("%s");
  if (at != std::string::npos) program.replace(at, 2, windows);
  return program;
}

bool LogEditorStart(const char* mainIni, const char* logPath) {
  const std::string program = LogEditorProgram(mainIni);
  // Each word quoted: a path with blanks stays one argument of the editor.
  std::string line = "\"" + program + "\" \"" + (logPath ? logPath : "") + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

}  // namespace volmark
