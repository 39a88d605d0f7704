// The core mark cells of the page and the rules the core mark dialog keeps.
#include "cables/core_marks.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cables/cable_data.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "stores/project_records.h"
#include "record_api.h"
#include "record_render.h"
#include "drawing_size.h"
#include "plans/plan_pages.h"
#include "raster/wires/marks.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

// The kind of the marks a shown cable's core marks get.
constexpr int kCoreMarkShownKind = 7;

constexpr uint32_t kMarkBits = (1u << 0) | (1u << 17);
constexpr uint32_t kDirectionBits = 3u << 18;
constexpr uint32_t kCoreSignBit = 1u << 20;
constexpr uint32_t kCableByHand = 1u << 0, kSignByHand = 1u << 1, kCoreByHand = 1u << 2;
constexpr uint32_t kSignBits = 0x3Fu << 3;
constexpr uint32_t kCoreBits = 0x3Fu << 9;
constexpr uint32_t kCableBits = 0x3FFu << 15;
constexpr uint32_t kFieldBits = 0x7Fu << 25;
constexpr uint32_t kTextBits = (0xFFu << 8) | (0xFFFu << 17);
constexpr uint32_t kHighCoreBit = 1u << 16, kHighFieldBit = 1u << 31;
constexpr int32_t kTextBase = 0x4000000;
constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kCurrentAddress = 1002;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return logical::LogicalCellInside(column, row) ? static_cast<uint32_t>(logical::LogicalWord(plane, column, row)) : 0;
}

void WordSet(int plane, int32_t column, int32_t row, uint32_t value) {
  if (int32_t* word = logical::LogicalWordRef(plane, column, row)) {
    *word = static_cast<int32_t>(value);
    logical::LogicalPageMarkChanged();
  }
}

bool SameEnds(const CoreMarkEnds& a, const CoreMarkEnds& b) {
  return a == b || (a.placeA == b.placeB && a.positionA == b.positionB && a.placeB == b.placeA &&
                    a.positionB == b.positionA);
}

}  // namespace

bool CellIsCoreMark(int32_t column, int32_t row) {
  if (!logical::LogicalCellInside(column, row)) return false;
  return (Word(1, column, row) & kMarkBits) == kMarkBits &&
         logical::CellContentPart(Word(3, column, row)) == kCoreMarkPartCode;
}

CoreMarkCell CoreMarkCellRead(int32_t column, int32_t row) {
  CoreMarkCell cell;
  const uint32_t flags = Word(1, column, row);
  const uint32_t fourth = Word(4, column, row);
  cell.cableField = logical::LogicalCellReferenceField(column, row);
  cell.cable = static_cast<int32_t>((fourth & kCableBits) >> 15);
  cell.core = logical::LogicalCellCoreNumber(column, row);
  cell.sign = static_cast<int32_t>((fourth & kSignBits) >> 3);
  cell.cableByHand = fourth & kCableByHand;
  cell.signByHand = fourth & kSignByHand;
  cell.coreByHand = fourth & kCoreByHand;
  cell.direction = static_cast<int32_t>((flags & kDirectionBits) >> 18);
  cell.coreSign = flags & kCoreSignBit;
  return cell;
}

void CoreMarkCellStore(int32_t column, int32_t row, const CoreMarkCell& previous, const CoreMarkCell& chosen) {
  if (!logical::LogicalCellInside(column, row)) return;
  if (chosen.direction != previous.direction)
    WordSet(1, column, row,
            (Word(1, column, row) & ~kDirectionBits) | ((static_cast<uint32_t>(chosen.direction) & 3u) << 18));
  if (chosen.coreSign != previous.coreSign)
    WordSet(1, column, row, (Word(1, column, row) & ~kCoreSignBit) | (chosen.coreSign ? kCoreSignBit : 0));

  uint32_t fourth = Word(4, column, row) & ~(kSignByHand | kSignBits);
  if (chosen.sign > 0) {
    fourth |= (static_cast<uint32_t>(chosen.sign) << 3) & kSignBits;
    if (chosen.sign != previous.sign || chosen.signByHand) fourth |= kSignByHand;
  }
  WordSet(4, column, row, fourth);

  const uint32_t field = static_cast<uint32_t>(chosen.cableField);
  WordSet(4, column, row, (Word(4, column, row) & ~kFieldBits) | ((field & 0x7Fu) << 25));
  uint32_t second = Word(2, column, row) & ~(kTextBits | kHighFieldBit);
  if (chosen.cableField >= 128) second |= kHighFieldBit;
  WordSet(2, column, row, second);

  WordSet(4, column, row, Word(4, column, row) & ~(kCoreByHand | kCoreBits));
  WordSet(2, column, row, Word(2, column, row) & ~kHighCoreBit);
  if (chosen.core > 0) {
    if (chosen.core != previous.core || chosen.coreByHand) WordSet(4, column, row, Word(4, column, row) | kCoreByHand);
    logical::SetLogicalCellCoreNumber(column, row, chosen.core);
  }

  WordSet(4, column, row, Word(4, column, row) & ~(kCableByHand | kCableBits));
  if (chosen.cable > 0) {
    if (chosen.cable != previous.cable || chosen.cableByHand)
      WordSet(4, column, row, Word(4, column, row) | kCableByHand);
    logical::SetLogicalCellCableIndex(logical::LogicalWordRef(4, column, row), chosen.cable);
  }
}

