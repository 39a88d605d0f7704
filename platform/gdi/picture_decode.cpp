// JPEG through libjpeg(-turbo), PNG through libpng's simplified reader. Both decode from
// a buffer and give whole pictures only: libjpeg's warnings of missing or damaged data (a
// file cut short, bad entropy codes) refuse the picture as its errors do, instead of the
// grey rows it would fill in; its other warnings (stray bytes before a marker, an unknown
// JFIF revision) leave the picture as it reads.
#include "picture_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace platform::gdi {
namespace {

bool SizeAllowed(long long width, long long height, size_t fileBytes) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels && width * height <= int64_t(fileBytes) * kMaxPixelsPerFileByte;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
  bool damaged = false;
};

void JpegErrorExit(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// The warnings (level -1) that mean pixels are missing or wrong; trace levels and the
// other warnings pass.
void JpegMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC: reinterpret_cast<JpegErrors*>(info->err)->damaged = true; break;
    default: break;
  }
}

// CMYK to RGB; Adobe's files store the four inks inverted (0 = full ink).
uint32_t PixelFromCmyk(const JSAMPLE* p, bool inverted) {
  auto level = [&](int i) { return inverted ? unsigned(p[i]) : 255u - p[i]; };
  const unsigned k = level(3);
  const unsigned r = level(0) * k / 255, g = level(1) * k / 255, b = level(2) * k / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The decoding itself, with no C++ object alive across the jump but `row` and `out`,
// which the caller owns.
bool JpegRun(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* bytes, size_t size,
             std::vector<JSAMPLE>& row, DecodedPicture& out) {
  if (setjmp(errors.escape)) return false;
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxJpegDecoderMemory;
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SizeAllowed(info.image_width, info.image_height, size)) return false;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool inverted = cmyk && info.saw_Adobe_marker;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  if (static_cast<int>(info.output_components) != 4) return false;
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
  if (cmyk) row.assign(size_t(out.width) * 4, 0);
  while (info.output_scanline < info.output_height) {
    uint32_t* target = &out.pixels[size_t(info.output_scanline) * size_t(out.width)];
    JSAMPROW rows[1] = {cmyk ? row.data() : reinterpret_cast<JSAMPLE*>(target)};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
    for (int x = 0; x < out.width; ++x)
      target[x] = cmyk ? PixelFromCmyk(&row[4 * size_t(x)], inverted) : (target[x] | 0xFF000000u);
  }
  jpeg_finish_decompress(&info);
  return !errors.damaged;
}

}  // namespace

PictureFormat PictureFormatOf(const uint8_t* bytes, size_t size) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureFormat::Jpeg;
  if (size >= 8 && std::memcmp(bytes, kPng, 8) == 0) return PictureFormat::Png;
  return PictureFormat::Unknown;
}

bool JpegDecode(const uint8_t* bytes, size_t size, DecodedPicture& out) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.emit_message = JpegMessage;
  std::vector<JSAMPLE> row;
  bool whole = false;
  try {
    whole = JpegRun(info, errors, bytes, size, row, out);
  } catch (const std::bad_alloc&) {
    whole = false;
  }
  jpeg_destroy_decompress(&info);
  if (!whole) out = DecodedPicture{};
  return whole;
}

bool PngDecode(const uint8_t* bytes, size_t size, DecodedPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  bool whole = png_image_begin_read_from_memory(&image, bytes, size) != 0;
  if (whole && !SizeAllowed(image.width, image.height, size)) whole = false;
  if (whole) {
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    try {
      out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
      whole = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0 &&
              !(image.warning_or_error & PNG_IMAGE_ERROR);
    } catch (const std::bad_alloc&) {
      whole = false;
    }
  }
  png_image_free(&image);
  if (!whole) {
    out = DecodedPicture{};
    return false;
  }
  for (uint32_t p : out.pixels)
    if ((p >> 24) != 0xFF) {
      out.translucent = true;
      break;
    }
  return true;
}

}  // namespace platform::gdi
