// The placed single-line symbols and the single-line symbol data.
#include "singleline/single_line_symbols.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "identify.h"
#include "plans/device_placement.h"
#include "plans/page_moves.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int32_t kDeleteQuestion = 587;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kCompoundNotRemoved = 4722;

int32_t g_identified = 0;

// The device a device symbol's group carries, 0 when it has none.
int32_t GroupDevice() {
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  return placing.device;
}


// The reference point and angle of the group whose header was read last.
void GroupReference(double reference[3]) { DbElemFrameGet(nullptr, reference); }

uint8_t* CompoundEntry(ApparatusRecord& r, int32_t entry) {
  return r.placedPart + (entry - 1) * kCompoundPlacementBytes;
}

}  // namespace

namespace {

CompoundPlacementRemoveProc g_compoundRemove = nullptr;

// A module without the cover page's device functions keeps the placement in its device
// and says which one stays.
int32_t CompoundPlacementStays(int32_t apparatus, int32_t entry) {
  char what[32];
  std::snprintf(what, sizeof what, "%i/%i", static_cast<int>(apparatus), static_cast<int>(entry));
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleGlobalsRecord().resource, kCompoundNotRemoved, what, kStopIcon, 0);
  return 1;
}

}  // namespace

void CompoundPlacementRemoverSet(CompoundPlacementRemoveProc remove) { g_compoundRemove = remove; }

int32_t& IdentifiedSingleLineGroup() { return g_identified; }

bool PlainSymbolItemRead(SymbolGroupItem* item) {
  return JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(item), sizeof *item) >=
         static_cast<int32_t>(sizeof item->kind + sizeof item->number);
}

int32_t SingleLineGroupKind(int32_t address) {
  if (address <= 0 || DbElemReadAt(address) != 1) return kNoSingleLineElement;
  const int32_t type = GetGrafikType();
  if (type == kBoundSingleLineGroup) return kDeviceSymbolElement;
  SymbolGroupItem item{};
  if (type == kUnboundSingleLineGroup && PlainSymbolItemRead(&item) && item.kind == kSymbolSingleLine)
    return kPlainSymbolElement;
  return kNoSingleLineElement;
}

int32_t IdentifySingleLineElement() {
  g_identified = 0;
  if (IdSearchExistItem() != REC_GROUP_START) return kNoSingleLineElement;
  const int32_t at = GetIndentJel();
  const int32_t kind = SingleLineGroupKind(at);
  if (kind != kNoSingleLineElement) g_identified = at;
  return kind;
}

