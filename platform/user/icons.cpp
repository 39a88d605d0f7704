// Icons and cursors: handles over a colour bitmap and a mask (the classic AND/XOR
// pair), read from the .ico/.cur files of a resource library or made by the caller;
// the system's icons show the standard pictures the message boxes show, its cursors are
// blank shapes of the standard size. The current cursor is kept for GetCursor.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "le_bytes.h"
#include "resource_library.h"
#include "standard_icons.h"
#include "win32_file.h"
#include "win32_gdi.h"
#include "win32_shell_icons.h"
#include "win32_system.h"
#include "win32_user.h"

namespace platform::user {
namespace {

struct IconObject {
  bool icon = true;
  bool shared = false;
  int width = 32, height = 32;
  POINT hotspot{};
  HBITMAP color = nullptr;
  HBITMAP mask = nullptr;
};

struct IconTable {
  std::mutex lock;
  std::unordered_map<HICON, std::unique_ptr<IconObject>> icons;
  std::map<std::pair<const void*, std::string>, HICON> loaded;  // shared icons by origin
  uintptr_t next = 0x30010;
  HCURSOR current = nullptr;
};

IconTable& Icons() {
  static IconTable* table = new IconTable;
  return *table;
}

HICON Insert(std::unique_ptr<IconObject> icon) {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  HICON handle = reinterpret_cast<HICON>(t.next);
  t.next += 4;
  t.icons.emplace(handle, std::move(icon));
  return handle;
}

// A monochrome mask from 1-bit rows (bottom-up, 4-byte aligned), as icons keep it.
HBITMAP MaskFromBits(int width, int height, const uint8_t* bits) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  info.colours[1] = {255, 255, 255, 0};
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  if (mask) SetDIBits(nullptr, mask, 0, static_cast<UINT>(height), bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  return mask;
}

// A system icon: its standard picture drawn once over white and once over black; the
// pixels both drawings leave as their background are the mask's transparent ones, and
// the colour image is black there, as icons keep it.
std::unique_ptr<IconObject> SystemIcon(uintptr_t id) {
  constexpr int size = kStandardIconSize;
  auto object = std::make_unique<IconObject>();
  object->color = CreateBitmap(size, size, 1, 32, nullptr);
  const StandardIcon picture = StandardIconOfSystem(id);
  if (!object->color || picture == StandardIcon::kNone) return object;
  HBITMAP overWhite = CreateBitmap(size, size, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  const RECT all{0, 0, size, size};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> black(size * size), white(size * size);
  for (auto [bitmap, background, pixels] : {std::tuple{object->color, BLACK_BRUSH, &black},
                                            std::tuple{overWhite, WHITE_BRUSH, &white}}) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    StandardIconPaint(dc, 0, 0, picture);
    SelectObject(dc, old);
    GetDIBits(dc, bitmap, 0, size, pixels->data(), &info, DIB_RGB_COLORS);
  }
  DeleteDC(dc);
  DeleteObject(overWhite);
  // 1-bit rows, bottom-up, a set bit where the background shows.
  constexpr int stride = ((size + 31) / 32) * 4;
  std::vector<uint8_t> bits(stride * size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const size_t at = static_cast<size_t>(y) * size + x;
      const bool background = (black[at] & 0xFFFFFF) == 0 && (white[at] & 0xFFFFFF) == 0xFFFFFF;
      if (background) bits[static_cast<size_t>(size - 1 - y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  object->mask = MaskFromBits(size, size, bits.data());
  return object;
}

// One image of an .ico/.cur file: a DIB of twice the height (colour rows, then the
// AND mask). Images stored as PNG give a blank icon of their size.
std::unique_ptr<IconObject> Decode(const uint8_t* data, size_t size, bool icon, int wanted = 32) {
  if (size < 6 || le::U16(data) != 0 || (le::U16(data + 2) != 1 && le::U16(data + 2) != 2)) return nullptr;
  const size_t count = le::U16(data + 4);
  if (count == 0 || 6 + count * 16 > size) return nullptr;
  // The entry nearest the wanted size, the deepest colour first.
  size_t best = 0;
  int bestScore = -1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = data + 6 + i * 16;
    const int w = e[0] ? e[0] : 256;
    const int score = (w == wanted ? 100000 : 50000 - std::abs(w - wanted) * 100) + le::U16(e + 6);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  const uint8_t* e = data + 6 + best * 16;
  const uint32_t bytes = le::U32(e + 8), offset = le::U32(e + 12);
  if (offset > size || bytes > size - offset || bytes < 8) return nullptr;
  auto object = std::make_unique<IconObject>();
  object->icon = icon;
  object->width = e[0] ? e[0] : 256;
  object->height = e[1] ? e[1] : 256;
  if (!icon) object->hotspot = {le::U16(e + 4), le::U16(e + 6)};
  const uint8_t* image = data + offset;
  if (std::memcmp(image, "\x89PNG", 4) == 0) {
    object->color = CreateBitmap(object->width, object->height, 1, 32, nullptr);
    return object;
  }
  BITMAPINFOHEADER h{};
  if (bytes < sizeof h) return nullptr;
  std::memcpy(&h, image, sizeof h);
  const int width = h.biWidth, height = h.biHeight / 2;
  if (h.biSize < sizeof h || width <= 0 || width > 256 || height <= 0 || height > 256 || h.biCompression != BI_RGB)
    return nullptr;
  const uint64_t colours = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0);
  const uint64_t header = h.biSize + colours * 4;
  const uint64_t colourStride = ((static_cast<uint64_t>(width) * h.biBitCount + 31) / 32) * 4;
  const uint64_t maskStride = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
  if (header + (colourStride + maskStride) * static_cast<uint64_t>(height) > bytes) return nullptr;
  std::vector<uint64_t> info((header + 7) / 8);
  std::memcpy(info.data(), image, header);
  reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biHeight = height;
  object->width = width;
  object->height = height;
  object->color = CreateBitmap(width, height, 1, 32, nullptr);
  if (object->color)
    SetDIBits(nullptr, object->color, 0, static_cast<UINT>(height), image + header,
              reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  object->mask = MaskFromBits(width, height, image + header + colourStride * static_cast<uint64_t>(height));
  return object;
}

HICON Load(HINSTANCE instance, LPCSTR name, bool icon) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Shared by what they come from: the resource found, or the system's number.
  const bool system = !instance && IS_INTRESOURCE(name);
  HRSRC found = nullptr;
  if (system) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id < 32512 || id > 32651) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
  } else {
    found = FindResourceA(instance, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!found) return nullptr;
  }
  const std::pair<const void*, std::string> key{
      found,
      std::string(1, icon ? 'i' : 'c').append(std::to_string(system ? reinterpret_cast<uintptr_t>(name) : 0))};
  IconTable& t = Icons();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.loaded.find(key);
    if (it != t.loaded.end()) return it->second;
  }
  std::unique_ptr<IconObject> object;
  if (system) {
    if (icon) {
      object = SystemIcon(reinterpret_cast<uintptr_t>(name));
    } else {
      object = std::make_unique<IconObject>();
      object->color = CreateBitmap(32, 32, 1, 32, nullptr);
    }
    object->icon = icon;
  } else {
    object = Decode(static_cast<const uint8_t*>(LockResource(LoadResource(instance, found))),
                    SizeofResource(instance, found), icon);
    if (!object) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
  }
  object->shared = true;
  HICON handle = Insert(std::move(object));
  std::lock_guard<std::mutex> guard(t.lock);
  t.loaded[key] = handle;
  return handle;
}

// The bytes of an .ico file; empty when it cannot be read or is no icon file.
std::vector<uint8_t> IconFileBytes(const char* path) {
  std::vector<uint8_t> bytes;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  const DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size >= 6 && size <= (1u << 24)) {
    bytes.resize(size);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), size, &read, nullptr) || read != size) bytes.clear();
  }
  CloseHandle(file);
  if (bytes.size() >= 6 && (le::U16(bytes.data()) != 0 || le::U16(bytes.data() + 2) != 1)) bytes.clear();
  return bytes;
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

