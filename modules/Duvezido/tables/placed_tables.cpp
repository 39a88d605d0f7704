// The module's placed tables: found, written, removed and checked on the plan's pages.
#include "tables/placed_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "designation.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "highlight.h"
#include "frame/previews.h"
#include "layout/layout_removal.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "message_box.h"
#include "cableentry/layout_scale.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "record_api.h"
#include "point_input.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "logicalnodes/table_kit.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The electrical texts of the checks: the question to place again and "Lap:".
constexpr int32_t kPlaceAgain = 1551, kPageText = 448;
constexpr int32_t kStopIcon = 16, kYesNo = 4, kYes = 6;

int32_t g_type = 0;
const char* g_name = nullptr;
bool (*g_found)(int32_t, int32_t) = nullptr;

void WalkPage(int32_t pageIndex, int32_t) {
  PlacedTableGroupsVisit(g_type, g_name, [pageIndex](int32_t address) {
    if (g_found(pageIndex + 1, address) && pageIndex < kPageMemoryPages) PageMemory().pages[pageIndex].selection |= 1;
  });
}

int32_t RemoveHere(int32_t graphicType) {
  std::vector<logicalnodes::TableMember> members;
  const int32_t removed = logicalnodes::TableGroupMembers(graphicType, members);
  for (const logicalnodes::TableMember& m : members) set_record_sign(0, m.address);
  return removed;
}

void RemoveOnPage(int32_t pageIndex, int32_t) { PlacedTableRemoveOnPage(g_type, pageIndex); }

}  // namespace

void PlacedTableRemoveOnPage(int32_t graphicType, int32_t pageIndex) {
  g_type = graphicType;
  const int32_t page = pageIndex + 1;
  const bool here = page == CurrentFieldState().pageNumber;
  if (here) CommandTypeChange();
  if (RemoveHere(g_type) > 0) {
    if (here) CurrentFieldState().changed = 1;
    else SavePageDrawing(page);
    // What was removed from the page open in the editor goes from the screen too.
    if (here) RefreshScreenGrafiks();
  }
  if (pageIndex >= 0 && pageIndex < kPageMemoryPages) PageMemory().pages[pageIndex].selection &= static_cast<uint8_t>(~1);
}

void PlacedTableGroupsVisit(int32_t graphicType, const char* name, const std::function<void(int32_t address)>& found) {
  for (int32_t address : logicalnodes::TableGroupsOfType(graphicType)) {
    if (DbElemReadAt(address) != 1) continue;
    char groupName[64] = "";
    DbElemNamesGet(groupName, nullptr, nullptr);
    if (std::strcmp(groupName, name) == 0) found(address);
  }
}

std::string ElectricalString(int32_t id) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

void PlacedTablesWalk(int32_t graphicType, const char* name, bool (*found)(int32_t page, int32_t address)) {
  g_type = graphicType;
  g_name = name;
  g_found = found;
  ForEachPageInMemory(WalkPage);
  g_found = nullptr;
}

void PlacedTableWhere(int32_t address, PlacedTable& table) {
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  table.x = reference[0];
  table.y = reference[1];
  table.angle = reference[2];
  set_record_adress(address);
  table.layer = get_record_layer();
  table.address = address;
}

void PlacedTableWrite(const char* name, int32_t graphicType, const PlacedTableBlocks& blocks, int32_t layer, double x,
                      double y, double angle, int32_t draw) {
  DrawingDataAdress(0);
  DbElemHeaderReset();
  for (const auto& [block, data] : blocks) JellDataAppend(block, data.data(), static_cast<int32_t>(data.size()));
  double frame[4] = {};
  if (const BaseState* b = modulekit::ModuleBaseState()) std::memcpy(frame, b->PasteFrame, sizeof frame);
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, "", "");
  RecordsToDbElem(graphicType);
  DrawingDataAdress(1);

  CommandTypeChange();
  PasteScaleKept factors(1.0);
  // The records written carry the table's graphic type, by which the pages' scans find
  // the table again.
  const int32_t keptType = SetWriteGrafikType(graphicType);
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(layer);
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // Mode 20 keeps the records' graphic types, the group's among them. A table written
  // into another page is not drawn on the screen, which shows the page open.
  set_draw_maszk(1);
  SetScreenDrawFlag(draw ? 1 : 0);
  if (draw) ScreenON();
  PastePlaceDraw(1, 20, 1);
  if (draw) {
    ScreenOFF();
    // The virtual display the window is repainted from shows the table as well.
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  SetScreenDrawFlag(1);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
  DrawingDataAdress(1);
  CurrentFieldState().changed = 1;
}

void PlacedTablesRemoveFromLoaded(int32_t graphicType) {
  g_type = graphicType;
  PagesForEach(ModuleMainWindow(), RemoveOnPage, 1);
}

void PlacedTableRemoveLast(int32_t graphicType) {
  const std::vector<int32_t> starts = logicalnodes::TableGroupsOfType(graphicType);
  if (starts.empty()) return;
  std::vector<logicalnodes::TableMember> members;
  logicalnodes::TableGroupMembers(graphicType, members);
  bool inLast = false;
  for (const logicalnodes::TableMember& m : members) {
    inLast = inLast || m.address == starts.back();
    if (inLast) set_record_sign(0, m.address);
  }
}

