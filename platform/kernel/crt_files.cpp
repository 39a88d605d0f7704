// The Microsoft C runtime's file calls on Windows paths: streams over CreateFileA
// handles (glibc's fopencookie) with the text mode of that runtime, and _access,
// remove, rename, _stat and _mkdir with its errno values.
#include "win32_crt.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string>

#include "cp1250.h"
#include "files.h"
#include "filetime.h"
#include "win32_file.h"

namespace {

// The runtime's translation of Windows errors to errno.
int CrtErrno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_CANNOT_MAKE: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    default: return EINVAL;
  }
}

int FailWithLastError() {
  errno = CrtErrno(GetLastError());
  return -1;
}

constexpr char kCtrlZ = 0x1A;

// One stream: the handle, its mode and, in text mode, raw bytes read ahead of what
// the caller has taken (the handle's file pointer runs ahead by len - pos).
struct CrtStream {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool text = false;
  bool append = false;
  bool atCtrlZ = false;
  size_t pos = 0;
  size_t len = 0;
  char raw[4096];
};

bool SeekHandle(HANDLE handle, int64_t distance, DWORD method, int64_t* result) {
  LONG high = static_cast<LONG>(static_cast<uint64_t>(distance) >> 32);
  const DWORD low = SetFilePointer(handle, static_cast<LONG>(static_cast<uint32_t>(distance)), &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  if (result) *result = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
  return true;
}

// Gives back the bytes read ahead, so that the handle's file pointer is where the
// caller is.
bool DropReadAhead(CrtStream& s) {
  const size_t ahead = s.len - s.pos;
  s.pos = s.len = 0;
  s.atCtrlZ = false;
  return ahead == 0 || SeekHandle(s.handle, -static_cast<int64_t>(ahead), FILE_CURRENT, nullptr);
}

// Reads more raw bytes after those kept; false on a read error.
bool Refill(CrtStream& s) {
  if (s.pos > 0) {
    std::memmove(s.raw, s.raw + s.pos, s.len - s.pos);
    s.len -= s.pos;
    s.pos = 0;
  }
  DWORD got = 0;
  if (!ReadFile(s.handle, s.raw + s.len, static_cast<DWORD>(sizeof s.raw - s.len), &got, nullptr)) return false;
  s.len += got;
  return true;
}

ssize_t TextRead(CrtStream& s, char* out, size_t size) {
  size_t done = 0;
  while (done < size && !s.atCtrlZ) {
    // A CR needs the byte after it to tell a line end from a lone CR.
    if (s.len - s.pos < 2) {
      const size_t before = s.len - s.pos;
      if (!Refill(s)) return done > 0 ? static_cast<ssize_t>(done) : -1;
      if (s.len - s.pos == before && before == 0) break;  // end of file
    }
    const char c = s.raw[s.pos];
    if (c == kCtrlZ) {
      s.atCtrlZ = true;
      break;
    }
    if (c == '\r' && s.pos + 1 < s.len && s.raw[s.pos + 1] == '\n') {
      out[done++] = '\n';
      s.pos += 2;
      continue;
    }
    out[done++] = c;
    ++s.pos;
  }
  return static_cast<ssize_t>(done);
}

ssize_t StreamRead(void* cookie, char* out, size_t size) {
  CrtStream& s = *static_cast<CrtStream*>(cookie);
  if (s.text) return TextRead(s, out, size);
  DWORD got = 0;
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!ReadFile(s.handle, out, want, &got, nullptr)) return -1;
  return static_cast<ssize_t>(got);
}

