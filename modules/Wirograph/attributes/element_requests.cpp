#include "attributes/element_requests.h"

#include "appl_dll_vez_mu.h"
#include "attributes/element_designation.h"
#include "attributes/element_highlight.h"
#include "attributes/element_tool_open.h"
#include "attributes/raster_elements.h"
#include "attributes/selection_commands.h"
#include "blocks/block_work.h"
#include "clipboard/logical_clipboard.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "raster/wires/page_links.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kFindAtPoint = 1;
constexpr int32_t kDesignationPoints = 2;
constexpr int32_t kReferencePoint = 3;
constexpr int32_t kHighlight = 4;
constexpr int32_t kWindowEnded = 5;
constexpr int32_t kShowUnderCursor = 9;
constexpr int32_t kShowSelected = 10;
constexpr int32_t kNothingUnderCursor = 11;
constexpr int32_t kHoldsBlockToPaste = 13;
constexpr int32_t kClipboardHoldsOwnData = 14;
constexpr int32_t kDifferenceShown = 0x20;

// While the page is shown as a difference drawing its logical elements are not touched.
bool DifferenceLocked() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->ModuleOptionBits & kDifferenceShown) && IsDiffrent(4) != 0;
}

uint8_t KindAt(intptr_t pointer) { return pointer ? *reinterpret_cast<const uint8_t*>(pointer) : 0; }
int32_t AddressAt(intptr_t pointer) { return pointer ? *reinterpret_cast<const int32_t*>(pointer) : 0; }

}  // namespace

int32_t CircuitElementRequest(int32_t request, intptr_t a, intptr_t b, intptr_t c, int32_t* result) {
  (void)c;
  *result = 0;
  constexpr int32_t kCommandStarts = 32001;
  if (request == kCommandStarts) return SelectionRequest(request, a, b, c, false, result);
  // The paste entries ask these whatever page is shown.
  if (request == kHoldsBlockToPaste) {
    *result = circuit::IsBlockSelected();
    return 1;
  }
  if (request == kClipboardHoldsOwnData) {
    *result = circuit::IsLogicalClipboardAvailable();
    return 1;
  }
  if (!logical::LogicalPageReady()) return 0;
  switch (request) {
    case kFindAtPoint: {
      if (DifferenceLocked()) return 1;
      int32_t kind = 0, position = 0;
      if (!ClassifyCurrentPoint(&kind, &position)) return 1;
      if (a) *reinterpret_cast<uint8_t*>(a) = static_cast<uint8_t>(kind);
      if (b) *reinterpret_cast<int32_t*>(b) = position;
      *result = kind;
      return 1;
    }
    case kDesignationPoints:
      if (!DifferenceLocked()) DesignateElementPoints(KindAt(a), AddressAt(b));
      return 1;
    case kReferencePoint:
      if (!DifferenceLocked()) SetElementReferencePoint(KindAt(a));
      return 1;
    case kHighlight:
      if (!DifferenceLocked()) RasterElementHighlight(KindAt(a), AddressAt(b));
      return 1;
    case kWindowEnded:
      if (!DifferenceLocked()) DesignateElementsInWindow();
      return 1;
    case kShowUnderCursor:
      // A drawing record the module has no window for (result 0) keeps the graphic
      // base's own.
      *result = OpenElementToolWindow(static_cast<int32_t>(a), 0, 1);
      return 1;
    case kShowSelected:
      *result = OpenElementToolWindow(static_cast<int32_t>(a), static_cast<int32_t>(b), 0);
      return 1;
    case kNothingUnderCursor: {
      const int32_t page = CurrentFieldState().pageNumber;
      if (LogViewerErrorToolTip(0, page) || raster::ShowLinkToolTip(page)) {
        *result = 1;
        return 1;
      }
      *result = PickElementUnderCursor();
      return 1;
    }
    default:
      return SelectionRequest(request, a, b, c, DifferenceLocked(), result);
  }
}
