// The core mark command and dialog: the mark's state, its store into the cell, the
// index entry and the core records, and the dialog "KabelModositBox".
#include "cables/core_mark_edit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "cables/cable_data.h"
#include "cables/core_mark_area.h"
#include "cables/core_mark_texts.h"
#include "cables/core_order.h"
#include "cables/core_renumber_walk.h"
#include "cables/core_sign_settings.h"
#include "cables/number_choosers.h"
#include "cables/optical_cable.h"
#include "dialog_place.h"
#include "highlight.h"
#include "raster/connections/link_jump.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/field_group_dialogs.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "raster/wires/raster_trace.h"
#include "record_render.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_CORE_MARK;
constexpr int32_t kPrompt = 401, kStepPrompt = 114, kStepFlags = 11;
constexpr int32_t kNoSign = 120, kNoCore = 391, kCoreWithoutSign = 392;
constexpr int32_t kCableDataCaption = 154, kNoCableCaption = 155;
constexpr int32_t kLastCable = kCableIndexRead;
constexpr int32_t kAnyDirection = 16;
constexpr int32_t kSmallPanelKind = 4;
constexpr uint32_t kCoreMarkSignFlag = 1u << 20;
constexpr int32_t kHelpTopic = 104, kHelpButton = 2082;
constexpr int32_t kCursorGap[2] = {64, 64};

enum Control : int32_t {
  kFieldText = 10202, kEndAMark = 22048, kEndBMark = 22049, kCableEdit = 1828, kCableUp = 1849, kCableDown = 1850,
  kCableList = 22032, kCableClear = 22033, kCableByHand = 22034, kCoreEdit = 22026, kCoreUp = 22044,
  kCoreDown = 22045, kCoreList = 22027, kCoreClear = 22028, kCoreByHand = 22029, kSignCombo = 22021,
  kSignClear = 22022, kSignByHand = 22025, kDirection2 = 32103, kDirection0 = 32104, kDirection1 = 32105,
  kDirectionDialog = 32106, kCoreSignCheck = 32107, kCoreSignSettings = 32108, kCableData = 1107,
  kOpticalData = 2101, kCoreOrder = 32120, kCellCableByHand = 22035, kCellSignByHand = 22024,
  kCellCoreByHand = 22030, kEndAText = 1826, kEndBText = 1827, kEndACheck = 32101, kEndBCheck = 32102,
  kFieldButton = 1616, kFieldSetCheck = 22023,
};

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

void ToolTipsSet(HWND dialog) {
  Tips() = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  const struct {
    int32_t control, text;
  } tips[] = {{kSignClear, 4623},  {kCoreClear, 4624}, {kCableClear, 4625}, {kDirectionDialog, 4626},
              {kCoreList, 4627},   {kCableList, 4628}, {kCableData, 4629},  {kFieldButton, 4630},
              {kCoreSignSettings, 452}};
  for (const auto& t : tips)
    if (GetDlgItem(dialog, t.control)) SetToolTipWindow(&Tips(), dialog, t.control, t.text, 0);
}

struct Captions {
  char cableData[16] = {};
  char noCable[15] = {};
  bool loaded = false;
};
Captions& ButtonCaptions() {
  static Captions captions;
  return captions;
}

bool g_filling = false;

int32_t CableFileNumber(int32_t cableField) { return cableField > 0 ? cableField : FieldUnit().currentField; }

// The field's cable numbers are shown from its first cable number on.
int32_t DisplayBaseOf(int32_t file) {
  const int32_t first = file >= 1 && file <= kFieldSlots ? ProjectFieldNames().indent[file - 1] : 1;
  return (first >= 1 ? first : 1) - 1;
}

// The cable file of the field, from the field's own folder.
void CableFileEnsure(int32_t cableField) { CableFieldFileLoad(cableField); }

CoreMarkEnds IndexEnds(int32_t entry) {
  const CableIndexEntry& e = Cables().index[entry];
  int a = e.place1, ra = e.rail1, b = e.place2, rb = e.rail2;
  CableEndsGet(-1, &a, &ra, &b, &rb, static_cast<int>(Places().records.size()), CablePlaceOrder);
  return {a, ra, b, rb};
}

