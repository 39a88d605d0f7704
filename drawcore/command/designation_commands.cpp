// The commands on the selection: the frame that every command id passes through
// (DesignationWindowClear) and its table, the move, copy, rotate and delete of the
// selection through the paste buffer, the layer change, the rewrite of one edited
// element and the type conversions.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "block_commands.h"
#include "block_file.h"
#include "clipboard.h"
#include "output_targets.h"
#include "db_elem.h"
#include "designation.h"
#include "dimension_blocks.h"
#include "drawing_commands.h"
#include "drawing_settings.h"
#include "highlight.h"
#include "identify.h"
#include "layers.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "placement_commands.h"
#include "block_place.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "../base/context.h"
#include "../database/database.h"
#include "../database/line_geometry.h"
#include "../render/render.h"
#include "command.h"
#include "command_answers.h"
#include "command_upper_hooks.h"
#include "designation_internal.h"
#include "layer_dialogs.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr double kSameGrip = 1.1920928955078125e-7;
constexpr int32_t kMovePrompt = 28;
constexpr int32_t kRotatePrompt = 48;
constexpr int32_t kGroupNameSize = 50;
constexpr int32_t kCopyTextColor = 7;

bool IsApplicationKind(uint8_t kind) { return kind >= 101 && kind <= 199; }

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool IsProtectedGroupType(int32_t t) { return t == 640000 || t == 641000 || t == 642000 || t == 900000; }

int32_t LayerState(int32_t layer) {
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  if (!settings || layer < 1 || layer > LAYER_COUNT) return 0;
  return settings->Layers.States[layer - 1];
}

int32_t CurrentLayer() {
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  return settings ? settings->ActiveLayer : 1;
}

// The single selected element; false (and the default beep) when not exactly one.
bool OneSelected(uint8_t* kind, int32_t* address) {
  if (GetDesignationElemNumber() != 1) {
    DefaultBeep();
    return false;
  }
  GetNextDesignationElem(kind, address);
  return true;
}

// The reference grip found again in the grip list: its element and index.
bool ReferenceGrip(int32_t* address, int32_t* index) {
  double reference[2];
  int32_t referenceIndex = -1;
  if (!GetDesignationReference(reference, &referenceIndex) || referenceIndex < 0) return false;
  double x = reference[0], y = reference[1];
  return IsNearDesignationPoint(&x, &y, kSameGrip, kSameGrip, index, address);
}

void PromptEnded() { MessageLine(kCommandEndedPrompt, Host()->BaseResourceInstance); }

// Marks the old record deleted in the current undo step and erases it from the screen.
void DeleteRecordAt(int32_t address, uint8_t type) {
  set_draw_maszk(0);
  PasteScreenOn();
  ReadRecordAdress(address);
  record_wiew(type);
  PasteScreenOff();
  set_draw_maszk(1);
  set_record_sign(0, address);
  set_command_arrow();
}

// Writes the work-area element as newKind in place of the identified record at
// address, and puts it into the selection in place of the old one. The new record is
// written before the old one is deleted, so that a full buffer loses nothing.
bool ReplaceElement(uint8_t oldKind, int32_t address, uint8_t newKind) {
  const int32_t end = DrawingEndAddress();
  CommandTypeChange();
  set_draw_maszk(1);
  if (record_write(newKind) <= 0) {
    WarningBeep();
    return false;
  }
  set_record_sign(0, address);
  set_command_arrow();
  ReplaceSelected(oldKind, address, newKind, end);
  WindowRedraw();
  SetEnabledToolBar(0);
  return true;
}

// Reads the single selected element and writes it again after an edit.
void ConvertSelected(uint8_t kind, int32_t address, uint8_t newKind, uint8_t attributeOf) {
  ReadRecordAdress(address);
  CurrentAttributeToElement(attributeOf);
  ReplaceElement(kind, address, newKind);
}

void TakeOver(uint8_t kind, int32_t address) {
  ReadRecordAdress(address);
  ElementAttributeToCurrent(kind);
}

void VertexDelete(uint8_t kind, int32_t address, int32_t index) {
  BaseState& s = State();
  ReadRecordAdress(address);
  const bool closed = PolylineClosed(s.PointList, s.PointCount);
  if (s.PointCount - 1 < 2) {
    CommandTypeChange();
    DeleteRecordAt(address, kind);
    EndSelection();
    return;
  }
  if (index < 0 || index >= s.PointCount) {
    WarningBeep();
    return;
  }
  for (int32_t i = index; i < s.PointCount - 1; ++i) {
    s.PointList[i][0] = s.PointList[i + 1][0];
    s.PointList[i][1] = s.PointList[i + 1][1];
  }
  --s.PointCount;
  if (closed) {
    s.PointList[s.PointCount - 1][0] = s.PointList[0][0];
    s.PointList[s.PointCount - 1][1] = s.PointList[0][1];
  }
  const int32_t at = index < s.PointCount ? index : s.PointCount - 2;
  const double rx = s.PointList[at][0], ry = s.PointList[at][1];
  if (ReplaceElement(kind, address, kind)) {
    SetDesignationReference(rx, ry, at);
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
  }
}

void ClosePolyline(uint8_t kind, int32_t address) {
  BaseState& s = State();
  ReadRecordAdress(address);
  if (kind != REC_POLYLINE || s.PointCount <= 2 || s.PointCount >= 255 || PolylineClosed(s.PointList, s.PointCount)) {
    WarningBeep();
    return;
  }
  s.PointList[s.PointCount][0] = s.PointList[0][0];
  s.PointList[s.PointCount][1] = s.PointList[0][1];
  ++s.PointCount;
  ReplaceElement(kind, address, kind);
}

// The element moves to the target layer; false when it is already there.
bool ElementToLayer(int32_t address, int32_t target) {
  ReadRecordAdress(address);
  if (get_record_layer() == target) {
    WarningBeep();
    return false;
  }
  return true;
}