bool WriteAll(HANDLE handle, const char* data, size_t size) {
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

ssize_t StreamWrite(void* cookie, const char* data, size_t size) {
  CrtStream& s = *static_cast<CrtStream*>(cookie);
  if (!DropReadAhead(s)) return -1;
  if (s.append && !SeekHandle(s.handle, 0, FILE_END, nullptr)) return -1;
  if (!s.text) return WriteAll(s.handle, data, size) ? static_cast<ssize_t>(size) : -1;
  char translated[8192];
  size_t used = 0;
  for (size_t i = 0; i < size; ++i) {
    if (used + 2 > sizeof translated) {
      if (!WriteAll(s.handle, translated, used)) return -1;
      used = 0;
    }
    if (data[i] == '\n') translated[used++] = '\r';
    translated[used++] = data[i];
  }
  if (used > 0 && !WriteAll(s.handle, translated, used)) return -1;
  return static_cast<ssize_t>(size);
}

int StreamSeek(void* cookie, off64_t* offset, int whence) {
  CrtStream& s = *static_cast<CrtStream*>(cookie);
  const DWORD method = whence == SEEK_SET ? FILE_BEGIN : whence == SEEK_CUR ? FILE_CURRENT : FILE_END;
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
    errno = EINVAL;
    return -1;
  }
  int64_t position = 0;
  if (!DropReadAhead(s) || !SeekHandle(s.handle, *offset, method, &position)) return FailWithLastError();
  *offset = position;
  return 0;
}

int StreamClose(void* cookie) {
  CrtStream* s = static_cast<CrtStream*>(cookie);
  const BOOL closed = CloseHandle(s->handle);
  delete s;
  return closed ? 0 : -1;
}

struct CrtMode {
  DWORD access = 0;
  DWORD disposition = 0;
  bool append = false;
  bool text = true;
  const char* glibcMode = "r";
};

bool ParseMode(const char* mode, CrtMode& out) {
  if (!mode) return false;
  bool plus = false;
  bool exclusive = false;
  bool typeGiven = false;
  const char kind = mode[0];
  if (kind != 'r' && kind != 'w' && kind != 'a') return false;
  for (const char* m = mode + 1; *m; ++m) {
    switch (*m) {
      case '+':
        if (plus) return false;
        plus = true;
        break;
      case 'b':
      case 't':
        if (typeGiven) return false;
        typeGiven = true;
        out.text = *m == 't';
        break;
      case 'x':
        if (kind != 'w') return false;
        exclusive = true;
        break;
      case 'c': case 'n': case 'S': case 'R': case 'T': case 'D': case 'N':  // caching hints
        break;
      default:
        return false;
    }
  }
  out.access = kind == 'r' ? GENERIC_READ : GENERIC_WRITE;
  if (plus) out.access = GENERIC_READ | GENERIC_WRITE;
  out.disposition = kind == 'r' ? OPEN_EXISTING : kind == 'a' ? OPEN_ALWAYS : exclusive ? CREATE_NEW : CREATE_ALWAYS;
  out.append = kind == 'a';
  // The stream functions do the appending and never truncate; glibc only needs to
  // know which directions are allowed.
  out.glibcMode = plus ? "r+" : kind == 'r' ? "r" : "w";
  return true;
}

// "a+" in text mode drops the Ctrl-Z that ends an old text file, so that what is
// appended can be read.
void DropFinalCtrlZ(HANDLE handle) {
  int64_t size = 0;
  if (!SeekHandle(handle, -1, FILE_END, &size)) return;
  char last = 0;
  DWORD got = 0;
  if (ReadFile(handle, &last, 1, &got, nullptr) && got == 1 && last == kCtrlZ &&
      SeekHandle(handle, -1, FILE_END, nullptr))
    SetEndOfFile(handle);
}