// The place and position of a wire point; a small panel's positions are not used.
void WirePointPlace(int32_t column, int32_t row, int32_t* place, int32_t* position) {
  int32_t frame = 0, rail = 0;
  *place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
  *position = rail;
  const PlaceStore& places = Places();
  if (*place >= 1 && static_cast<size_t>(*place) <= places.records.size() &&
      places.records[static_cast<size_t>(*place - 1)].kind == kSmallPanelKind)
    *position = 0;
}

void CoreClearKeepingName(CableCore& core) {
  char name[sizeof core.designation];
  std::memcpy(name, core.designation, sizeof name);
  std::memset(&core, 0, sizeof core);
  std::memcpy(core.designation, name, sizeof name);
}

bool CorePointsTo(const CableCore& core, int32_t column, int32_t row) {
  return core.column == column && core.row == row;
}

// The previous cable's core record that pointed to the mark, cleared in its own file.
void PreviousCableRelease(const CoreMarkEditState& s) {
  const CoreMarkCell& p = s.previous;
  const bool otherField = CableFileNumber(p.cableField) != CableFileNumber(s.chosen.cableField);
  if (otherField) {
    CableFileCreate();
    CableFileRead(CableFileNumber(p.cableField));
  }
  if (CableRecordRead(p.cable - 1, 2) == 2 && p.core <= Cables().record.coreCount) {
    CableCore& core = Cables().record.core[p.core - 1];
    if (CorePointsTo(core, s.column, s.row)) {
      CoreClearKeepingName(core);
      CableRecordWrite(p.cable - 1, 2);
    }
  }
  // The marks of the cable left show their texts again without this one.
  CoreMarkTextsRefresh(s.column, s.row, p.cableField, p.cable, p.core, p.direction, p.direction, 1, s.coreSign);
  if (otherField) {
    CableFileCreate();
    CableFileRead(CableFileNumber(s.chosen.cableField));
  }
  // The buffer holds the chosen cable again: its marks' texts are laid out from it.
  CableRecordRead(s.chosen.cable - 1, 2);
}

// With the core-sign setting for the cable, every mark of the cable on the page takes
// the flag the edited mark got.
void CoreSignSpread(const CoreMarkCell& chosen) {
  const int32_t field = CableFileNumber(chosen.cableField);
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!CellIsCoreMark(column, row)) continue;
      const CoreMarkCell cell = CoreMarkCellRead(column, row);
      if (cell.cable != chosen.cable || CableFileNumber(cell.cableField) != field || cell.coreSign == chosen.coreSign)
        continue;
      int32_t* first = logical::LogicalWordRef(1, column, row);
      if (!first) continue;
      CoreMarkCellDraw(column, row, CoreMarkDrawing::Erase);
      *first = static_cast<int32_t>((static_cast<uint32_t>(*first) & ~kCoreMarkSignFlag) |
                                    (chosen.coreSign ? kCoreMarkSignFlag : 0u));
      logical::LogicalPageMarkChanged();
      CoreMarkCellDraw(column, row, CoreMarkDrawing::Normal);
    }
}

void NumberText(HWND dialog, int32_t id, int32_t value) {
  char text[16] = "-";
  if (value > 0) std::snprintf(text, sizeof text, "%i", value);
  SetDlgItemTextA(dialog, id, text);
}

int32_t NumberRead(HWND dialog, int32_t id) {
  char text[16] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::atoi(text);
}

void Check(HWND dialog, int32_t id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void CoreShow(HWND dialog) {
  const CoreMarkEditState& s = CoreMarkEditing();
  const int32_t core = s.chosen.core;
  Check(dialog, kCoreByHand, core >= 1 && (core != s.previous.core || s.chosen.coreByHand));
  Enable(dialog, kCoreByHand, core == s.previous.core);
  Enable(dialog, kCoreClear, core > 0);
  Enable(dialog, kCoreDown, core > 0);
  Enable(dialog, kCoreUp, core < s.highestCore);
}

void SignShow(HWND dialog) {
  const CoreMarkEditState& s = CoreMarkEditing();
  const int32_t sign = s.chosen.sign;
  SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, static_cast<WPARAM>(sign), 0);
  Check(dialog, kSignByHand, sign >= 1 && (sign != s.previous.sign || s.chosen.signByHand));
  Enable(dialog, kSignByHand, sign == s.previous.sign);
  Enable(dialog, kSignClear, sign > 0);
}

void DirectionShow(HWND dialog) {
  const int32_t direction = CoreMarkEditing().chosen.direction;
  Check(dialog, kDirection2, direction == 2);
  Check(dialog, kDirection0, direction == 0);
  Check(dialog, kDirection1, direction == 1);
}

