// Test support: a white colour memory DC of a given size and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "win32.h"

// A popup window of a class registered for the test, with its own window procedure.
inline HWND TestWindow(const char* className, WNDPROC proc, int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, bool mono = false) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = mono ? CreateCompatibleBitmap(dc_, width, height) : CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    Clear(RGB(255, 255, 255));
  }
  ~MemoryCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void Clear(COLORREF color) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) SetPixel(dc_, x, y, color);
  }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(GetPixel(dc_, x, y));
    return out;
  }
  // The pixels of colour `c` as a picture of '#' and '.' rows, for readable failures.
  std::string Picture(COLORREF c) const {
    std::string s;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) s += GetPixel(dc_, x, y) == c ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : Pixels()) n += p == c;
    return n;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};
