// Brushes, bitmaps, DIBs, blits and BMP files.
#include <cstring>
#include <fstream>

#include "gdi_fixture.h"
#include "temp_drive.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

TEST(Brushes, HatchFollowsBrushOriginAndBackgroundMode) {
  MemoryCanvas canvas(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, kBlack);
  HGDIOBJ old = SelectObject(canvas.dc(), hatch);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  PatBlt(canvas.dc(), 0, 0, 8, 8, PATCOPY);
  // The 8 x 8 pattern has one hatch pixel in each row, so 8 of the 64 pixels are black and 56 are
  // gaps.
  EXPECT_EQ(canvas.Count(kBlack), 8);
  EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 56);  // opaque: the gaps take the background colour
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetPixel(canvas.dc(), i, i), kBlack);

  canvas.Clear(kWhite);
  // Moving the origin 3 to the right shifts the diagonal with it: row 0 has its pixel at x = 3,
  // and row 5 wraps round to x = 0.
  SetBrushOrgEx(canvas.dc(), 3, 0, nullptr);
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT r{0, 0, 8, 8};
  HRGN all = CreateRectRgn(0, 0, 8, 8);
  // The outline falls on x and y = -1 and 8, just off the canvas, so only the fill can change
  // pixels and the count of 56 white ones is not disturbed by the pen.
  Rectangle(canvas.dc(), -1, -1, 9, 9);  // the fill of a figure leaves hatch gaps alone
  DeleteObject(all);
  EXPECT_EQ(canvas.Count(kWhite), 56);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetPixel(canvas.dc(), (i + 3) % 8, i), kBlack) << i;
  (void)r;
  SelectObject(canvas.dc(), old);
  DeleteObject(hatch);
}

TEST(Brushes, MonochromePatternTakesTextAndBackgroundColours) {
  // Rows of 16 bits (WORD aligned): a checkerboard of 2x2 cells.
  const WORD rows[8] = {0xCC00, 0xCC00, 0x3300, 0x3300, 0xCC00, 0xCC00, 0x3300, 0x3300};
  uint8_t bits[16];
  // The leftmost pixel is the top bit of a row's first byte. The bytes are split by hand because a
  // little-endian WORD would store its low byte first; the second byte only pads the row to 16
  // bits.
  for (int i = 0; i < 8; ++i) bits[2 * i] = uint8_t(rows[i] >> 8), bits[2 * i + 1] = 0;
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  MemoryCanvas canvas(16, 16);
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  RECT r{0, 0, 16, 16};
  FillRect(canvas.dc(), &r, brush);
  // 1 bits draw in the background colour, 0 bits in the text colour.
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 255, 0));
  // Row 0 is 0xCC, or 11001100, so pixel 2 is a 0 bit; row 2 is 0x33, or 00110011, where the same
  // column is a 1 bit.
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 2), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 0), RGB(0, 255, 0));  // repeats every 8 pixels
  // Half the bits of the checkerboard are 0, hence half of the 256 pixels.
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 128);
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST(Bitmaps, MonochromeBitmapFromMemoryDcAndColourConversions) {
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(screen, 4, 1);  // the DC holds its 1x1 mono bitmap
  BITMAP info;
  ASSERT_EQ(GetObjectA(mono, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  HGDIOBJ old = SelectObject(screen, mono);
  // SetPixel returns the colour really stored, which on a monochrome bitmap is black or white and
  // not the one asked for.
  EXPECT_EQ(SetPixel(screen, 0, 0, RGB(200, 200, 200)), kWhite);  // nearer to white
  SetPixel(screen, 1, 0, RGB(90, 10, 10));
  SetPixel(screen, 2, 0, kWhite);
  SetPixel(screen, 3, 0, kBlack);

  // Mono to colour: 0 bits take the text colour, 1 bits the background colour.
  MemoryCanvas colour(4, 2);
  SetTextColor(colour.dc(), RGB(255, 0, 0));
  SetBkColor(colour.dc(), RGB(0, 0, 255));
  BitBlt(colour.dc(), 0, 0, 4, 1, screen, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(colour.dc(), 0, 0), RGB(0, 0, 255));
  // This pixel was set to RGB(90, 10, 10), which the bitmap stored as black, a 0 bit, so it comes
  // out in the text colour.
  EXPECT_EQ(GetPixel(colour.dc(), 1, 0), RGB(255, 0, 0));

  // Colour to mono: the source background colour becomes white, the rest black.
  SetPixel(colour.dc(), 0, 1, RGB(1, 2, 3));
  SetPixel(colour.dc(), 1, 1, RGB(9, 9, 9));
  SetPixel(colour.dc(), 2, 1, kWhite);
  SetBkColor(colour.dc(), RGB(1, 2, 3));
  BitBlt(screen, 0, 0, 3, 1, colour.dc(), 0, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(screen, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(screen, 1, 0), kBlack);
  // This source pixel is white and still turns black: the conversion asks whether a pixel equals
  // the background colour, not how bright it is.
  EXPECT_EQ(GetPixel(screen, 2, 0), kBlack);
  SelectObject(screen, old);
  DeleteObject(mono);
  DeleteDC(screen);
}

TEST(Blits, RasterOperationsMixSourcePatternAndDestination) {
  // The expected values follow channel by channel from these three. For red, SRCAND gives F0 & 5A
  // = 50, SRCERASE gives F0 & ~5A = A0, and MERGECOPY gives 11 & F0 = 10, with the destination
  // playing no part.
  const COLORREF src = RGB(0xF0, 0x0F, 0x33), dst = RGB(0x5A, 0xC3, 0xF0), pat = RGB(0x11, 0x22, 0x44);
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, src},
      {SRCAND, RGB(0x50, 0x03, 0x30)},
      {SRCPAINT, RGB(0xFA, 0xCF, 0xF3)},
      {SRCINVERT, RGB(0xAA, 0xCC, 0xC3)},
      {0x00660046, RGB(0xAA, 0xCC, 0xC3)},
      {DSTINVERT, RGB(0xA5, 0x3C, 0x0F)},
      {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)},
      {MERGECOPY, RGB(0x10, 0x02, 0x00)},
      {PATCOPY, pat},
      {PATINVERT, RGB(0x4B, 0xE1, 0xB4)},
      {SRCERASE, RGB(0xA0, 0x0C, 0x03)},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
  };
  MemoryCanvas source(2, 2);
  source.Clear(src);
  for (const Case& c : cases) {
    // A new target for every operation, so that no result becomes the destination of the next one.
    MemoryCanvas target(2, 2);
    target.Clear(dst);
    HBRUSH brush = CreateSolidBrush(pat);
    HGDIOBJ old = SelectObject(target.dc(), brush);
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 2, 2, source.dc(), 0, 0, c.rop));
    EXPECT_EQ(GetPixel(target.dc(), 1, 1), c.expected) << std::hex << c.rop;
    SelectObject(target.dc(), old);
    DeleteObject(brush);
  }
}