void LayerCommand(int32_t command) {
  if (EditLockCheck()) return;
  uint8_t kind = 0;
  int32_t address = 0;
  if (!OneSelected(&kind, &address)) return;
  if (IsApplicationKind(kind)) {
    WarningBeep();
    return;
  }
  int32_t target = CurrentLayer();
  if (command == 8018) {
    ReadRecordAdress(address);
    int32_t chosen = get_record_layer();
    if (!ChooseLayer(Host()->MainWindowHandle, 0, &chosen) || chosen < 1) return;
    target = chosen;
  }
  if (!ElementToLayer(address, target)) return;
  if (SelectionToLayer(-target) == 1) EndSelection();
}

// Copy marks of the application objects: the graphic type a copy is written with,
// whether its group name is marked, and the texts that lose their identity.
int32_t CopiedGraphicType(int32_t t) {
  switch (t) {
    case 640000: return 200000;
    case 641000: return 641010;
    case 642000: return 642010;
    case 900000: return 899990;
    case 641020: return 641030;
    default: return t;
  }
}

bool CopyMarksName(int32_t t) { return t == 642000 || t == 900000 || t == 641020; }

}  // namespace

// The current attribute of a kind copied into the work-area element, and back.
void CurrentAttributeToElement(uint8_t kind) {
  BaseState& s = State();
  switch (kind) {
    case REC_POINT_SYMBOL: s.ElementSymbolAttrib = s.PointSymbolAttribSetting; break;
    case REC_SYMBOL: s.ElementSymbolAttrib = s.SymbolAttribSetting; break;
    case REC_POLYLINE:
    case REC_ARC:
    case REC_ELLIPSE: s.ElementLineAttrib = s.LineAttribSetting; break;
    case REC_TEXT: s.ElementTextAttrib = s.TextAttribSetting; break;
    default: s.ElementBrushAttrib = s.BrushAttribSetting; break;
  }
}

void ElementAttributeToCurrent(uint8_t kind) {
  BaseState& s = State();
  switch (kind) {
    case REC_POINT_SYMBOL: s.PointSymbolAttribSetting = s.ElementSymbolAttrib; break;
    case REC_SYMBOL: s.SymbolAttribSetting = s.ElementSymbolAttrib; break;
    case REC_POLYLINE:
    case REC_ARC:
    case REC_ELLIPSE: s.LineAttribSetting = s.ElementLineAttrib; break;
    case REC_TEXT: s.TextAttribSetting = s.ElementTextAttrib; break;
    default: s.BrushAttribSetting = s.ElementBrushAttrib; break;
  }
}

// Appends the copy mark to the group name in the work area's group header once,
// shortening the name where the mark would not fit into its 49 characters.
void MarkGroupNameAsCopy(const char* mark) {
  char name[kGroupNameSize + 1] = {};
  char code1[16] = {}, code2[16] = {};
  DbElemNamesGet(name, code1, code2);
  name[kGroupNameSize - 1] = 0;
  const size_t markLength = std::strlen(mark);
  size_t length = std::strlen(name);
  if (length + markLength > static_cast<size_t>(kGroupNameSize - 1)) length = kGroupNameSize - 1 - markLength;
  std::memcpy(name + length, mark, markLength);
  name[length + markLength] = 0;
  DbElemNamesSet(name, code1, code2);
}

// The work-area record of the given type and graphic type rewritten as a copy of an
// application object; the graphic type the copy is written with.
int32_t MarkElementAsCopy(uint8_t type, int32_t graphicType, const char* mark) {
  BaseState& s = State();
  if (type == REC_GROUP_START && CopyMarksName(graphicType)) MarkGroupNameAsCopy(mark);
  if (type == REC_TEXT) {
    if (IsProtectedGroupType(graphicType) && s.CharacterCount >= 2 &&
        (s.TextCharacters[0] == '=' || s.TextCharacters[0] == '+' || s.TextCharacters[0] == '-')) {
      for (int32_t i = 1; i < s.CharacterCount; ++i) s.TextCharacters[i] = '?';
      s.ElementTextAttrib.color = kCopyTextColor;
    } else if (InRange(graphicType, 641022, 641024)) {
      s.ElementTextAttrib.color = kCopyTextColor;
    }
  }
  return CopiedGraphicType(graphicType);
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void PasteScreenOn(void) {
  if (WorkAreaIsMain() && Host()->VirtualDisplayOn) VirtON();
  else ScreenON();
}

TARVO_EXPORT void PasteScreenOff(void) { ScreenOFF(); }

TARVO_EXPORT int32_t TransformWriteElem(uint8_t type, int8_t mode) {
  if (mode == 1) DrawingDataAdress(0);
  if (type == REC_GROUP_START) DbReferenciaEsKeretTranszform();
  else if (type != REC_GROUP_END && type != REC_CHARACTERISTIC) drawdb::TransformWorkAreaByType(type);
  const int32_t written = record_write(type);
  if (mode == 1) DrawingDataAdress(1);
  if (written <= 0) return -1;
  if (mode == 2 || mode == 3) record_wiew(type);
  return 1;
}

namespace drawcmd {
namespace {

// Walk modes of a group beyond the exported ones: the copies of a move, written without
// the copy marks, and the deletion of a moved group, protected types included.
constexpr int8_t kMoveWrite = 0x42;
constexpr int8_t kMoveDelete = 0x44;

// One group walked from its start record to its end; false when a write was refused.
bool GroupWalk(int32_t address, int8_t mode, int32_t* beepOnce) {
  if (address < 1) return true;
  const bool move = (mode & 0x40) != 0;
  const int8_t m = static_cast<int8_t>(mode & 0x3F);
  DrawingDataAdress(1);
  bool inside = false;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != REC_TERMINATOR; t = next_record(254, 1)) {
    const int32_t at = get_record_adress(1002);
    if (!inside && at < address) continue;
    if (!inside && at != address) break;
    inside = true;
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    const int32_t graphicType = GetGrafikType();
    if (m == 4) {
      if (!move && IsProtectedGroupType(graphicType)) {
        if (beepOnce && *beepOnce) {
          DefaultBeep();
          *beepOnce = 0;
        }
      } else {
        DeleteRecordAt(at, t);
      }
    } else {
      if (m == 2 && !move) SetWriteGrafikType(MarkElementAsCopy(t, graphicType, "-Copyd"));
      PasteScreenOn();
      const int32_t ok = TransformWriteElem(t, m == 3 ? 2 : m);
      PasteScreenOff();
      SetWriteGrafikType(0);
      if (ok < 0) return false;
    }
    set_record_adress(at);
    if (t == REC_GROUP_END) break;
  }
  return true;
}

// A move or rotation writes every transformed copy first and deletes the originals
// only when all copies are in the drawing; a refused write takes the copies back, so
// that a full drawing keeps the selection as it was.
bool MoveSelection() {
  const int32_t from = DrawingEndAddress();
  std::vector<DesignationElem> moved;
  bool written = true;
  uint8_t kind = 0;
  int32_t address = 0;
  while (written && GetNextDesignationElem(&kind, &address)) {
    if (kind == 0 || IsApplicationKind(kind)) continue;
    if (kind == REC_GROUP_START) {
      written = GroupWalk(address, kMoveWrite, nullptr);
    } else {
      if (address < 0 || get_record_type(address) != kind || !get_record_sign(address)) continue;
      ReadRecordAdress(address);
      PasteScreenOn();
      written = TransformWriteElem(kind, 3) > 0;
      PasteScreenOff();
    }
    moved.push_back(DesignationElem{kind, address});
  }
  if (!written) {
    RecordsFromDelete(from);
    return false;
  }
  for (const DesignationElem& e : moved) {
    if (e.Kind == REC_GROUP_START) GroupWalk(e.Address, kMoveDelete, nullptr);
    else DeleteRecordAt(e.Address, e.Kind);
  }
  // Erasing the originals may have taken pixels of the copies along.
  const int32_t end = DrawingEndAddress();
  rewind_record();
  PasteScreenOn();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (at < from || t == REC_EMPTY || t == REC_GROUP_START || t == REC_GROUP_END || t == REC_CHARACTERISTIC) continue;
    record_data_read(t);
    record_wiew(t);
    set_record_adress(at);
  }
  PasteScreenOff();
  return true;
}

}  // namespace

