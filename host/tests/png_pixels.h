// Test support: the pixels of a PNG file, 0xRRGGBB each, row by row.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// False when the file is missing or is not a PNG.
inline bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    *width = cairo_image_surface_get_width(s);
    *height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    pixels->resize(size_t(*width) * size_t(*height));
    for (int y = 0; y < *height; ++y)
      for (int x = 0; x < *width; ++x)
        (*pixels)[size_t(y) * size_t(*width) + size_t(x)] =
            reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride))[x] & 0xFFFFFFu;
  }
  cairo_surface_destroy(s);
  return ok;
}
