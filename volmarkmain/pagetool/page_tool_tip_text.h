// The text of the page tool's tip: what a page tab shows (its title on one or two
// lines, a difference entry, log marks, markers, prohibited page operations) and how to
// reach the project's pages from the button or while no plan kind is selected.
#pragma once

#include <cstdint>

namespace volmark {

constexpr int32_t kPageTipSize = 512;
// The hovered item of the project pages button.
constexpr int32_t kPageTipButton = -3;

struct PageTipInput {
  int32_t item = 0;            // kPageTipButton or the 1-based page
  int32_t count = 0;           // pages of the plan kind; negative: no plan kind
  const char* title = nullptr; // the page's title in the pool, null for none
  int32_t titleRoom = 0;       // characters of the pool from the title on
  bool changed = false;
  bool logElement = false;
  bool markerDisplay = false;
  int32_t markerWord = 0;
  bool prohibited = false;
  // The names of the marker kinds the word selects, one per call; 0 at the end.
  int32_t (*nextMarkerName)(char* name, int32_t size, void* context) = nullptr;
  void* context = nullptr;
};

// Composes into out (kPageTipSize bytes); text(id) gives the tip and marker texts.
void PageTipCompose(const PageTipInput& in, const char* (*text)(int32_t id), char* out);

}  // namespace volmark