void RecordsFromDelete(int32_t from) {
  DrawingDataAdress(1);
  const int32_t end = get_record_adress(1001);
  // Record by record: a group cut short by the refusal has no end to skip to, and the
  // walk must not take it for a damaged drawing.
  ApplDllVezMu* host = Host();
  const int32_t groupWalk = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (at < from || t == REC_EMPTY) continue;
    set_record_sign(0, at);
    set_command_arrow();
    set_record_adress(at);
    host->InGroupFlag = 0;
  }
  host->GroupSkipMode = groupWalk;
}

}  // namespace drawcmd

TARVO_EXPORT void PasteGroupFromDesignation(int32_t address, int8_t mode, int32_t* beepOnce) {
  GroupWalk(address, mode, beepOnce);
}

TARVO_EXPORT int32_t PasteFromDesignation(int8_t mode) {
  ApplDllVezMu* host = Host();
  const int32_t groupWalk = host->GroupSkipMode;
  int32_t layer = CurrentLayer();
  if (mode == 1) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
  }
  if (GetDesignationElemNumber() <= 0) return -1;
  host->GroupSkipMode = 0;
  // The layer answered is the first selected element's.
  uint8_t kind = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&kind, &address)) {
    if (kind == 0 || IsApplicationKind(kind) || address < 0 || get_record_type(address) != kind) continue;
    ReadRecordAdress(address);
    layer = get_record_layer();
    break;
  }
  GetDesignationElemNumber();
  if (mode == 3) {
    MoveSelection();
    host->GroupSkipMode = groupWalk;
    return layer & 0xFFFF;
  }
  int32_t beepOnce = 1;
  while (GetNextDesignationElem(&kind, &address)) {
    if (kind == 0 || IsApplicationKind(kind)) continue;
    if (kind == REC_GROUP_START) {
      if (!GroupWalk(address, mode, &beepOnce)) break;
      continue;
    }
    if (address < 0 || get_record_type(address) != kind || !get_record_sign(address)) continue;
    ReadRecordAdress(address);
    if (mode == 4) {
      DeleteRecordAt(address, kind);
      continue;
    }
    PasteScreenOn();
    const int32_t ok = TransformWriteElem(kind, mode);
    PasteScreenOff();
    if (ok < 0) break;
  }
  host->GroupSkipMode = groupWalk;
  return layer & 0xFFFF;
}

TARVO_EXPORT void SelectionToPasteBuffer(void) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  double reference[2];
  int32_t index = -1;
  if (!GetDesignationReference(reference, &index)) return;
  BaseState& s = State();
  s.PointHistory[0] = reference[0];
  s.PointHistory[1] = reference[1];
  const double x = -reference[0], y = -reference[1], angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  PasteFromDesignation(1);
}

static void StartSelectionCommand(CommandStepProc step, int32_t prompt, int32_t parameter) {
  ApplDllVezMu* host = Host();
  host->InteractionBits |= kSelectionRunsBit;
  ProcessClear();
  ProcessItem(Point, rubber_paste, prompt, nullptr, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  ProcessParam(parameter);
  host->InteractionBits &= ~kPreviousPointSetBit;
  host->InteractionBits |= kSelectionRunsBit | kRelativeRubberBit;
  host->CommandMenuBits |= kCommandMenuSelectionBit;
  DeleteFloatingDesignationCursor();
  CommandProcessing();
}

static void SelectionCommandEnd() {
  ApplDllVezMu* host = Host();
  host->InteractionBits &= ~kSelectionRunsBit;
  ProcessClear();
  PromptEnded();
}

TARVO_EXPORT void MoveSelectionCommand(void) {
  SelectionToPasteBuffer();
  StartSelectionCommand(MoveSelectionStep, kMovePrompt, 3);
}

TARVO_EXPORT int32_t MoveSelectionStep(void) {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) {
    double reference[2];
    int32_t index = -1;
    GetDesignationReference(reference, &index);
    const double dx = history[0] - reference[0], dy = history[1] - reference[1], angle = 0.0;
    CommandTypeChange();
    SetTranszform(0, &dx, &dy, &angle);
    PasteFromDesignation(3);
    SelectionResetNotify();
    WindowRedraw();
    RefreshScreenGrafiks();
  }
  SelectionCommandEnd();
  return 0;
}

