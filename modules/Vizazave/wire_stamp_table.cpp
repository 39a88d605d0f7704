// The fitting plans' wire stamp table: the wire table of the single-line elements with
// the fitting mark of each wire type, and the wire types that the last generation of the
// place found in its connections.
#include "wire_stamp_table.h"

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "record_api.h"
#include "vizazave_frame.h"

using namespace modulelib;

namespace {

constexpr int32_t kWireStampHelp = 200;

// The mark is drawn into the paste buffer alone: nothing of it goes to the screen, and
// the rows after it are written on the layer the table started on.
void FittingMarkDraw(int at, double left, double right, double y) {
  ProgressOptionSet(kOptionShowPages, 0);
  fittingplans::DrawWireTypeMark(at, (left + right) / 2, y, 1);
  SetWriteLayer(ActiveLayerGet());
}

bool PlaceUsageKnown() { return fittingplans::UsedWireTypeFlags().valid != 0; }

bool UsedAtPlace(int at) { return at >= 0 && at < 128 && fittingplans::UsedWireTypeFlags().flag[at] != 0; }

void WireStampHelp(HWND) {
  HtmlHelpA(GetDesktopWindow(), FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kWireStampHelp));
}

}  // namespace

const singleline::WireTableKind& WireStampTableKind() {
  static const singleline::WireTableKind kind{"MountingWireTable", "MountingWireTableHeadTxt", "MountingWireTableDataTxt",
                                  "MountingWireTableFrLine", "MountingWireTableDtLine", 30.0, true,
                                  FittingMarkDraw, PlaceUsageKnown, UsedAtPlace, WireStampHelp, true};
  return kind;
}

void WireStampTableCommand() { singleline::WireTableCommand(WireStampTableKind()); }
