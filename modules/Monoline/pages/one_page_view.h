// The view window of the one-page drawing that the BELIX export shows: its small tool
// bar (on a "DlgToolBar" child window of the export dialog) and its close, which puts
// back the single-line page's drawing, settings, view and page.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "record_buffer_layout.h"
#include "win32.h"

constexpr int kViewToolbarId = 2000;
constexpr int kViewToolbarButtons = 11;
constexpr int kViewToolbarImages = 8;

// The buttons in order: command and module bitmap, a 0 command for a separator.
struct ViewToolbarButton {
  int32_t command;
  int32_t bitmap;
};
const ViewToolbarButton* ViewToolbarButtons();

// What the view window changed and its close puts back; the export dialog fills it
// when it opens the view.
struct OnePageViewState {
  HWND viewWindow = nullptr;
  HWND toolWindow = nullptr;
  HWND toolbar = nullptr;
  DrawingSettings savedSettings[2] = {};   // the first page's and the following pages'
  double savedView[4] = {};
  RecordBufferDesc* savedDrawing = nullptr;
  int32_t singleLinePage = 1;
  int32_t onePageFlags[3] = {};
};
OnePageViewState& OnePageView();

void ViewToolbarCreate(HWND toolWindow);
void ViewToolbarDestroy();
void ViewToolbarWindowDestroy();
// Nothing when no view window is open.
void OnePageViewClose();
