// The catalogue picker end to end through TarvoWin on the sample project, opened in the
// project manager: a module
// started from the electrical menu loads Catpicker for each pick, and the user picks a
// device type with its nominal data down the device tree and a circuit symbol in the
// symbol matrix. What the module got back it writes to its log; the type's drawing and
// the symbol's cell are saved from the dialogs as they showed them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// How many colours a saved picture of a control shows: one for an empty picture.
size_t PngColours(const fs::path& path) {
  std::set<uint32_t> seen;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
      for (int x = 0; x < width; ++x) seen.insert(row[x] & 0xFFFFFFu);
    }
  }
  cairo_surface_destroy(surface);
  return seen.size();
}

// The share of the picture's width and height that its drawing spans: the box of the
// pixels that differ from the top left one, the background.
struct Span {
  double width = 0, height = 0;
};
Span DrawnSpan(const fs::path& path) {
  Span span;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const uint32_t background = *reinterpret_cast<const uint32_t*>(data) & 0xFFFFFFu;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
      for (int x = 0; x < width; ++x) {
        if ((row[x] & 0xFFFFFFu) == background) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right >= left) span = Span{double(right - left + 1) / width, double(bottom - top + 1) / height};
  }
  cairo_surface_destroy(surface);
  return span;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(cp1250::ToUtf8(text.substr(at, end - at).c_str()));
  }
  return lines;
}

TEST(CataloguePick, AModulePicksADeviceTypeWithNominalDataAndACircuitSymbolWithItsPreview) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy_file(PICKER_MODULE_PATH, system / "Volmark/Rowlister.Dll", fs::copy_options::overwrite_existing);

  const ProgramOutcome run = install.Run(SampleProjectScript(install, CATALOGUE_PICK_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The current transformer's type of the project's catalogue with its third ratio,
  // then the breaker from the project's symbols.
  EXPECT_EQ(Lines(FileBytes(system / "Volmark/PickerModule.log")),
            (std::vector<std::string>{"start", "device 1", "type 6 TPU 40.13", "nominal 9 400/5 A\t5P20\t15 VA",
                                      "terminal 0", "symbol 1", "picked 8 Megszakító"}));
  const fs::path out = install.work() / "build/out";
  EXPECT_GE(PngColours(out / "device_type.png"), 2u) << "the type's structure drawing is painted";
  // In the middle of its box, where the catalogue drew it, not at the box's edge.
  ExpectGoldenPng(out / "device_type.png", "catalogue_structure_preview.png");
  EXPECT_GE(PngColours(out / "breaker_cell.png"), 2u) << "the breaker's cell shows its drawing";
  // The breaker, a symbol of some ten units, fills its cell, not a third of it.
  const Span breaker = DrawnSpan(out / "breaker_cell.png");
  EXPECT_GE(std::max(breaker.width, breaker.height), 0.75) << breaker.width << " x " << breaker.height;
  EXPECT_LE(std::max(breaker.width, breaker.height), 0.95) << "the breaker keeps a margin in its cell";
  // The symbol dialog's source line shows its label and combo over the band behind them.
  ExpectGoldenPng(out / "symbol_dialog.png", "catalogue_symbol_dialog.png");
}

}  // namespace