bool CoreMarkEndsMatch(const CoreMarkEnds& cable, const CoreMarkEnds& mark) { return SameEnds(cable, mark); }

int32_t CoreMarkNewCableSign(const CableIndexEntry* index, int32_t entries, const CoreMarkEnds& mark,
                             int32_t sign, bool fixedByHand, CoreMarkEnds (*ends)(int32_t entry)) {
  bool used[kCoreMarkSigns + 1] = {};
  for (int32_t i = 0; i < entries; ++i) {
    if (!SameEnds(ends(i), mark)) continue;
    int32_t s = index[i].marks.sign;
    if (s > kCoreMarkSigns) s = kCoreMarkSigns;
    if (s >= 1) used[s] = true;
  }
  if (fixedByHand && sign >= 1 && sign <= kCoreMarkSigns && !used[sign]) return sign;
  for (int32_t s = 1; s <= kCoreMarkSigns; ++s)
    if (!used[s]) return s;
  return 0;
}

void CoreMarkSignComboFill(HWND dialog, int32_t id) {
  SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("---"));
  for (int32_t sign = 1; sign <= kCoreMarkSigns; ++sign)
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CableSignLetter(sign, sign).c_str()));
  SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-"));
}

int32_t CoreMarkTextType(int32_t cableField, int32_t cable, int32_t core) {
  return (cableField << 17) | kTextBase | (cable << 7) | core;
}

bool CoreMarkTextMatches(int32_t graphicType, int32_t cableField, int32_t cable, int32_t core) {
  if (cable < 1) return false;
  const int32_t wanted = CoreMarkTextType(cableField, cable, core);
  return core > 0 ? graphicType == wanted : (graphicType & ~0x7F) == (wanted & ~0x7F);
}

int32_t CoreMarkTextsDelete(int32_t cableField, int32_t cable, int32_t core, bool erase) {
  if (cable < 1) return 0;
  DrawingDataAdress(1);
  // The group filter of the record walk stays off: a mark's texts may lie in a group.
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  int32_t deleted = 0;
  rewind_record();
  for (uint8_t type = next_record(kAnyLiveRecord, 1); type != 0; type = next_record(kAnyLiveRecord, 1)) {
    if (type != REC_TEXT || !CoreMarkTextMatches(GetGrafikType(), cableField, cable, core)) continue;
    const int32_t address = get_record_adress(kCurrentAddress);
    if (erase) {
      set_draw_maszk(0);
      record_adress_wiew(address);
      set_draw_maszk(1);
    }
    set_record_sign(0, address);
    set_record_adress(address);
    ++deleted;
  }
  if (host) host->GroupSkipMode = skip;
  return deleted;
}

void CoreMarkCellDraw(int32_t column, int32_t row, CoreMarkDrawing drawing) {
  if (drawing == CoreMarkDrawing::Erase) set_draw_maszk(0);
  if (drawing == CoreMarkDrawing::Highlighted) SetHighLight();
  logical::LogicalCellRedraw(3, column, row);
  if (drawing == CoreMarkDrawing::Highlighted) SetDrawLight();
  if (drawing == CoreMarkDrawing::Erase) set_draw_maszk(1);
}

std::string CoreMarkFieldText(int32_t field) {
  std::string name;
  if (field >= 1 && field <= kFieldSlots) {
    const char* designation = ProjectFieldNames().designation[field - 1];
    name.assign(designation, strnlen(designation, 17));
  }
  return "=" + (name.empty() ? std::to_string(field) : name);
}

void CablePageShow(int page) {
  if (page == CurrentFieldState().pageNumber) return;
  GoToPage(page);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  SetPageToolbarButtons();
}

void CableCoreMarksShow(int page, int cableField, int cableNumber, int core) {
  CablePageShow(page);
  for (int row = 0; row < logical::kLogicalRows; ++row) {
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      if (!CellIsCoreMark(column, row)) continue;
      const CoreMarkCell mark = CoreMarkCellRead(column, row);
      const int field = mark.cableField > 0 ? mark.cableField : FieldUnit().currentField;
      if (field != cableField || mark.cable != cableNumber) continue;
      raster::DrawMarkLine(column, row + 1, column + 1, row - 1, 0, 1.25, 2.5, -1.25, mark.core == core ? 0 : 1, 0, 1);
      raster::AddMarkAtRaster(kCoreMarkShownKind, column, row);
    }
  }
  WindowRedraw();
}

}  // namespace circuit
