// The template line files: the line buffer of the writer and the byte cursor of the
// reader over the open file, read whole when it is opened (a template is a few hundred
// lines; a file beyond the size any template reaches is refused).
#include "templates/csv_fields.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/file_beside.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr DWORD kLargestFile = 8u << 20;

struct CsvFile {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool writing = false;
  std::unique_ptr<FileBeside> out;  // the file being written, put in place by its finish
  std::vector<uint8_t> bytes;
  size_t at = 0;
  bool lineEnded = false;  // the last field read ended its line
  std::string line;
  int32_t fields = 0;
};
CsvFile& File() {
  static CsvFile file;
  return file;
}

bool AtEnd() { return File().at >= File().bytes.size(); }
uint8_t Take() { return CsvReadChar(); }
uint8_t Peek() { return File().bytes[File().at]; }

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }

// Consumes a line end: CR LF, a lone CR or a lone LF.
void LineEndSkip() {
  CsvFile& f = File();
  if (AtEnd()) return;
  if (Peek() == '\r') {
    ++f.at;
    if (!AtEnd() && Peek() == '\n') ++f.at;
  } else if (Peek() == '\n') {
    ++f.at;
  }
}

// Reads one field from the cursor into the buffer (cleared first); the separator or line
// end after it is consumed and remembered in lineEnded. 1 at the end of the file.
int32_t FieldTake(char* buffer, int32_t size) {
  CsvFile& f = File();
  std::memset(buffer, 0, static_cast<size_t>(size));
  int32_t stored = 0;
  const auto keep = [&](uint8_t c) {
    if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
  };
  f.lineEnded = false;
  if (AtEnd()) return 1;
  if (Peek() == '"') {
    ++f.at;
    for (;;) {
      if (AtEnd()) return 1;
      const uint8_t c = Take();
      if (c != '"') {
        keep(c);
        continue;
      }
      if (!AtEnd() && Peek() == '"') {
        ++f.at;
        keep('"');
        continue;
      }
      break;
    }
    // The byte after the closing quote: the separator or the line end. Anything else up
    // to them belongs to no field.
    while (!AtEnd() && Peek() != ';' && !IsLineEnd(Peek())) ++f.at;
  } else {
    while (!AtEnd() && Peek() != ';' && !IsLineEnd(Peek())) keep(Take());
  }
  if (AtEnd()) return 1;
  if (Peek() == ';') {
    ++f.at;
  } else {
    LineEndSkip();
    f.lineEnded = true;
  }
  return 0;
}

}  // namespace

uint8_t CsvReadChar() {
  CsvFile& f = File();
  if (f.writing || f.at >= f.bytes.size()) return 0;
  return f.bytes[f.at++];
}

int32_t CsvFileOpen(const char* path, int32_t write) {
  CsvFileClose();
  CsvFile& f = File();
  if (write) {
    f.out = std::make_unique<FileBeside>(path);
    if (!f.out->Open()) {
      f.out.reset();
      return 1;
    }
    f.writing = true;
    CsvLineClear();
    return 0;
  }
  f.handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f.handle == INVALID_HANDLE_VALUE) return 1;
  const DWORD size = GetFileSize(f.handle, nullptr);
  if (size == INVALID_FILE_SIZE || size > kLargestFile) {
    CsvFileClose();
    return 1;
  }
  f.bytes.resize(size);
  DWORD read = 0;
  if (size > 0 && (!ReadFile(f.handle, f.bytes.data(), size, &read, nullptr) || read != size)) {
    CsvFileClose();
    return 1;
  }
  f.at = 0;
  f.lineEnded = false;
  return 0;
}

void CsvFileClose() {
  CsvFile& f = File();
  if (f.handle != INVALID_HANDLE_VALUE) CloseHandle(f.handle);
  f.handle = INVALID_HANDLE_VALUE;
  f.out.reset();
  f.writing = false;
  f.bytes.clear();
  f.at = 0;
  f.lineEnded = false;
}

int32_t CsvFileFinish(HWND owner, bool whole) {
  CsvFile& f = File();
  if (!f.writing || !f.out) {
    CsvFileClose();
    return 1;
  }
  const bool done = whole && f.out->Commit();
  const DWORD error = f.out->Error();
  const std::string path = f.out->Path();
  CsvFileClose();
  if (error != 0) FileWriteFailureTell(owner, path, error);
  return done ? 0 : 1;
}

void CsvLineClear() {
  File().line.clear();
  File().fields = 0;
}

int32_t CsvFieldAppend(const char* text) {
  CsvFile& f = File();
  const std::string value = text ? text : "";
  std::string field;
  if (value.find_first_of(";\"") == std::string::npos) {
    field = value;
  } else {
    field = "\"";
    for (const char c : value) {
      field += c;
      if (c == '"') field += '"';
    }
    field += '"';
  }
  const size_t separator = f.fields > 0 ? 1 : 0;
  if (f.line.size() + separator + field.size() + 2 > static_cast<size_t>(kCsvLineSize)) return 1;
  if (separator) f.line += ';';
  f.line += field;
  ++f.fields;
  return 0;
}

int32_t CsvLineWrite() {
  CsvFile& f = File();
  if (f.line.size() + 2 > static_cast<size_t>(kCsvLineSize) || !f.writing) return 1;
  const bool ok = f.out && f.out->Write(f.line + "\r\n");
  CsvLineClear();
  return ok ? 0 : 1;
}

int32_t CsvFieldRead(char* buffer, int32_t size) {
  CsvFile& f = File();
  if (size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (f.handle == INVALID_HANDLE_VALUE || f.writing) return 0;
  while (!AtEnd() && Peek() >= 1 && Peek() <= 32) ++f.at;
  return FieldTake(buffer, size);
}

int32_t CsvSecondFieldRead(char* buffer, int32_t size) {
  CsvFile& f = File();
  if (size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (f.handle == INVALID_HANDLE_VALUE || f.writing) return 0;
  if (f.lineEnded) return AtEnd() ? 1 : 0;
  const int32_t end = FieldTake(buffer, size);
  if (end || f.lineEnded) return end;
  // Further fields of the line are not the template's.
  while (!AtEnd() && !IsLineEnd(Peek())) ++f.at;
  LineEndSkip();
  f.lineEnded = true;
  return AtEnd() ? 1 : 0;
}
