// Files written beside their place and put there whole.
#include "frame/file_beside.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "message_box.h"
#include "platform_paths.h"
#include "platform_files.h"
#include "win32_file.h"
#include "win32_gdi.h"
#include "win32_system.h"
#include "win32_user.h"

namespace modulekit {

namespace {

// The failed call's error. Memory that ran out inside the call stops the writer's job as
// any allocation of the job that fails does.
DWORD ErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
  return error != 0 ? error : fallback;
}

// Streams the open file's bytes into the writer: false with the error at the first
// failed read or write.
bool CopyInto(HANDLE in, FileBeside& out, DWORD& error) {
  std::vector<char> chunk(1 << 16);
  for (;;) {
    DWORD got = 0;
    SetLastError(0);
    if (!ReadFile(in, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
      error = ErrorOr(ERROR_READ_FAULT);
      return false;
    }
    if (got == 0) return true;
    if (!out.Write(chunk.data(), got)) {
      error = out.Error();
      return false;
    }
  }
}

HANDLE OpenToRead(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

FileBeside::FileBeside(std::string path) : path_(std::move(path)) {}

FileBeside::~FileBeside() { Abandon(); }

bool FileBeside::Open() {
  static std::atomic<unsigned> counter{0};
  Abandon();
  error_ = 0;
  FileBesideStaleRemove(path_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char end[48];
    std::snprintf(end, sizeof end, ".%lu.%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()), counter++);
    temporary_ = path_ + end;
    // Shared with nobody while it is written.
    handle_ = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) return true;
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  error_ = ErrorOr(ERROR_CANNOT_MAKE);
  temporary_.clear();
  return false;
}

bool FileBeside::Write(const void* data, size_t size) {
  if (error_ != 0) return false;
  if (handle_ == INVALID_HANDLE_VALUE) {
    error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD part = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    SetLastError(0);
    if (!WriteFile(handle_, bytes, part, &written, nullptr) || written != part) {
      error_ = ErrorOr(ERROR_DISK_FULL);
      return false;
    }
    bytes += part;
    size -= part;
  }
  return true;
}

bool FileBeside::Commit() {
  if (handle_ == INVALID_HANDLE_VALUE) {
    if (error_ == 0) error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  SetLastError(0);
  if (error_ == 0 && !FlushFileBuffers(handle_)) error_ = ErrorOr(ERROR_WRITE_FAULT);
  if (!CloseHandle(handle_) && error_ == 0) error_ = ErrorOr(ERROR_WRITE_FAULT);
  handle_ = INVALID_HANDLE_VALUE;
  if (error_ == 0 && !MoveFileExA(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING))
    error_ = ErrorOr(ERROR_ACCESS_DENIED);
  if (error_ != 0) DeleteFileA(temporary_.c_str());
  temporary_.clear();
  return error_ == 0;
}

void FileBeside::Abandon() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
  temporary_.clear();
}

bool FileBesideWriteTold(HWND owner, const std::string& path, const void* data, size_t size, const void* second,
                         size_t secondSize) {
  FileBeside file(path);
  if (file.Open() && file.Write(data, size) && (secondSize == 0 || file.Write(second, secondSize)) && file.Commit())
    return true;
  FileWriteFailureTell(owner, path, file.Error());
  return false;
}

bool FileBesideCopy(const std::string& from, const std::string& path, DWORD& error) {
  error = 0;
  HANDLE in = OpenToRead(from);
  if (in == INVALID_HANDLE_VALUE) {
    error = ErrorOr(ERROR_FILE_NOT_FOUND);
    return false;
  }
  FileBeside out(path);
  bool copied = out.Open() && CopyInto(in, out, error);
  CloseHandle(in);
  if (copied) copied = out.Commit();
  if (!copied && error == 0) error = out.Error();
  return copied;
}

bool FileBesideAppendTold(HWND owner, const std::string& path, const void* data, size_t size) {
  FileBeside out(path);
  DWORD error = 0;
  bool written = out.Open();
  if (written) {
    SetLastError(0);
    HANDLE in = OpenToRead(path);
    if (in != INVALID_HANDLE_VALUE) {
      written = CopyInto(in, out, error);
      CloseHandle(in);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      error = ErrorOr(ERROR_READ_FAULT);
      written = false;
    }
  }
  written = written && out.Write(data, size) && out.Commit();
  if (written) return true;
  FileWriteFailureTell(owner, path, error != 0 ? error : out.Error());
  return false;
}

void FileBesideStaleRemove(const std::string& path) { PlatformStaleTemporariesRemove(path.c_str()); }

std::string FileWriteFailureText(const std::string& path, DWORD error) {
  char why[160];
  PlatformWriteFailureReason(error, why, sizeof why);
  return std::string("A fájl nem írható:"_cp) + "\n" + FilePlaceText(path) + "\n" + why + "\n" +
         std::string("A korábbi fájl változatlan maradt."_cp);
}

void FileWriteFailureTell(HWND owner, const std::string& path, DWORD error) {
  MessageBoxA(owner, FileWriteFailureText(path, error).c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

std::string FilePlaceText(const std::string& windowsPath) {
  return PlatformShownPlace(windowsPath.c_str());
}

std::string FilePlaceLines(HDC dc, const std::string& place, int32_t width) {
  if (width <= 0) return place;
  const auto fits = [&](const std::string& line) {
    SIZE size{};
    return GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size) && size.cx <= width;
  };
  std::string lines, line;
  const auto lineEnd = [&] {
    if (!lines.empty()) lines += '\n';
    lines += line;
    line.clear();
  };
  for (size_t at = 0; at < place.size();) {
    const size_t slash = place.find_first_of("/\\", at);
    const size_t end = slash == std::string::npos ? place.size() : slash + 1;
    const std::string part = place.substr(at, end - at);
    at = end;
    if (!line.empty() && !fits(line + part)) lineEnd();
    for (const char c : part) {
      if (!line.empty() && !fits(line + c)) lineEnd();
      line += c;
    }
  }
  if (!line.empty()) lineEnd();
  return lines;
}

std::string WrittenFileText(const char* what, const std::string& windowsPath) {
  return std::string(what) + FilePlaceText(windowsPath);
}

void WrittenFileShow(const char* what, const std::string& windowsPath) {
  SetMessageText(WrittenFileText(what, windowsPath).c_str());
  MessageLine(32000, nullptr);
}

}  // namespace modulekit
