// What the drawing database tells the layers above it: each slot is installed by the
// layer that does the work (render, command or shell) when the library loads, so the
// database never calls up. The comment of a slot names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "grafik_record.h"
#include "win32.h"

namespace drawdb {

struct DatabaseHooks {
  // The view is due again after the drawing, its size or its layers changed.
  Hook<void()> viewSet;                 // ViewSet
  Hook<void()> scrollBarsSet;           // SetSrollButtom
  Hook<void()> windowRedraw;            // WindowRedraw
  Hook<void()> windowRedrawExt;         // WindowRedrawExt
  Hook<void()> drawLightSet;            // SetDrawLight
  Hook<void()> backLightSet;            // SetBackLight
  // A drawing was loaded or saved: fonts checked, the recent list and the memory
  // warning renewed.
  Hook<void(int32_t)> fontsCheck;       // FontEllenorzes
  Hook<void(HMENU)> recentDrawingsList;  // IniLastDrawingList
  Hook<void()> memoryWarningRearm;      // drawrender::DrawingMemoryWarningRearm

  // A record changed and is drawn again, or taken off the screen.
  Hook<void()> screenOn;                // ScreenON
  Hook<void()> screenOff;               // ScreenOFF
  Hook<void()> virtualOn;               // VirtON
  Hook<void(int32_t)> recordView;       // record_wiew
  Hook<void(int32_t)> drawMaskSet;      // set_draw_maszk
  Hook<void(int32_t)> elemDeleteFromDraw;  // DbEDelFromDraw
  Hook<void(HDC, int32_t, int32_t, int32_t)> pointMarkerDraw;  // DrawScreenPointMarker

  // A block was loaded or its frame mirrored: the paste rubber band takes its frame.
  Hook<void(double, double, double, double)> blockRubberSize;  // SetBlokkRubberSize
  // The drawing is about to be replaced or cleared: no command may act on it after.
  Hook<void()> commandInProgressEnd;    // drawcmd::CommandInProgressEnd

  // The drawing's translation settings were read: the dictionary they name is loaded.
  Hook<void()> dictionaryReload;        // drawtext::DictionaryReload
};

DatabaseHooks& UpperHooks();

}  // namespace drawdb