TARVO_EXPORT void RotateSelectionCommand(void) {
  double reference[2];
  int32_t index = -1;
  if (!GetDesignationReference(reference, &index)) return;
  SelectionToPasteBuffer();
  State().PointHistory[0] = reference[0];
  State().PointHistory[1] = reference[1];
  StartSelectionCommand(RotateSelectionStep, kRotatePrompt, 5);
}

TARVO_EXPORT int32_t RotateSelectionStep(void) {
  double history[8] = {};
  if (GetPoint(history) == POINT_RESULT_POINT) {
    double reference[2];
    int32_t index = -1;
    GetDesignationReference(reference, &index);
    double angle = 0.0;
    drawgeo::ket_pont_iranyszoge(&history[0], &history[1], &history[2], &history[3], &angle);
    angle = -angle;
    CommandTypeChange();
    const double zero = 0.0, mx = -reference[0], my = -reference[1];
    SetTranszform(0, &reference[0], &reference[1], &zero);
    SetTranszform(1, &zero, &zero, &angle);
    SetTranszform(2, &mx, &my, &zero);
    PasteFromDesignation(3);
    SelectionResetNotify();
    WindowRedraw();
    RefreshScreenGrafiks();
  }
  SelectionCommandEnd();
  return 0;
}

// Mode 0 the current layer, 1 the layer of the dialog; a negative mode names the
// target layer itself (the single-element layer commands).
TARVO_EXPORT int32_t SelectionToLayer(int32_t mode) {
  int32_t target = CurrentLayer();
  if (mode < 0) {
    target = -mode;
  } else if (mode == 1) {
    int32_t common = -1;
    bool first = true;
    GetDesignationElemNumber();
    uint8_t kind = 0;
    int32_t address = 0;
    while (GetNextDesignationElem(&kind, &address)) {
      if (kind == 0 || IsApplicationKind(kind)) continue;
      ReadRecordAdress(address);
      const int32_t layer = get_record_layer();
      if (first) common = layer;
      else if (common != layer) common = -1;
      first = false;
    }
    int32_t chosen = common;
    if (!ChooseLayer(Host()->MainWindowHandle, 0, &chosen) || chosen < 1) return 0;
    target = chosen;
  }
  const bool background = LayerState(target) == 2;
  const int32_t count = GetDesignationElemNumber();
  if (count <= 0) return 0;
  CommandTypeChange();
  std::vector<DesignationElem> elems;
  uint8_t kind = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&kind, &address)) elems.push_back(DesignationElem{kind, address});
  for (const DesignationElem& e : elems) {
    if (e.Kind == 0 || IsApplicationKind(e.Kind)) continue;
    const int32_t end = DrawingEndAddress();
    ReadRecordAdress(e.Address);
    if (e.Kind == REC_GROUP_START) {
      SetIndentJel(e.Address);
      DbEFromDrawToPaste();
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      DbEDelFromDraw(251);
      DrawingSettings* settings = Host()->DrawingSettingsRecord;
      const int16_t active = settings ? settings->ActiveLayer : 1;
      if (settings) settings->ActiveLayer = static_cast<int16_t>(target);
      const double zero = 0.0;
      SetTranszform(0, &reference[0], &reference[1], &zero);
      SetWriteLayer(target);
      DrawingDataAdress(0);
      SetScreenDrawFlag(0);
      PastePlaceDraw(1, 12, 1);
      SetScreenDrawFlag(1);
      DrawingDataAdress(1);
      if (settings) settings->ActiveLayer = active;
    } else {
      SetWriteLayer(target);
      set_draw_maszk(1);
      if (record_write(e.Kind) <= 0) break;
      set_record_sign(0, e.Address);
      set_command_arrow();
    }
    if (!background) {
      ChangeDesignationElemAdress(e.Address, end);
    }
  }
  WindowRedraw();
  SetEnabledToolBar(0);
  return background ? 1 : 0;
}

TARVO_EXPORT int32_t RewriteSelectedElem(uint8_t kind, int32_t oldAddress, int32_t check) {
  const int32_t end = DrawingEndAddress();
  if (kind == REC_GROUP_START) {
    PastePlaceDraw(1, 12, 1);
  } else if (record_write(kind) <= 0) {
    return 0;
  }
  set_draw_maszk(1);
  const bool background = check && LayerState(GetWriteLayer()) == 2;
  if (background) return 1;
  ReplaceSelected(kind, oldAddress, kind, end);
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  SetEnabledToolBar(0);
  return 0;
}