int32_t DeleteSingleLineSymbolGroup(int32_t kind, int32_t buttons, int32_t highlight) {
  const int32_t group = g_identified;
  if (group <= 0 || (kind != kDeviceSymbolElement && kind != kPlainSymbolElement)) return 1;
  if (SystemPathsWord(kPathsConfirmQuestions)) {
    if (highlight) SingleLineGroupShow(group, true);
    const int32_t answer =
        VolmarkBoxQuestion(ModuleMainWindow(), ModuleGlobalsRecord().resource, kDeleteQuestion, "", kStopIcon, buttons);
    if (highlight) SingleLineGroupShow(group, false);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  const int32_t device = kind == kDeviceSymbolElement && DbElemReadAt(group) == 1 ? GroupDevice() : 0;
  SingleLineGroupRemove(kind, group, device);
  return 1;
}

void SingleLineGroupShow(int32_t address, bool highlighted) {
  if (highlighted) SetHighLight();
  record_adress_wiew(address);
  SetDrawLight();
}

void SingleLineGroupRemove(int32_t kind, int32_t group, int32_t device) {
  CommandTypeChange();
  // Undone, the group comes back as a plain symbol: its device no longer lists it.
  if (kind == kDeviceSymbolElement) SetRecordElemType(kUnboundSingleLineGroup, group);
  DbElemDeleteAt(group);
  g_identified = 0;
  if (kind == kDeviceSymbolElement && device > 0) RemoveDeviceSymbol(device, -1, -1);
  // A selection that still held the group would be drawn by the redraw from its deleted
  // records.
  DesignationElemListaDelete(REC_GROUP_START, group);
  WindowRedraw();
}

int32_t LoadSingleLineSymbol(int32_t number, uint8_t mirror) {
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = number;
  s.mirror = mirror;
  if (!PlaceFieldSymbolDataRead()) return 0;
  const SymbolElementLook look = SymbolElementCheck(kSymbolSingleLine, number);
  std::memset(s.name, 0, sizeof s.name);
  std::memcpy(s.name, look.name, strnlen(look.name, 36));
  SymbolGroupBuildNow(mirror);
  return 1;
}

int32_t SingleLineDeviceSymbolReplace(int32_t group, void (*build)(uint8_t mirror)) {
  if (SingleLineGroupKind(group) != kDeviceSymbolElement) {
    MessageBeep(MB_OK);
    return 0;
  }
  const int32_t device = GroupDevice();
  double reference[3] = {};
  GroupReference(reference);
  if (device < 1 || ApparatusRecordRead(FieldUnit().unit, device, 1, 1) < 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  const ApparatusRecord& r = Apparatus().record;
  const int32_t symbol = r.singleLineSymbol;
  // The record keeps the mirror about Y in bit 1 and about X in bit 2.
  const uint8_t mirror = static_cast<uint8_t>(((r.mirrorBits >> 1) & 1) | (((r.mirrorBits >> 2) & 1) << 1));
  // The placement that runs (or ran last) goes on with its own symbol and build.
  SymbolPlaceState& s = SymbolPlace();
  const SymbolPlaceState kept = s;
  s.groupBuild = build;
  s.groupGraphicType = kUnboundSingleLineGroup;
  s.groupDataAppend = nullptr;
  s.nameTextOn = 0;
  s.placeRecordRead = 0;
  s.clearLayer2 = 0;
  s.memberColour = nullptr;
  s.angle = reference[2];
  const int32_t keptWriteType = SetWriteGrafikType(0);
  int32_t placed = 0;
  // Nothing goes before the symbol is known to be readable from its database.
  const SymbolElementLook look = symbol > 0 ? SymbolElementCheck(kSymbolSingleLine, symbol) : SymbolElementLook{};
  if (look.opened && look.drawing) {
    CommandTypeChange();
    // Undone, the group comes back as a plain symbol: its device no longer lists it.
    SetRecordElemType(kUnboundSingleLineGroup, group);
    DbElemDeleteAt(group);
    if (g_identified == group) g_identified = 0;
    RemoveDeviceSymbol(device, -1, -1);
    // The placement below opens the next undo step: stepped back, it joins this one.
    SetCommandTypeBefore();
    LoadSingleLineSymbol(symbol, mirror);
    DrawingDataAdress(1);
    const int32_t end = get_record_adress(1001);
    SymbolPlaceDraw(kSymbolSingleLine, symbol, reference[2], reference);
    SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (address >= end && type == kUnboundSingleLineGroup) placed = address;
    });
  } else {
    MessageBeep(MB_OK);
  }
  SetWriteGrafikType(keptWriteType);
  s = kept;
  return placed;
}

bool CompoundPlacementRead(CompoundPlacementOf* placement) {
  if (GetGrafikType() != kCompoundPlacementGroup) return false;
  char name[51] = {}, code1[10] = {}, code2[10] = {};
  DbElemNamesGet(name, code1, code2);
  if (std::strncmp(name, kCompoundPlacementName, sizeof name) != 0) return false;
  CompoundPlacementItem item{};
  if (JellOlvAdat_Nev(kCompoundPlacementItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
      static_cast<int32_t>(sizeof item))
    return false;
  placement->apparatus = item.apparatus;
  placement->entry = item.entry;
  return true;
}

int32_t SingleLineGroupStartsWalk(const std::function<void(int32_t address, int32_t type)>& each) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t skipMode = host ? host->GroupSkipMode : 0;
  const int32_t inGroup = host ? host->InGroupFlag : 0, groupStart = host ? host->GroupStartAddress : 0;
  if (host) host->GroupSkipMode = 2;
  int32_t count = 0;
  DrawingDataAdress(1);
  // What a call writes lies behind the drawing's end as it was, and is not visited.
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t != REC_GROUP_START || DbElemReadAt(address) != 1) continue;
    each(address, GetGrafikType());
    ++count;
    DrawingDataAdress(1);
    // The walk goes on inside the group it arrived at, or past it when the call took
    // the group away.
    const bool live = get_record_sign(address) != 0;
    set_record_adress(address);
    if (host) {
      host->InGroupFlag = live ? 1 : 0;
      host->GroupStartAddress = live ? address : 0;
    }
  }
  // The walk's own group state does not outlast it: what is written next stands
  // outside every group.
  if (host) {
    host->GroupSkipMode = skipMode;
    host->InGroupFlag = inGroup;
    host->GroupStartAddress = groupStart;
  }
  return count;
}

