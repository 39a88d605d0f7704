// Device contexts: memory DCs, their saved states, map modes, the drawing state the
// primitives read and the device capabilities of the screen.
#include <cmath>

#include "gdi_objects.h"
#include "printing.h"

namespace platform::gdi {
namespace {

// The screen every window lives on.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kScreenDpi = 96;

LONG Scale(LONG v, LONG num, LONG den) {
  if (num == den) return v;
  return static_cast<LONG>(std::lround(double(v) * num / den));
}

}  // namespace

Dc::~Dc() {
  if (s.bitmap) --s.bitmap->selectedCount;
  for (DcState& st : saved)
    if (st.bitmap) --st.bitmap->selectedCount;
  if (vectorCr) cairo_destroy(vectorCr);
  if (vector) cairo_surface_destroy(vector);
}

POINT Dc::ToDevice(int x, int y) const {
  return POINT{Scale(x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x,
               Scale(y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y};
}

double Dc::ToDeviceX(double x) const {
  return (x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
}

double Dc::ToDeviceY(double y) const {
  return (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
}

int Dc::ScaleX(int dx) const { return std::abs(Scale(dx, s.viewportExt.cx, s.windowExt.cx)); }

void Dc::ToLogical(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) {
    points[i].x = Scale(points[i].x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x;
    points[i].y = Scale(points[i].y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y;
  }
}

HDC DcCreate(std::shared_ptr<Bitmap> bitmap, bool memory, HWND window) {
  auto dc = std::make_shared<Dc>();
  dc->memory = memory;
  dc->window = window;
  dc->s.pen = StockPen(BLACK_PEN);
  dc->s.brush = StockBrush(WHITE_BRUSH);
  dc->s.font = StockFont();
  dc->s.bitmap = std::move(bitmap);
  if (dc->s.bitmap) ++dc->s.bitmap->selectedCount;
  return static_cast<HDC>(ObjectInsert(dc));
}

int ScreenDeviceCaps(int index) {
  switch (index) {
    case DRIVERVERSION:
      return 0x4000;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      return kScreenWidth * 254 / (kScreenDpi * 10);
    case VERTSIZE:
      return kScreenHeight * 254 / (kScreenDpi * 10);
    case HORZRES:
      return kScreenWidth;
    case VERTRES:
      return kScreenHeight;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case ASPECTX:
    case ASPECTY:
      return 36;
    case ASPECTXY:
      return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kScreenDpi;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
    default:
      return 0;
  }
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

template <class T>
T Exchange(T& slot, T value) {
  T old = slot;
  slot = value;
  return old;
}

}  // namespace

TARVO_EXPORT HDC CreateCompatibleDC(HDC hdc) {
  GdiLock lock(GdiMutex());
  if (hdc && !LookupDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return DcCreate(StockBitmap(), true, nullptr);
}

TARVO_EXPORT BOOL DeleteDC(HDC hdc) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  PrintDcDeleted(*dc);
  ObjectErase(hdc);
  return TRUE;
}

TARVO_EXPORT int SaveDC(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) {
    dc.saved.push_back(dc.s);
    if (dc.s.bitmap) ++dc.s.bitmap->selectedCount;
    return static_cast<int>(dc.saved.size());
  });
}

TARVO_EXPORT BOOL RestoreDC(HDC hdc, int nSavedDC) {
  return WithDc(hdc, FALSE, [nSavedDC](Dc& dc) {
    const int depth = static_cast<int>(dc.saved.size());
    // Negative counts back from the newest saved state.
    const int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > depth) return FALSE;
    if (dc.s.bitmap) --dc.s.bitmap->selectedCount;
    dc.s = std::move(dc.saved[size_t(level - 1)]);
    for (size_t i = size_t(level); i < dc.saved.size(); ++i)
      if (dc.saved[i].bitmap) --dc.saved[i].bitmap->selectedCount;
    dc.saved.resize(size_t(level - 1));
    dc.clipValid = false;
    return TRUE;
  });
}

TARVO_EXPORT int GetDeviceCaps(HDC hdc, int index) {
  return WithDc(hdc, 0, [index](Dc& dc) {
    if (dc.print) return PrintDeviceCaps(dc, index);
    if (index == BITSPIXEL && dc.Mono()) return 1;
    return ScreenDeviceCaps(index);
  });
}

TARVO_EXPORT int SetMapMode(HDC hdc, int iMode) {
  return WithDc(hdc, 0, [iMode](Dc& dc) {
    // Only the modes whose units are pixels or set by the caller: the metric ones are
    // not used by the system.
    if (iMode != MM_TEXT && iMode != MM_ISOTROPIC && iMode != MM_ANISOTROPIC) return 0;
    const int old = dc.s.mapMode;
    dc.s.mapMode = iMode;
    if (iMode == MM_TEXT) {
      dc.s.windowExt = SIZE{1, 1};
      dc.s.viewportExt = SIZE{1, 1};
    }
    return old;
  });
}

TARVO_EXPORT int GetMapMode(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) { return dc.s.mapMode; });
}

namespace {

BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    POINT& p = dc.s.*field;
    if (old) *old = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
  });
}