bool PlacedTablePlaceAgain(int32_t problem) {
  if (problem == 0) return false;
  const std::string question = ElectricalString(problem) + "\n" + ElectricalString(kPlaceAgain);
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, question.c_str(), kStopIcon, kYesNo) ==
         kYes;
}

void PlacedTableProblemShow(int32_t problem, int32_t page, double x, double y) {
  if (problem == 0) return;
  std::string text = ElectricalString(problem);
  if (page != CurrentFieldState().pageNumber) {
    char where[160];
    std::snprintf(where, sizeof where, "\n%s %i. X=%.1f Y=%.1f", ElectricalString(kPageText).c_str(), page, x, y);
    text += where;
  }
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), kStopIcon, 0);
}

namespace {

constexpr int32_t kDoneMessage = 114;
const PlacedTableKind* g_kind = nullptr;

int32_t NextUnplaced(const PlacedTableKind& k, int32_t after) {
  for (int32_t n = after + 1; n < k.parts(); ++n)
    if (k.partPage(n) < 1) return n;
  return -1;
}

void KindRubber(int32_t flags) { PlacedTableRubber(*g_kind, flags); }

int32_t KindStep() { return PlacedTablePlaceStep(*g_kind); }

}  // namespace

void PlacedTableRubber(const PlacedTableKind& k, int32_t flags) {
  // Bit 1 (2) draws, bit 2 (4) refreshes; a call with neither is the sequencer's fault.
  if ((flags & 6) == 0) {
    GumiModHiba("C01.001");
    return;
  }
  // The page's scale changed since the table was built: it is built again at this one.
  if ((flags & 2) && k.builtScale() > 0 && cableentry::LayoutDrawingScale() != k.builtScale()) k.rebuild();
  rubber_paste_draw(flags);
}

int32_t PlacedTablePlaceStep(const PlacedTableKind& k) {
  g_kind = &k;
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kDoneMessage, host->BaseResourceInstance);
  SetHighLightElemAdress(0);
  if (status != 1) {
    k.end();
    return 0;
  }
  PressedToolBar(-(k.stepCommand ? k.stepCommand : k.command));
  if (k.removeFirst()) {
    PlacedTablesRemoveFromLoaded(k.graphicType);
    k.removeFirst() = false;
  }
  k.write(GetWriteLayer(), point[0], point[1], 0, 1);
  const bool divided = k.parts() > 1;
  const int32_t current = k.currentPart();
  if (PlacedTablePlaceAgain(BlockPlacementCheck(k.graphicType, CurrentFieldState().pageNumber))) {
    PlacedTableRemoveLast(k.graphicType);
    RefreshScreenGrafiks();
    const bool part = divided && current > 0;
    if (part) k.partBuild(current);
    PlacedTablePointInput(k, part ? kPlacedTablePartPrompt : k.promptAgain);
    return 1;
  }
  if (divided) {
    k.partPage(current) = CurrentFieldState().pageNumber;
    const int32_t next = NextUnplaced(k, current);
    if (next >= 0) {
      k.partBuild(next);
      PlacedTablePointInput(k, kPlacedTablePartPrompt);
      return 1;
    }
  }
  k.end();
  return 1;
}

namespace {

const PlacedTable* g_update = nullptr;
int32_t g_problem = 0;
bool g_otherPages = false;

// The host's option bits raised for a page's registration (those not raised already),
// so that the page is stored without its drawing on the screen: bit 0x10 of the first
// option word, 0x200 of the module's.
constexpr int32_t kRegisterSystemBits = 0x10, kRegisterModuleBits = 0x200;
constexpr int32_t kNoFontCheckBit = 0x80;

// The registration stores the page; a store that fails is told by its writer (the page
// file named), a field that cannot be written by the registration itself.
void PageRegister(int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t system = host ? kRegisterSystemBits & ~host->SystemOptionBits : 0;
  const int32_t module = host ? kRegisterModuleBits & ~host->ModuleOptionBits : 0;
  if (host) {
    host->SystemOptionBits |= system;
    host->ModuleOptionBits |= module;
  }
  PageNumberRegister(page);
  if (host) {
    host->SystemOptionBits &= ~system;
    host->ModuleOptionBits &= ~module;
  }
}

void UpdateOnPage(int32_t pageIndex, int32_t) {
  const PlacedTableKind& k = *g_kind;
  const PlacedTable& p = *g_update;
  if (pageIndex + 1 != p.page) return;
  if (k.parts() > 1) k.partBuild(p.part);
  else k.build(p);
  const bool here = p.page == CurrentFieldState().pageNumber;
  k.write(p.layer, p.x, p.y, p.angle, here);
  g_problem = BlockPlacementCheck(k.graphicType, p.page);
  if (here) return;
  g_otherPages = true;
  PageRegister(p.page);
}

}  // namespace