int DriveNumber(const char* path) {
  char drive = path[0];
  if (!(path[1] == ':' && ((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')))) {
    char current[MAX_PATH];
    drive = GetCurrentDirectoryA(sizeof current, current) > 0 ? current[0] : 'C';
  }
  return (drive & ~0x20) - 'A';
}

bool IsExecutableName(const std::string& linuxPath) {
  const size_t dot = linuxPath.rfind('.');
  if (dot == std::string::npos || linuxPath.find('/', dot) != std::string::npos) return false;
  const std::string ext = cp1250::FromUtf8(linuxPath.substr(dot));
  for (const char* known : {".exe", ".com", ".bat", ".cmd"})
    if (cp1250::EqualNoCase(ext, known)) return true;
  return false;
}

}  // namespace

TARVO_EXPORT FILE* win_fopen(const char* path, const char* mode) {
  CrtMode parsed;
  if (!path || !ParseMode(mode, parsed)) {
    errno = EINVAL;
    return nullptr;
  }
  HANDLE handle = CreateFileA(path, parsed.access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              parsed.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    FailWithLastError();
    return nullptr;
  }
  CrtStream* stream = new (std::nothrow) CrtStream;
  if (!stream) {
    CloseHandle(handle);
    errno = ENOMEM;
    return nullptr;
  }
  stream->handle = handle;
  stream->text = parsed.text;
  stream->append = parsed.append;
  if (parsed.append) {
    if (parsed.text && (parsed.access & GENERIC_READ)) DropFinalCtrlZ(handle);
    SeekHandle(handle, 0, FILE_END, nullptr);
  }
  const cookie_io_functions_t io = {StreamRead, StreamWrite, StreamSeek, StreamClose};
  FILE* file = fopencookie(stream, parsed.glibcMode, io);
  if (!file) {
    StreamClose(stream);
    errno = ENOMEM;
    return nullptr;
  }
  // Text positions are counted in file bytes by the stream functions themselves: a
  // glibc buffer of translated bytes would put ftell off by the CRs it holds.
  if (parsed.text) setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

TARVO_EXPORT int win_access(const char* path, int mode) {
  if (mode != 0 && mode != 2 && mode != 4 && mode != 6) {
    errno = EINVAL;
    return -1;
  }
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FailWithLastError();
  if ((mode & 2) && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_READONLY)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

TARVO_EXPORT int win_remove(const char* path) { return DeleteFileA(path) ? 0 : FailWithLastError(); }

TARVO_EXPORT int win_unlink(const char* path) { return win_remove(path); }

TARVO_EXPORT int win_rename(const char* oldPath, const char* newPath) {
  if (MoveFileExA(oldPath, newPath, MOVEFILE_COPY_ALLOWED)) return 0;
  // The runtime reports an existing new name as EACCES.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    errno = EACCES;
    return -1;
  }
  return FailWithLastError();
}

static int StatOf(const char* path, struct stat* buffer) {
  std::string linuxPath;
  if (!buffer) {
    errno = EINVAL;
    return -1;
  }
  if (!platform::MapWindowsPath(path, linuxPath)) return FailWithLastError();
  struct stat st;
  if (stat(linuxPath.c_str(), &st) != 0) {
    errno = ENOENT;
    return -1;
  }
  const DWORD attributes = platform::FileAttributesOf(linuxPath, st);
  const bool folder = S_ISDIR(st.st_mode);
  mode_t owner = S_IRUSR;
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) owner |= S_IWUSR;
  if (folder || IsExecutableName(linuxPath)) owner |= S_IXUSR;
  std::memset(buffer, 0, sizeof *buffer);
  buffer->st_mode = (folder ? S_IFDIR : S_IFREG) | owner | (owner >> 3) | (owner >> 6);
  buffer->st_dev = buffer->st_rdev = static_cast<dev_t>(DriveNumber(path));
  buffer->st_nlink = 1;
  buffer->st_size = folder ? 0 : st.st_size;
  buffer->st_atim = st.st_atim;
  buffer->st_mtim = st.st_mtim;
  buffer->st_ctim = platform::TimespecFromFileTime(platform::FileCreationTimeOf(linuxPath, st));
  return 0;
}

TARVO_EXPORT int win_stat(const char* path, struct stat* buffer) {
  const int result = platform::MemoryGuarded(-2, [&] { return StatOf(path, buffer); });
  return result == -2 ? FailWithLastError() : result;
}

TARVO_EXPORT int win_mkdir(const char* path) {
  return CreateDirectoryA(path, nullptr) ? 0 : FailWithLastError();
}
