// The system's own cursors on X11: a two-colour X cursor from the cursor's mask and
// colour bitmaps (where the mask is clear the colour shows; inverted pixels show black).
#include <vector>

#include "x11_display.h"

namespace platform::display {

// Reads the cursor's bitmaps pixel by pixel through GDI and packs them into the two one-bit planes
// an X cursor is made of. Returns None when the cursor can't be read or a side is zero or over
// 256; CursorFor then falls back to a font cursor.
Cursor X11CursorFromIcon(Display* dpy, HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return None;
  BITMAP bm{};
  GetObjectA(info.hbmMask, sizeof bm, &bm);
  const int width = bm.bmWidth;
  const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;  // a mono cursor stacks AND over XOR
  Cursor result = None;
  if (width > 0 && height > 0 && width <= 256 && height <= 256) {
    HDC maskDc = CreateCompatibleDC(nullptr), colorDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, info.hbmMask);
    HGDIOBJ oldColor = info.hbmColor ? SelectObject(colorDc, info.hbmColor) : nullptr;
    // Rows are padded to whole bytes, as XCreateBitmapFromData reads them: a width of 33 takes 5
    // bytes.
    const int stride = (width + 7) / 8;
    std::vector<char> source(size_t(stride) * size_t(height)), mask(source.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool andBit = (GetPixel(maskDc, x, y) & 0xFFFFFF) != 0;
        const COLORREF xorColor = info.hbmColor ? GetPixel(colorDc, x, y) : GetPixel(maskDc, x, y + height);
        // Weights add up to 10: pure green gives 153 and turns white, pure red gives 76 and turns
        // black.
        const int luminance = (GetRValue(xorColor) * 3 + GetGValue(xorColor) * 6 + GetBValue(xorColor)) / 10;
        const bool xorSet = (xorColor & 0xFFFFFF) != 0;
        const bool shown = !andBit || xorSet;
        const bool dark = andBit ? true : luminance < 128;
        const size_t at = size_t(y) * size_t(stride) + size_t(x / 8);
        // The leftmost pixel is the lowest bit: x = 10 sets bit 2 of the row's byte 1.
        if (shown) mask[at] = char(mask[at] | (1 << (x % 8)));
        if (shown && dark) source[at] = char(source[at] | (1 << (x % 8)));
      }
    // GDI won't delete a bitmap still selected into a DC, so the old ones go back first.
    SelectObject(maskDc, oldMask);
    if (oldColor) SelectObject(colorDc, oldColor);
    DeleteDC(maskDc);
    DeleteDC(colorDc);
    const Window root = DefaultRootWindow(dpy);
    Pixmap sourcePixmap = XCreateBitmapFromData(dpy, root, source.data(), unsigned(width), unsigned(height));
    Pixmap maskPixmap = XCreateBitmapFromData(dpy, root, mask.data(), unsigned(width), unsigned(height));
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = black.flags = DoRed | DoGreen | DoBlue;
    // X rejects a hotspot outside the bitmap, so such a coordinate becomes 0.
    const unsigned hotX = info.xHotspot < unsigned(width) ? info.xHotspot : 0;
    const unsigned hotY = info.yHotspot < unsigned(height) ? info.yHotspot : 0;
    result = XCreatePixmapCursor(dpy, sourcePixmap, maskPixmap, &black, &white, hotX, hotY);
    XFreePixmap(dpy, sourcePixmap);
    XFreePixmap(dpy, maskPixmap);
  }
  // GetIconInfo hands out bitmaps the caller must delete, whatever the size check decided.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return result;
}

}  // namespace platform::display