void CoreSet(HWND dialog, int32_t core) {
  CoreMarkEditState& s = CoreMarkEditing();
  s.chosen.core = core;
  g_filling = true;
  NumberText(dialog, kCoreEdit, core);
  g_filling = false;
  CoreShow(dialog);
}

void CableSet(HWND dialog, int32_t displayNumber) {
  g_filling = true;
  NumberText(dialog, kCableEdit, displayNumber);
  g_filling = false;
  CoreMarkCableSelect(displayNumber, dialog);
}

// The cores the cable data dialog left (a type chosen there gives them): the highest core
// follows, and a mark without a core is offered the first free one.
void CoreLimitAfterCableData(HWND dialog) {
  CoreMarkEditState& s = CoreMarkEditing();
  const CableRecord& record = Cables().record;
  s.highestCore = record.coreCount;
  int32_t core = s.chosen.core > s.highestCore ? s.highestCore : s.chosen.core;
  for (int32_t i = 0; core == 0 && i < record.coreCount; ++i)
    if (record.core[i].inUse < 1) core = i + 1;
  CoreSet(dialog, core);
}

int32_t DisplayNumber() {
  const CoreMarkEditState& s = CoreMarkEditing();
  return s.chosen.cable > 0 ? s.chosen.cable + s.displayBase : 0;
}

// A confirmed new order closes the dialog as OK, unless the valid cable has no sign yet.
void RenumberClose(HWND dialog) {
  const CoreMarkEditState& s = CoreMarkEditing();
  if (s.cableValid && s.chosen.sign < 1) {
    ModuleQuestionBox(kNoSign, MB_ICONHAND);
    return;
  }
  EndDialog(dialog, IDOK);
}

// Another cable field: its numbering and cable file; the typed cable number is applied
// again in the new numbering.
void FieldChoose(HWND dialog) {
  CoreMarkEditState& s = CoreMarkEditing();
  const int32_t field = FieldSelectDlg(dialog, 0, 0, CableFileNumber(s.chosen.cableField));
  if (field <= 0) return;
  s.chosen.cableField = field;
  s.displayBase = DisplayBaseOf(field);
  CableWorkingSet& work = CableWork();
  work.cableField = field;
  work.displayBase = s.displayBase;
  CableFileEnsure(field);
  SetDlgItemTextA(dialog, kFieldText, CoreMarkFieldText(field).c_str());
  Check(dialog, kFieldSetCheck, CoreMarkArea().setField);
  CableSet(dialog, DisplayNumber());
}

