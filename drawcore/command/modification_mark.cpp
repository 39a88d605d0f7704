// The marking of the elements that a block command copies or moves: listed in the
// modification list and drawn in the modification colour, and drawn again in it by
// the command's redraw hook whenever the window is redrawn.

#include "../base/base_messages.h"
#include "../base/context.h"
#include "highlight.h"
#include "record_render.h"
#include "selection_lists.h"
#include "work_area.h"

namespace drawcmd {
namespace {

constexpr int8_t kMovedFlag = 0x2;
constexpr int8_t kSecondColourFlag = 0x4;
constexpr uint32_t kSecondColourOfRedraw = 0xB4B4B4;
constexpr int32_t kScreenAndVirtualDisplay = 3;

uint32_t ModificationColour(int8_t flags, uint32_t secondColour) {
  const ApplDllVezMu* host = drawbase::Host();
  if (flags & kMovedFlag) return host->ModificationColor;
  if (flags & kSecondColourFlag) return secondColour;
  return ContrastColorToBackground(drawbase::State().BackgroundColor);
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void ModificationMark(int32_t address, int8_t flags, int32_t highlight,
                                   int32_t reset) {
  if (reset) ModificationListaReset();
  ModificationListaAdd(address, flags);
  drawbase::Host()->CommandRedrawHook = ModificationRedraw;
  if (!highlight) return;
  SetOldColor(ModificationColour(flags, drawbase::Host()->ModificationColor2));
  DrawRecordOnTargets(kScreenAndVirtualDisplay, address);
  SetDrawLight();
}

TARVO_EXPORT void ModificationRedraw(int32_t highlight) {
  const int32_t count = GetModificationNumber();
  if (count == 0) return;
  for (int32_t i = 0; i < count; ++i) {
    int32_t address = 0;
    int8_t flags = 0;
    if (!GetNextModification(&address, &flags)) break;
    if (highlight)
      SetOldColor(ModificationColour(flags, kSecondColourOfRedraw));
    else
      SetDrawLight();
    DrawRecordOnTargets(kScreenAndVirtualDisplay, address);
  }
  SetDrawLight();
}
