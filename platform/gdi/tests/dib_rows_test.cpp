// DIB rows of every depth the system hands to GDI: their padding, their order, colour
// tables and bit fields, the scan-line counts of the transfers, and the refusal of
// headers GDI cannot honour.
#include <cstring>
#include <vector>

#include "gdi_fixture.h"

namespace {

// A BITMAPINFO with room for a full colour table (or the three masks).
struct Info {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[256];
  } v{};
  Info(int w, int h, int bpp, DWORD compression = BI_RGB) {
    v.h.biSize = sizeof v.h;
    v.h.biWidth = w;
    v.h.biHeight = h;
    v.h.biPlanes = 1;
    v.h.biBitCount = WORD(bpp);
    v.h.biCompression = compression;
  }
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(&v); }
  void Masks(DWORD r, DWORD g, DWORD b) {
    const DWORD m[3] = {r, g, b};
    std::memcpy(v.colours, m, sizeof m);
  }
  size_t Stride() const { return size_t((v.h.biWidth * v.h.biBitCount + 31) / 32 * 4); }
};

COLORREF FromQuad(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// The palette index of pixel x of a 1, 4 or 8 bit row.
unsigned IndexAt(const uint8_t* row, int bpp, int x) {
  if (bpp == 1) return (row[x / 8] >> (7 - x % 8)) & 1;
  if (bpp == 4) return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
  return row[x];
}

struct RowCase {
  const char* name;
  int bpp;
  DWORD compression;
  DWORD masks[3];
  COLORREF colour;                // drawn at the last pixel of the top row
  size_t stride;                  // for 5 pixels
  std::vector<uint8_t> expected;  // that pixel's bytes (its index in the section's colour table)
  size_t at;                      // where they start in the row
};

// Every depth, 5 pixels wide so that no row fills its last 4 bytes.
const RowCase kRows[] = {
    {"1bpp", 1, BI_RGB, {}, RGB(255, 255, 255), 4, {0x08}, 0},
    {"4bpp", 4, BI_RGB, {}, RGB(128, 0, 0), 4, {0x90}, 2},
    {"8bpp", 8, BI_RGB, {}, RGB(128, 0, 0), 8, {200}, 4},
    {"16bpp 5-5-5", 16, BI_RGB, {}, RGB(0, 255, 0), 12, {0xE0, 0x03}, 8},
    {"16bpp 5-6-5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, RGB(0, 255, 0), 12, {0xE0, 0x07}, 8},
    {"16bpp 5-6-5 red", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, RGB(255, 0, 0), 12, {0x00, 0xF8}, 8},
    {"24bpp", 24, BI_RGB, {}, RGB(1, 2, 3), 16, {3, 2, 1}, 12},
    {"32bpp", 32, BI_RGB, {}, RGB(1, 2, 3), 20, {3, 2, 1, 0}, 16},
};

// The layouts of 16 and 32 bits without bit fields: 5-5-5 and 8-8-8.
const DWORD kImplicitMasks[2][3] = {{0x7C00, 0x03E0, 0x001F}, {0xFF0000, 0x00FF00, 0x0000FF}};

// The section's colour table puts the colour at the index the case expects.
Info SectionInfo(const RowCase& c, int height) {
  Info info(5, height, c.bpp, c.compression);
  if (c.compression == BI_BITFIELDS) info.Masks(c.masks[0], c.masks[1], c.masks[2]);
  const unsigned index = c.bpp == 1 ? 1 : c.bpp == 4 ? 9 : 200;
  if (c.bpp <= 8)
    info.v.colours[index] = RGBQUAD{BYTE(GetBValue(c.colour)), BYTE(GetGValue(c.colour)), BYTE(GetRValue(c.colour)), 0};
  return info;
}

TEST(DibRows, SectionRowsArePaddedOrderedAndCoded) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    for (const bool topDown : {false, true}) {
      SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
      Info info = SectionInfo(c, topDown ? -2 : 2);
      void* bits = nullptr;
      HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
      ASSERT_TRUE(section);
      ASSERT_TRUE(bits);
      DIBSECTION ds{};
      ASSERT_EQ(GetObjectA(section, sizeof ds, &ds), int(sizeof ds));
      EXPECT_EQ(size_t(ds.dsBm.bmWidthBytes), c.stride);
      EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(c.stride * 2));
      if (c.bpp == 16 || c.bpp == 32) {
        const DWORD* m = c.compression == BI_BITFIELDS ? c.masks : kImplicitMasks[c.bpp == 32];
        EXPECT_EQ(std::vector<DWORD>(ds.dsBitfields, ds.dsBitfields + 3), std::vector<DWORD>(m, m + 3));
      }

      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, section);
      SetPixel(dc, 4, 0, c.colour);
      auto* bytes = static_cast<uint8_t*>(bits);
      // The top row is the last in memory of a bottom-up DIB, the first of a top-down one.
      const uint8_t* top = bytes + (topDown ? 0 : c.stride);
      const uint8_t* bottom = bytes + (topDown ? c.stride : 0);
      EXPECT_EQ(std::vector<uint8_t>(top + c.at, top + c.at + c.expected.size()), c.expected);
      EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + c.stride), std::vector<uint8_t>(c.stride, 0));
      for (size_t i = c.at + c.expected.size(); i < c.stride; ++i) EXPECT_EQ(top[i], 0) << "padding byte " << i;
      EXPECT_EQ(GetPixel(dc, 4, 0), c.colour);

      // Bits written by the caller show through, at the first pixel of the bottom row.
      uint8_t* first = bytes + (topDown ? c.stride : 0);
      if (c.bpp <= 8)
        first[0] = uint8_t(IndexAt(top, c.bpp, 4) << (8 - c.bpp));
      else
        std::memcpy(first, c.expected.data(), c.expected.size());
      EXPECT_EQ(GetPixel(dc, 0, 1), c.colour);
      SelectObject(dc, old);
      DeleteDC(dc);
      DeleteObject(section);
    }
  }
}

