// The modules' log files as the log viewer reads them: one element per line with the
// message and the position of the finding, the table of error codes of the findings'
// first lines with its filter, and the start of the text editor on a log file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace volmark {

struct LogViewerElement {
  uint8_t flags = 0;  // bit 0: the line has a whole position
  std::string text;
  int32_t errorNumber = 0;
  uint8_t firstLine = 0;
  int32_t errorCode = -1;
  int32_t planKind = 0;
  int32_t field = 0;
  int32_t sheet = 0;
  int32_t page = 0;
  double x = 0;
  double y = 0;
};

struct LogErrorCode {
  int32_t code;
  int32_t count;
};

struct LogFileContents {
  std::vector<LogViewerElement> elements;
  std::vector<LogErrorCode> codes;  // in the order the codes first appear on first lines
  int32_t lowest = 32000;
  int32_t highest = 1;
};

// Splits the file's bytes into lines (message and position part) up to its end, a line
// "EOF" or a line that begins with a zero byte, and parses each into its element.
LogFileContents LogFileParse(const std::string& bytes);
// One line's element from its message text and position part.
LogViewerElement LogElementParse(const std::string& text, const std::string& position);
// The texts of the filter drop-down: empty when no code was counted, else the "all"
// text and "%i  [*%i]" for each code from the lowest to the highest.
std::vector<std::string> LogFilterTexts(const LogFileContents& log, const std::string& allText);
// The element indices the filter lets through (-1: all).
std::vector<int32_t> LogFilterRows(const LogFileContents& log, int32_t code);

// The editor of the main ini's [Editor] Editor ("*": the Windows folder's NotePad.exe;
// "%s" stands for the Windows folder), started as a program with the log file as its
// one argument, never through a command interpreter. False when it did not start.
bool LogEditorStart(const char* mainIni, const char* logPath);
// The editor's program path as the main ini names it.
std::string LogEditorProgram(const char* mainIni);

}  // namespace volmark
