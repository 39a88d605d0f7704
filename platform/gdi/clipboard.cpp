// The clipboard, shared by the processes of one user through files under the drive
// root: ".tarvo-clipboard" holds the data (rewritten whole, by rename, at
// CloseClipboard), ".tarvo-clipboard.lock" is held while a process has the clipboard
// open, ".tarvo-clipboard-formats" lists the registered format names, whose line number
// gives the same format number in every process.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "display.h"
#include "gdi_objects.h"
#include "le_bytes.h"
#include "platform_paths.h"
#include "win32_gdi_clipboard.h"
#include "win32_system.h"
#include "win32_user_windows.h"

namespace platform::gdi {
namespace {

constexpr char kMagic[4] = {'T', 'V', 'C', 'B'};
constexpr size_t kHeader = 4 + 4 + 4 + 8 + 4;  // magic, sequence, owner pid, owner window, count
constexpr uint64_t kMaxStore = uint64_t(1) << 28;
constexpr UINT kFirstRegistered = 0xC000;
constexpr DWORD kNotOpen = 1418;  // ERROR_CLIPBOARD_NOT_OPEN

std::string StorePath(const char* suffix) { return std::string(PlatformDriveRoot()) + "/.tarvo-clipboard" + suffix; }

struct Store {
  uint32_t sequence = 0;
  uint32_t ownerPid = 0;
  uint64_t ownerWindow = 0;
  std::map<UINT, std::vector<uint8_t>> data;
};

// Reads the store; a missing, short, damaged or foreign file (a folder, a pipe, a
// device) is an empty clipboard. It is opened without waiting, so a pipe put in its
// place cannot hang us.
Store ReadStore() {
  Store s;
  const int fd = ::open(StorePath("").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return s;
  std::vector<uint8_t> bytes;
  struct stat st{};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= off_t(kHeader) &&
      uint64_t(st.st_size) <= kMaxStore) {
    bytes.resize(size_t(st.st_size));
    size_t got = 0;
    ssize_t n = 0;
    while (got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0) got += size_t(n);
    bytes.resize(got);
  }
  ::close(fd);
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0) return s;
  Store read;
  read.sequence = le::U32(&bytes[4]);
  read.ownerPid = le::U32(&bytes[8]);
  read.ownerWindow = le::U64(&bytes[12]);
  const uint32_t count = le::U32(&bytes[20]);
  size_t at = kHeader;
  for (uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - at < 8) return s;
    const UINT format = le::U32(&bytes[at]);
    const uint32_t length = le::U32(&bytes[at + 4]);
    at += 8;
    if (bytes.size() - at < length) return s;
    read.data[format].assign(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + length));
    at += length;
  }
  // A store ends with its last format: anything after it is damage.
  if (at != bytes.size()) return s;
  return read;
}