TARVO_EXPORT UINT ExtractIconExA(LPCSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall,
                                 UINT nIcons) {
  if (phiconLarge) *phiconLarge = nullptr;
  if (phiconSmall) *phiconSmall = nullptr;
  if (!lpszFile) return 0;
  // An icon file holds one icon (in its sizes); a resource library gives an icon by
  // its negative resource number.
  std::vector<uint8_t> bytes = IconFileBytes(lpszFile);
  if (bytes.empty() && nIconIndex < 0) {
    HMODULE library = LoadLibraryA(lpszFile);
    if (!library) return 0;
    HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(-nIconIndex), RT_GROUP_ICON);
    if (found) {
      const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(library, found)));
      if (data) bytes.assign(data, data + SizeofResource(library, found));
    }
    FreeLibrary(library);
    nIconIndex = 0;
  }
  if (bytes.empty()) return 0;
  if (nIconIndex == -1 && !phiconLarge && !phiconSmall) return 1;  // the count of icons
  if (nIconIndex != 0 || nIcons == 0) return 0;
  UINT made = 0;
  for (auto [out, size] : {std::pair{phiconLarge, 32}, std::pair{phiconSmall, 16}}) {
    if (!out) continue;
    std::unique_ptr<IconObject> object = Decode(bytes.data(), bytes.size(), true, size);
    if (!object) continue;
    *out = Insert(std::move(object));
    made = 1;
  }
  return made;
}

TARVO_EXPORT HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) { return Load(hInstance, lpIconName, true); }

TARVO_EXPORT HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  return Load(hInstance, lpCursorName, false);
}

