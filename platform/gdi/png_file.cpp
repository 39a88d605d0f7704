// PNG files through libpng, with the filter of each row chosen here: libpng's own
// adaptive choice filters every row five ways to pick one, which was most of the cost of
// a picture; the choice below finds the same filter from the sums alone, and a row that
// repeats the one above (most of a page) costs one compare. libpng then filters the row
// the one chosen way and compresses it as before, so the file keeps its bytes.
#include "png_file.h"

#include <png.h>
#include <zlib.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::gdi {

namespace {

// A filtered byte as a distance from zero, 128 and above counted below it.
inline unsigned Distance(unsigned v) {
  v &= 0xff;
  return v < 128 ? v : 256 - v;
}

inline unsigned Paeth(unsigned a, unsigned b, unsigned c) {
  const int p = int(b) - int(c), q = int(a) - int(c);
  const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

constexpr size_t kPixelBytes = 3;

// The five filters' sums over the bytes from `from` to `to`, added to `sums`.
void ScalarSums(const uint8_t* row, const uint8_t* above, size_t from, size_t to, size_t* sums) {
  for (size_t i = from; i < to; ++i) {
    const unsigned x = row[i], b = above[i];
    const unsigned a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
    const unsigned c = i >= kPixelBytes ? above[i - kPixelBytes] : 0;
    sums[0] += Distance(x);
    sums[1] += Distance(x - a);
    sums[2] += Distance(x - b);
    sums[3] += Distance(x - ((a + b) >> 1));
    sums[4] += Distance(x - Paeth(a, b, c));
  }
}

}  // namespace

int PngRowFilter(const uint8_t* row, const uint8_t* above, size_t size) {
  if (std::memcmp(row, above, size) == 0) {
    // Up leaves only zeros; none and sub leave zeros only of a row of zeros, and come first.
    for (size_t i = 0; i < size; ++i)
      if (row[i] != 0) return 2;
    return 0;
  }
  size_t sums[5] = {};
  size_t i = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time past the first pixel (whose left and upper left are zero):
  // a byte's distance is the lesser of it and its negation, and the sums of sixteen come
  // from one sum of absolute differences against zero. Paeth's predictor is chosen on
  // 16-bit lanes, where its differences cannot overflow.
  const __m128i zero = _mm_setzero_si128();
  __m128i total[5] = {zero, zero, zero, zero, zero};
  auto add = [&](int filter, __m128i v) {
    total[filter] = _mm_add_epi64(total[filter], _mm_sad_epu8(_mm_min_epu8(v, _mm_sub_epi8(zero, v)), zero));
  };
  auto absolute = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
  auto paethHalf = [&](__m128i a, __m128i b, __m128i c) {
    const __m128i pa = absolute(_mm_sub_epi16(b, c)), pb = absolute(_mm_sub_epi16(a, c));
    const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    const __m128i takeA = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)),
                                           _mm_set1_epi16(-1));
    const __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
  };
  i = size < kPixelBytes ? size : kPixelBytes;
  for (; i + 16 <= size; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - kPixelBytes));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i - kPixelBytes));
    add(0, x);
    add(1, _mm_sub_epi8(x, a));
    add(2, _mm_sub_epi8(x, b));
    // The rounded-up mean less the bit lost when the two differ in their last bit.
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
    add(3, _mm_sub_epi8(x, mean));
    const __m128i low =
        paethHalf(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high =
        paethHalf(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    add(4, _mm_sub_epi8(x, _mm_packus_epi16(low, high)));
  }
  for (int filter = 0; filter < 5; ++filter) {
    const __m128i high = _mm_unpackhi_epi64(total[filter], total[filter]);
    sums[filter] = size_t(_mm_cvtsi128_si64(total[filter])) + size_t(_mm_cvtsi128_si64(high));
  }
  // The first pixel, whose left and upper left are zero, and the bytes after the last sixteen.
  ScalarSums(row, above, 0, size < kPixelBytes ? size : kPixelBytes, sums);
#endif
  ScalarSums(row, above, i, size, sums);
  // A picture one pixel wide is never filtered by its left: libpng leaves those out.
  if (size <= kPixelBytes) return sums[2] < sums[0] ? 2 : 0;
  int best = 0;
  for (int filter = 1; filter <= 4; ++filter)
    if (sums[filter] < sums[best]) best = filter;
  return best;
}

namespace {

struct Sink {
  std::FILE* file;
  bool failed;
};

void SinkWrite(png_structp png, png_bytep data, size_t size) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (!sink->failed && std::fwrite(data, 1, size, sink->file) != size) sink->failed = true;
}

void SinkFlush(png_structp) {}

// libpng reports a failure by a long jump back here: nothing in this frame has a
// destructor, and the rows are the caller's.
bool Encode(png_structp png, png_infop info, const uint32_t* pixels, int width, int height, uint8_t* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.red = white.green = white.blue = white.gray = 0xff;
  png_set_bKGD(png, info, &white);
  // All five filters at the start, so that libpng keeps the row above for any of them;
  // with filters in use it compresses with zlib's filtered strategy, kept so while only
  // one filter is set for a row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_strategy(png, Z_FILTERED);
  png_write_info(png, info);
  static const int kFilterBits[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                    PNG_FILTER_PAETH};
  const size_t rowSize = size_t(width) * kPixelBytes;
  uint8_t* row = rows;
  uint8_t* above = rows + rowSize;
  std::memset(above, 0, rowSize);
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = pixels + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = uint8_t(in[x] >> 16);
      row[3 * x + 1] = uint8_t(in[x] >> 8);
      row[3 * x + 2] = uint8_t(in[x]);
    }
    // libpng makes its row buffers at the first row for the filters set then: that row
    // it filters all ways itself, and each after it only the one way chosen.
    if (y > 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilterBits[PngRowFilter(row, above, rowSize)]);
    png_write_row(png, row);
    std::swap(row, above);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool PngFileWrite(const uint32_t* pixels, int width, int height, const char* path) {
  if (!pixels || !path || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rows(size_t(width) * kPixelBytes * 2);
  Sink sink{std::fopen(path, "wb"), false};
  if (!sink.file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (png && info) {
    png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
    written = Encode(png, info, pixels, width, height, rows.data());
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  const bool closed = std::fclose(sink.file) == 0;
  return written && !sink.failed && closed;
}

}  // namespace platform::gdi