TEST(DibRows, GetAndSetDIBitsConvertBothWays) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas(5, 2);
    SetPixel(canvas.dc(), 4, 0, c.colour);
    SetPixel(canvas.dc(), 0, 1, RGB(0, 0, 0));
    Info info(5, 2, c.bpp, c.compression);
    if (c.compression == BI_BITFIELDS) info.Masks(c.masks[0], c.masks[1], c.masks[2]);
    // Asked without bits, GDI fills in the image size (and the colour table).
    EXPECT_NE(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, nullptr, info.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.v.h.biSizeImage, DWORD(c.stride * 2));
    std::vector<uint8_t> bits(c.stride * 2 + 8, 0xAB);  // 8 guard bytes
    ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), info.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.v.h.biWidth, 5);
    EXPECT_EQ(info.v.h.biHeight, 2);
    for (size_t i = c.stride * 2; i < bits.size(); ++i) ASSERT_EQ(bits[i], 0xAB) << "written past the rows";
    const uint8_t* top = bits.data() + c.stride;  // bottom-up: scan line 1 is the top row
    if (c.bpp <= 8) {
      // The colour table GDI hands out holds the colour, and the pixel points at it.
      EXPECT_EQ(FromQuad(info.v.colours[IndexAt(top, c.bpp, 4)]), c.colour);
      EXPECT_EQ(FromQuad(info.v.colours[IndexAt(bits.data(), c.bpp, 0)]), RGB(0, 0, 0));
    } else {
      EXPECT_EQ(std::vector<uint8_t>(top + c.at, top + c.at + c.expected.size()), c.expected);
    }
    for (size_t i = c.at + (c.bpp + 7) / 8; i < c.stride; ++i) EXPECT_EQ(top[i], 0) << "padding byte " << i;

    MemoryCanvas copy(5, 2);
    EXPECT_EQ(SetDIBits(copy.dc(), copy.bitmap(), 0, 2, bits.data(), info.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(copy.dc(), 4, 0), c.colour);
    EXPECT_EQ(GetPixel(copy.dc(), 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(copy.dc(), 1, 1), RGB(255, 255, 255));
  }
}