bool Accept(HWND dialog) {
  const CoreMarkEditState& s = CoreMarkEditing();
  int32_t message = 0;
  if (s.cableValid) {
    if (s.chosen.sign < 1) message = kNoSign;
    else if (s.chosen.core < 1) message = kNoCore;
  } else if (s.chosen.core > 0 && s.chosen.sign < 1) {
    message = kCoreWithoutSign;
  }
  if (message == 0) return true;
  ModuleQuestionBox(message, MB_ICONHAND);
  (void)dialog;
  return false;
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CoreMarkEditState& s = CoreMarkEditing();
  switch (id) {
    case kCableEdit:
      if (code == EN_CHANGE && !g_filling) CoreMarkCableSelect(NumberRead(dialog, kCableEdit), dialog);
      return;
    case kCableUp:
    case kCableDown: {
      const int32_t n = DisplayNumber() - s.displayBase + (id == kCableUp ? 1 : -1);
      if (n < 0 || n > kLastCable) {
        MessageBeep(0);
        return;
      }
      CableSet(dialog, n > 0 ? n + s.displayBase : 0);
      return;
    }
    case kCableList: {
      CableChooserState& chooser = CableChooser();
      chooser.placeA = s.ends.placeA, chooser.railA = s.ends.positionA;
      chooser.placeB = s.ends.placeB, chooser.railB = s.ends.positionB;
      if (CableNumberChooser(dialog, false) == 1 && chooser.chosen > 0) CableSet(dialog, chooser.chosen + s.displayBase);
      return;
    }
    case kCableClear: CableSet(dialog, 0); return;
    case kFieldButton: FieldChoose(dialog); return;
    case kEndACheck:
    case kEndBCheck:
      if (s.cableValid && s.chosen.cable > 0 && Cables().index[s.chosen.cable - 1].offset > 0)
        CableEndAssignToggle(dialog, id == kEndACheck);
      return;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return;
    case kCableByHand: s.chosen.cableByHand = !s.chosen.cableByHand; return;
    case kCoreEdit: {
      if (code != EN_CHANGE || g_filling) return;
      const int32_t core = NumberRead(dialog, kCoreEdit);
      if (core < 0 || core > s.highestCore) {
        MessageBeep(0);
        CoreSet(dialog, s.chosen.core);
        return;
      }
      s.chosen.core = core;
      CoreShow(dialog);
      return;
    }
    case kCoreUp:
    case kCoreDown: {
      const int32_t core = s.chosen.core + (id == kCoreUp ? 1 : -1);
      if (core < 0 || core > s.highestCore) {
        MessageBeep(0);
        return;
      }
      CoreSet(dialog, core);
      return;
    }
    case kCoreList: {
      // The list offers the cores up to the highest the mark may take, the mark's own
      // selected; its first row takes the core away.
      CableWork().currentCore = s.chosen.core;
      CableChooserState& chooser = CableChooser();
      chooser.coreCount = s.highestCore;
      chooser.chosenCore = s.chosen.core;
      if (CoreNumberChooser(dialog) == 1) CoreSet(dialog, chooser.chosenCore);
      return;
    }
    case kCoreClear: CoreSet(dialog, 0); return;
    case kCoreByHand: s.chosen.coreByHand = !s.chosen.coreByHand; return;
    case kSignCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT sign = SendDlgItemMessageA(dialog, kSignCombo, CB_GETCURSEL, 0, 0);
        if (sign >= 0 && sign <= 63) s.chosen.sign = static_cast<int32_t>(sign);
        SignShow(dialog);
      }
      return;
    case kSignClear: s.chosen.sign = 0; SignShow(dialog); return;
    case kSignByHand: s.chosen.signByHand = !s.chosen.signByHand; return;
    case kDirection2: s.chosen.direction = 2; return;
    case kDirection0: s.chosen.direction = 0; return;
    case kDirection1: s.chosen.direction = 1; return;
    case kDirectionDialog: {
      CoreMarkDirectionState& d = CoreMarkDirection();
      d.direction = s.chosen.direction, d.column = s.column, d.row = s.row;
      d.mark = s.chosen;
      d.withMark = true;
      if (DialogBoxParamA(ModuleResourceInstance(), "KabelSignDirBox", dialog, SignDirectionDlgProc, 0) == IDOK) {
        s.chosen.direction = d.direction;
        DirectionShow(dialog);
      }
      d.withMark = false;
      return;
    }
    case kCoreSignCheck: s.chosen.coreSign = !s.chosen.coreSign; return;
    case kCoreSignSettings:
      DialogBoxParamA(ModuleResourceInstance(), "KabelSignSetBox", dialog, CoreSignSetDlgProc, 0);
      s.coreSign = CableWireSort().coreSign;
      return;
    case kCableData:
      if (!s.cableValid) return;
      CableWork().currentCore = s.chosen.core;
      CableDataDialog(dialog);
      CableEndsPanelFill(dialog);
      CoreLimitAfterCableData(dialog);
      if (CoreOrder().renumberRequested) RenumberClose(dialog);
      return;
    case kOpticalData:
      if (s.cableValid) OpticalCableDialog(dialog);
      return;
    case kCoreOrder:
      if (!s.cableValid) return;
      CableWork().currentCore = s.chosen.core;
      if (CoreOrderDialog(dialog, s.chosen.core > 0 ? s.chosen.core - 1 : 0) == 1) RenumberClose(dialog);
      return;
    case IDOK:
      if (Accept(dialog)) EndDialog(dialog, IDOK);
      return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

}  // namespace

CoreMarkEditState& CoreMarkEditing() {
  static CoreMarkEditState state;
  return state;
}

