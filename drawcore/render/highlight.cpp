// Highlight and drawing colours: the 32 colours in use switched between the drawing's
// palette and single colours, always contrasted with the background, and the two
// elements a command keeps highlighted across window redraws.
#include "highlight.h"
#include "record_render.h"
#include "render_state.h"
#include "work_area.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr int32_t kHighlightBit = 0x800;
constexpr int32_t kTargetScreenAndVirtual = 3;

struct HighlightedElements {
  int32_t first = 0;
  int32_t second = 0;
};
HighlightedElements g_Marked;

void AllColoursInUse(uint32_t color) {
  BaseState& s = State();
  for (int i = 0; i < 32; ++i) s.ColorsInUse[i] = color;
}

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

void DrawMarked() {
  DrawRecordOnTargets(kTargetScreenAndVirtual, g_Marked.first);
  if (g_Marked.second) DrawRecordOnTargets(kTargetScreenAndVirtual, g_Marked.second);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void SetDrawLight(void) {
  BaseState& s = State();
  const DrawingSettings& d = Settings();
  for (int i = 0; i < 32; ++i) s.ColorsInUse[i] = ContrastColorToBackground(static_cast<uint32_t>(d.Colors[i]));
  s.DrawMode = R2_COPYPEN;
  Host()->MouseModeBits &= ~kHighlightBit;
}

TARVO_EXPORT void SetHighLight(void) {
  BaseState& s = State();
  AllColoursInUse(ContrastColorToBackground(s.HighlightColor));
  s.DrawMode = R2_COPYPEN;
  Host()->MouseModeBits |= kHighlightBit;
}

TARVO_EXPORT void SetBackLight(void) {
  BaseState& s = State();
  AllColoursInUse(ContrastColorToBackground(s.BackLightColor));
  s.DrawMode = R2_COPYPEN;
}

TARVO_EXPORT void SetOldColor(uint32_t color) { AllColoursInUse(color); }

TARVO_EXPORT uint32_t SetSemiHighLightColor(void) {
  const uint32_t old = State().ColorsInUse[0];
  uint32_t semi = old & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = Channel(old, shift);
    semi |= (c <= 128 ? c + 64 : c - 64) << shift;
  }
  AllColoursInUse(semi);
  return old;
}

TARVO_EXPORT void SetNewHighLightColor(void) {
  BaseState& s = State();
  const DrawingSettings& d = Settings();
  const uint32_t background = s.BackgroundColor;
  const bool dark = Channel(background, 0) < 50 && Channel(background, 8) < 50 && Channel(background, 16) < 50;
  for (int i = 0; i < 32; ++i) {
    const uint32_t shown = ContrastColorToBackground(static_cast<uint32_t>(d.Colors[i]));
    uint32_t faded = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t c = Channel(shown, shift);
      const uint32_t f = dark ? static_cast<uint32_t>(c * 0.5) : 255 - static_cast<uint32_t>((255 - c) * 0.5);
      faded |= f << shift;
    }
    s.ColorsInUse[i] = faded;
  }
  s.DrawMode = R2_COPYPEN;
}

TARVO_EXPORT int32_t IsWorkColorLow(void) {
  const uint32_t background = State().BackgroundColor;
  return Channel(background, 0) <= 50 && Channel(background, 8) <= 50 && Channel(background, 16) <= 50 ? 1 : 0;
}

TARVO_EXPORT void SetHighLightElemAdress(int32_t address) {
  if (address == 0) {
    g_Marked = HighlightedElements{};
  } else if (g_Marked.first == 0) {
    g_Marked.first = address;
  } else {
    g_Marked.second = address;
  }
  if (g_Marked.first) Host()->CommandRedrawHook = HighLightElemRedrawHook;
}

TARVO_EXPORT void SetHighLightElem(void) { SetHighLightElemAdress(GetIndentElem()); }

TARVO_EXPORT void DrawHighLightElem(int32_t mode, int32_t target) {
  if (!g_Marked.first) return;
  if (mode == 2) SetHighLight();
  DrawRecordOnTargets(target, g_Marked.first);
  if (g_Marked.second) DrawRecordOnTargets(target, g_Marked.second);
  if (mode == 2) SetDrawLight();
}

TARVO_EXPORT void HighLightElemRedrawHook(int32_t flag) {
  if (!g_Marked.first) return;
  if (flag) {
    SetHighLight();
    DrawMarked();
    SetDrawLight();
    return;
  }
  DrawMarked();
  g_Marked = HighlightedElements{};
}
