// GDI object handles, stock objects, pens, brushes, selection, deletion and the
// system colours.
#include "gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform::gdi {
namespace {

// The map owns every live object. The recent array is a shortcut in front of it and holds
// references of its own, so whatever removes an object from the map must clear its slot too.
struct ObjectTable {
  std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> objects;
  uintptr_t next = 0x10004;  // GDI handles never collide with kernel handles
  // The objects made or asked for last, by the low bits of their handles: a redraw
  // asks for its DC at every line and for each pen it makes right after making it.
  struct Recent {
    uintptr_t handle = 0;
    std::shared_ptr<GdiObject> object;
  };
  static constexpr size_t kRecent = 64;
  Recent recent[kRecent];
  // Handles go up in steps of 4, so the shift gives neighbours different slots. 0x10004 lands in
  // slot 1, and so does 0x10104, 64 handles later; the newer one then takes the slot over.
  Recent& RecentSlot(uintptr_t handle) { return recent[(handle >> 2) % kRecent]; }
};

ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable;  // outlives static destructors of users
  return *table;
}

}  // namespace

// Recursive, so that a thread holding it can enter another exported call, as SelectObject does
// with SelectClipRgn. It is allocated and never freed, so it still works while other static
// objects are destroyed at exit.
std::recursive_mutex& GdiMutex() {
  static std::recursive_mutex* mutex = new std::recursive_mutex;
  return *mutex;
}

// Gives the object the next handle and makes the table one of its owners. Handle values only count
// upwards and are not given out again after a deletion, so a stale handle does not come to mean a
// newer object.
HGDIOBJ ObjectInsert(std::shared_ptr<GdiObject> object) {
  ObjectTable& t = Table();
  const uintptr_t value = t.next;
  t.next += 4;
  object->handle = reinterpret_cast<HGDIOBJ>(value);
  // The slot takes its copy before the next line moves the pointer away.
  t.RecentSlot(value) = ObjectTable::Recent{value, object};
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HGDIOBJ>(value);
}

// Returns null for an unknown handle. The result is a shared reference, so the object outlives an
// ObjectErase made while the caller still uses it.
std::shared_ptr<GdiObject> ObjectLookup(HGDIOBJ handle) {
  ObjectTable& t = Table();
  const auto value = reinterpret_cast<uintptr_t>(handle);
  ObjectTable::Recent& recent = t.RecentSlot(value);
  // An unused slot has handle 0, so the first test keeps a null handle from counting as a hit. It
  // goes on to the map, where 0 is never a key.
  if (value != 0 && recent.handle == value) return recent.object;
  auto it = t.objects.find(value);
  if (it == t.objects.end()) return nullptr;
  // Whatever held the slot before is only pushed out of the shortcut; the map still owns it.
  recent = ObjectTable::Recent{value, it->second};
  return it->second;
}

bool ObjectErase(HGDIOBJ handle) {
  ObjectTable& t = Table();
  const auto value = reinterpret_cast<uintptr_t>(handle);
  // Without this the slot would go on resolving the deleted handle and would keep its object
  // alive.
  if (t.RecentSlot(value).handle == value) t.RecentSlot(value) = ObjectTable::Recent{};
  auto it = t.objects.find(value);
  if (it == t.objects.end()) return false;
  // A DC may still hold the object after the erase, so its handle is wiped here, while the map's
  // reference guarantees that it exists.
  it->second->handle = nullptr;
  t.objects.erase(it);
  return true;
}