TEST(DibRows, SynthesizedColourTables) {
  MemoryCanvas canvas(1, 1);
  Info mono(1, 1, 1), vga(1, 1, 4), byte(1, 1, 8);
  for (Info* info : {&mono, &vga, &byte})
    ASSERT_NE(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 1, nullptr, info->get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(FromQuad(mono.v.colours[0]), RGB(0, 0, 0));
  EXPECT_EQ(FromQuad(mono.v.colours[1]), RGB(255, 255, 255));
  const COLORREF vgaColours[16] = {
      RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
      RGB(0, 128, 128),   RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(FromQuad(vga.v.colours[i]), vgaColours[i]) << i;
  // The 256 colours include the 20 of the default palette, so those survive 8 bits.
  const COLORREF defaults[20] = {
      RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
      RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
      RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
      RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
  for (COLORREF d : defaults) {
    bool found = false;
    for (const RGBQUAD& q : byte.v.colours) found = found || FromQuad(q) == d;
    EXPECT_TRUE(found) << std::hex << d;
  }
}

TEST(DibRows, ScanLineBandsAndCounts) {
  // Three rows, each its own colour; scan lines count from the bottom.
  MemoryCanvas canvas(2, 3);
  const COLORREF rows[3] = {RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30)};  // top to bottom
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(canvas.dc(), x, y, rows[y]);
  Info info(2, 3, 24);
  std::vector<uint8_t> band(8 * 3, 0xAB);
  // From scan line 1, at most the two that exist.
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 1, 5, band.data(), info.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(RGB(band[2], band[1], band[0]), rows[1]);
  EXPECT_EQ(RGB(band[10], band[9], band[8]), rows[0]);
  EXPECT_EQ(band[16], 0xAB);
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 3, 1, band.data(), info.get(), DIB_RGB_COLORS), 0);
  // Top-down: scan line 0 is the top row.
  Info topDown(2, -3, 24);
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 1, band.data(), topDown.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(RGB(band[2], band[1], band[0]), rows[0]);

  // SetDIBits: the array holds scan lines start..start+count-1.
  MemoryCanvas copy(2, 3);
  std::vector<uint8_t> one(8, 0);
  one[0] = one[3] = 99;  // blue
  EXPECT_EQ(SetDIBits(copy.dc(), copy.bitmap(), 2, 1, one.data(), info.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(GetPixel(copy.dc(), 1, 0), RGB(0, 0, 99));  // scan line 2 is the top row
  EXPECT_EQ(GetPixel(copy.dc(), 1, 1), RGB(255, 255, 255));
  EXPECT_EQ(SetDIBits(copy.dc(), copy.bitmap(), 1, 9, band.data(), info.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(SetDIBits(copy.dc(), copy.bitmap(), 3, 1, one.data(), info.get(), DIB_RGB_COLORS), 0);
}

TEST(DibRows, CallersHeaderBoundsWhatIsWritten) {
  // A DIB narrower and lower than the bitmap: only its own rows are written.
  MemoryCanvas canvas(9, 4);
  SetPixel(canvas.dc(), 0, 3, RGB(1, 2, 3));
  Info info(2, 1, 24);
  std::vector<uint8_t> bits(8 + 16, 0xAB);
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 4, bits.data(), info.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(info.v.h.biWidth, 2);
  for (size_t i = 8; i < bits.size(); ++i) ASSERT_EQ(bits[i], 0xAB) << "written past the caller's rows";
  // With no bits, a zeroed bit count asks what the bitmap is.
  Info query(0, 0, 0);
  EXPECT_NE(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 0, nullptr, query.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.v.h.biWidth, 9);
  EXPECT_EQ(query.v.h.biHeight, 4);
}

TEST(DibRows, PaletteIndicesSurviveDrawingElsewhere) {
  // Entries 0 and 7 of the same colour: drawing one pixel leaves the others' indices alone.
  Info info(4, 1, 8);
  info.v.colours[9] = RGBQUAD{1, 2, 3, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(section);
  auto* bytes = static_cast<uint8_t*>(bits);
  bytes[0] = 7;
  bytes[1] = 9;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 3, 0, RGB(0, 0, 0));
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[1], 9);
  // Asked for its own depth, the section gives its own table and indices.
  Info asked(4, 1, 8);
  uint8_t got[4] = {};
  EXPECT_EQ(GetDIBits(dc, section, 0, 1, got, asked.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(got[0], 7);
  EXPECT_EQ(got[1], 9);
  EXPECT_EQ(FromQuad(asked.v.colours[9]), RGB(3, 2, 1));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST(DibRows, StretchDIBitsTakesSourceRowsFromTheBottom) {
  Info info(1, 3, 8);
  info.v.colours[1] = RGBQUAD{0, 0, 200, 0};
  info.v.colours[2] = RGBQUAD{0, 200, 0, 0};
  const uint8_t bits[12] = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};  // bottom red, then green
  MemoryCanvas canvas(2, 2);
  // The source rectangle's y counts from the bottom row of a bottom-up DIB.
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 1, 1, 1, bits, info.get(), DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(canvas.Count(RGB(0, 200, 0)), 4);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 1, 1, bits, info.get(), DIB_RGB_COLORS, SRCCOPY), 1);
  EXPECT_EQ(canvas.Count(RGB(200, 0, 0)), 4);
}

// Headers GDI cannot honour, each a change to a valid 8 x 2 header.
struct BadHeader {
  const char* name;
  void (*spoil)(Info&);
};

const BadHeader kBad[] = {
    {"two planes", [](Info& i) { i.v.h.biPlanes = 2; }},
    {"7 bits", [](Info& i) { i.v.h.biBitCount = 7; }},
    {"no bits", [](Info& i) { i.v.h.biBitCount = 0; }},
    {"run-length", [](Info& i) { i.v.h.biCompression = BI_RLE8; }},
    {"unknown compression", [](Info& i) { i.v.h.biCompression = 99; }},
    {"bit fields at 24 bits", [](Info& i) { i.v.h.biBitCount = 24, i.v.h.biCompression = BI_BITFIELDS; }},
    {"overlapping masks",
     [](Info& i) { i.v.h.biBitCount = 16, i.v.h.biCompression = BI_BITFIELDS, i.Masks(0xF800, 0x0FE0, 0x001F); }},
    {"zero mask", [](Info& i) { i.v.h.biBitCount = 16, i.v.h.biCompression = BI_BITFIELDS, i.Masks(0xF800, 0, 0x1F); }},
    {"broken mask",
     [](Info& i) { i.v.h.biBitCount = 16, i.v.h.biCompression = BI_BITFIELDS, i.Masks(0xF000, 0x0A00, 0x001F); }},
    {"mask beyond the pixel",
     [](Info& i) { i.v.h.biBitCount = 16, i.v.h.biCompression = BI_BITFIELDS, i.Masks(0xF80000, 0x07E0, 0x1F); }},
    {"header too small", [](Info& i) { i.v.h.biSize = 12; }},
    {"masks past a short header",
     [](Info& i) { i.v.h.biSize = 44, i.v.h.biBitCount = 16, i.v.h.biCompression = BI_BITFIELDS; }},
    {"zero width", [](Info& i) { i.v.h.biWidth = 0; }},
    {"negative width", [](Info& i) { i.v.h.biWidth = -8; }},
    {"zero height", [](Info& i) { i.v.h.biHeight = 0; }},
    {"too many colours", [](Info& i) { i.v.h.biClrUsed = 257; }},
};

TEST(DibRows, BadHeadersAndArgumentsFail) {
  MemoryCanvas canvas(8, 2);
  std::vector<uint8_t> bits(8 * 4 * 2 + 64, 0);
  for (const BadHeader& bad : kBad) {
    SCOPED_TRACE(bad.name);
    Info info(8, 2, 8);
    bad.spoil(info);
    void* p = &bits;
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &p, nullptr, 0), nullptr);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), info.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 8, 2, 0, 0, 8, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY),
              0);
    // (A zero bit count with bits is no query either; the colour count GetDIBits fills in.)
    if (info.v.h.biBitCount != 0 && info.v.h.biClrUsed == 0) {
      EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), info.get(), DIB_RGB_COLORS), 0);
    }
  }
  EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 16);  // nothing was drawn

  Info good(8, 2, 24);
  void* p = &bits;
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &p, nullptr, 0), nullptr);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, good.get(), 7, &p, nullptr, 0), nullptr);
  EXPECT_EQ(GetDIBits(canvas.dc(), nullptr, 0, 2, bits.data(), good.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), nullptr, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(nullptr, canvas.bitmap(), 0, 2, bits.data(), good.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, nullptr, good.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(canvas.dc(), nullptr, 0, 2, bits.data(), good.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), nullptr, DIB_RGB_COLORS), 0);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 8, 2, 0, 0, 8, 2, nullptr, good.get(), DIB_RGB_COLORS, SRCCOPY), 0);
}

}  // namespace