int32_t StorePagePlacementsInDevices(int16_t page) {
  int32_t written = 0;
  const int unit = FieldUnit().unit;
  SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    DbElemReadAt(address);
    double reference[3] = {};
    GroupReference(reference);
    if (type == kBoundSingleLineGroup) {
      const int32_t device = GroupDevice();
      if (device < 1 || ApparatusRecordRead(unit, device, 0, 0) < 0) return;
      ApparatusRecord& r = Apparatus().record;
      r.singleLineX = reference[0];
      r.singleLineY = reference[1];
      r.singleLineAngle = reference[2];
      r.singleLinePage = page;
      if (ApparatusRecordWrite(unit, device, 1, 0, 0) == 0) ++written;
      return;
    }
    CompoundPlacementOf placement;
    if (!CompoundPlacementRead(&placement) || placement.apparatus < 1 || placement.entry < 1 ||
        placement.entry > kCompoundPlacements)
      return;
    if (ApparatusRecordRead(unit, placement.apparatus, 0, 0) < 0) return;
    uint8_t* entry = CompoundEntry(Apparatus().record, placement.entry);
    const int32_t coverPage = page;
    std::memcpy(entry, &coverPage, sizeof coverPage);
    std::memcpy(entry + 4, reference, 3 * sizeof(double));
    if (ApparatusRecordWrite(unit, placement.apparatus, 1, 0, 0) == 0) ++written;
  });
  return written;
}

int32_t PlacedSymbolPositionsUpdate() {
  int32_t written = 0;
  const int unit = FieldUnit().unit;
  const int16_t page = CurrentFieldState().pageNumber;
  SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
    double reference[3] = {};
    GroupReference(reference);
    const int32_t device = GroupDevice();
    if (device < 1 || ApparatusRecordRead(unit, device, 0, 0) < 0) return;
    ApparatusRecord& r = Apparatus().record;
    if (r.singleLineX == reference[0] && r.singleLineY == reference[1] && r.singleLineAngle == reference[2] &&
        r.singleLinePage == page)
      return;
    r.singleLineX = reference[0];
    r.singleLineY = reference[1];
    r.singleLineAngle = reference[2];
    r.singleLinePage = page;
    if (ApparatusRecordWrite(unit, device, 1, 0, 0) == 0) ++written;
  });
  return written;
}

int32_t ReleasePagePlacementsOfDevices() {
  int32_t released = 0;
  SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    DbElemReadAt(address);
    if (type == kBoundSingleLineGroup) {
      const int32_t device = GroupDevice();
      if (device >= 1 && RemoveDeviceSymbol(device, -1, -1) == 0) ++released;
      return;
    }
    CompoundPlacementOf placement;
    if (!CompoundPlacementRead(&placement) || placement.apparatus < 1 || placement.entry < 1 ||
        placement.entry > kCompoundPlacements)
      return;
    const CompoundPlacementRemoveProc remove = g_compoundRemove ? g_compoundRemove : CompoundPlacementStays;
    if (remove(placement.apparatus, placement.entry) == 0) ++released;
  });
  return released;
}

namespace {

void PagePlacementsMoveTo(int page) { StorePagePlacementsInDevices(static_cast<int16_t>(page)); }
void PagePlacementsRelease() { ReleasePagePlacementsOfDevices(); }

}  // namespace

void PagePlacementHooksSet(PageMoveHooks& hooks, bool set) {
  if (set) {
    hooks.elementsPageSet = PagePlacementsMoveTo;
    hooks.elementsRelease = PagePlacementsRelease;
    return;
  }
  if (hooks.elementsPageSet == PagePlacementsMoveTo) hooks.elementsPageSet = nullptr;
  if (hooks.elementsRelease == PagePlacementsRelease) hooks.elementsRelease = nullptr;
}

}  // namespace singleline
