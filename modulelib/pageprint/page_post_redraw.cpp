// The page routine of the post-redraw hook.
#include "pageprint/page_post_redraw.h"

#include <cstdint>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "docoutput/bus_wire_names.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "logical/logical_output.h"
#include "moduleentry/module_entry.h"
#include "plans/page_lock.h"
#include "record_api.h"
#include "stores/project_services.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace pageprint {

namespace {

constexpr int32_t kDifferenceQuery = 4;
constexpr int32_t kNamesOfDifference = 0x20;
constexpr int32_t kDrawnInDifferenceColour = 0x10;
constexpr int32_t kDrawnLow = 0x08;
// The difference colour covers colour slots 23-54; the colour tables hold 32.
constexpr int kFirstDifferenceSlot = 23;
constexpr int kColourSlots = 32;

// The colours of the difference slots, painted for the drawing and given back after it
// from the copies taken before.
class DifferenceSlotColours {
 public:
  explicit DifferenceSlotColours(int32_t word) {
    ApplDllVezMu* host = ModuleHost();
    const Ell* ell = ModuleEll();
    if (!(word & (kDrawnInDifferenceColour | kDrawnLow)) || !ModuleBaseState()) return;
    base_ = ModuleBaseState();
    settings_ = host->DrawingSettingsRecord;
    std::memcpy(state_, base_->ColorsInUse, sizeof state_);
    if (settings_) std::memcpy(settingsKept_, settings_->Colors, sizeof settingsKept_);
    if (!(word & kDrawnInDifferenceColour) || !ell || !ell->DifferenceBlock) return;
    int32_t colour = 0;
    std::memcpy(&colour, ell->DifferenceBlock + ELL_DIFFERENCE_COLOUR_E, sizeof colour);
    for (int slot = kFirstDifferenceSlot; slot < kColourSlots; ++slot) {
      base_->ColorsInUse[slot] = static_cast<uint32_t>(colour);
      if (settings_) settings_->Colors[slot] = colour;
    }
  }
  ~DifferenceSlotColours() {
    if (!base_) return;
    std::memcpy(base_->ColorsInUse, state_, sizeof state_);
    if (settings_) std::memcpy(settings_->Colors, settingsKept_, sizeof settingsKept_);
  }
  DifferenceSlotColours(const DifferenceSlotColours&) = delete;
  DifferenceSlotColours& operator=(const DifferenceSlotColours&) = delete;

 private:
  BaseState* base_ = nullptr;
  DrawingSettings* settings_ = nullptr;
  uint32_t state_[kColourSlots] = {};
  int32_t settingsKept_[kColourSlots] = {};
};

}  // namespace

void PagePostRedrawWith(void (*install)()) {
  const int kind = CurrentFieldState().pageKind;
  if (kind != kPlanKindCircuitCover && kind != kPlanKindSingleLine) return;
  const int32_t word = ProjectServices().isDifferent(kDifferenceQuery) ? DifferenceWord() : 0;
  RecordBufferDesc* stored = PageDifference().buffer;
  const bool fromStored = (word & kNamesOfDifference) && stored;
  RecordBufferDesc* previous = nullptr;
  if (fromStored) previous = DrawingDataAdressExt(stored, 1);
  else DrawingDataAdress(1);
  {
    const DifferenceSlotColours colours(word);
    if (install) install();
    docoutput::DrawBusWireNames();
  }
  if (fromStored) DrawingDataAdressExt(previous, 1);
}

void PagePostRedraw() { PagePostRedrawWith(logical::LogicalOutputScreenInstall); }

}  // namespace pageprint
