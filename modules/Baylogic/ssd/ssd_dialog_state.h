// The module state of the SSD dialog and its pages: the dialog and page windows, the
// selected tab and the busy flag of the integration tool, which blocks the dialog while
// the outside program runs. The busy flag of the SSD run is the page worker's.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

constexpr int kSsdTabControl = 1651;
constexpr int kSsdTabCount = 5;

struct SsdDialogState {
  HWND dialog = nullptr;
  HWND page = nullptr;
  int32_t tab = 0;
  std::atomic<int32_t> integrationBusy{0};
  HBRUSH integrationBrush = nullptr;
};
SsdDialogState& SsdDialog();