void CoreMarkEditBegin(int32_t column, int32_t row) {
  CoreMarkEditState& s = CoreMarkEditing();
  s.column = column, s.row = row;
  CoreOrder().renumberRequested = false;
  CoreOrder().keepOrder = false;
  CableWork().changeBits = 0;
  const int32_t field = logical::LogicalCellReferenceField(column, row);
  s.displayBase = DisplayBaseOf(CableFileNumber(field));
  CableFileEnsure(field);

  s.wireColumn[0] = s.wireColumn[1] = column;
  s.wireRow[0] = s.wireRow[1] = row;
  const int32_t direction = raster::RasterNextLink(column, row, kAnyDirection);
  if (raster::IsRasterDirection(direction)) {
    raster::RasterFollowLine(&s.wireColumn[0], &s.wireRow[0], direction);
    raster::RasterFollowLine(&s.wireColumn[1], &s.wireRow[1], -direction);
  }
  for (int i = 0; i < 2; ++i) WirePointPlace(s.wireColumn[i], s.wireRow[i], &s.wirePlace[i], &s.wirePosition[i]);
  int a = s.wirePlace[0], ra = s.wirePosition[0], b = s.wirePlace[1], rb = s.wirePosition[1];
  CableEndsGet(-1, &a, &ra, &b, &rb, static_cast<int>(Places().records.size()), CablePlaceOrder);
  s.ends = {a, ra, b, rb};

  s.previous = CoreMarkCellRead(column, row);
  s.chosen = s.previous;
  s.highestCore = kCableCoresMaximum;
  s.cableValid = false;
  if (s.previous.cable == 0 && s.lastCable > 0 && (!s.previous.signByHand || s.previous.sign == s.lastPickedSign) &&
      s.ends == s.lastEnds)
    s.chosen.cable = s.lastCable;
  s.lastPickedSign = s.previous.sign;
  CoreSignSettingRead();
  s.coreSign = CableWireSort().coreSign;

  CableWorkingSet& work = CableWork();
  work.cableField = CableFileNumber(field);
  work.displayBase = s.displayBase;
  work.number = 0;
  work.currentCore = s.chosen.core;
}

bool CoreMarkCableTake(int32_t displayNumber) {
  CoreMarkEditState& s = CoreMarkEditing();
  bool taken = true;
  int32_t n = displayNumber > 0 ? displayNumber - s.displayBase : 0;
  if (n < 0 || n > kLastCable) {
    MessageBeep(0);
    n = 0;
    taken = false;
  }
  s.cableValid = false;
  if (n != s.chosen.cable) CoreOrder().keepOrder = false;
  s.chosen.cable = n;
  CableWork().number = 0;
  if (n > 0) {
    CableFileEnsure(s.chosen.cableField);
    CableStore& cables = Cables();
    CableIndexEntry& entry = cables.index[n - 1];
    if (entry.offset > 0) {
      CableRecordRead(n - 1, 2);
      s.cableValid = CoreMarkEndsMatch(IndexEnds(n - 1), s.ends);
      s.chosen.sign = entry.marks.sign;
    } else {
      CableRecordDefaults();
      const int32_t sign = CoreMarkNewCableSign(cables.index, kCableIndexRead, s.ends, s.chosen.sign,
                                                s.chosen.signByHand, IndexEnds);
      if (sign == 0) {
        MessageBeep(0);
        taken = false;
      } else {
        s.chosen.sign = sign;
        CableNumberIntoDesignation(cables.record, displayNumber);
        s.cableValid = true;
        entry.place1 = static_cast<int16_t>(s.ends.placeA);
        entry.rail1 = static_cast<int16_t>(s.ends.positionA);
        entry.place2 = static_cast<int16_t>(s.ends.placeB);
        entry.rail2 = static_cast<int16_t>(s.ends.positionB);
      }
    }
    if (s.cableValid) CableWork().number = n;
  }
  if (s.cableValid) {
    const CableRecord& record = Cables().record;
    s.highestCore = record.coreCount;
    if (n == s.previous.cable) {
      s.chosen.core = s.previous.core;
    } else {
      s.chosen.core = 0;
      for (int32_t i = 0; i < record.coreCount; ++i)
        if (record.core[i].inUse < 1) {
          s.chosen.core = i + 1;
          break;
        }
    }
  } else {
    s.highestCore = kCableCoresMaximum;
  }
  if (s.chosen.core > s.highestCore) s.chosen.core = s.highestCore;
  CableWork().currentCore = s.chosen.core;
  return taken;
}

