// JPEG through libjpeg(-turbo), PNG through libpng's simplified reader. Both decode from
// a buffer and give whole pictures only: libjpeg's warnings (a file cut short, damaged
// entropy data) refuse the picture as its errors do, instead of the grey rows it would
// fill in.
#include "picture_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace platform::gdi {
namespace {

bool SizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf escape;
  bool damaged = false;
};

void JpegErrorExit(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// Level -1 is a warning about the data (corrupt or missing bytes); trace levels pass.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<JpegErrors*>(info->err)->damaged = true;
}

// CMYK as Adobe writes it (inverted) to RGB.
uint32_t PixelFromInvertedCmyk(const JSAMPLE* p) {
  const unsigned k = p[3];
  const unsigned r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The decoding itself, with no C++ object alive across the jump but `row` and `out`,
// which the caller owns.
bool JpegRun(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* bytes, size_t size,
             std::vector<JSAMPLE>& row, DecodedPicture& out) {
  if (setjmp(errors.escape)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SizeAllowed(info.image_width, info.image_height)) return false;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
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
      target[x] = cmyk ? PixelFromInvertedCmyk(&row[4 * size_t(x)]) : (target[x] | 0xFF000000u);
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
  const bool whole = JpegRun(info, errors, bytes, size, row, out);
  jpeg_destroy_decompress(&info);
  if (!whole) out = DecodedPicture{};
  return whole;
}

bool PngDecode(const uint8_t* bytes, size_t size, DecodedPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  bool whole = png_image_begin_read_from_memory(&image, bytes, size) != 0;
  if (whole && !SizeAllowed(image.width, image.height)) whole = false;
  if (whole) {
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    whole = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0 &&
            !(image.warning_or_error & PNG_IMAGE_ERROR);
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
