// Window surfaces: every window keeps its client pixels in an off-screen bitmap, and
// its DCs draw there. The window manager tells us of births, resizes and deaths.
#include "window_surfaces.h"

#include <strings.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "display.h"
#include "files.h"
#include "gdi_objects.h"
#include "png_file.h"
#include "win32_gdi_capture.h"
#include "win32_user_styles.h"
#include "win32_user_windows.h"

namespace platform::gdi {
namespace {

std::unordered_map<HWND, std::shared_ptr<Bitmap>>& Surfaces() {
  static auto* surfaces = new std::unordered_map<HWND, std::shared_ptr<Bitmap>>;
  return *surfaces;
}

// The insides that hollow windows leave to what lies under them.
std::unordered_map<HWND, RECT>& Hollows() {
  static auto* hollows = new std::unordered_map<HWND, RECT>;
  return *hollows;
}

const uint32_t kWindowBackground = 0xFFFFFFu;

// Sizes out of range (minimised, absurd) leave the window without pixels.
void Reallocate(Bitmap& b, int w, int h) {
  std::vector<uint32_t> old = std::move(b.pixels);
  const int oldW = b.width, oldH = b.height;
  b.DropSurface();  // it points into the old pixels
  if (!b.Allocate(w, h, kWindowBackground)) {
    b.pixels.clear();
    b.width = b.height = 0;
    return;
  }
  for (int y = 0; y < std::min(h, oldH); ++y)
    std::copy_n(old.begin() + ptrdiff_t(y) * oldW, std::min(w, oldW), b.pixels.begin() + ptrdiff_t(y) * w);
}

}  // namespace

void WindowSurfaceCreated(HWND window, int clientWidth, int clientHeight) {
  GdiLock lock(GdiMutex());
  auto b = std::make_shared<Bitmap>();
  Reallocate(*b, clientWidth, clientHeight);
  Surfaces()[window] = b;
}

void WindowSurfaceResized(HWND window, int clientWidth, int clientHeight) {
  GdiLock lock(GdiMutex());
  auto it = Surfaces().find(window);
  if (it == Surfaces().end()) {
    WindowSurfaceCreated(window, clientWidth, clientHeight);
    return;
  }
  Reallocate(*it->second, clientWidth, clientHeight);
}

void WindowSurfaceDestroyed(HWND window) {
  GdiLock lock(GdiMutex());
  Surfaces().erase(window);
  Hollows().erase(window);
}

void WindowSurfaceHollowSet(HWND window, const RECT* inside) {
  GdiLock lock(GdiMutex());
  if (inside && inside->right > inside->left && inside->bottom > inside->top)
    Hollows()[window] = *inside;
  else
    Hollows().erase(window);
}

}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT HDC GetDC(HWND hWnd) {
  GdiLock lock(GdiMutex());
  if (!hWnd) return DcCreate(nullptr, false, nullptr);  // the screen: measures, draws nowhere
  auto it = Surfaces().find(hWnd);
  if (it == Surfaces().end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return DcCreate(it->second, false, hWnd);
}

// Windows have no non-client pixels here: the window DC is the client DC.
TARVO_EXPORT HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

TARVO_EXPORT int ReleaseDC(HWND hWnd, HDC hDC) {
  {
    GdiLock lock(GdiMutex());
    auto dc = LookupDc(hDC);
    if (!dc || dc->memory || dc->print || dc->window != hWnd) return 0;
    ObjectErase(hDC);
  }
  // What was drawn through the DC is done: a display shows it (outside the GDI lock,
  // as the display asks the window manager).
  if (hWnd) platform::user::DisplayWindowPainted(hWnd);
  return 1;
}

TARVO_EXPORT HWND WindowFromDC(HDC hDC) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hDC);
  return dc ? dc->window : nullptr;
}