namespace drawcmd {
namespace {

// The attribute dialog of the single selected element; on OK the rewritten record
// takes its place in the selection, which ends when it went to a background layer.
void ElementDialog(uint8_t kind, int32_t address) {
  ReadRecordAdress(address);
  SetIndentJel(address);
  ElementDialogAsk(ElementDialogOrigin::kSelectionCommand, kind, address);
}

}  // namespace

void ElementDialogAfterCommand(uint8_t kind, int32_t address, int32_t end, bool changed, bool selectionEnds) {
  if (!changed) return;
  if (kind == REC_GROUP_START && selectionEnds) {
    EndSelection();
    return;
  }
  if (get_record_type(end) != kind) {
    EndSelection();
    return;
  }
  set_record_adress(end);
  if (LayerState(get_record_layer()) == 2) {
    EndSelection();
    return;
  }
  ReplaceSelected(kind, address, kind, end);
  if (kind == REC_TEXT) SetDesignationReference(State().TextPosition[0], State().TextPosition[1], -1);
  WindowRedraw();
  SetEnabledToolBar(0);
}

// A text block made from the selection takes its place as the selection, held at the
// old reference point.
void NewBlockSelected(int32_t end, const double* reference) {
  DesignationElemListaReset();
  if (get_record_type(end) == REC_GROUP_START) {
    ReadRecordAdress(end);
    DesignationElemListaAdd(static_cast<int8_t>(REC_GROUP_START), end, 0);
    MadeDesignationElemPoints(REC_GROUP_START);
  }
  SetDesignationReference(reference[0], reference[1], 0);
  WindowRedraw();
  SetEnabledToolBar(0);
}

namespace {

// The commands of one selected element: which kinds each takes, how it meets the
// drawing's lock and whether it needs the reference grip, and what it does with the
// element. A command that meets the lock first checks it before it counts the
// selection; the element dialog after; the take-overs only read the element and run
// under the lock too.
enum class ElementLock : uint8_t { kNone, kFirst, kAfterPick };

struct SelectedElement {
  int32_t command;
  uint8_t kind;
  int32_t address;
  int32_t grip;  // the index of the reference grip, for the commands that need it
};

using ElementKinds = std::array<uint8_t, 10>;  // 0 ends the list

struct SingleElementRow {
  int32_t first, last;
  ElementLock lock;
  ElementKinds kinds;
  bool grip;
  void (*action)(const SelectedElement& e);
};

int32_t ReferenceIndex() {
  double p[2];
  int32_t index = -1;
  GetDesignationReference(p, &index);
  return index;
}

void Dialog(const SelectedElement& e) { ElementDialog(e.kind, e.address); }
void TakeOverAttribute(const SelectedElement& e) { TakeOver(e.kind, e.address); }
void ApplyAttribute(const SelectedElement& e) { ConvertSelected(e.kind, e.address, e.kind, e.kind); }
// The element written again as another kind, with that kind's current attribute.
template <uint8_t kInto>
void ConvertInto(const SelectedElement& e) {
  ConvertSelected(e.kind, e.address, kInto, kInto);
}

void VertexDeleteAtGrip(const SelectedElement& e) { VertexDelete(e.kind, e.address, e.grip); }
void VertexDragAtGrip(const SelectedElement& e) {
  PolylineVertexDrag(e.address, e.grip, e.kind == REC_POLYLINE ? 1 : 0);
}
void VertexInsertAtGrip(const SelectedElement& e) { PolylineInsertVertex(e.command, e.address, e.grip); }
void ExtendAtGrip(const SelectedElement& e) { PolylineExtend(e.address, e.grip); }
void EndArcAtGrip(const SelectedElement& e) { PolylineEndArc(e.address, e.grip, e.command); }
void Close(const SelectedElement& e) { ClosePolyline(e.kind, e.address); }

// A filled polyline needs at least three points.
void FillPolyline(const SelectedElement& e) {
  ReadRecordAdress(e.address);
  if (State().PointCount <= 2) WarningBeep();
  else ConvertSelected(e.kind, e.address, REC_FILLED_POLYLINE, REC_FILLED_POLYLINE);
}

void ArcGrip(const SelectedElement& e) {
  static constexpr int32_t kGrips[3] = {1, 5, 6};
  ArcGripDrag(e.address, kGrips[e.command - 8042], e.kind == REC_ARC ? 1 : 0);
}

// The tangent leaves from the arc end the reference grip stands on.
void Tangent(const SelectedElement& e) {
  double point[2];
  const int32_t index = ReferenceIndex();
  if ((index != 5 && index != 6) || !GetAdressIndentPoint(e.address, index, point)) WarningBeep();
  else ArcTangentLine(e.kind, e.address, index, point);
}

// The text takes the current attribute where it stands.
void TextApply(const SelectedElement& e) {
  ReadRecordAdress(e.address);
  const double x = State().TextPosition[0], y = State().TextPosition[1];
  CurrentAttributeToElement(REC_TEXT);
  if (ReplaceElement(e.kind, e.address, e.kind)) {
    SetDesignationReference(x, y, -1);
    DesignationWindowRedraw();
  }
}

void TextEdit(const SelectedElement& e) {
  ReadRecordAdress(e.address);
  SetIndentJel(e.address);
  const int32_t end = DrawingEndAddress();
  if (!TextEditDialog()) return;
  DesignationElemListaDelete(REC_TEXT, e.address);
  if (get_record_type(end) == REC_TEXT) {
    ReplaceSelected(REC_TEXT, e.address, REC_TEXT, end);
    SetDesignationReference(State().TextPosition[0], State().TextPosition[1], -1);
  }
  WindowRedraw();
  SetEnabledToolBar(0);
}

// 8066 puts the anchor back on the text's own point, 8065 on the reference grip.
void Anchor(const SelectedElement& e) {
  int32_t gripAddress = 0, grip = -1;
  if (ReferenceIndex() < 0 || !ReferenceGrip(&gripAddress, &grip)) {
    WarningBeep();
    return;
  }
  TextAnchor(e.address, e.command == 8066 ? 0 : grip);
}

void TextBlockFromText(const SelectedElement& e) {
  double reference[2];
  int32_t index = -1;
  GetDesignationReference(reference, &index);
  if (index < 0) {
    WarningBeep();
    return;
  }
  ReadRecordAdress(e.address);
  const double at[3] = {reference[0], reference[1], 0.0};
  TextBlockAsk(TextBlockRequest::kFromText, e.address, at);
}

void TextBlockModify(const SelectedElement& e) {
  ReadRecordAdress(e.address);
  if (GetGrafikType() != kTextBlockGraphicType) {
    WarningBeep();
    return;
  }
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  SetIndentJel(e.address);
  TextBlockAsk(TextBlockRequest::kModify, e.address, reference);
}

void PictureCorner(const SelectedElement& e) { PictureCornerDrag(e.address, e.grip); }

void EllipseGrip(const SelectedElement& e) {
  static constexpr int32_t kGrips[4] = {1, 7, 5, 6};
  EllipseGripDrag(e.address, kGrips[e.command - 8102], e.kind == REC_ELLIPSE ? 1 : 0);
}

using L = ElementLock;
// The kinds the element dialog of a drawn element's menu opens for.
constexpr ElementKinds kDrawnKinds = {REC_POINT_SYMBOL, REC_POLYLINE,       REC_ARC,     REC_SYMBOL,
                                      REC_FILLED_POLYLINE, REC_FILLED_ARC, REC_PICTURE, REC_ELLIPSE,
                                      REC_FILLED_ELLIPSE};

const SingleElementRow kSingleElementCommands[] = {
    // The element dialog of each kind's menu.
    {8021, 8021, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8041, 8041, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8051, 8051, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8071, 8071, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8081, 8081, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8091, 8091, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8101, 8101, L::kAfterPick, kDrawnKinds, false, Dialog},
    {8061, 8061, L::kFirst, {REC_TEXT}, false, Dialog},
    {8201, 8201, L::kFirst, {REC_GROUP_START}, false, Dialog},
    // Lines, arcs and ellipses.
    {8022, 8022, L::kNone, {REC_POLYLINE, REC_ARC, REC_ELLIPSE}, false, TakeOverAttribute},
    {8023, 8023, L::kFirst, {REC_POLYLINE, REC_ARC, REC_ELLIPSE}, false, ApplyAttribute},
    {8024, 8024, L::kFirst, {REC_POLYLINE, REC_FILLED_POLYLINE}, true, VertexDeleteAtGrip},
    {8025, 8025, L::kFirst, {REC_POLYLINE, REC_FILLED_POLYLINE}, true, VertexDragAtGrip},
    {8026, 8027, L::kFirst, {REC_POLYLINE, REC_FILLED_POLYLINE}, true, VertexInsertAtGrip},
    {8028, 8028, L::kFirst, {REC_POLYLINE, REC_FILLED_POLYLINE}, true, ExtendAtGrip},
    {8029, 8029, L::kFirst, {REC_POLYLINE}, false, Close},
    {8030, 8030, L::kFirst, {REC_POLYLINE}, false, FillPolyline},
    {8031, 8032, L::kFirst, {REC_POLYLINE}, true, EndArcAtGrip},
    {8042, 8044, L::kFirst, {REC_ARC, REC_FILLED_ARC}, false, ArcGrip},
    {8045, 8045, L::kFirst, {REC_ARC}, false, ConvertInto<REC_FILLED_ARC>},
    {8046, 8046, L::kFirst, {REC_ARC, REC_ELLIPSE}, false, Tangent},
    // Filled polylines and arcs.
    {8052, 8052, L::kNone, {REC_FILLED_POLYLINE, REC_FILLED_ARC}, false, TakeOverAttribute},
    {8053, 8053, L::kFirst, {REC_FILLED_POLYLINE, REC_FILLED_ARC}, false, ApplyAttribute},
    {8054, 8054, L::kFirst, {REC_FILLED_POLYLINE}, false, ConvertInto<REC_POLYLINE>},
    {8055, 8055, L::kFirst, {REC_FILLED_ARC}, false, ConvertInto<REC_ARC>},
    // Texts and text blocks.
    {8062, 8062, L::kNone, {REC_TEXT}, false, TakeOverAttribute},
    {8063, 8063, L::kFirst, {REC_TEXT}, false, TextApply},
    {8064, 8064, L::kFirst, {REC_TEXT}, false, TextEdit},
    {8065, 8066, L::kFirst, {REC_TEXT}, false, Anchor},
    {8067, 8067, L::kFirst, {REC_TEXT}, false, TextBlockFromText},
    {8202, 8202, L::kFirst, {REC_GROUP_START}, false, TextBlockModify},
    // Symbols and point symbols.
    {8072, 8072, L::kNone, {REC_SYMBOL}, false, TakeOverAttribute},
    {8073, 8073, L::kFirst, {REC_SYMBOL}, false, ApplyAttribute},
    {8074, 8074, L::kFirst, {REC_SYMBOL}, false, ConvertInto<REC_POINT_SYMBOL>},
    {8082, 8082, L::kNone, {REC_POINT_SYMBOL}, false, TakeOverAttribute},
    {8083, 8083, L::kFirst, {REC_POINT_SYMBOL}, false, ApplyAttribute},
    {8084, 8084, L::kFirst, {REC_POINT_SYMBOL}, false, ConvertInto<REC_SYMBOL>},
    // Pictures and ellipses.
    {8092, 8092, L::kFirst, {REC_PICTURE}, true, PictureCorner},
    {8102, 8105, L::kFirst, {REC_ELLIPSE, REC_FILLED_ELLIPSE}, false, EllipseGrip},
    {8106, 8106, L::kFirst, {REC_ELLIPSE}, false, ConvertInto<REC_FILLED_ELLIPSE>},
    {8107, 8107, L::kFirst, {REC_FILLED_ELLIPSE}, false, ConvertInto<REC_ELLIPSE>},
};

bool KindTaken(const SingleElementRow& row, uint8_t kind) {
  for (uint8_t k : row.kinds)
    if (k != 0 && k == kind) return true;
  return false;
}

// Runs the command of one selected element; true when the id was one of them.
bool SingleElementCommand(int32_t command) {
  const SingleElementRow* row = nullptr;
  for (const SingleElementRow& r : kSingleElementCommands)
    if (InRange(command, r.first, r.last)) {
      row = &r;
      break;
    }
  if (!row) return false;
  if (row->lock == L::kFirst && EditLockCheck()) return true;
  uint8_t kind = 0;
  int32_t address = 0;
  if (!OneSelected(&kind, &address)) return true;
  if (row->lock == L::kAfterPick && EditLockCheck()) return true;
  if (!KindTaken(*row, kind)) {
    WarningBeep();
    return true;
  }
  int32_t gripAddress = 0, grip = -1;
  if (row->grip && !ReferenceGrip(&gripAddress, &grip)) {
    WarningBeep();
    return true;
  }
  row->action({command, kind, address, grip});
  return true;
}

// The single selected element is a dimension block; its group header is read.
bool BlockOfTypeSelected(uint8_t kind, int32_t address, int32_t graphicType) {
  if (kind != REC_GROUP_START || address < 1 || get_record_type(address) != REC_GROUP_START) return false;
  ReadRecordAdress(address);
  return GetGrafikType() == graphicType;
}
bool DimensionBlockSelected(uint8_t kind, int32_t address) {
  return BlockOfTypeSelected(kind, address, kDimensionBlockGraphicType);
}
bool TextBlockSelected(uint8_t kind, int32_t address) { return BlockOfTypeSelected(kind, address, kTextBlockGraphicType); }

// The selected text or dimension block built again where it lies: build leaves the
// new block in the paste buffer (false when the block cannot be read, which ends the
// command silently). The new block is written before the old one is deleted, so that
// a drawing that refuses a record keeps the old block and the selection whole.
struct BlockRebuild {
  int32_t address;
  double reference[3];
  int32_t layer;
};

BlockRebuild BlockRebuildBegin(int32_t address) {
  ReadRecordAdress(address);
  BlockRebuild r{address, {}, 0};
  double frame[4] = {};
  DbElemFrameGet(frame, r.reference);
  r.layer = get_record_layer() & 0xFFFF;
  return r;
}

void BlockRebuildFinish(const BlockRebuild& r, int32_t graphicType) {
  const int32_t end = DrawingEndAddress();
  CommandTypeChange();
  SetWriteLayer(r.layer);
  SetWriteGrafikType(graphicType);
  set_draw_maszk(1);
  const bool placed = PlacePasteAt(r.reference[0], r.reference[1], -r.reference[2], 2, PastePlaceDraw);
  SetWriteGrafikType(0);
  if (!placed || get_record_type(end) != REC_GROUP_START) {
    RecordsFromDelete(end);
    WindowRedraw();
    WarningBeep();
    return;
  }
  DbElemDeleteAt(r.address);
  NewBlockSelected(end, r.reference);
}

template <typename Build>
void RebuildSelectedBlock(int32_t address, int32_t graphicType, Build build) {
  const BlockRebuild r = BlockRebuildBegin(address);
  if (!build()) return;
  BlockRebuildFinish(r, graphicType);
}

BlockRebuild g_TextBlockRebuild{};

void TextBlockRebuild(int32_t address) {
  g_TextBlockRebuild = BlockRebuildBegin(address);
  UpperHooks().textBlockRebuild(1);
}

// 8207 applies the current dimension attributes; 8208 edits the block's own in the
// dimension dialog first, the current ones staying as they were whatever the answer.
void DimensionBlockRebuild(int32_t address, bool dialog) {
  RebuildSelectedBlock(address, kDimensionBlockGraphicType, [&] {
    if (!ReadDimensionBlock()) return false;
    BaseState& s = State();
    DimensionStyle style = s.DimensionStyleSetting;
    if (dialog) {
      const DimensionStyle current = s.DimensionStyleSetting;
      GetDimensionBlockKind(&s.DimensionStyleSetting);
      const int32_t answer = SetDimensioning(Host()->MainWindowHandle, 0);
      style = s.DimensionStyleSetting;
      s.DimensionStyleSetting = current;
      if (answer <= 0) return false;
    }
    DimensionBlockStyleReplace(style);
    MakeDimensionBlock();
    return true;
  });
}

// The selection as the paste buffer's block, relative to the reference point, with its
// frame and the drawing's unit in the block header: what a block file of it holds.
bool SelectionToBlock(int32_t* layer = nullptr) {
  double reference[2];
  int32_t index = -1;
  if (!GetDesignationReference(reference, &index)) {
    WarningBeep();
    return false;
  }
  const double x = -reference[0], y = -reference[1], angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  const int32_t first = PasteFromDesignation(1);
  if (layer) *layer = first;
  double extent[4] = {};
  DrawingDataAdress(0);
  RajzHatarKeres(extent, extent + 2, nullptr, 10);
  DrawingDataAdress(1);
  BaseState& s = State();
  std::memset(s.BlockMarks, 0, sizeof s.BlockMarks);
  std::memset(s.BlockText, 0, sizeof s.BlockText);
  std::memset(s.BlockNote, 0, sizeof s.BlockNote);
  std::memcpy(s.PasteFrame, extent, sizeof s.PasteFrame);
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  std::memset(s.BlockUnit, 0, sizeof s.BlockUnit);
  s.BlockUnitFactor = 0;
  if (settings) {
    std::memcpy(s.BlockUnit, settings->UnitText, sizeof s.BlockUnit);
    s.BlockUnitFactor = settings->UnitFactor;
  }
  return true;
}

// The selection made one block where it lies. The block is written before the
// selection is deleted, so that a drawing that refuses a record loses nothing: what
// was written of the block is taken back and the selection stays as it was.
void BlockInPlace() {
  double reference[2];
  int32_t index = -1;
  int32_t layer = 0;
  if (!GetDesignationReference(reference, &index) || !SelectionToBlock(&layer)) return;
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const int32_t from = DrawingEndAddress();
  CommandTypeChange();
  set_draw_maszk(1);
  const int32_t pairing = host->BlockLayerPairingMode;
  host->BlockLayerPairingMode = 2;
  DrawingSettings* settings = host->DrawingSettingsRecord;
  const int32_t current = CurrentLayer();
  if (settings && layer > 0) settings->ActiveLayer = static_cast<decltype(settings->ActiveLayer)>(layer);
  SetNewBlokkFlag(reinterpret_cast<void*>(1));
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = s.PasteFactors[1] = 1.0;
  const bool placed = BlockPlaceDraw(BlockPlaceArgs{1, reference[0], reference[1], 0.0, 1, 1}) == 1;
  set_draw_maszk(1);
  host->BlockLayerPairingMode = pairing;
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
  if (settings) settings->ActiveLayer = static_cast<decltype(settings->ActiveLayer)>(current);
  if (!placed) {
    RecordsFromDelete(from);
    WindowRedraw();
    WarningBeep();
    SetEnabledToolBar(0);
    return;
  }
  PasteFromDesignation(4);
  WindowRedraw();
  SetEnabledToolBar(0);
  EndSelection();
}

void DeleteCommand() {
  if (EditLockCheck()) return;
  const bool space = (GetKeyState(VK_SPACE) & 0x8000) != 0;
  if (space && GetDesignationElemNumber() == 1) {
    uint8_t kind = 0;
    int32_t address = 0;
    GetNextDesignationElem(&kind, &address);
    if (DimensionBlockSelected(kind, address)) {
      char name[64] = {};
      DbElemNamesGet(name, nullptr, nullptr);
      int32_t gripAddress = 0, grip = -1;
      if (std::strncmp(name, "DimensionBlokk-Line", 50) == 0 && ReferenceGrip(&gripAddress, &grip)) {
        UpperHooks().dimensionCommand(8214);
        return;
      }
    }
    if (kind == REC_POLYLINE || kind == REC_FILLED_POLYLINE) {
      int32_t gripAddress = 0, grip = -1;
      if (!ReferenceGrip(&gripAddress, &grip)) {
        WarningBeep();
        return;
      }
      VertexDelete(kind, address, grip);
      return;
    }
  }
  DeleteSelection();
  WindowRedraw();
  EndSelection();
}

}  // namespace
}  // namespace drawcmd

