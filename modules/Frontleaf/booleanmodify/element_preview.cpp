// The Boolean element's preview and floating image while it is modified, and the page
// factory of its input/output dialog.
#include "booleanmodify/element_preview.h"

#include <iterator>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "boolean/element_create.h"
#include "boolean/element_place.h"
#include "booleanmodify/boolean_modify_dialogs.h"
#include "booleanmodify/modify_state.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kRubberErase = 4;

// The working copy drawn into the paste buffer by the routine of its type and of the
// kind as read (the two agree while a page set is open).
void WorkDraw(int32_t fill) {
  BooleanModifyWork& m = BooleanModify();
  BooleanElementRecord r = m.work;
  r.boolean.Kind = m.read.boolean.Kind;
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  all_grafik_layers_clear();
  // The copy takes the drawing's link offset, so that the working copy keeps what was read
  // until the element is built again.
  BooleanElementDraw(fill, r);
}

struct Page {
  const char* name;
  DLGPROC proc;
};

}  // namespace

void BooleanElementPreviewPaint(HWND dialog, int32_t controlId) {
  if (controlId != kBooleanPreviewControl || !GetDlgItem(dialog, controlId)) return;
  {
    const PasteScaleKept scales(1.0);
    WorkDraw(1);
    const double grid = BooleanModify().work.graphic.Grid;
    if (BaseState* base = ModuleBaseState()) {
      base->PasteFrame[0] -= grid;
      base->PasteFrame[1] -= grid;
      base->PasteFrame[2] += grid;
      base->PasteFrame[3] += grid;
    }
    DrawingDataAdress(1);
    BlokkExamplePaint(dialog, controlId, 1);
  }
}

void BooleanElementRubberImage(int32_t flag) {
  ApplDllVezMu* host = ModuleHost();
  if (flag == 0) {
    if (host) host->CommandRedrawHook = nullptr;
    RubberBandStep(kRubberErase);
  }
  {
    const PasteScaleKept scales(1.0);
    WorkDraw(0);
    RubberPasteRedraw();
    DrawingDataAdress(1);
  }
  if (flag == 0 && host) host->CommandRedrawHook = BooleanElementRubberImage;
}

const char* BooleanInOutPageTemplate(int32_t position, int32_t kind) {
  switch (position) {
    case 0: return kind == 0 ? "BooleanModifyInOutBox_A_PH" : kind == 1 ? "BooleanModifyInOutBox_A_GOOSE"
                                                                        : "BooleanModifyInOutBox_A_IN";
    case 1: return "BooleanModifyInOutBox_B";
    case 2: return "BooleanModifyInOutBox_Link";
    case 3: return "BooleanModifyInOutBox_C";
    case 4: return "BooleanModifyInOutBox_D";
    default: return nullptr;
  }
}

HWND CreateBooleanModifyInOutPages(HWND parent, int32_t position) {
  const int32_t kind = BooleanModify().read.boolean.Kind;
  const char* name = BooleanInOutPageTemplate(position, kind);
  if (!name) return nullptr;
  DLGPROC proc = nullptr;
  switch (position) {
    case 0: proc = kind == 0 ? BooleanPhysicalPageDlgProc : kind == 1 ? BooleanGoosePageDlgProc : BooleanInBoardPageDlgProc; break;
    case 1: proc = BooleanDevicePageDlgProc; break;
    case 2: proc = BooleanLinkPageDlgProc; break;
    case 3: proc = BooleanInOutGraphicPageDlgProc; break;
    default: proc = BooleanInOutDefaultPageDlgProc; break;
  }
  return CreateDialogParamA(ModuleResourceInstance(), name, parent, proc, 0);
}

HWND CreateBooleanModifyGatePages(HWND parent, int32_t position) {
  static constexpr Page kPages[] = {
      {"BooleanModifyGateBox_A", BooleanGateNamesPageDlgProc},   {"BooleanModifyGateBox_B", BooleanGatePinsPageDlgProc},
      {"BooleanModifyGateBox_C", BooleanDevicePageDlgProc},      {"BooleanModifyGateBox_D", BooleanGateGraphicPageDlgProc},
      {"BooleanModifyGateBox_E", BooleanGateDefaultPageDlgProc},
  };
  if (position < 0 || position >= static_cast<int32_t>(std::size(kPages))) return nullptr;
  return CreateDialogParamA(ModuleResourceInstance(), kPages[position].name, parent, kPages[position].proc, 0);
}