namespace {

// Written beside its name and put in its place whole, so a picture cut short by a full
// disk or a kill is never left under the name.
BOOL SavePixelsPng(const uint32_t* pixels, int width, int height, const char* path) {
  if (!pixels || !path || width <= 0 || height <= 0) return FALSE;
  const std::string part = std::string(path) + ".part";
  if (!platform::gdi::PngFileWrite(pixels, width, height, part.c_str()) || std::rename(part.c_str(), path) != 0) {
    std::remove(part.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL SavePng(Bitmap* b, const char* path) {
  if (!b || b->width <= 0 || b->height <= 0) return FALSE;
  b->Pull();
  if (b->surface) cairo_surface_flush(b->surface);
  return SavePixelsPng(b->pixels.data(), b->width, b->height, path);
}

}  // namespace

namespace {

// A visible child window and where its client area lies in the captured window.
struct ChildLayer {
  HWND window;
  POINT origin;
};

// A group box paints no inside on Windows: the controls it frames show through it
// wherever they stand among its siblings, and so do the frames of smaller group boxes
// inside it and whatever the parent painted there.
bool IsGroupBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return strcasecmp(name, "Button") == 0 &&
         (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Children bottom to top, each followed by its own children, as the screen shows them;
// group boxes go beneath their siblings.
void CollectVisibleChildren(HWND top, HWND parent, std::vector<ChildLayer>& layers) {
  HWND first = GetWindow(parent, GW_CHILD);
  if (!first) return;
  for (const bool groups : {true, false}) {
    for (HWND child = GetWindow(first, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
      // The window's own style: a picture of a hidden parent still shows its children.
      if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) || IsGroupBox(child) != groups) continue;
      POINT origin{0, 0};
      ClientToScreen(child, &origin);
      ScreenToClient(top, &origin);
      layers.push_back({child, origin});
      CollectVisibleChildren(top, child, layers);
    }
  }
}

const uint32_t* CurrentPixels(Bitmap& b) {
  b.Pull();
  if (b.surface) cairo_surface_flush(b.surface);
  return b.pixels.data();
}

}  // namespace

namespace platform::gdi {

// Each window keeps only its own client pixels; a picture of a window, as a user
// would see it, lays the visible child windows over it.
bool WindowImageCompose(HWND hWnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  std::vector<ChildLayer> layers;  // gathered before the GDI lock: the window manager
  CollectVisibleChildren(hWnd, hWnd, layers);  // calls into GDI itself
  GdiLock lock(GdiMutex());
  auto it = Surfaces().find(hWnd);
  if (it == Surfaces().end()) return false;
  Bitmap& top = *it->second;
  if (top.width <= 0 || top.height <= 0) return false;
  width = top.width;
  height = top.height;
  pixels.resize(size_t(width) * size_t(height));
  std::copy_n(CurrentPixels(top), pixels.size(), pixels.begin());
  for (const ChildLayer& layer : layers) {
    auto child = Surfaces().find(layer.window);
    if (child == Surfaces().end() || child->second->width <= 0) continue;
    Bitmap& c = *child->second;
    const uint32_t* source = CurrentPixels(c);
    const int x0 = std::max(0, int(layer.origin.x)), x1 = std::min(width, int(layer.origin.x) + c.width);
    const int y0 = std::max(0, int(layer.origin.y)), y1 = std::min(height, int(layer.origin.y) + c.height);
    auto hollow = Hollows().find(layer.window);
    for (int y = y0; y < y1; ++y) {
      const int cy = y - int(layer.origin.y);
      const uint32_t* row = source + ptrdiff_t(cy) * c.width;
      uint32_t* out = pixels.data() + ptrdiff_t(y) * width;
      if (hollow == Hollows().end() || cy < hollow->second.top || cy >= hollow->second.bottom) {
        std::copy(row + (x0 - layer.origin.x), row + (x1 - layer.origin.x), out + x0);
        continue;
      }
      // Only the edges beside the hollow inside.
      const int innerLeft = std::clamp(int(layer.origin.x) + int(hollow->second.left), x0, x1);
      const int innerRight = std::clamp(int(layer.origin.x) + int(hollow->second.right), innerLeft, x1);
      std::copy(row + (x0 - layer.origin.x), row + (innerLeft - layer.origin.x), out + x0);
      std::copy(row + (innerRight - layer.origin.x), row + (x1 - layer.origin.x), out + innerRight);
    }
  }
  return true;
}

}  // namespace platform::gdi

namespace {

// The window's picture, pixels of its own which nothing else draws into, so that it is
// written without holding the GDI lock.
struct WindowPicture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
};

std::unique_ptr<WindowPicture> WindowImageTake(HWND hWnd) {
  auto picture = std::make_unique<WindowPicture>();
  if (!WindowImageCompose(hWnd, picture->pixels, picture->width, picture->height)) return nullptr;
  return picture;
}

BOOL SavePicturePng(const WindowPicture& picture, const char* path) {
  return SavePixelsPng(picture.pixels.data(), picture.width, picture.height, path);
}

// Pictures taken and waiting to be written, in the order they were asked for (one
// path saved twice ends with the later picture, as when written at once). One thread
// writes them; it waits for work for ever and never ends, so nothing of it is torn
// down at the process's exit.
struct PngWriter {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::pair<std::unique_ptr<WindowPicture>, std::string>> waiting;
  bool writing = false;
  bool started = false;
  std::string failed;  // the first picture that could not be written since the last finish
};

PngWriter& Writer() {
  static auto* writer = new PngWriter;
  return *writer;
}

void PngWriterRun(PngWriter& w) {
  std::unique_lock<std::mutex> lock(w.lock);
  for (;;) {
    w.changed.wait(lock, [&] { return !w.waiting.empty(); });
    auto [picture, path] = std::move(w.waiting.front());
    w.waiting.pop_front();
    w.writing = true;
    lock.unlock();
    const bool written = SavePicturePng(*picture, path.c_str()) != FALSE;
    picture.reset();
    lock.lock();
    w.writing = false;
    if (!written && w.failed.empty()) w.failed = path;
    w.changed.notify_all();
  }
}

}  // namespace

TARVO_EXPORT BOOL GdiSaveWindowPng(HWND hWnd, const char* linuxPath) {
  const std::unique_ptr<WindowPicture> picture = WindowImageTake(hWnd);
  return picture ? SavePicturePng(*picture, linuxPath) : FALSE;
}

TARVO_EXPORT BOOL GdiSaveWindowPngLater(HWND hWnd, const char* linuxPath) {
  if (!linuxPath) return FALSE;
  return platform::MemoryGuarded(FALSE, [&]() -> BOOL {
    std::unique_ptr<WindowPicture> picture = WindowImageTake(hWnd);
    if (!picture) return FALSE;
    PngWriter& w = Writer();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!w.started) {
      try {
        std::thread(PngWriterRun, std::ref(w)).detach();
      } catch (const std::system_error&) {
        // No thread to be had: the picture is written now.
        return SavePicturePng(*picture, linuxPath);
      }
      w.started = true;
    }
    w.waiting.emplace_back(std::move(picture), linuxPath);
    w.changed.notify_all();
    return TRUE;
  });
}

TARVO_EXPORT BOOL GdiSavedPngsFinish(char* failedPath, DWORD size) {
  PngWriter& w = Writer();
  std::unique_lock<std::mutex> lock(w.lock);
  w.changed.wait(lock, [&] { return w.waiting.empty() && !w.writing; });
  if (w.failed.empty()) return TRUE;
  if (failedPath && size > 0) {
    const size_t n = std::min<size_t>(w.failed.size(), size - 1);
    std::memcpy(failedPath, w.failed.data(), n);
    failedPath[n] = '\0';
  }
  w.failed.clear();
  return FALSE;
}

TARVO_EXPORT BOOL GdiSaveBitmapPng(HBITMAP hBitmap, const char* linuxPath) {
  GdiLock lock(GdiMutex());
  auto b = Lookup<Bitmap>(hBitmap, ObjKind::Bitmap);
  return SavePng(b.get(), linuxPath);
}

TARVO_EXPORT BOOL GdiSaveDcPng(HDC hdc, const char* linuxPath) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  return dc ? SavePng(dc->s.bitmap.get(), linuxPath) : FALSE;
}
