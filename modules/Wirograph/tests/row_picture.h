// Test support for the owner-drawn list rows: rows of one height painted one below the
// other into a picture by the row painter, each with its state, and the picture checked
// against its reviewed golden image.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "list_control.h"
#include "win32.h"
#include "win32_gdi_capture.h"

template <class Painter>
void ExpectRowsPicture(HWND list, ListControlDesc& record, Painter paint, int width, int height,
                       const std::vector<UINT>& states, const std::string& golden) {
  const int rows = static_cast<int>(states.size());
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, width + 20, rows * height + 20, nullptr, nullptr,
                                nullptr, nullptr);
  HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, width, rows * height, window,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
  HDC dc = GetDC(picture);
  for (int row = 0; row < rows; ++row) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = static_cast<UINT>(record.controlId);
    item.itemID = static_cast<UINT>(row);
    item.itemData = static_cast<ULONG_PTR>(row);
    item.itemState = states[static_cast<size_t>(row)];
    item.hDC = dc;
    item.rcItem = {0, row * height, width, (row + 1) * height};
    paint(&item, list, &record);
  }
  ReleaseDC(picture, dc);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / (golden + "_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
  ExpectGoldenPng(file, golden);
  std::filesystem::remove(file);
  DestroyWindow(window);
}