void drawcmd::TextBlockRebuildAfter(bool built) {
  if (built) BlockRebuildFinish(g_TextBlockRebuild, kTextBlockGraphicType);
}

void drawcmd::DimensionCommand(int32_t command) {
  if (EditLockCheck()) return;
  uint8_t kind = 0;
  int32_t address = 0;
  if (!OneSelected(&kind, &address)) return;
  if (!DimensionBlockSelected(kind, address)) {
    WarningBeep();
    return;
  }
  UpperHooks().dimensionCommand(command);
}

TARVO_EXPORT void DesignationWindowClear(int32_t command) {
  ApplDllVezMu* host = Host();
  if (!host->DrawingPositionRecord) return;
  Designation().SelectionChanged = 1;
  if (!InRange(command, 29001, 29023) && !InRange(command, 29246, 29257)) SelectionChangedNotify(command);
  if (IsPointInputFlag()) {
    switch (command) {
      case IDM_BASE_COORDINATE_SYSTEM:
      case IDM_BASE_POINT_MODE:
      case IDM_BASE_SNAP_SETTINGS:
      case IDM_BASE_GRID:
      case 32145:
      case 32146:
        return;
      default:
        break;
    }
  }
  ModificationListaReset();
  SetHighLightElemAdress(0);
  const int32_t count = GetDesignationElemNumber();
  if (count == 0) return;
  if (command == IDM_STEP_POINT_DELETE && host->ElementCommandHook) {
    const int32_t answer = host->ElementCommandHook(-1);
    if (answer == 1) return;
    if (answer == -1) {
      EndSelection();
      return;
    }
  }
  int32_t id = command;
  const intptr_t answer = CallApplicationHook(7, 0, reinterpret_cast<intptr_t>(&id), count);
  if (answer == 1) return;
  if (answer == -1) {
    EndSelection();
    return;
  }
  switch (command) {
    case IDM_STEP_POINT_DELETE:
      DeleteCommand();
      return;
    case IDM_STEP_END_NEW_LINE:
    case IDM_SELECTION_COPY_REPEATED:
      if (!EditLockCheck()) CopySelectionCommand(1);
      return;
    case IDM_STEP_DISCARD_NEW_LINE:
    case IDM_SELECTION_MOVE:
      if (!EditLockCheck()) MoveSelectionCommand();
      return;
    case IDM_STEP_DISCARD:
    case IDM_BASE_PASTE:
    case IDM_BASE_PASTE_IDENTIFIED:
      return;
    case IDM_BASE_COPY:
      CopyDataToClipboard(0);
      return;
    case IDM_BASE_CUT:
      if (EditLockCheck()) return;
      CopyDataToClipboard(1);
      EndSelection();
      return;
    case 8007:
      if (!EditLockCheck()) RotateSelectionCommand();
      return;
    case IDM_SELECTION_DELETE:
      if (EditLockCheck()) return;
      DeleteSelection();
      WindowRedraw();
      EndSelection();
      return;
    case 8010:
    case 8011:
      if (EditLockCheck()) return;
      if (SelectionToLayer(command == 8010 ? 0 : 1) == 1) EndSelection();
      return;
    case 8017:
    case 8018:
      LayerCommand(command);
      return;
    case 8019:
      if (!EditLockCheck()) BlockInPlace();
      return;
    case 8020:
      if (SelectionToBlock()) SaveBlokkDesignationFile();
      return;
    case 8016: {
      if (EditLockCheck()) return;
      double reference[2];
      int32_t index = -1;
      if (!GetDesignationReference(reference, &index)) return;
      const double at[3] = {reference[0], reference[1], 0.0};
      TextBlockAsk(TextBlockRequest::kFromSelection, 0, at);
      return;
    }
    case 8012:
    case 8013:
    case 8014:
    case 8015:
      if (!EditLockCheck()) UpperHooks().selectionTextCommand(command);
      return;
    default:
      break;
  }
  if (SingleElementCommand(command)) return;
  if (command == 8206) {
    uint8_t kind = 0;
    int32_t address = 0;
    if (!OneSelected(&kind, &address)) return;
    if (DimensionBlockSelected(kind, address)) DimensionBlockStyleTakeOver();
    else WarningBeep();
    return;
  }
  if (command == 8207 || command == 8208) {
    uint8_t kind = 0;
    int32_t address = 0;
    if (EditLockCheck() || !OneSelected(&kind, &address)) return;
    if (DimensionBlockSelected(kind, address)) DimensionBlockRebuild(address, command == 8208);
    else WarningBeep();
    return;
  }
  if (command == 8203) {
    uint8_t kind = 0;
    int32_t address = 0;
    if (EditLockCheck() || !OneSelected(&kind, &address)) return;
    if (TextBlockSelected(kind, address)) UpperHooks().textBlockFrameDrag(address);
    else WarningBeep();
    return;
  }
  if (command == 8204 || command == 8205) {
    uint8_t kind = 0;
    int32_t address = 0;
    if ((command == 8205 && EditLockCheck()) || !OneSelected(&kind, &address)) return;
    if (!TextBlockSelected(kind, address)) {
      WarningBeep();
      return;
    }
    if (command == 8204) UpperHooks().textBlockRebuild(0);
    else TextBlockRebuild(address);
    return;
  }
  if (command >= 8210 && command <= 8216) {
    DimensionCommand(command);
    return;
  }
  // The block commands that end above keep the selection; none of them ends it.
  if (InRange(command, 8203, 8216)) {
    return;
  }
  EndSelection();
}