namespace {

// The stock mark makes DeleteObject report success without doing anything, and lets SelectObject
// put the same bitmap into several DCs at once.
template <class T>
std::shared_ptr<T> MakeStock(std::shared_ptr<T> o) {
  o->stock = true;
  ObjectInsert(o);
  return o;
}

std::shared_ptr<Pen> NewPen(int style, int width, COLORREF color) {
  auto p = std::make_shared<Pen>();
  p->style = style;
  p->fullStyle = static_cast<DWORD>(style);
  // A negative width becomes 0, and the colour keeps only its low 24 bits, dropping the flag byte
  // of a COLORREF.
  p->width = width < 0 ? 0 : width;
  p->color = color & 0xFFFFFF;
  return p;
}

std::shared_ptr<Brush> NewSolidBrush(COLORREF color) {
  auto b = std::make_shared<Brush>();
  b->style = BS_SOLID;
  b->color = color & 0xFFFFFF;
  return b;
}

// Slots are indexed by the Windows stock constants, and the first five brushes, WHITE_BRUSH to
// BLACK_BRUSH, follow the order of the colour array. Slot 9 stays empty.
struct StockSet {
  std::shared_ptr<GdiObject> objects[20];
  StockSet() {
    const COLORREF brushColors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    for (int i = 0; i <= BLACK_BRUSH; ++i) objects[i] = MakeStock(NewSolidBrush(brushColors[i]));
    auto hollow = std::make_shared<Brush>();
    hollow->style = BS_NULL;
    objects[NULL_BRUSH] = MakeStock(hollow);
    objects[WHITE_PEN] = MakeStock(NewPen(PS_SOLID, 0, 0xFFFFFF));
    objects[BLACK_PEN] = MakeStock(NewPen(PS_SOLID, 0, 0));
    objects[NULL_PEN] = MakeStock(NewPen(PS_NULL, 0, 0));
    objects[DC_BRUSH] = MakeStock(NewSolidBrush(0xFFFFFF));
    objects[DC_PEN] = MakeStock(NewPen(PS_SOLID, 0, 0));
    // Every stock font is the one GUI font: the system draws its own fonts.
    auto font = std::make_shared<Font>();
    font->log.lfHeight = -11;
    font->log.lfWeight = FW_NORMAL;
    font->log.lfCharSet = EASTEUROPE_CHARSET;
    std::strcpy(font->log.lfFaceName, "MS Sans Serif");
    MakeStock(font);
    // The seven indices share one object, so they all yield the same handle.
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
      objects[i] = font;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->bpp = 1;
    bitmap->Allocate(1, 1, 0);
    objects[DEFAULT_PALETTE] = MakeStock(bitmap);  // slot reused: no palettes here
  }
};

// Built on first use, which inserts the stock objects into the handle table. Callers are expected
// to hold the GDI lock, since the table has no lock of its own.
StockSet& Stock() {
  static StockSet* set = new StockSet;
  return *set;
}

}  // namespace

// The cast is unchecked: the index must name a stock pen here, and a stock brush in StockBrush.
std::shared_ptr<Pen> StockPen(int which) { return std::static_pointer_cast<Pen>(Stock().objects[which]); }
std::shared_ptr<Brush> StockBrush(int which) {
  return std::static_pointer_cast<Brush>(Stock().objects[which]);
}
std::shared_ptr<Font> StockFont() { return std::static_pointer_cast<Font>(Stock().objects[SYSTEM_FONT]); }
std::shared_ptr<Bitmap> StockBitmap() {
  return std::static_pointer_cast<Bitmap>(Stock().objects[DEFAULT_PALETTE]);
}

// Writes count pixels of one value. A count of 0 writes nothing on either path.
void FillPixels(uint32_t* to, size_t count, uint32_t value) {
  // A value of four equal bytes (the black of the drawing's background, white) is the
  // library's clear, which writes a whole surface without reading it first.
  if (value == (value & 0xFFu) * 0x01010101u) {
    std::memset(to, int(value & 0xFFu), count * sizeof *to);
    return;
  }
  // A loop of 32-bit stores is what the compiler makes of a fill of words, a quarter of
  // what the library's copy moves a cycle: a run of the value is laid once and copied
  // on, doubling up to a block that stays in the nearest cache, then block by block.
  constexpr size_t kHead = 16, kBlock = 1024;
  const size_t head = std::min(count, kHead);
  for (size_t i = 0; i < head; ++i) to[i] = value;
  size_t done = head;
  while (done < count) {
    // Limiting the block to what is already done keeps source and target from overlapping, as
    // memcpy requires. For 100 pixels the filled length goes 16, 32, 64, then 100 with a last copy
    // of 36.
    const size_t n = std::min({done, kBlock, count - done});
    std::memcpy(to + done, to, n * sizeof *to);
    done += n;
  }
}