TEST(Blits, SourceInvertTwiceRestoresAndOverlappingCopyIsSafe) {
  MemoryCanvas canvas(16, 16);
  // Every pixel gets its own colour, so a copy shifted by even one pixel shows up in the
  // comparisons.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetPixel(canvas.dc(), x, y, RGB(x * 16, y * 16, 77));
  MemoryCanvas sprite(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(sprite.dc(), x, y, RGB(x * 30, 200, y * 30));
  const auto before = canvas.Pixels();
  BitBlt(canvas.dc(), 3, 5, 8, 8, sprite.dc(), 0, 0, SRCINVERT);
  // Since (d ^ s) ^ s = d, the second blit must undo the first bit for bit; any rounding of
  // colours on the way would show in the comparison.
  BitBlt(canvas.dc(), 3, 5, 8, 8, sprite.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(canvas.Pixels(), before);

  // A copy onto itself moved by one pixel reads the source before writing.
  const COLORREF first = GetPixel(canvas.dc(), 0, 0), second = GetPixel(canvas.dc(), 1, 0);
  BitBlt(canvas.dc(), 1, 0, 15, 16, canvas.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), first);
  // Copying left to right in place would have overwritten pixel 1 before it was read, and the
  // first colour would turn up here too.
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), second);
}

TEST(Blits, PixelForPixelCopyLeavesWhatTheSourceLacks) {
  // The source rectangle reaches past the 4 x 4 source on the left and at the top:
  // only the pixels it really has are copied.
  MemoryCanvas source(4, 4);
  source.Clear(RGB(0, 0, 0));
  MemoryCanvas canvas(8, 6);
  // The request covers source columns -2 to 3 and rows -1 to 2. Columns 0 to 3 and rows 0 to 2
  // exist, and they land at x = 3 to 6 and y = 2 to 4, which makes the 4 x 3 block below.
  EXPECT_TRUE(BitBlt(canvas.dc(), 1, 1, 6, 4, source.dc(), -2, -1, SRCCOPY));
  EXPECT_EQ(canvas.Picture(RGB(0, 0, 0)),
            "........\n"
            "........\n"
            "...####.\n"
            "...####.\n"
            "...####.\n"
            "........\n");
}

