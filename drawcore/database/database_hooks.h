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
  drawbase::Hook<void()> viewSet;                 // ViewSet
  drawbase::Hook<void()> scrollBarsSet;           // SetSrollButtom
  drawbase::Hook<void()> windowRedraw;            // WindowRedraw
  drawbase::Hook<void()> windowRedrawExt;         // WindowRedrawExt
  drawbase::Hook<void()> drawLightSet;            // SetDrawLight
  drawbase::Hook<void()> backLightSet;            // SetBackLight
  // A drawing was loaded or saved: fonts checked, the recent list and the memory
  // warning renewed.
  drawbase::Hook<void(int32_t)> fontsCheck;       // FontEllenorzes
  drawbase::Hook<void(HMENU)> recentDrawingsList;  // IniLastDrawingList
  drawbase::Hook<void()> memoryWarningRearm;      // drawcmd::DrawingMemoryWarningRearm

  // A record changed and is drawn again, or taken off the screen.
  drawbase::Hook<void()> screenOn;                // ScreenON
  drawbase::Hook<void()> screenOff;               // ScreenOFF
  drawbase::Hook<void()> virtualOn;               // VirtON
  drawbase::Hook<void(int32_t)> recordView;       // record_wiew
  drawbase::Hook<void(int32_t)> drawMaskSet;      // set_draw_maszk
  drawbase::Hook<void(int32_t)> elemDeleteFromDraw;  // DbEDelFromDraw
  drawbase::Hook<void(HDC, int32_t, int32_t, int32_t)> pointMarkerDraw;  // DrawScreenPointMarker

  // A block was loaded or its frame mirrored: the paste rubber band takes its frame.
  drawbase::Hook<void(double, double, double, double)> blockRubberSize;  // SetBlokkRubberSize
  // The drawing is about to be replaced or cleared: no command may act on it after.
  drawbase::Hook<void()> commandInProgressEnd;    // drawcmd::CommandInProgressEnd

  // The drawing's translation settings were read: the dictionary they name is loaded.
  drawbase::Hook<void()> dictionaryReload;        // drawtext::DictionaryReload

  // The layers' choice is shown anew: the origin panels of the status line show the
  // coordinate system as it stands, with the base state's ortho and polar flags.
  drawbase::Hook<void()> originPanelsPaint;       // OrigoPointPaint

  // Every slot with its name, for the check that each is installed.
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    visit("viewSet", viewSet.fn != nullptr);
    visit("scrollBarsSet", scrollBarsSet.fn != nullptr);
    visit("windowRedraw", windowRedraw.fn != nullptr);
    visit("windowRedrawExt", windowRedrawExt.fn != nullptr);
    visit("drawLightSet", drawLightSet.fn != nullptr);
    visit("backLightSet", backLightSet.fn != nullptr);
    visit("fontsCheck", fontsCheck.fn != nullptr);
    visit("recentDrawingsList", recentDrawingsList.fn != nullptr);
    visit("memoryWarningRearm", memoryWarningRearm.fn != nullptr);
    visit("screenOn", screenOn.fn != nullptr);
    visit("screenOff", screenOff.fn != nullptr);
    visit("virtualOn", virtualOn.fn != nullptr);
    visit("recordView", recordView.fn != nullptr);
    visit("drawMaskSet", drawMaskSet.fn != nullptr);
    visit("elemDeleteFromDraw", elemDeleteFromDraw.fn != nullptr);
    visit("pointMarkerDraw", pointMarkerDraw.fn != nullptr);
    visit("blockRubberSize", blockRubberSize.fn != nullptr);
    visit("commandInProgressEnd", commandInProgressEnd.fn != nullptr);
    visit("dictionaryReload", dictionaryReload.fn != nullptr);
    visit("originPanelsPaint", originPanelsPaint.fn != nullptr);
  }
};

DatabaseHooks& UpperHooks();

}  // namespace drawdb