// Sets the size and fills every pixel. A refused size returns false before anything is touched, so
// the bitmap keeps its old contents. The area is multiplied in 64 bits, as two large sides could
// overflow an int.
bool Bitmap::Allocate(int w, int h, uint32_t fill) {
  if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide ||
      int64_t(w) * h > kMaxBitmapPixels)
    return false;
  // The cairo surface points straight into the pixel vector, so it has to go before the vector may
  // be reallocated or the dimensions change.
  DropSurface();
  const size_t count = size_t(w) * h;
  bool zeroed = false;
  // Only the pixel count is compared: going from 6x4 to 4x6 keeps the same 24 words with their old
  // contents. That is why a fill of 0 is still carried out unless the words were made anew.
  if (pixels.size() != count) {
    // Words made anew come zeroed, at the speed of the library's clear.
    pixels.clear();
    pixels.resize(count);
    zeroed = true;
  }
  if (fill != 0 || !zeroed) FillPixels(pixels.data(), count, fill);
  width = w;
  height = h;
  return true;
}

// Made on first use as a view of the pixel vector, not a copy: cairo drawing and direct pixel
// writes reach the same memory. Each row is width * 4 bytes with no padding. The bitmap keeps
// ownership, so callers must not destroy the result.
cairo_surface_t* Bitmap::Surface() {
  if (!surface)
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                  CAIRO_FORMAT_RGB24, width, height, width * 4);
  return surface;
}

// One context is kept and handed out again until DropSurface, so any cairo state set on it and not
// restored is still there for the next user.
cairo_t* Bitmap::Context() {
  if (!context) context = cairo_create(Surface());
  return context;
}

// Nulling both pointers makes a second call harmless and lets Surface and Context build new ones
// on demand.
void Bitmap::DropSurface() {
  if (context) cairo_destroy(context);
  if (surface) cairo_surface_destroy(surface);
  context = nullptr;
  surface = nullptr;
}

Bitmap::~Bitmap() { DropSurface(); }

