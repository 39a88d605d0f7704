// DIB row layouts: parsing and checking BITMAPINFO, decoding and encoding rows.
#include "dib.h"

#include <bit>
#include <cstring>

namespace platform::gdi {
namespace {

uint8_t Channel(uint32_t value, DWORD mask) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  const uint32_t v = (value & mask) >> shift;
  if (bits >= 8) return uint8_t(v >> (bits - 8));
  return uint8_t(v * 255 / ((1u << bits) - 1));
}

uint32_t Pack(uint32_t pixel, DWORD mask) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  const uint32_t v8 = pixel & 0xFF;
  const uint32_t v = bits >= 8 ? v8 << (bits - 8) : v8 >> (8 - bits);
  return (v << shift) & mask;
}

uint32_t FromQuad(const RGBQUAD& q) { return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue; }

int Nearest(const std::vector<RGBQUAD>& palette, uint32_t p) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    const long dr = long((p >> 16) & 0xFF) - palette[i].rgbRed;
    const long dg = long((p >> 8) & 0xFF) - palette[i].rgbGreen;
    const long db = long(p & 0xFF) - palette[i].rgbBlue;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

}  // namespace

std::vector<RGBQUAD> DefaultPalette(int bpp) {
  std::vector<RGBQUAD> p;
  if (bpp == 1) {
    p = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  } else if (bpp == 4) {
    // The 16 colours of the VGA palette.
    const uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                              0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (uint32_t c : vga) p.push_back(RGBQUAD{BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE(c >> 16), 0});
  } else if (bpp == 8) {
    // The 20 colours of the default palette (ten first, ten last, as in the system
    // palette), so that dialog and window colours survive 8 bits; between them a
    // 6x6x6 colour cube and a grey ramp.
    const uint32_t first[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    const uint32_t last[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                               0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    auto quad = [](uint32_t c) { return RGBQUAD{BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE(c >> 16), 0}; };
    for (uint32_t c : first) p.push_back(quad(c));
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) p.push_back(RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0});
    for (int i = 1; p.size() < 246; ++i) p.push_back(RGBQUAD{BYTE(i * 12), BYTE(i * 12), BYTE(i * 12), 0});
    for (uint32_t c : last) p.push_back(quad(c));
  }
  return p;
}

bool DibParse(const BITMAPINFO* info, size_t available, DibFormat& out) {
  out = DibFormat{};
  if (!info || available < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  BITMAPINFOHEADER h;
  std::memcpy(&h, info, sizeof h);  // byte copy: file data need not be aligned
  const int bpp = h.biBitCount;
  const bool bitfields = h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32);
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 124 || h.biSize > available || h.biPlanes != 1 ||
      (h.biCompression != BI_RGB && !bitfields) ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  const int64_t width = h.biWidth;
  const int64_t height = h.biHeight < 0 ? -int64_t(h.biHeight) : int64_t(h.biHeight);
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  out.width = int(width);
  out.height = int(height);
  out.topDown = h.biHeight < 0;
  out.bpp = bpp;
  out.stride = size_t((width * bpp + 31) / 32 * 4);
  out.imageSize = out.stride * size_t(height);
  const auto* bytes = reinterpret_cast<const uint8_t*>(info);
  size_t offset = h.biSize;
  if (bitfields) {
    // With the plain 40-byte header the three masks follow it; larger headers hold them.
    // A header between the two sizes would put the masks across its end.
    if (h.biSize == sizeof(BITMAPINFOHEADER)) {
      if (available < offset + 12) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
      }
      std::memcpy(out.masks, bytes + offset, 12);
      offset += 12;
    } else if (h.biSize >= sizeof(BITMAPINFOHEADER) + 12) {
      std::memcpy(out.masks, bytes + sizeof(BITMAPINFOHEADER), 12);
    }
    // Each mask a single run of bits inside the pixel, none overlapping another.
    const uint64_t pixelBits = (uint64_t(1) << bpp) - 1;
    DWORD seen = 0;
    for (DWORD m : out.masks) {
      const DWORD run = m ? m >> std::countr_zero(m) : 0;
      if (!m || (run & (run + 1)) != 0 || (m & seen) || (m & ~pixelBits)) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
      }
      seen |= m;
    }
  } else if (bpp == 16) {
    out.masks[0] = 0x7C00, out.masks[1] = 0x03E0, out.masks[2] = 0x001F;
  } else if (bpp == 32) {
    out.masks[0] = 0xFF0000, out.masks[1] = 0x00FF00, out.masks[2] = 0x0000FF;
  }
  if (bpp <= 8) {
    const DWORD full = DWORD(1) << bpp;
    const DWORD count = h.biClrUsed == 0 ? full : h.biClrUsed;
    if (count > full || available < offset + size_t(count) * 4) {
      SetLastError(ERROR_INVALID_DATA);
      return false;
    }
    out.palette.resize(count);
    std::memcpy(out.palette.data(), bytes + offset, size_t(count) * 4);
    offset += size_t(count) * 4;
  }
  out.headerBytes = offset;
  return true;
}

void DibDecodeRow(const DibFormat& f, const uint8_t* row, uint32_t* out) {
  auto fromIndex = [&](unsigned i) { return i < f.palette.size() ? FromQuad(f.palette[i]) : 0u; };
  for (int x = 0; x < f.width; ++x) {
    switch (f.bpp) {
      case 1:
        out[x] = fromIndex((row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        out[x] = fromIndex((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
      case 8:
        out[x] = fromIndex(row[x]);
        break;
      case 16:
      case 32: {
        uint32_t v = 0;
        std::memcpy(&v, row + size_t(x) * (f.bpp / 8), size_t(f.bpp / 8));
        out[x] = (uint32_t(Channel(v, f.masks[0])) << 16) | (uint32_t(Channel(v, f.masks[1])) << 8) |
                 Channel(v, f.masks[2]);
        break;
      }
      case 24: {
        const uint8_t* p = row + size_t(x) * 3;
        out[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        break;
      }
    }
  }
}

void DibEncodeRow(const DibFormat& f, const uint32_t* in, uint8_t* row) {
  std::memset(row, 0, f.stride);
  for (int x = 0; x < f.width; ++x) {
    const uint32_t p = in[x];
    switch (f.bpp) {
      case 1:
        row[x >> 3] |= uint8_t(Nearest(f.palette, p) << (7 - (x & 7)));
        break;
      case 4:
        row[x >> 1] |= uint8_t(Nearest(f.palette, p) << ((x & 1) ? 0 : 4));
        break;
      case 8:
        row[x] = uint8_t(Nearest(f.palette, p));
        break;
      case 16:
      case 32: {
        const uint32_t v = Pack(p >> 16, f.masks[0]) | Pack(p >> 8, f.masks[1]) | Pack(p, f.masks[2]);
        std::memcpy(row + size_t(x) * (f.bpp / 8), &v, size_t(f.bpp / 8));
        break;
      }
      case 24: {
        uint8_t* q = row + size_t(x) * 3;
        q[0] = uint8_t(p), q[1] = uint8_t(p >> 8), q[2] = uint8_t(p >> 16);
        break;
      }
    }
  }
}

}  // namespace platform::gdi