TARVO_EXPORT HICON CreateIconIndirect(PICONINFO piconinfo) {
  if (!piconinfo || !piconinfo->hbmMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  BITMAP bm{};
  if (!GetObjectA(piconinfo->hbmColor ? piconinfo->hbmColor : piconinfo->hbmMask, sizeof bm, &bm)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The icon keeps copies: the caller still owns its bitmaps.
  auto copy = [](HBITMAP source, int bpp) -> HBITMAP {
    if (!source) return nullptr;
    BITMAP b{};
    GetObjectA(source, sizeof b, &b);
    HBITMAP target = CreateBitmap(b.bmWidth, b.bmHeight, 1, static_cast<UINT>(bpp), nullptr);
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, target);
    BitBlt(to, 0, 0, b.bmWidth, b.bmHeight, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return target;
  };
  auto object = std::make_unique<IconObject>();
  object->icon = piconinfo->fIcon != FALSE;
  object->width = bm.bmWidth;
  object->height = piconinfo->hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  object->hotspot = {static_cast<LONG>(piconinfo->xHotspot), static_cast<LONG>(piconinfo->yHotspot)};
  object->color = copy(piconinfo->hbmColor, 32);
  object->mask = copy(piconinfo->hbmMask, 1);
  return Insert(std::move(object));
}

TARVO_EXPORT BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
  if (!piconinfo) return FALSE;
  IconObject object;
  {
    IconTable& t = Icons();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.icons.find(hIcon);
    if (it == t.icons.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = *it->second;
  }
  // The caller gets bitmaps of its own, as Windows gives them.
  ICONINFO copy{object.icon, static_cast<DWORD>(object.icon ? object.width / 2 : object.hotspot.x),
                static_cast<DWORD>(object.icon ? object.height / 2 : object.hotspot.y), nullptr, nullptr};
  copy.hbmColor = object.color ? CreateBitmap(object.width, object.height, 1, 32, nullptr) : nullptr;
  copy.hbmMask = CreateBitmap(object.width, object.height, 1, 1, nullptr);
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  for (auto [source, target] : {std::pair{object.color, copy.hbmColor}, std::pair{object.mask, copy.hbmMask}}) {
    if (!source || !target) continue;
    HGDIOBJ a = SelectObject(from, source), b = SelectObject(to, target);
    BitBlt(to, 0, 0, object.width, object.height, from, 0, 0, SRCCOPY);
    SelectObject(from, a);
    SelectObject(to, b);
  }
  DeleteDC(from);
  DeleteDC(to);
  *piconinfo = copy;
  return TRUE;
}

TARVO_EXPORT BOOL DestroyIcon(HICON hIcon) {
  std::unique_ptr<IconObject> doomed;
  {
    IconTable& t = Icons();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.icons.find(hIcon);
    if (it == t.icons.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (it->second->shared) return TRUE;  // loaded icons live as long as the process
    doomed = std::move(it->second);
    t.icons.erase(it);
  }
  if (doomed->color) DeleteObject(doomed->color);
  if (doomed->mask) DeleteObject(doomed->mask);
  return TRUE;
}

TARVO_EXPORT BOOL DestroyCursor(HCURSOR hCursor) { return DestroyIcon(hCursor); }

TARVO_EXPORT BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
                             HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  HBITMAP color, mask;
  int width, height;
  {
    IconTable& t = Icons();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.icons.find(hIcon);
    if (it == t.icons.end() || !hdc) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    color = it->second->color;
    mask = it->second->mask;
    width = it->second->width;
    height = it->second->height;
  }
  const int cx = cxWidth > 0 ? cxWidth : (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : width;
  const int cy = cyWidth > 0 ? cyWidth : (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : height;
  if (hbrFlickerFreeDraw) {
    RECT r{xLeft, yTop, xLeft + cx, yTop + cy};
    FillRect(hdc, &r, hbrFlickerFreeDraw);
  }
  // The mask clears what the icon covers; the colour image is then mixed in.
  HDC mem = CreateCompatibleDC(hdc);
  if ((diFlags & DI_MASK) && mask) {
    HGDIOBJ old = SelectObject(mem, mask);
    StretchBlt(hdc, xLeft, yTop, cx, cy, mem, 0, 0, width, height, (diFlags & DI_IMAGE) ? SRCAND : SRCCOPY);
    SelectObject(mem, old);
  }
  if ((diFlags & DI_IMAGE) && color) {
    HGDIOBJ old = SelectObject(mem, color);
    StretchBlt(hdc, xLeft, yTop, cx, cy, mem, 0, 0, width, height, (diFlags & DI_MASK) && mask ? SRCINVERT : SRCCOPY);
    SelectObject(mem, old);
  }
  DeleteDC(mem);
  return TRUE;
}

TARVO_EXPORT BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

TARVO_EXPORT HCURSOR SetCursor(HCURSOR hCursor) {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  HCURSOR old = t.current;
  t.current = hCursor;
  return old;
}

TARVO_EXPORT HCURSOR GetCursor(void) {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.current;
}