namespace {

HPEN InsertPen(std::shared_ptr<Pen> p) { return static_cast<HPEN>(ObjectInsert(std::move(p))); }
HBRUSH InsertBrush(std::shared_ptr<Brush> b) { return static_cast<HBRUSH>(ObjectInsert(std::move(b))); }

// Relies on the PS_ styles being consecutive numbers from PS_SOLID to PS_ALTERNATE.
bool ValidPenStyle(int style) { return style >= PS_SOLID && style <= PS_ALTERNATE; }

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT HGDIOBJ GetStockObject(int i) {
  GdiLock lock(GdiMutex());
  // Slot 9 has no object, and the palette slot holds the 1x1 bitmap meant for StockBitmap alone,
  // so both give null like an index out of range.
  if (i < 0 || i >= 20 || i == DEFAULT_PALETTE || i == 9) return nullptr;
  return ObjectHandle(Stock().objects[i].get());
}

TARVO_EXPORT HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  GdiLock lock(GdiMutex());
  // User-defined and alternate styles pass the range check but can be made only through
  // ExtCreatePen.
  if (!ValidPenStyle(iStyle) || iStyle == PS_USERSTYLE || iStyle == PS_ALTERNATE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Wide pens draw solid, as GDI draws them.
  const int style = (cWidth > 1 && iStyle >= PS_DASH && iStyle <= PS_DASHDOTDOT) ? PS_SOLID : iStyle;
  // PS_DASH with width 3 arrives here as PS_SOLID, with width 1 as PS_DASH. PS_NULL and
  // PS_INSIDEFRAME keep their style at any width.
  return InsertPen(NewPen(style, cWidth, color));
}

TARVO_EXPORT HPEN CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

// Cosmetic pens must be exactly 1 wide and cannot use PS_INSIDEFRAME. A user style needs 1 to 16
// entries. All checks come before the pen is made, so a refusal leaves no object in the table.
TARVO_EXPORT HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle,
                               const DWORD* pstyle) {
  GdiLock lock(GdiMutex());
  const int style = static_cast<int>(iPenStyle & PS_STYLE_MASK);
  const bool geometric = (iPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
  const bool badUserStyle = style == PS_USERSTYLE && (cStyle == 0 || cStyle > 16 || !pstyle);
  if (!plbrush || !ValidPenStyle(style) || badUserStyle || (!geometric && cWidth != 1) ||
      (!geometric && style == PS_INSIDEFRAME) || cWidth > 0x7FFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A null brush turns the pen into a PS_NULL pen whatever line style was asked for.
  auto p = NewPen(plbrush->lbStyle == BS_NULL ? PS_NULL : style, static_cast<int>(cWidth), plbrush->lbColor);
  // NewPen stored only the bare style. The caller's whole word, with its type, cap and join bits,
  // replaces it here and is what GetObjectA reports.
  p->fullStyle = iPenStyle;
  p->extended = true;
  // The entries are copied, so the caller's array need not outlive the call.
  if (style == PS_USERSTYLE) p->userStyle.assign(pstyle, pstyle + cStyle);
  return InsertPen(p);
}

TARVO_EXPORT HBRUSH CreateSolidBrush(COLORREF color) {
  GdiLock lock(GdiMutex());
  return InsertBrush(NewSolidBrush(color));
}

TARVO_EXPORT HBRUSH CreateHatchBrush(int iHatch, COLORREF color) {
  GdiLock lock(GdiMutex());
  if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = std::make_shared<Brush>();
  b->style = BS_HATCHED;
  b->color = color & 0xFFFFFF;
  b->hatch = iHatch;
  return InsertBrush(b);
}

// Copies an 8x8 block of the bitmap into the brush, so deleting the bitmap or drawing on it later
// does not change the pattern. The brush keeps the bitmap's handle only as a value, which
// GetObjectA gives back.
TARVO_EXPORT HBRUSH CreatePatternBrush(HBITMAP hbm) {
  GdiLock lock(GdiMutex());
  auto bitmap = Lookup<Bitmap>(hbm, ObjKind::Bitmap);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  bitmap->Pull();
  auto b = std::make_shared<Brush>();
  b->style = BS_PATTERN;
  b->patternBitmap = hbm;
  b->monoPattern = bitmap->bpp == 1;
  // A bitmap smaller than 8x8 repeats, a bigger one gives its top-left corner.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      b->pattern[y * 8 + x] = bitmap->pixels[size_t(y % bitmap->height) * bitmap->width + x % bitmap->width];
  return InsertBrush(b);
}

// The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for
// the pattern styles.
TARVO_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (plbrush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(plbrush->lbColor);
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    case BS_NULL: {
      GdiLock lock(GdiMutex());
      // No new object is made. The caller gets the shared stock brush, and deleting it has no
      // effect.
      return static_cast<HBRUSH>(ObjectHandle(StockBrush(NULL_BRUSH).get()));
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

TARVO_EXPORT DWORD GetObjectType(HGDIOBJ h) {
  GdiLock lock(GdiMutex());
  auto o = ObjectLookup(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (o->kind) {
    case ObjKind::Pen:
      return static_cast<Pen&>(*o).extended ? OBJ_EXTPEN : OBJ_PEN;
    case ObjKind::Brush:
      return OBJ_BRUSH;
    case ObjKind::Font:
      return OBJ_FONT;
    case ObjKind::Bitmap:
      return OBJ_BITMAP;
    case ObjKind::Region:
      return OBJ_REGION;
    case ObjKind::Dc:
      return static_cast<Dc&>(*o).memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

// Returns the handle of the object replaced, for the caller to select back later. The DC holds a
// shared reference, so a selected pen, brush or font goes on working after its handle is deleted.
TARVO_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  auto o = ObjectLookup(h);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcState& s = dc->s;
  HGDIOBJ previous = nullptr;
  switch (o->kind) {
    case ObjKind::Pen:
      previous = ObjectHandle(s.pen.get());
      s.pen = std::static_pointer_cast<Pen>(o);
      // A newly selected pen starts its dash pattern from the beginning.
      dc->styleCounter = 0;
      return previous;
    case ObjKind::Brush:
      previous = ObjectHandle(s.brush.get());
      s.brush = std::static_pointer_cast<Brush>(o);
      return previous;
    case ObjKind::Font:
      previous = ObjectHandle(s.font.get());
      s.font = std::static_pointer_cast<Font>(o);
      return previous;
    case ObjKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<Bitmap>(o);
      if (!dc->memory) return nullptr;
      // This must come before the count test: the DC's own bitmap has a count above 0 and would be
      // refused as belonging to another DC.
      if (bitmap == s.bitmap) return h;
      if (bitmap->selectedCount > 0 && !bitmap->stock) return nullptr;  // in another DC
      previous = ObjectHandle(s.bitmap.get());
      // The counts of the old and new bitmap change together with the pointer. DeleteObject
      // refuses a bitmap whose count is above 0, so a missed decrement would make it undeletable.
      if (s.bitmap) --s.bitmap->selectedCount;
      ++bitmap->selectedCount;
      s.bitmap = bitmap;
      // The clip was worked out with the old bitmap selected, so it is marked for recalculation.
      dc->clipValid = false;
      return previous;
    }
    case ObjKind::Region:
      // A region gives back the region type from SelectClipRgn instead of a previous object, so
      // SIMPLEREGION comes out as the handle value 2, which must not be selected back.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    case ObjKind::Dc:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

TARVO_EXPORT HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  GdiLock lock(GdiMutex());
  auto dc = LookupDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return ObjectHandle(dc->s.pen.get());
    case OBJ_BRUSH:
      return ObjectHandle(dc->s.brush.get());
    case OBJ_FONT:
      return ObjectHandle(dc->s.font.get());
    case OBJ_BITMAP:
      return ObjectHandle(dc->s.bitmap.get());
  }
  return nullptr;
}

TARVO_EXPORT BOOL DeleteObject(HGDIOBJ ho) {
  GdiLock lock(GdiMutex());
  auto o = ObjectLookup(ho);
  if (!o || o->kind == ObjKind::Dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Stock objects report success but stay in the table, so their handles remain valid for everyone
  // else.
  if (o->stock) return TRUE;
  // A bitmap still selected into a DC stays, as on Windows; other objects still
  // selected live on until the DC lets them go, but the handle is gone.
  if (o->kind == ObjKind::Bitmap && static_cast<Bitmap&>(*o).selectedCount > 0) return FALSE;
  ObjectErase(ho);
  return TRUE;
}

// Describes an object in the Windows structure for its kind and returns the number of bytes given,
// or 0 on failure.
TARVO_EXPORT int GetObjectA(HANDLE h, int c, LPVOID pv) {
  GdiLock lock(GdiMutex());
  auto o = ObjectLookup(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto give = [&](const void* data, int size) {
    // A null buffer asks for the size needed. Otherwise the copy is cut to the caller's c bytes,
    // and a c of 0 or less gives 0 and writes nothing.
    if (!pv) return size;
    if (c < size) size = c;
    if (size <= 0) return 0;
    std::memcpy(pv, data, size_t(size));
    return size;
  };
  switch (o->kind) {
    case ObjKind::Pen: {
      auto& p = static_cast<Pen&>(*o);
      if (p.extended) {
        EXTLOGPEN e{};
        e.elpPenStyle = p.fullStyle;
        e.elpWidth = DWORD(p.width);
        e.elpBrushStyle = p.style == PS_NULL ? BS_NULL : BS_SOLID;
        e.elpColor = p.color;
        e.elpNumEntries = DWORD(p.userStyle.size());
        return give(&e, int(sizeof e));
      }
      LOGPEN l{UINT(p.style), {p.width, 0}, p.color};
      return give(&l, int(sizeof l));
    }
    case ObjKind::Brush: {
      auto& b = static_cast<Brush&>(*o);
      LOGBRUSH l{b.style, b.color, b.style == BS_HATCHED ? ULONG_PTR(b.hatch)
                                                           : reinterpret_cast<ULONG_PTR>(b.patternBitmap)};
      return give(&l, int(sizeof l));
    }
    case ObjKind::Font:
      return give(&static_cast<Font&>(*o).log, int(sizeof(LOGFONTA)));
    case ObjKind::Bitmap: {
      auto& b = static_cast<Bitmap&>(*o);
      DIBSECTION d{};
      d.dsBm.bmWidth = b.width;
      d.dsBm.bmHeight = b.height;
      d.dsBm.bmPlanes = 1;
      d.dsBm.bmBitsPixel = WORD(b.dib ? b.dibHeader.biBitCount : b.bpp);
      // DIB rows are padded to 4 bytes, other bitmaps to 2. A DIB 5 pixels wide at 24 bits has 120
      // bits, (120 + 31) / 32 = 4 words, so 16 bytes; a 1-bit bitmap 5 wide takes 2 bytes.
      d.dsBm.bmWidthBytes = b.dib ? LONG(((b.width * d.dsBm.bmBitsPixel + 31) / 32) * 4)
                                  : LONG(((b.width * b.bpp + 15) / 16) * 2);
      if (b.dib) {
        // This points into the bitmap's own storage, so the caller may use it only as long as the
        // bitmap keeps that storage.
        d.dsBm.bmBits = b.dibBits.data();
        d.dsBmih = b.dibHeader;
        std::memcpy(d.dsBitfields, b.dibMasks, sizeof d.dsBitfields);  // the masks of 16 and 32 bits
        // A buffer too small for a whole DIBSECTION, or a size query with c = 0, falls through to
        // the plain BITMAP at its head.
        if (c >= int(sizeof(DIBSECTION))) return give(&d, int(sizeof d));
      }
      return give(&d.dsBm, int(sizeof(BITMAP)));
    }
    case ObjKind::Region:
    case ObjKind::Dc:
      break;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

namespace {

// The classic Windows scheme, which the system's bitmaps were drawn against.
constexpr COLORREF kSysColors[31] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200)};

}  // namespace

TARVO_EXPORT COLORREF GetSysColor(int nIndex) {
  // An index out of range gives 0, which is also the value of black, so the result alone does not
  // show an error.
  if (nIndex < 0 || nIndex >= 31) return 0;
  return kSysColors[nIndex];
}

TARVO_EXPORT HBRUSH GetSysColorBrush(int nIndex) {
  GdiLock lock(GdiMutex());
  if (nIndex < 0 || nIndex >= 31) return nullptr;
  static std::shared_ptr<Brush>* brushes = new std::shared_ptr<Brush>[31];
  // Each brush is made at the first request and kept in the array, so later calls return the same
  // handle. Being stock, it survives a DeleteObject by a caller.
  if (!brushes[nIndex]) brushes[nIndex] = MakeStock(NewSolidBrush(kSysColors[nIndex]));
  return static_cast<HBRUSH>(ObjectHandle(brushes[nIndex].get()));
}
