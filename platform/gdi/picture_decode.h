// The picture decoders under the GDI+ calls: a JPEG or PNG file held in memory becomes
// top-down 0xAARRGGBB pixels, or is refused whole. A short, corrupt or oversized file
// gives no pixels; the decoders never read past the bytes they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  bool translucent = false;      // some pixel has an alpha below 255
  std::vector<uint32_t> pixels;  // width x height, rows from the top, straight alpha
};

enum class PictureFormat { Unknown, Jpeg, Png };

PictureFormat PictureFormatOf(const uint8_t* bytes, size_t size);
// False, leaving `out` empty, for a file the decoder cannot read whole, one larger than
// the limits below, or one whose pixels cannot be allocated.
bool JpegDecode(const uint8_t* bytes, size_t size, DecodedPicture& out);
bool PngDecode(const uint8_t* bytes, size_t size, DecodedPicture& out);

// The largest picture decoded: any one side and the whole pixel count (a 32-megapixel
// photo, 128 MB of pixels).
constexpr int kMaxPictureSide = 32767;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 25;
// A compressed file holds at least one byte for this many pixels (a flat progressive JPEG
// comes near it), so a header of a few hundred bytes cannot declare a huge picture.
constexpr int64_t kMaxPixelsPerFileByte = 4096;
// The most the JPEG decoder may take for its own buffers (a progressive file's
// coefficients).
constexpr long kMaxJpegDecoderMemory = 160L << 20;

}  // namespace platform::gdi