void PlacedTablePointInput(const PlacedTableKind& kind, int32_t prompt) {
  g_kind = &kind;
  ProcessClear();
  PressedToolBar(-kind.command);
  if (const BaseState* b = modulekit::ModuleBaseState())
    SetBlokkRubberSize(b->PasteFrame[0], b->PasteFrame[1], b->PasteFrame[2], b->PasteFrame[3]);
  ProcessParam(1);
  HINSTANCE texts = ModuleResourceInstance();
  if (kind.hostPrompts) texts = ModuleHost() ? ModuleHost()->BaseResourceInstance : nullptr;
  ProcessItem(Point, kind.rubber ? kind.rubber : KindRubber, prompt, prompt == kPlacedTablePartPrompt ? nullptr : texts,
              0);
  ProcessItem(kind.step ? kind.step : KindStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void PlacedTablesUpdate(const PlacedTableKind& kind, const std::vector<PlacedTable>& placed) {
  g_kind = &kind;
  PlacedTablesRemoveFromLoaded(kind.graphicType);
  kind.removeFirst() = false;
  const bool divided = kind.parts() > 1;
  const int32_t here = CurrentFieldState().pageNumber;
  // A table of one part is written again where its first placed copy stands; the parts
  // of a divided one on the current page first, then those on the other pages.
  std::vector<PlacedTable> order;
  if (!divided) {
    if (!placed.empty()) order.push_back(placed.front());
  } else {
    // A part the sheet no longer has stays removed: written again it would carry the
    // selected part's data under its old part number.
    const auto exists = [&](const PlacedTable& p) { return p.part >= 0 && p.part < kind.parts(); };
    for (const PlacedTable& p : placed)
      if (p.page == here && exists(p)) order.push_back(p);
    for (const PlacedTable& p : placed)
      if (p.page != here && exists(p)) order.push_back(p);
  }
  g_otherPages = false;
  for (const PlacedTable& p : order) {
    g_update = &p;
    g_problem = 0;
    ForEachPageInMemory(UpdateOnPage);
    g_update = nullptr;
    PlacedTableProblemShow(g_problem, p.page, p.x, p.y);
    if (divided) kind.partPage(p.part) = p.page;
  }
  // Back on the page open in the editor after the others: its fonts are checked again.
  if (g_otherPages && kind.fontsCheckedAfterPages)
    if (const ApplDllVezMu* host = ModuleHost(); host && (host->SystemOptionBits & kNoFontCheckBit) == 0)
      FontEllenorzes(1);
  if (divided) {
    const int32_t next = NextUnplaced(kind, -1);
    if (next >= 0) {
      kind.partBuild(next);
      PageMemoryFree();
      PlacedTablePointInput(kind, kPlacedTablePartPrompt);
      return;
    }
  }
  kind.end();
}

namespace {

constexpr int32_t kSame = 1537, kNone = 1538, kDataChanged = 1539, kSettingsDiffer = 1540, kBothDiffer = 1541,
                  kPlaceText = 1547, kUpdateText = 1548;
constexpr int kPlaceButton = 6, kPlaceAnew = 4002, kUpdate = 4003, kStatusText = 10502;

}  // namespace

INT_PTR PlacedTableDialogRun(const char* name, DLGPROC procedure) {
  LineAttrib line{};
  TextAttrib text{};
  GetLineAttrib(&line);
  GetTextAttrib(&text);
  ViewWindowSave();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, ModuleMainWindow(), procedure, 0);
  PutLineAttrib(&line);
  PutTextAttrib(&text);
  ViewWindowRestore();
  return result;
}

bool PlacedTableDialogEnds(HWND dialog, int32_t id, void (*save)(), void (*restore)()) {
  if (id == kPlaceButton || id == IDOK) {
    save();
    EndDialog(dialog, id == kPlaceButton ? 1 : 0);
    return true;
  }
  if (id != IDCANCEL) return false;
  restore();
  EndDialog(dialog, 0);
  return true;
}

void PlacedTablePlaceButtonShow(HWND dialog, bool update, bool placed) {
  EnableWindow(GetDlgItem(dialog, kUpdate), placed ? TRUE : FALSE);
  CheckDlgButton(dialog, kUpdate, update ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPlaceAnew, update ? BST_UNCHECKED : BST_CHECKED);
  SetDlgItemTextA(dialog, kPlaceButton, ElectricalString(update ? kUpdateText : kPlaceText).c_str());
}

int32_t PlacedTableStatus(bool placed, bool dataSame, bool settingsSame) {
  if (!placed) return kNone;
  if (dataSame) return settingsSame ? kSame : kSettingsDiffer;
  return settingsSame ? kDataChanged : kBothDiffer;
}

void PlacedTableStatusShow(HWND dialog, int32_t status) {
  SetDlgItemTextA(dialog, kStatusText, ElectricalString(status).c_str());
  InvalidateRect(GetDlgItem(dialog, kStatusIconItem), nullptr, TRUE);
}

void PlacedTableStatusIconDraw(HWND dialog, int32_t status) {
  StatusIconDraw(dialog, status == kNone ? 4 : status == kSame ? 1 : status == kSettingsDiffer ? 2 : 3);
}