void CoreMarkStoreChosen() {
  CoreMarkEditState& s = CoreMarkEditing();
  const CoreMarkCell& p = s.previous;
  const CoreMarkCell& c = s.chosen;
  CoreMarkCellDraw(s.column, s.row, CoreMarkDrawing::Erase);
  CoreMarkCellStore(s.column, s.row, p, c);
  logical::LogicalPageMarkChanged();
  if (c.coreSign != p.coreSign && s.coreSign != 0 && c.cable > 0) CoreSignSpread(c);
  CoreMarkCellDraw(s.column, s.row, CoreMarkDrawing::Normal);
  const bool markMoved = c.cableField != p.cableField || c.cable != p.cable || c.core != p.core;
  if (p.cable > 0 && p.core > 0 && markMoved) CoreMarkTextsDelete(p.cableField, p.cable, p.core, true);
  {
    // The texts are drawn on the screen as well as into the page.
    const int32_t shown = ProgressOption(kOptionPagesShown);
    ProgressOptionSet(kOptionPagesShown, 1);
    CoreMarkTextsRefresh(s.column, s.row, c.cableField, c.cable, c.core, c.direction, p.direction, 0, s.coreSign);
    ProgressOptionSet(kOptionPagesShown, shown);
  }
  if (!s.cableValid || c.cable < 1) return;

  CableStore& cables = Cables();
  CableRecord& record = cables.record;
  if (c.cable == p.cable && c.core != p.core && p.core >= 1 && p.core <= record.coreCount &&
      CorePointsTo(record.core[p.core - 1], s.column, s.row))
    CoreClearKeepingName(record.core[p.core - 1]);
  CableIndexEntry& entry = cables.index[c.cable - 1];
  if (c.sign > 0) {
    if (c.sign != p.sign || c.signByHand) entry.marks.signFixed = static_cast<int16_t>(c.sign);
    entry.marks.sign = static_cast<int16_t>(c.sign);
  }
  if (c.core > 0 && c.core <= record.coreCount && (c.core != p.core || c.cable != p.cable)) {
    CableCore& core = record.core[c.core - 1];
    const int16_t page = static_cast<int16_t>(CurrentFieldState().pageNumber);
    core.inUse = 2;
    core.confirmed = 2;
    core.page = core.pageA = core.pageB = page;
    core.column = static_cast<uint8_t>(s.column);
    core.row = static_cast<uint8_t>(s.row);
    core.columnA = static_cast<uint8_t>(s.wireColumn[0]);
    core.rowA = static_cast<uint8_t>(s.wireRow[0]);
    core.columnB = static_cast<uint8_t>(s.wireColumn[1]);
    core.rowB = static_cast<uint8_t>(s.wireRow[1]);
  }
  CableRecordWrite(c.cable - 1, 2);
  if (p.core > 0 && p.cable > 0 && c.cable != p.cable) PreviousCableRelease(s);
  const int32_t bits = CableWork().changeBits;
  const int32_t word = CoreMarkTextWord();
  CoreRenumberWalkState& walk = CoreRenumberWalk();
  walk.allPagesRefresh = (word & kCoreMarkTextsAny) && s.coreSign == 2 &&
                         ((bits & kCableDesignationChanged) || ((bits & kCableTypeChanged) && (word & kCoreMarkTextsType)) ||
                          c.coreSign != p.coreSign);
  walk.coreSignFlag = c.coreSign;
  if (CoreOrder().renumberRequested || walk.allPagesRefresh) CoreRenumberWalkStart();
  CableFileCreate();
  s.lastCable = c.cable;
  s.lastEnds = s.ends;
}

void CoreMarkCableSelect(int32_t displayNumber, HWND dialog) {
  CoreMarkEditState& s = CoreMarkEditing();
  Captions& captions = ButtonCaptions();
  if (!captions.loaded) {
    BoundedStrCopy(captions.cableData, "Kábel adatok..."_cp, sizeof captions.cableData);
    BoundedStrCopy(captions.noCable, "Nincs kábel..."_cp, sizeof captions.noCable);
    LoadStringA(ModuleResourceInstance(), kCableDataCaption, captions.cableData, sizeof captions.cableData);
    LoadStringA(ModuleResourceInstance(), kNoCableCaption, captions.noCable, sizeof captions.noCable);
    captions.loaded = true;
  }
  CoreMarkCableTake(displayNumber);
  const int32_t n = s.chosen.cable;
  Enable(dialog, kCableDown, n > 0);
  Enable(dialog, kCableUp, n < kLastCable);
  Check(dialog, kCableByHand, n > 0 && s.cableValid && (n != s.previous.cable || s.chosen.cableByHand));
  Enable(dialog, kCableByHand, n == s.previous.cable);
  Enable(dialog, kCableClear, s.cableValid);
  SignShow(dialog);
  CoreSet(dialog, s.chosen.core);
  for (int32_t id : {static_cast<int32_t>(kCableData), static_cast<int32_t>(kOpticalData),
                     static_cast<int32_t>(kCoreOrder)})
    Enable(dialog, id, s.cableValid);
  SetDlgItemTextA(dialog, kCableData, s.cableValid ? captions.cableData : captions.noCable);
  const bool stored = s.cableValid && Cables().index[n - 1].offset > 0;
  Enable(dialog, kEndACheck, stored);
  Enable(dialog, kEndBCheck, stored);
  if (stored) {
    CableEndsPanelFill(dialog);
  } else {
    SetDlgItemTextA(dialog, kEndAText, s.cableValid ? "?" : "-");
    SetDlgItemTextA(dialog, kEndBText, s.cableValid ? "?" : "-");
    Check(dialog, kEndACheck, false);
    Check(dialog, kEndBCheck, false);
  }
  if (s.cableValid) OpticalCableFlagsShow(dialog);
}