// Writes the whole store to a temporary file and renames it over the old one only once
// every byte is on disk, so a full disk or a crash leaves the previous store as it was.
bool WriteStore(const Store& s) {
  std::vector<uint8_t> bytes(kHeader);
  std::memcpy(bytes.data(), kMagic, 4);
  le::PutU32(&bytes[4], s.sequence);
  le::PutU32(&bytes[8], s.ownerPid);
  le::PutU64(&bytes[12], s.ownerWindow);
  le::PutU32(&bytes[20], uint32_t(s.data.size()));
  for (const auto& [format, data] : s.data) {
    uint8_t head[8];
    le::PutU32(head, format);
    le::PutU32(head + 4, uint32_t(data.size()));
    bytes.insert(bytes.end(), head, head + 8);
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  const std::string path = StorePath(""), temporary = StorePath(".new");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

struct Clipboard {
  bool open = false;
  HWND openWindow = nullptr;
  std::thread::id openThread;
  pid_t openPid = 0;
  int lockFd = -1;
  bool changed = false;
  Store store;
  std::map<UINT, HANDLE> handles;  // given out or set in this process, freed when the data goes
};

Clipboard& Board() {
  static Clipboard* board = new Clipboard;
  return *board;
}

void FreeHandles(Clipboard& c) {
  for (const auto& [format, handle] : c.handles) {
    if (format == CF_BITMAP)
      DeleteObject(handle);
    else
      GlobalFree(handle);
  }
  c.handles.clear();
}

// Bitmaps travel as width, height and 32-bit pixels.
std::vector<uint8_t> BitmapBytes(HBITMAP h) {
  auto b = Lookup<Bitmap>(h, ObjKind::Bitmap);
  if (!b) return {};
  b->Pull();
  std::vector<uint8_t> bytes(8 + b->pixels.size() * 4);
  le::PutU32(&bytes[0], uint32_t(b->width));
  le::PutU32(&bytes[4], uint32_t(b->height) | (b->bpp == 1 ? 0x80000000u : 0));
  for (size_t i = 0; i < b->pixels.size(); ++i) le::PutU32(&bytes[8 + 4 * i], b->pixels[i]);
  return bytes;
}

HANDLE BitmapFromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8) return nullptr;
  const int w = int(le::U32(&bytes[0]) & 0x7FFFFFFF);
  const int h = int(le::U32(&bytes[4]) & 0x7FFFFFFF);
  // The pixels must be there before any memory is taken for them.
  if (uint64_t(bytes.size() - 8) < uint64_t(w) * uint64_t(h) * 4) return nullptr;
  auto b = std::make_shared<Bitmap>();
  b->bpp = (le::U32(&bytes[4]) & 0x80000000u) ? 1 : 32;
  if (!b->Allocate(w, h, 0)) return nullptr;
  for (size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = le::U32(&bytes[8 + 4 * i]) & 0xFFFFFF;
  return ObjectInsert(b);
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT BOOL OpenClipboard(HWND hWndNewOwner) {
  // A text another program of the display copied since is the clipboard's content now
  // (asked before the lock: the display waits for that program).
  std::string foreign;
  const bool outside = platform::user::DisplayClipboardForeignText(foreign);
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  if (c.open && c.openPid != getpid()) {
    // A forked child inherits our open state but is another process: the parent still
    // holds the lock, which closing the inherited descriptor leaves in place.
    ::close(c.lockFd);
    c.open = false;
    c.handles.clear();
  }
  if (c.open) {
    // Opening it again from the same thread and window is allowed, as on Windows.
    if (c.openThread == std::this_thread::get_id() && c.openWindow == hWndNewOwner) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The lock file keeps other processes out while we have it open.
  const int fd = ::open(StorePath(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (fd >= 0) ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Store fresh = ReadStore();
  if (fresh.sequence != c.store.sequence || fresh.ownerPid != c.store.ownerPid) {
    FreeHandles(c);  // another process changed the data
    c.store = std::move(fresh);
  }
  if (outside) {
    FreeHandles(c);
    c.store.data.clear();
    c.store.data[CF_TEXT].assign(foreign.begin(), foreign.end());
    c.store.data[CF_TEXT].push_back(0);
    c.store.ownerPid = 0;
    c.store.ownerWindow = 0;
    ++c.store.sequence;
    WriteStore(c.store);
  }
  c.open = true;
  c.openWindow = hWndNewOwner;
  c.openThread = std::this_thread::get_id();
  c.openPid = getpid();
  c.lockFd = fd;
  c.changed = false;
  return TRUE;
}

TARVO_EXPORT BOOL CloseClipboard(void) {
  bool changed;
  std::string text;
  bool hasText = false;
  {
    GdiLock lock(GdiMutex());
    Clipboard& c = Board();
    if (!c.open) {
      SetLastError(kNotOpen);
      return FALSE;
    }
    changed = c.changed;
    if (changed) {
      ++c.store.sequence;
      WriteStore(c.store);
      if (auto t = c.store.data.find(CF_TEXT); t != c.store.data.end()) {
        hasText = true;
        text.assign(t->second.begin(), t->second.end());
        text.resize(strnlen(text.c_str(), text.size()));
      }
    }
    flock(c.lockFd, LOCK_UN);
    ::close(c.lockFd);
    c.lockFd = -1;
    c.open = false;
  }
  // The display offers the new content to its other programs.
  if (changed) platform::user::DisplayClipboardChanged(hasText ? text.c_str() : nullptr);
  return TRUE;
}

TARVO_EXPORT BOOL EmptyClipboard(void) {
  HWND previousOwner = nullptr;
  {
    GdiLock lock(GdiMutex());
    Clipboard& c = Board();
    if (!c.open) {
      SetLastError(kNotOpen);
      return FALSE;
    }
    if (c.store.ownerPid == uint32_t(getpid())) previousOwner = reinterpret_cast<HWND>(c.store.ownerWindow);
  }
  // The owner of what is thrown away hears of it first (in this process only).
  if (previousOwner && IsWindow(previousOwner)) SendMessageA(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  FreeHandles(c);
  c.store.data.clear();
  c.store.ownerPid = uint32_t(getpid());
  c.store.ownerWindow = reinterpret_cast<uint64_t>(c.openWindow);
  c.changed = true;
  return TRUE;
}

TARVO_EXPORT HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  if (!c.open) {
    SetLastError(kNotOpen);
    return nullptr;
  }
  if (!hMem || uFormat == 0) {  // rendering on request is not offered
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (uFormat == CF_BITMAP) {
    bytes = BitmapBytes(static_cast<HBITMAP>(hMem));
    if (bytes.empty()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  } else {
    const SIZE_T size = GlobalSize(hMem);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(hMem));
    if (!p) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    bytes.assign(p, p + size);
    GlobalUnlock(hMem);
  }
  // The clipboard owns the handle from now on.
  auto old = c.handles.find(uFormat);
  if (old != c.handles.end() && old->second != hMem) {
    if (uFormat == CF_BITMAP)
      DeleteObject(old->second);
    else
      GlobalFree(old->second);
  }
  c.handles[uFormat] = hMem;
  c.store.data[uFormat] = std::move(bytes);
  c.changed = true;
  return hMem;
}

TARVO_EXPORT HANDLE GetClipboardData(UINT uFormat) {
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  if (!c.open) {
    SetLastError(kNotOpen);
    return nullptr;
  }
  auto have = c.handles.find(uFormat);
  if (have != c.handles.end()) return have->second;
  auto data = c.store.data.find(uFormat);
  if (data == c.store.data.end()) return nullptr;
  HANDLE h = nullptr;
  if (uFormat == CF_BITMAP) {
    h = BitmapFromBytes(data->second);
  } else {
    h = GlobalAlloc(GMEM_MOVEABLE, data->second.size());
    if (h) {
      std::memcpy(GlobalLock(h), data->second.data(), data->second.size());
      GlobalUnlock(h);
    }
  }
  if (h) c.handles[uFormat] = h;
  return h;
}

TARVO_EXPORT BOOL IsClipboardFormatAvailable(UINT format) {
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  const Store& s = c.open ? c.store : ReadStore();
  return s.data.count(format) ? TRUE : FALSE;
}

TARVO_EXPORT int CountClipboardFormats(void) {
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  return int((c.open ? c.store : ReadStore()).data.size());
}

TARVO_EXPORT HWND GetClipboardOwner(void) {
  GdiLock lock(GdiMutex());
  Clipboard& c = Board();
  const Store s = c.open ? c.store : ReadStore();
  return s.ownerPid == uint32_t(getpid()) ? reinterpret_cast<HWND>(s.ownerWindow) : nullptr;
}

TARVO_EXPORT UINT RegisterClipboardFormatA(LPCSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat || std::strchr(lpszFormat, '\n')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  GdiLock lock(GdiMutex());
  const int fd = ::open(StorePath("-formats").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || flock(fd, LOCK_EX) != 0) {
    if (fd >= 0) ::close(fd);
    return 0;
  }
  std::string names;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) names.append(buffer, size_t(n));
  UINT id = 0, index = 0;
  for (size_t start = 0; start < names.size(); ++index) {
    size_t end = names.find('\n', start);
    if (end == std::string::npos) end = names.size();
    if (cp1250::EqualNoCase(names.substr(start, end - start), lpszFormat)) {
      id = kFirstRegistered + index;
      break;
    }
    start = end + 1;
  }
  if (!id && index < 0x3FFF) {
    const std::string line = std::string(lpszFormat) + "\n";
    if (::write(fd, line.data(), line.size()) == ssize_t(line.size())) id = kFirstRegistered + index;
  }
  flock(fd, LOCK_UN);
  ::close(fd);
  return id;
}
