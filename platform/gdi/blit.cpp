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

// The source pixels a transfer reads, converted to the destination's kind: a copy of
// the source rectangle (clamped to the bitmap), so a blit onto itself reads old pixels.
// A source of the destination's kind in another bitmap is read where it lies instead.
struct SourceBlock {
  std::vector<uint32_t> pixels;
  int left = 0, top = 0, width = 0, height = 0;  // in source bitmap pixels
  const uint32_t* view = nullptr;  // the source bitmap's pixels, when read in place
  int viewWidth = 0;

  bool Has(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
  const uint32_t& At(int x, int y) const {
    return view ? view[size_t(y) * viewWidth + x] : pixels[size_t(y - top) * width + (x - left)];
  }
};

SourceBlock ReadSource(const SourceImage& src, const Span& sx, const Span& sy, const Dc& dst) {
  SourceBlock block;
  Bitmap& b = *src.bitmap;
  b.Pull();
  block.left = std::max(0, sx.start);
  block.top = std::max(0, sy.start);
  block.width = std::max(0, std::min(b.width, sx.start + sx.length) - block.left);
  block.height = std::max(0, std::min(b.height, sy.start + sy.length) - block.top);
  const int convert = b.bpp == 1 && !dst.Mono() ? 1 : (b.bpp != 1 && dst.Mono() ? 2 : 0);
  if (convert == 0 && !dst.vectorCr && &b != dst.s.bitmap.get()) {
    block.view = b.pixels.data();
    block.viewWidth = b.width;
    return block;
  }
  block.pixels.resize(size_t(block.width) * block.height);
  // Monochrome to colour: 0 bits take the text colour, 1 bits the background colour;
  // colour to monochrome: the source's background colour becomes white, the rest black.
  const uint32_t text = PixelFromColor(dst.s.textColor), back = PixelFromColor(dst.s.bkColor);
  const uint32_t srcBk = PixelFromColor(src.bkColor);
  for (int y = 0; y < block.height; ++y) {
    const uint32_t* in = b.pixels.data() + size_t(block.top + y) * b.width + block.left;
    uint32_t* out = block.pixels.data() + size_t(y) * block.width;
    if (convert == 0) {
      std::copy(in, in + block.width, out);
      continue;
    }
    for (int x = 0; x < block.width; ++x)
      out[x] = convert == 1 ? (in[x] ? back : text) : convert == 2 ? (in[x] == srcBk ? 0xFFFFFFu : 0u) : in[x];
  }
  return block;
}

// Paints a printer page with the source block (copy only: pages have no pixels to mix).
void TransferVector(Dc& dst, Span x, Span y, SourceBlock& block, Span sx, Span sy) {
  if (block.width <= 0 || block.height <= 0) return;
  cairo_surface_t* image =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(block.pixels.data()), CAIRO_FORMAT_RGB24,
                                          block.width, block.height, block.width * 4);
  VectorFlush(dst);
  cairo_t* cr = dst.vectorCr;
  cairo_save(cr);
  cairo_rectangle(cr, x.start, y.start, x.length, y.length);
  cairo_clip(cr);
  const bool flipX = x.mirrored != sx.mirrored, flipY = y.mirrored != sy.mirrored;
  cairo_translate(cr, flipX ? x.start + x.length : x.start, flipY ? y.start + y.length : y.start);
  cairo_scale(cr, (flipX ? -1.0 : 1.0) * x.length / sx.length, (flipY ? -1.0 : 1.0) * y.length / sy.length);
  cairo_set_source_surface(cr, image, block.left - sx.start, block.top - sy.start);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// One raster operation over a row: the common codes have their own loops.
void MixRow(unsigned table, uint32_t* d, const uint32_t* s, const PaintSource& pat, LONG y, LONG x0, LONG n) {
  if (n <= 0) return;
  switch (table) {
    case 0x00:
      std::fill(d, d + n, 0u);
      return;
    case 0xFF:
      FillPixels(d, size_t(n), 0xFFFFFFu);
      return;
    case 0x55:
      for (LONG i = 0; i < n; ++i) d[i] = ~d[i] & 0xFFFFFFu;
      return;
    case 0xCC:
      std::copy(s, s + n, d);
      return;
    case 0x66:
      for (LONG i = 0; i < n; ++i) d[i] ^= s[i];
      return;
    case 0x88:
      for (LONG i = 0; i < n; ++i) d[i] &= s[i];
      return;
    case 0xEE:
      for (LONG i = 0; i < n; ++i) d[i] |= s[i];
      return;
    case 0xF0:
      if (!pat.brush) {
        FillPixels(d, size_t(n), pat.color);
        return;
      }
      break;
    default:
      break;
  }
  for (LONG i = 0; i < n; ++i) {
    const uint32_t p = pat.brush ? pat.At(x0 + i, y) : pat.color;
    d[i] = Rop3(table, p, s ? s[i] : 0, d[i]);
  }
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
  SourceBlock block;
  if (src) {
    SX = Fold(sx, sw);
    SY = Fold(sy, sh);
    if (SX.length == 0 || SY.length == 0) return;
    block = ReadSource(*src, SX, SY, dst);
  }
  if (dst.vectorCr) {
    if (src) {
      TransferVector(dst, X, Y, block, SX, SY);
    } else {
      // A page keeps no pixels to mix with: only the operations that set them paint.
      const RECT r{X.start, Y.start, X.start + X.length, Y.start + Y.length};
      PaintSource pat;
      if (table == 0x00 || table == 0xFF)
        PaintDeviceRect(dst, r, SolidSource(dst, table ? 0xFFFFFF : 0), R2_COPYPEN);
      else if (table == 0xF0 && dst.s.brush && BrushSource(dst, *dst.s.brush, pat))
        PaintDeviceRect(dst, r, pat, R2_COPYPEN);
    }
    return;
  }
  Bitmap* out = dst.s.bitmap.get();
  if (!out) return;
  PaintSource pat;
  if (!dst.s.brush || !BrushSource(dst, *dst.s.brush, pat)) pat = PaintSource{};
  const bool flipX = src && X.mirrored != SX.mirrored, flipY = src && Y.mirrored != SY.mirrored;
  const bool oneToOne = src && !flipX && !flipY && X.length == SX.length && Y.length == SY.length;
  const int mode = dst.s.stretchMode;
  const bool combine = (mode == BLACKONWHITE || mode == WHITEONBLACK) && src && !oneToOne;
  std::vector<uint32_t> row;
  std::vector<char> have;

  for (const RECT& c : dst.Clip()) {
    const LONG top = std::max<LONG>(c.top, Y.start), bottom = std::min<LONG>(c.bottom, Y.start + Y.length);
    const LONG left = std::max<LONG>(c.left, X.start), right = std::min<LONG>(c.right, X.start + X.length);
    if (left >= right) continue;
    for (LONG y = top; y < bottom; ++y) {
      uint32_t* d = out->pixels.data() + size_t(y) * out->width;
      if (!src) {
        MixRow(table, d + left, nullptr, pat, y, left, right - left);
        continue;
      }
      if (oneToOne) {
        // Pixel for pixel (the blit of a whole window's image): the row's source is
        // one run of the block, and pixels the source lacks are left alone.
        const int y0 = SY.start + (y - Y.start);
        if (y0 < block.top || y0 >= block.top + block.height) continue;
        const LONG shift = SX.start - X.start;
        const LONG from = std::max<LONG>(left, block.left - shift);
        const LONG to = std::min<LONG>(right, block.left + block.width - shift);
        if (from < to) MixRow(table, d + from, &block.At(from + shift, y0), pat, y, from, to - from);
        continue;
      }
      const int j = flipY ? Y.start + Y.length - 1 - y : y - Y.start;
      const int y0 = SY.start + int(int64_t(j) * SY.length / Y.length);
      const int y1 = std::max(y0 + 1, SY.start + int(int64_t(j + 1) * SY.length / Y.length));
      // Gather the row's source samples; runs of pixels the source lacks are left alone.
      row.assign(size_t(right - left), 0);
      have.assign(size_t(right - left), 0);
      bool all = true;
      for (LONG x = left; x < right; ++x) {
        const int i = flipX ? X.start + X.length - 1 - x : x - X.start;
        const int x0 = SX.start + int(int64_t(i) * SX.length / X.length);
        if (!block.Has(x0, y0)) {
          all = false;
          continue;
        }
        uint32_t s = block.At(x0, y0);
        if (combine) {
          const int x1 = std::max(x0 + 1, SX.start + int(int64_t(i + 1) * SX.length / X.length));
          for (int v = y0; v < y1; ++v)
            for (int u = x0; u < x1; ++u) {
              if (!block.Has(u, v)) continue;
              s = mode == BLACKONWHITE ? (s & block.At(u, v)) : (s | block.At(u, v));
            }
        }
        row[size_t(x - left)] = s;
        have[size_t(x - left)] = 1;
      }
      if (all) {
        MixRow(table, d + left, row.data(), pat, y, left, right - left);
        continue;
      }
      for (LONG x = left; x < right; ++x)
        if (have[size_t(x - left)]) MixRow(table, d + x, &row[size_t(x - left)], pat, y, x, 1);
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
