// Test support for the page jobs: the current page drawn at 2 pixels a unit into an
// 840 x 540 window and compared with its reviewed golden picture (golden_png.h).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../../../host/tests/golden_png.h"
#include "moduleentry/preview_view.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "win32.h"
#include "win32_gdi_capture.h"

inline void PagePictureExpect(const char* name) {
  DrawingDataAdress(1);
  const double world[4] = {-10, -10, 410, 260};
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 840, 540, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  RECT rect{0, 0, 840, 540};
  modulelib::PreviewViewKept kept;
  ASSERT_TRUE(modulelib::PreviewViewSet(dc, RGB(0, 0, 0), rect, world, 1.0, &kept));
  set_draw_maszk(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    record_data_read(type);
    record_wiew(type);
  }
  modulelib::PreviewViewRestore(kept);
  ReleaseDC(window, dc);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name);
  ASSERT_TRUE(GdiSaveWindowPng(window, file.string().c_str()));
  ExpectGoldenPng(file, name);
  std::filesystem::remove(file);
  DestroyWindow(window);
}