void CoreMarkDlgFill(HWND dialog) {
  const CoreMarkEditState& s = CoreMarkEditing();
  SetDlgItemTextA(dialog, kFieldText, CoreMarkFieldText(CableFileNumber(s.chosen.cableField)).c_str());
  SetDlgItemTextA(dialog, kEndAMark, CablePlaceText(s.ends.placeA).c_str());
  SetDlgItemTextA(dialog, kEndBMark, CablePlaceText(s.ends.placeB).c_str());
  SendDlgItemMessageA(dialog, kCableEdit, EM_LIMITTEXT, 5, 0);
  SendDlgItemMessageA(dialog, kCoreEdit, EM_LIMITTEXT, 4, 0);
  CoreMarkSignComboFill(dialog, kSignCombo);
  Check(dialog, kCellCableByHand, s.previous.cableByHand);
  Check(dialog, kCellSignByHand, s.previous.signByHand);
  Check(dialog, kCellCoreByHand, s.previous.coreByHand);
  Check(dialog, kCoreSignCheck, s.chosen.coreSign);
  DirectionShow(dialog);
  CableSet(dialog, DisplayNumber());
}

INT_PTR CALLBACK CoreMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Tips(), dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor{};
      GetCursorPos(&cursor);
      DialogBoxPontMelleIgazit(dialog, &cursor, kCursorGap, nullptr);
      ToolTipsSet(dialog);
      CoreMarkDlgFill(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const int32_t id = static_cast<int32_t>(wParam);
      if (id != kCableUp && id != kCableDown && id != kCoreUp && id != kCoreDown) return FALSE;
      CheckIncrementButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), id == kCableUp || id == kCoreUp ? 1 : 2,
                           dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default:
      return FALSE;
  }
}

int32_t CoreMarkEdit(int32_t column, int32_t row, int32_t highlight) {
  if (!CellIsCoreMark(column, row)) {
    MessageBeep(0);
    return 1;
  }
  CoreMarkEditBegin(column, row);
  if (highlight) CoreMarkCellDraw(column, row, CoreMarkDrawing::Highlighted);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelModositBox", ModuleMainWindow(), CoreMarkDlgProc, 0);
  if (highlight) CoreMarkCellDraw(column, row, CoreMarkDrawing::Normal);
  if (result <= 0) return 0;
  CoreMarkEditState& s = CoreMarkEditing();
  if (s.chosen.cable > 0 && !s.cableValid) {
    MessageBeep(0);
    return static_cast<int32_t>(result);
  }
  CoreMarkStoreChosen();
  return static_cast<int32_t>(result);
}

void CoreMarkCommand() { raster::RasterPickStart(kCommand, CoreMarkPointStep, nullptr, kPrompt, kStepFlags, 1); }

int32_t CoreMarkPointStep() {
  int32_t column = 0, row = 0;
  const uint8_t status = raster::RasterPickRead(&column, &row);
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kStepPrompt, host->BaseResourceInstance);
  if (status != 1) {
    EnabledToolBarAll();
    return 0;
  }
  if (!CellIsCoreMark(column, row)) {
    MessageBeep(0);
    CoreMarkCommand();
    return 0;
  }
  if (CoreMarkEdit(column, row, 1) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  CoreMarkCommand();
  return 0;
}

}  // namespace circuit
