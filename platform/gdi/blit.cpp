// Blocks of pixels: PatBlt, BitBlt, StretchBlt and StretchDIBits with the ternary
// raster operations computed on the pixel words.
#include <cmath>

#include "dib.h"
#include "paint.h"

using namespace platform::gdi;

namespace {

struct SourceImage {
  Bitmap* bitmap = nullptr;
  COLORREF bkColor = 0xFFFFFF;  // of the source DC: the colour that becomes white in a mono copy
};

unsigned RopTable(DWORD rop) { return (rop >> 16) & 0xFF; }
bool UsesSource(unsigned t) { return ((t >> 2) & 0x33) != (t & 0x33); }

// A device rectangle with its direction folded into a mirror flag.
struct Span {
  int start, length;
  bool mirrored;
};
Span Fold(int start, int length) {
  if (length < 0) return Span{start + length, -length, true};
  return Span{start, length, false};
}

// Paints a printer page with the source block (copy only: pages have no pixels to mix).
void TransferVector(Dc& dst, Span x, Span y, const SourceImage& src, Span sx, Span sy,
                    const std::vector<uint32_t>& converted) {
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(converted.data())), CAIRO_FORMAT_RGB24,
      src.bitmap->width, src.bitmap->height, src.bitmap->width * 4);
  cairo_t* cr = dst.vectorCr;
  cairo_save(cr);
  cairo_rectangle(cr, x.start, y.start, x.length, y.length);
  cairo_clip(cr);
  cairo_translate(cr, x.mirrored != sx.mirrored ? x.start + x.length : x.start,
                  y.mirrored != sy.mirrored ? y.start + y.length : y.start);
  cairo_scale(cr, (x.mirrored != sx.mirrored ? -1.0 : 1.0) * x.length / sx.length,
              (y.mirrored != sy.mirrored ? -1.0 : 1.0) * y.length / sy.length);
  cairo_set_source_surface(cr, image, -sx.start, -sy.start);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// The general transfer: every destination pixel of the device rectangle (clipped) is
// mixed with a sample of the source (nearest, or ANDed/ORed over the pixels a shrink
// drops, by the stretch mode) and the brush pattern.
void Transfer(Dc& dst, int dx, int dy, int dw, int dh, SourceImage* src, int sx, int sy, int sw, int sh,
              DWORD rop) {
  const unsigned table = RopTable(rop);
  const Span X = Fold(dx, dw), Y = Fold(dy, dh);
  if (X.length == 0 || Y.length == 0) return;
  Span SX{0, 1, false}, SY{0, 1, false};
  std::vector<uint32_t> converted;
  const bool dstMono = dst.Mono();
  const uint32_t text = PixelFromColor(dst.s.textColor), back = PixelFromColor(dst.s.bkColor);
  if (src) {
    SX = Fold(sx, sw);
    SY = Fold(sy, sh);
    if (SX.length == 0 || SY.length == 0) return;
    Bitmap& b = *src->bitmap;
    b.Pull();
    // Colour rules between monochrome and colour bitmaps, applied once per source pixel.
    converted = b.pixels;
    const uint32_t srcBk = PixelFromColor(src->bkColor);
    if (b.bpp == 1 && !dstMono)
      for (uint32_t& p : converted) p = p ? back : text;
    else if (b.bpp != 1 && dstMono)
      for (uint32_t& p : converted) p = p == srcBk ? 0xFFFFFFu : 0u;
  }
  if (dst.vectorCr) {
    if (src) TransferVector(dst, X, Y, *src, SX, SY, converted);
    else if (table == 0xF0) {
      PaintSource pat;
      if (dst.s.brush && BrushSource(dst, *dst.s.brush, pat))
        PaintDeviceRect(dst, RECT{X.start, Y.start, X.start + X.length, Y.start + Y.length}, pat, R2_COPYPEN);
    }
    return;
  }
  Bitmap* out = dst.s.bitmap.get();
  if (!out) return;
  PaintSource pat;
  if (!dst.s.brush || !BrushSource(dst, *dst.s.brush, pat)) pat = PaintSource{};
  const bool flipX = src && X.mirrored != SX.mirrored, flipY = src && Y.mirrored != SY.mirrored;
  const int mode = dst.s.stretchMode;
  const int srcW = src ? src->bitmap->width : 0, srcH = src ? src->bitmap->height : 0;

  for (const RECT& c : dst.Clip()) {
    const LONG top = std::max<LONG>(c.top, Y.start), bottom = std::min<LONG>(c.bottom, Y.start + Y.length);
    const LONG left = std::max<LONG>(c.left, X.start), right = std::min<LONG>(c.right, X.start + X.length);
    for (LONG y = top; y < bottom; ++y) {
      uint32_t* row = out->pixels.data() + size_t(y) * out->width;
      const int j = flipY ? Y.start + Y.length - 1 - y : y - Y.start;
      int y0 = 0, y1 = 1;
      if (src) {
        y0 = SY.start + int(int64_t(j) * SY.length / Y.length);
        y1 = std::max(y0 + 1, SY.start + int(int64_t(j + 1) * SY.length / Y.length));
        if (y0 < 0 || y0 >= srcH) continue;
        y1 = std::min(y1, srcH);
      }
      for (LONG x = left; x < right; ++x) {
        uint32_t s = 0;
        if (src) {
          const int i = flipX ? X.start + X.length - 1 - x : x - X.start;
          const int x0 = SX.start + int(int64_t(i) * SX.length / X.length);
          if (x0 < 0 || x0 >= srcW) continue;
          s = converted[size_t(y0) * srcW + x0];
          if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
            const int x1 = std::min(srcW, std::max(x0 + 1, SX.start + int(int64_t(i + 1) * SX.length / X.length)));
            for (int v = y0; v < y1; ++v)
              for (int u = x0; u < x1; ++u) {
                const uint32_t q = converted[size_t(v) * srcW + u];
                s = mode == BLACKONWHITE ? (s & q) : (s | q);
              }
          }
        }
        if (table == 0xCC) {
          row[x] = s;
          continue;
        }
        const uint32_t p = pat.brush ? pat.At(x, y) : pat.color;
        row[x] = Rop3(table, p, s, row[x]);
      }
    }
  }
}