TEST(Blits, StretchDoublesAndShrinksByTheStretchMode) {
  MemoryCanvas small(2, 2);
  SetPixel(small.dc(), 0, 0, kBlack);
  MemoryCanvas big(4, 4);
  StretchBlt(big.dc(), 0, 0, 4, 4, small.dc(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(big.Picture(kBlack), "##..\n##..\n....\n....\n");
  // Mirrored: a negative destination width flips the image.
  StretchBlt(big.dc(), 4, 0, -4, 4, small.dc(), 0, 0, 2, 2, SRCCOPY);
  // A start of 4 with width -4 covers the same columns 0 to 3 in reverse, so the black left column
  // of the source ends up on the right.
  EXPECT_EQ(big.Picture(kBlack), "..##\n..##\n....\n....\n");

  // Shrinking 4 -> 1: BLACKONWHITE keeps a lone black pixel, COLORONCOLOR samples.
  MemoryCanvas row(4, 1);
  SetPixel(row.dc(), 2, 0, kBlack);
  MemoryCanvas one(1, 1);
  // The new canvas is still in its default stretch mode, BLACKONWHITE, which combines merged
  // pixels with AND: one black among three whites gives black.
  StretchBlt(one.dc(), 0, 0, 1, 1, row.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(one.dc(), 0, 0), kBlack);
  SetStretchBltMode(one.dc(), COLORONCOLOR);
  StretchBlt(one.dc(), 0, 0, 1, 1, row.dc(), 0, 0, 4, 1, SRCCOPY);
  // COLORONCOLOR drops pixels instead of combining them, and the one it keeps here is not the
  // black one in column 2.
  EXPECT_EQ(GetPixel(one.dc(), 0, 0), kWhite);
}

// A 24-bit DIB in memory with zeroed pixels. It has no colour table, so the header alone can be
// passed as a BITMAPINFO; the pointer from info() is good only while the object lives.
struct Dib24 {
  BITMAPINFOHEADER header{};
  std::vector<uint8_t> bits;
  Dib24(int w, int h) {
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;  // bottom-up
    header.biPlanes = 1;
    header.biBitCount = 24;
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and occupy 12, so 3 x 2
    // needs 24. A negative height, meaning top-down rows, counts by its absolute value.
    bits.assign(size_t((w * 3 + 3) / 4 * 4) * size_t(h < 0 ? -h : h), 0);
  }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
};

TEST(Dibs, GetAndSetDIBitsRoundTripBottomUpRows) {
  MemoryCanvas canvas(3, 2);
  SetPixel(canvas.dc(), 0, 0, RGB(1, 2, 3));
  SetPixel(canvas.dc(), 2, 1, RGB(250, 100, 50));
  Dib24 dib(3, 2);
  HGDIOBJ held = SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, dib.bits.data(),
                      const_cast<BITMAPINFO*>(dib.info()), DIB_RGB_COLORS),
            2);
  SelectObject(canvas.dc(), held);
  // Scan line 0 is the bottom row; pixels are blue, green, red.
  EXPECT_EQ(dib.bits[6], 50);
  // Pixel 2 of the bottom row starts at byte 6, with red two bytes further on.
  EXPECT_EQ(dib.bits[8], 250);
  EXPECT_EQ(dib.bits[12], 3);  // second scan line (top row) starts at byte 12
  // The header left this field at zero, so the value was filled in by GetDIBits: two rows of 12
  // bytes.
  EXPECT_EQ(dib.header.biSizeImage, 24u);

  MemoryCanvas copy(3, 2);
  EXPECT_EQ(SetDIBits(copy.dc(), copy.bitmap(), 0, 2, dib.bits.data(), dib.info(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(copy.Pixels(), canvas.Pixels());

  MemoryCanvas stretched(6, 4);
  // The result counts the source scan lines, 2, and not the 4 rows drawn.
  EXPECT_EQ(StretchDIBits(stretched.dc(), 0, 0, 6, 4, 0, 0, 3, 2, dib.bits.data(), dib.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            2);
  // At double size the source pixel (0, 0) covers x and y from 0 to 1, and (2, 1) covers x = 4 to
  // 5 and y = 2 to 3; the far corner of each block is checked.
  EXPECT_EQ(GetPixel(stretched.dc(), 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(stretched.dc(), 5, 3), RGB(250, 100, 50));
}

TEST(Dibs, SectionBitsAndDrawingSeeEachOther) {
  struct {
    BITMAPINFOHEADER h;
    // One bit per pixel needs two palette entries directly after the header. Entry 0 stays zeroed,
    // which is black; entry 1 is set to white below.
    RGBQUAD colours[2];
  } info{};
  info.h.biSize = sizeof info.h;
  info.h.biWidth = 8;
  // With a negative height the first byte of the section belongs to the top row, which the byte
  // offsets below rely on.
  info.h.biHeight = -2;  // top-down
  info.h.biPlanes = 1;
  info.h.biBitCount = 1;
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(section);
  ASSERT_TRUE(bits);
  static_cast<uint8_t*>(bits)[0] = 0x80;  // top-left pixel white
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(dc, 1, 0), kBlack);
  SetPixel(dc, 7, 1, kWhite);
  // Pixel 7 is the lowest bit of its byte, and row 1 starts at byte 4 because 8 pixels fill one
  // byte and the row is padded to four.
  EXPECT_EQ(static_cast<uint8_t*>(bits)[4], 0x01);  // rows are 4 bytes apart
  DIBSECTION ds;
  EXPECT_EQ(GetObjectA(section, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

// Builds a bottom-up BMP in memory: a 14-byte file header, a 40-byte info header, a palette up to
// 8 bits per pixel, then zeroed rows padded to 4 bytes. For 3 x 2 at 8 bits that is 54 + 1024 + 2
// * 4 = 1086 bytes. The tests patch bytes at fixed offsets, so the layout must not shift.
std::vector<uint8_t> BmpFile(int w, int h, int bpp) {
  const int stride = (w * bpp + 31) / 32 * 4;
  const int colours = bpp <= 8 ? 1 << bpp : 0;
  const uint32_t offBits = 14 + 40 + colours * 4;
  std::vector<uint8_t> f(offBits + size_t(stride) * h, 0);
  // Multi-byte fields in a BMP are little-endian, so the low byte goes first whatever the host's
  // own order.
  auto put16 = [&](size_t at, uint32_t v) { f[at] = uint8_t(v), f[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
  f[0] = 'B', f[1] = 'M';
  put32(2, uint32_t(f.size()));
  put32(10, offBits);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  put16(26, 1);
  put16(28, uint32_t(bpp));
  // A grey ramp from black at entry 0 to white at the last one, so zeroed pixels load as black.
  // The fourth byte of each entry stays 0.
  for (int i = 0; i < colours; ++i) f[54 + i * 4] = f[55 + i * 4] = f[56 + i * 4] = uint8_t(i * 255 / (colours - 1));
  return f;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed when the statement ends and the next
  // load sees the whole file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(BmpFiles, LoadsPalettedAndTrueColourFiles) {
  TempDrive drive;
  std::vector<uint8_t> eight = BmpFile(3, 2, 8);
  // Both rows take 4 bytes and the bottom one comes first in the file, so it starts 8 bytes before
  // the end; it is read back at y = 1.
  eight[eight.size() - 8] = 255;  // bottom row, first pixel: palette entry 255 (white)
  Write(drive.Linux("eight.bmp"), eight);
  std::vector<uint8_t> rgb = BmpFile(2, 2, 24);
  // Pixel bytes are stored blue, green, red, so these three read back as RGB(0x10, 0x20, 0x30).
  rgb[54] = 0x30, rgb[55] = 0x20, rgb[56] = 0x10;  // bottom-left pixel
  Write(drive.Linux("rgb.bmp"), rgb);

  // The file was written as eight.bmp; loading it in capitals also checks that names on the mapped
  // drive match without regard to case.
  HBITMAP a = static_cast<HBITMAP>(LoadImageA(nullptr, "C:\\EIGHT.BMP", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  HBITMAP b = static_cast<HBITMAP>(LoadImageA(nullptr, "C:\\rgb.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, a);
  EXPECT_EQ(GetPixel(dc, 0, 1), kWhite);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlack);
  SelectObject(dc, b);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x10, 0x20, 0x30));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(BmpFiles, CorruptOrHugeFilesFailCleanly) {
  TempDrive drive;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto good = BmpFile(4, 4, 24);
  // The pixels need 4 rows of 12 bytes, 48 in all, and 43 are left.
  cases.push_back({"truncated rows", std::vector<uint8_t>(good.begin(), good.end() - 5)});
  // 30 bytes stop inside the info header, which runs to byte 54.
  cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 30)});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"bad magic", magic});
  auto offset = good;
  offset[10] = 0xFF, offset[11] = 0xFF, offset[12] = 0xFF;
  cases.push_back({"offset beyond the file", offset});
  auto huge = good;
  // Bytes 18 to 21 hold the width, here 0x7FFFFFFF. Multiplied by 24 bits it no longer fits in 32
  // bits, so a row size computed that way would wrap to a wrong value.
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;
  cases.push_back({"huge width", huge});
  auto negative = good;
  negative[18] = negative[19] = negative[20] = negative[21] = 0xFF;
  cases.push_back({"negative width", negative});
  auto bits = good;
  bits[28] = 7;
  cases.push_back({"bit count 7", bits});
  auto colours = BmpFile(2, 2, 8);
  // Bytes 46 to 49 hold the number of colours used, while 8-bit pixels can address no more than
  // 256.
  colours[46] = 0x00, colours[47] = 0x10;  // 4096 palette entries
  cases.push_back({"colour count too big", colours});
  auto compressed = good;
  compressed[30] = BI_RLE8;
  cases.push_back({"RLE", compressed});
  for (const Case& c : cases) {
    Write(drive.Linux("bad.bmp"), c.bytes);
    // Cleared before each load, so a non-zero error afterwards must come from that load and not
    // from the case before.
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, "C:\\bad.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr) << c.name;
    EXPECT_NE(GetLastError(), 0u) << c.name;
  }
  EXPECT_EQ(LoadImageA(nullptr, "C:\\missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(BmpFiles, RandomDamageNeverCrashes) {
  TempDrive drive;
  const std::vector<uint8_t> good = BmpFile(5, 3, 8);
  // The seed is fixed, so each run damages the files in the same way and a failing round can be
  // repeated.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, and the % 4 tests below would
    // follow that pattern; the shift drops them.
    return seed >> 8;
  };
  int loaded = 0;
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> bytes = good;
    // One to four bytes change among the first 70, that is the 54 bytes of headers and the first
    // four palette entries. A hit in the palette can leave the file loadable.
    for (int k = 0, n = 1 + int(next() % 4); k < n; ++k) bytes[next() % 70] = uint8_t(next());
    // About one round in four also cuts the file short, possibly to no bytes at all.
    if (next() % 4 == 0) bytes.resize(next() % bytes.size());
    Write(drive.Linux("r.bmp"), bytes);
    // Odd rounds ask for a DIB section, so both kinds of result meet damaged input.
    HANDLE h = LoadImageA(nullptr, "C:\\r.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | (round % 2 ? LR_CREATEDIBSECTION : 0));
    if (h) {
      ++loaded;
      DeleteObject(h);
    }
  }
  // If every file were turned down early, the rounds would say nothing about decoding, so at least
  // one must load.
  EXPECT_GT(loaded, 0);
}

TEST(Bitmaps, HugeSizeRequestsFail) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP colour = CreateBitmap(10, 10, 1, 32, nullptr);
  // A new memory DC holds a monochrome bitmap; with a 32-bit one selected, the compatible bitmaps
  // requested below are colour ones.
  SelectObject(dc, colour);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -5, 10), nullptr);
  // 30000 * 30000 * 4 is 3,600,000,000 bytes, more than a signed 32-bit size can hold.
  EXPECT_EQ(CreateBitmap(30000, 30000, 1, 32, nullptr), nullptr);
  Dib24 dib(40000, 2);
  EXPECT_EQ(CreateDIBSection(dc, dib.info(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  // The DC goes first because the bitmap is still selected into it, and a selected bitmap cannot
  // be deleted.
  DeleteDC(dc);
  DeleteObject(colour);
}

TEST(Objects, SelectionDeletionAndStockObjects) {
  MemoryCanvas canvas(2, 2);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  LOGPEN lp;
  ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  EXPECT_EQ(GetObjectType(canvas.dc()), DWORD(OBJ_MEMDC));
  // Deleting a stock object reports success but does nothing, as the type check after it shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects survive
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), DWORD(OBJ_BRUSH));
  // A bitmap selected into a DC cannot be deleted.
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  // SelectObject hands back the pen it replaces; once out of the DC, the pen can be deleted, and a
  // second deletion of the same handle fails.
  EXPECT_EQ(SelectObject(canvas.dc(), old), pen);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);  // gone, though it was the last one asked for
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  LOGBRUSH lb;
  GetObjectA(GetSysColorBrush(COLOR_WINDOW), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_WINDOW));
}

}  // namespace