// In MM_ISOTROPIC a logical unit is as long across as down: the viewport extent of the
// larger scale shrinks to the smaller one, keeping its sign.
void KeepIsotropic(DcState& s) {
  const double sx = std::abs(double(s.viewportExt.cx) / s.windowExt.cx);
  const double sy = std::abs(double(s.viewportExt.cy) / s.windowExt.cy);
  if (sx > sy) {
    const LONG v = std::max<LONG>(1, LONG(std::lround(std::abs(s.windowExt.cx) * sy)));
    s.viewportExt.cx = s.viewportExt.cx < 0 ? -v : v;
  } else if (sy > sx) {
    const LONG v = std::max<LONG>(1, LONG(std::lround(std::abs(s.windowExt.cy) * sx)));
    s.viewportExt.cy = s.viewportExt.cy < 0 ? -v : v;
  }
}

BOOL SetExtent(HDC hdc, SIZE DcState::*field, int x, int y, LPSIZE old) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    SIZE& e = dc.s.*field;
    if (old) *old = e;
    if (dc.s.mapMode == MM_TEXT) return TRUE;  // fixed in MM_TEXT
    if (x == 0 || y == 0) return FALSE;
    e = SIZE{x, y};
    if (dc.s.mapMode == MM_ISOTROPIC) KeepIsotropic(dc.s);
    return TRUE;
  });
}

}  // namespace

TARVO_EXPORT BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::viewportOrg, x, y, lppt, false);
}
TARVO_EXPORT BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::viewportOrg, x, y, lppt, true);
}
TARVO_EXPORT BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::windowOrg, x, y, lppt, false);
}
TARVO_EXPORT BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  return WithDc(hdc, FALSE, [lppt](Dc& dc) {
    if (lppt) *lppt = dc.s.viewportOrg;
    return TRUE;
  });
}
TARVO_EXPORT BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt) {
  return WithDc(hdc, FALSE, [lppt](Dc& dc) {
    if (lppt) *lppt = dc.s.windowOrg;
    return TRUE;
  });
}
TARVO_EXPORT BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
  return SetExtent(hdc, &DcState::viewportExt, x, y, lpsz);
}
TARVO_EXPORT BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
  return SetExtent(hdc, &DcState::windowExt, x, y, lpsz);
}

TARVO_EXPORT BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    for (int i = 0; lppt && i < c; ++i) lppt[i] = dc.ToDevice(lppt[i].x, lppt[i].y);
    return TRUE;
  });
}

TARVO_EXPORT BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    if (lppt) dc.ToLogical(lppt, c);
    return TRUE;
  });
}

TARVO_EXPORT int SetROP2(HDC hdc, int rop2) {
  return WithDc(hdc, 0, [rop2](Dc& dc) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return Exchange(dc.s.rop2, rop2);
  });
}
TARVO_EXPORT int GetROP2(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) { return dc.s.rop2; });
}
TARVO_EXPORT int SetBkMode(HDC hdc, int mode) {
  return WithDc(hdc, 0, [mode](Dc& dc) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(dc.s.bkMode, mode);
  });
}
TARVO_EXPORT int GetBkMode(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) { return dc.s.bkMode; });
}
TARVO_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, COLORREF(CLR_INVALID), [color](Dc& dc) { return Exchange(dc.s.bkColor, color & 0xFFFFFF); });
}
TARVO_EXPORT COLORREF GetBkColor(HDC hdc) {
  return WithDc(hdc, COLORREF(CLR_INVALID), [](Dc& dc) { return dc.s.bkColor; });
}
TARVO_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, COLORREF(CLR_INVALID),
                [color](Dc& dc) { return Exchange(dc.s.textColor, color & 0xFFFFFF); });
}
TARVO_EXPORT COLORREF GetTextColor(HDC hdc) {
  return WithDc(hdc, COLORREF(CLR_INVALID), [](Dc& dc) { return dc.s.textColor; });
}
TARVO_EXPORT UINT SetTextAlign(HDC hdc, UINT align) {
  return WithDc(hdc, UINT(GDI_ERROR), [align](Dc& dc) { return Exchange(dc.s.textAlign, align); });
}
TARVO_EXPORT UINT GetTextAlign(HDC hdc) {
  return WithDc(hdc, UINT(GDI_ERROR), [](Dc& dc) { return dc.s.textAlign; });
}
TARVO_EXPORT int SetPolyFillMode(HDC hdc, int mode) {
  return WithDc(hdc, 0, [mode](Dc& dc) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Exchange(dc.s.polyFillMode, mode);
  });
}
TARVO_EXPORT int GetPolyFillMode(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) { return dc.s.polyFillMode; });
}
TARVO_EXPORT int SetStretchBltMode(HDC hdc, int mode) {
  return WithDc(hdc, 0, [mode](Dc& dc) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Exchange(dc.s.stretchMode, mode);
  });
}
TARVO_EXPORT int GetStretchBltMode(HDC hdc) {
  return WithDc(hdc, 0, [](Dc& dc) { return dc.s.stretchMode; });
}
TARVO_EXPORT BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    if (lppt) *lppt = dc.s.brushOrg;
    dc.s.brushOrg = POINT{x, y};
    return TRUE;
  });
}
TARVO_EXPORT BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    if (lppt) *lppt = dc.s.brushOrg;
    return TRUE;
  });
}
TARVO_EXPORT int SetArcDirection(HDC hdc, int dir) {
  return WithDc(hdc, 0, [dir](Dc& dc) {
    if (dir != AD_CLOCKWISE && dir != AD_COUNTERCLOCKWISE) return 0;
    return Exchange(dc.s.arcDirection, dir);
  });
}
TARVO_EXPORT BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
  return WithDc(hdc, FALSE, [&](Dc& dc) {
    if (lppt) *lppt = dc.s.position;
    return TRUE;
  });
}