BOOL Blit(HDC hdcDest, int x, int y, int w, int h, HDC hdcSrc, int xs, int ys, int ws, int hs, DWORD rop) {
  GdiLock lock(GdiMutex());
  auto dst = LookupDc(hdcDest);
  if (!dst) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::shared_ptr<Dc> srcDc;
  SourceImage src;
  if (UsesSource(RopTable(rop))) {
    srcDc = LookupDc(hdcSrc);
    if (!srcDc || !srcDc->s.bitmap) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    src.bitmap = srcDc->s.bitmap.get();
    src.bkColor = srcDc->s.bkColor;
  }
  const POINT d0 = dst->ToDevice(x, y), d1 = dst->ToDevice(x + w, y + h);
  BeginPixels(*dst);
  if (srcDc) {
    const POINT s0 = srcDc->ToDevice(xs, ys), s1 = srcDc->ToDevice(xs + ws, ys + hs);
    Transfer(*dst, d0.x, d0.y, d1.x - d0.x, d1.y - d0.y, &src, s0.x, s0.y, s1.x - s0.x, s1.y - s0.y, rop);
  } else {
    Transfer(*dst, d0.x, d0.y, d1.x - d0.x, d1.y - d0.y, nullptr, 0, 0, 0, 0, rop);
  }
  EndPixels(*dst);
  return TRUE;
}

}  // namespace

TARVO_EXPORT BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  if (UsesSource(RopTable(rop))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Blit(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

TARVO_EXPORT BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return Blit(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

TARVO_EXPORT BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                             int ySrc, int wSrc, int hSrc, DWORD rop) {
  return Blit(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}

TARVO_EXPORT int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                               int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                               UINT iUsage, DWORD rop) {
  GdiLock lock(GdiMutex());
  auto dst = LookupDc(hdc);
  DibFormat f;
  if (!dst || !lpBits || iUsage != DIB_RGB_COLORS || !DibParse(lpbmi, SIZE_MAX, f)) return 0;
  auto image = BitmapFromDib(lpbmi, SIZE_MAX, static_cast<const uint8_t*>(lpBits), f.imageSize, 32);
  if (!image) return 0;
  // The source origin of a bottom-up DIB is its lower-left corner.
  const int top = f.topDown ? ySrc : f.height - ySrc - SrcHeight;
  SourceImage src{image.get(), 0xFFFFFF};
  const POINT d0 = dst->ToDevice(xDest, yDest), d1 = dst->ToDevice(xDest + DestWidth, yDest + DestHeight);
  BeginPixels(*dst);
  Transfer(*dst, d0.x, d0.y, d1.x - d0.x, d1.y - d0.y, &src, xSrc, top, SrcWidth, SrcHeight, rop);
  EndPixels(*dst);
  return SrcHeight < 0 ? -SrcHeight : SrcHeight;
}
