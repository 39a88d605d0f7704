// The comb attribute dialog over the edited comb record, its standards box, its user
// default box and the defaults command of new combs.
#include "combs/comb_attrib_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "channels/channel_delete_command.h"
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "base/attribute_edit.h"
#include "channels/channel_drawing.h"
#include "base/channel_standard.h"
#include "combs/comb_command.h"
#include "combs/comb_drawing.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "list_control.h"
#include "measurement.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/preview_view.h"
#include "base/analysis_settings.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paste_buffer.h"
#include "point_mouse.h"
#include "point_input.h"
#include "record_api.h"
#include "shape_draw.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

enum : int {
  kShapeTable = 32119, kShapeBubble = 32120, kShapeWide = 32121, kCover = 1513,
  kAlong = 9013, kAcross = 9014, kVertical = 9015, kHorizontal = 9016, kGiven = 9017, kTurned = 9018,
  kAngleCombo = 10324, kAnglePlus = 10325, kAngleMinus = 10326, kAngleMeasured = 10327,
  kSideLeft = 32114, kSideRight = 32115, kSideFree = 32116, kRowsDown = 32117, kRowsUp = 32118,
  kNumbered = 32110, kLettered = 32111, kOwnText = 32112, kLabel = 32113,
  kBubbleSize = 32107, kRowHeight = 32108, kTextOffset = 32109,
  kNumberTextButton = 32102, kCellTextButton = 32103, kCodeTextButton = 32104, kBubbleLineButton = 32105,
  kLineButton = 32106,
  kUnlink = 4004, kLink = 4005, kChooseStandard = 4006, kStoreStandard = 4007, kLinkLetter = 2100,
  kPreview = 1670, kRecommended = 1625, kPlaceCombs = 13858, kPick = 13861, kClose = 7, kHelp = 2082,
  kShapePicture = 32101, kShapePictures = 32219,
};
constexpr int kCableDataBoxes[8] = {32123, 32223, 32323, 32124, 32224, 32324, 32125, 32225};
constexpr int kStatusBoxes[5] = {1422, 9042, 9043, 9044, 9045};
constexpr int kHelpTopic = 170;
constexpr int kPlaceCombCommand = IDM_CABLERUN_COMB_PLACE;
constexpr uint8_t kTurned180 = 0x04;

double Wrapped(double a) {
  while (a > 360.0) a -= 360.0;
  while (a < -360.0) a += 360.0;
  return a;
}

double PageScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

struct DialogWindows {
  HWND dialog = nullptr;
  ToolTipList tips{};
  uint8_t guard = 1;
  bool filling = false;
  HBITMAP pictures[5] = {};
};
DialogWindows g;

void Check(HWND d, int id, bool on) { CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND d, int id, bool on) { EnableWindow(GetDlgItem(d, id), on ? TRUE : FALSE); }
void Show(HWND d, int id, bool on) { ShowWindow(GetDlgItem(d, id), on ? SW_SHOW : SW_HIDE); }

bool PlacedComb() { return CombDialog().runningCommand > 0; }
bool Writable() { return CablerunModule().fieldEditable != 0; }

void PreviewRepaint(HWND d) { InvalidateRect(GetDlgItem(d, kPreview), nullptr, FALSE); }

void LengthShow(HWND d, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f[mm]", value);
  g.filling = true;
  SetDlgItemTextA(d, id, text);
  g.filling = false;
}

void LengthsShow(HWND d) {
  const CombSettings& r = CombDialog().edit;
  LengthShow(d, kBubbleSize, r.bubbleSize);
  LengthShow(d, kRowHeight, r.rowHeight);
  LengthShow(d, kTextOffset, r.textOffset);
}

// The label the comb shows: its own number or the channel part's as its kind says.
void LabelShow(HWND d) {
  CombSettings shown = CombDialog().edit;
  CombCodeText(CombDialog().channelPart, shown);
  g.filling = true;
  SetDlgItemTextA(d, kLabel, std::string(shown.code, strnlen(shown.code, sizeof shown.code)).c_str());
  g.filling = false;
}

// The lengths lie packed in the comb's record: they are reached through their bytes.
void* LengthAt(CombSettings& r, int id) {
  return id == kBubbleSize ? &r.bubbleSize : id == kRowHeight ? &r.rowHeight : &r.textOffset;
}
double LengthOf(CombSettings& r, int id) { return PackedLoad<double>(LengthAt(r, id)); }
void LengthPut(CombSettings& r, int id, double value) { PackedStore<double>(LengthAt(r, id), value); }
int LengthCode(int id) { return id == kRowHeight ? 1 : id == kTextOffset ? 2 : 3; }

void LengthTyped(HWND d, int id) {
  char text[32] = "";
  GetDlgItemTextA(d, id, text, sizeof text);
  CombSettings& r = CombDialog().edit;
  const double typed = std::strtod(text, nullptr);
  LengthPut(r, id, typed);
  CombLengthsClamp(r, LengthCode(id));
  if (LengthOf(r, id) != typed) MessageBeep(0);
}

void LengthStep(HWND d, int id, double step) {
  CombSettings& r = CombDialog().edit;
  LengthPut(r, id, LengthOf(r, id) + step);
  CombLengthsClamp(r, LengthCode(id));
  LengthsShow(d);
}

void AngleSet(HWND d, double angle) {
  CombSettings& r = CombDialog().edit;
  r.angle = Wrapped(angle);
  CombAngleShow(d, r.angle);
}

void Changed(HWND d, bool refill) {
  if (refill) CombAttribFill(d);
  else CombStandardMatch(d);
  PreviewRepaint(d);
}

void TextButton(HWND d, int id) {
  CombSettings& r = CombDialog().edit;
  TextAttrib* t = id == kNumberTextButton ? &r.numberText : id == kCellTextButton ? &r.cellText : &r.codeText;
  const auto fixed = [&] {
    t->alignment = id == kCodeTextButton ? 4 : 3;
    t->angle = 0;
    t->keepUpsideDown = 1;
  };
  fixed();
  if (EditTextAttribByBox(t, d, &g.guard, id)) {
    fixed();
    Changed(d, false);
  }
}

void HelpShow(int topic) { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, topic); }

void Init(HWND d) {
  CombDialogState& s = CombDialog();
  g.dialog = d;
  g.guard = 1;
  DialogPlaceKept(d, &ChannelPlanningSettingsRecord().dialogPositions2[0]);
  HINSTANCE rc = ModuleResourceInstance();
  if (HICON save = LoadIconA(rc, "SaveSablonIco"))
    SendDlgItemMessageA(d, kChooseStandard, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(save));
  if (HICON load = LoadIconA(rc, "LoadSablonIco"))
    SendDlgItemMessageA(d, kStoreStandard, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(load));
  if (HICON text = LoadIconA(rc, "SetTextIco"))
    for (int id : {kNumberTextButton, kCellTextButton, kCodeTextButton})
      SendDlgItemMessageA(d, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(text));
  if (HICON line = LoadIconA(rc, "SetLineIco"))
    for (int id : {kBubbleLineButton, kLineButton})
      SendDlgItemMessageA(d, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(line));
  // "Select" is on no control of the dialog: its tick marks the cable data of the rows
  // of the standards box.
  const char* names[5] = {"CombSet", "CombSet1", "CombSet2", "CombSet3", "Select"};
  const int statics[5] = {kShapePicture, kShapePictures, kShapePictures + 1, kShapePictures + 2, 0};
  for (int k = 0; k < 5; ++k) {
    g.pictures[k] = LoadBitmapA(rc, names[k]);
    if (!g.pictures[k]) continue;
    SetBmpBackColor(d, g.pictures[k]);
    if (statics[k])
      SendDlgItemMessageA(d, statics[k], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g.pictures[k]));
  }
  for (int id : {kBubbleSize, kRowHeight, kTextOffset}) SendDlgItemMessageA(d, id, EM_LIMITTEXT, 29, 0);
  SendDlgItemMessageA(d, kLabel, EM_LIMITTEXT, 4, 0);
  AngleUnitTextLoad();
  AngleComboFill(GetDlgItem(d, kAngleCombo));
  g.tips = ToolTipList{};
  SetToolTipWindow(&g.tips, d, kChooseStandard, 9221, 0);
  SetToolTipWindow(&g.tips, d, kStoreStandard, 9220, 0);
  SetToolTipWindow(&g.tips, d, kAngleMeasured, 4505, 0);
  if (!Writable()) {
    Enable(d, kPlaceCombs, false);
    Enable(d, kPick, false);
    Show(d, kClose, false);
    Show(d, kTurned, false);
  } else if (s.runningCommand < 1) {
    Show(d, kClose, false);
    Show(d, kTurned, false);
  } else {
    Enable(d, kPlaceCombs, false);
    Show(d, kRecommended, false);
  }
  s.continueWord = 0;
  CombAttribFill(d);
}

void Command(HWND d, int id, int code) {
  CombDialogState& s = CombDialog();
  CombSettings& r = s.edit;
  if (g.filling) return;
  for (int k = 0; k < 8; ++k)
    if (id == kCableDataBoxes[k]) {
      r.columnFlags ^= static_cast<uint8_t>(1u << k);
      return Changed(d, true);
    }
  for (int k = 0; k < 5; ++k)
    if (id == kStatusBoxes[k]) {
      r.statusFlags ^= static_cast<uint8_t>(1u << k);
      return Changed(d, true);
    }
  switch (id) {
    case kShapeTable: case kShapeBubble: case kShapeWide:
      r.layoutFlags ^= static_cast<uint8_t>(1u << (id - kShapeTable));
      return Changed(d, true);
    case kCover: r.layoutFlags ^= 0x80; return Changed(d, true);
    case kAlong: case kAcross: case kVertical: case kHorizontal: case kGiven: {
      static const uint8_t kDirections[5] = {0x01, 0x02, 0x08, 0x10, 0x20};
      r.directionFlags = kDirections[id - kAlong];
      return Changed(d, true);
    }
    case kTurned:
      if (!PlacedComb()) { MessageBeep(0); return; }
      r.directionFlags ^= kTurned180;
      return Changed(d, true);
    case kSideLeft: r.sideFlags = static_cast<uint8_t>((r.sideFlags & ~0x0C) | 0x04); return Changed(d, true);
    case kSideRight: r.sideFlags = static_cast<uint8_t>((r.sideFlags & ~0x0C) | 0x08); return Changed(d, true);
    case kSideFree: r.sideFlags &= static_cast<uint8_t>(~0x0C); return Changed(d, true);
    case kRowsDown: r.sideFlags = static_cast<uint8_t>((r.sideFlags & ~0x03) | 0x01); return Changed(d, true);
    case kRowsUp: r.sideFlags = static_cast<uint8_t>((r.sideFlags & ~0x03) | 0x02); return Changed(d, true);
    case kNumbered: r.codeStyle = 1; return Changed(d, true);
    case kLettered: r.codeStyle = 2; return Changed(d, true);
    case kOwnText: r.codeStyle = 0; return Changed(d, true);
    case kLabel:
      if (code == EN_CHANGE && r.codeStyle == 0) {
        char text[8] = "";
        GetDlgItemTextA(d, kLabel, text, 5);
        if (std::strncmp(text, r.code, sizeof r.code) != 0) {
          std::memset(r.code, 0, sizeof r.code);
          std::memcpy(r.code, text, strnlen(text, 4));
          Changed(d, false);
        }
      }
      return;
    case kBubbleSize: case kRowHeight: case kTextOffset:
      if (code == EN_CHANGE) {
        // A value in range is taken as it is typed; the field is put right when left.
        char text[32] = "";
        GetDlgItemTextA(d, id, text, sizeof text);
        const double typed = std::strtod(text, nullptr);
        CombSettings checked = r;
        LengthPut(checked, id, typed);
        CombLengthsClamp(checked, LengthCode(id));
        if (std::memcmp(&checked, &r, sizeof r) != 0 && LengthOf(checked, id) == typed) {
          r = checked;
          Changed(d, false);
        }
      } else if (code == EN_KILLFOCUS) {
        LengthTyped(d, id);
        LengthsShow(d);
        Changed(d, false);
      }
      return;
    case 32207: case 32307: case 32208: case 32308: case 32209: case 32309:
      LengthStep(d, 32100 + id % 100, id / 100 == 322 ? 0.5 : -0.5);
      return Changed(d, false);
    case kAngleCombo: {
      if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return;
      char text[32] = "";
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(d, kAngleCombo, CB_GETCURSEL, 0, 0);
        if (at >= 0) SendDlgItemMessageA(d, kAngleCombo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
      } else {
        GetDlgItemTextA(d, kAngleCombo, text, sizeof text);
      }
      const double angle = Wrapped(std::strtod(text, nullptr));
      if (angle != r.angle) {
        r.angle = angle;
        Changed(d, false);
      }
      return;
    }
    case kAnglePlus: AngleSet(d, r.angle + 0.5); return Changed(d, false);
    case kAngleMinus: AngleSet(d, r.angle - 0.5); return Changed(d, false);
    case kAngleMeasured: {
      double measured = 0;
      if (MeresBufferLekerdezes(d, 0, &measured, kAngleMeasured) == 1) {
        AngleSet(d, measured);
        Changed(d, false);
      }
      return;
    }
    case kNumberTextButton: case kCellTextButton: case kCodeTextButton: TextButton(d, id); return;
    case kBubbleLineButton:
      if (LineAttribEdit(&r.bubbleLine, d, &g.guard, id)) Changed(d, false);
      return;
    case kLineButton:
      if (LineAttribEdit(&r.line, d, &g.guard, id)) Changed(d, false);
      return;
    case kUnlink: r.styleByte = 0; return Changed(d, true);
    case kLink:
      CombStandardMatch(d);
      if (s.working.selected < 0) {
        MessageBeep(0);
        return CombAttribFill(d);
      }
      r.styleByte |= 0x80;
      return Changed(d, true);
    case kChooseStandard: CombStandardBox(d, 1); return Changed(d, true);
    case kStoreStandard: CombStandardBox(d, 0); return Changed(d, true);
    case kRecommended:
      SetGombMellette(GetDlgItem(d, kRecommended));
      DialogBoxParamA(ModuleResourceInstance(), "SetRecommendedBox", d, CombRecommendedDlgProc, 0);
      return;
    case kPlaceCombs:
      if (PlacedComb()) return;
      s.continueWord = kPlaceCombCommand;
      EndDialog(d, 1);
      return;
    case kPick: s.continueWord = kPick; EndDialog(d, 1); return;
    case IDOK:
      SetFocus(GetDlgItem(d, IDOK));
      for (int field : {kBubbleSize, kRowHeight, kTextOffset}) LengthTyped(d, field);
      EndDialog(d, 1);
      return;
    case IDCANCEL: s.continueWord = 1; EndDialog(d, 0); return;
    case kClose: EndDialog(d, 0); return;
    case kHelp: HelpShow(kHelpTopic); return;
    default: return;
  }
}

}  // namespace

HBITMAP CombSelectPicture() { return g.pictures[4]; }

CombDialogState& CombDialog() {
  static const std::unique_ptr<CombDialogState> state = std::make_unique<CombDialogState>();
  return *state;
}

bool CombMatchesStandard(const CombSettings& standard, const CombSettings& record) {
  CombSettings candidate = standard;
  candidate.styleByte = record.styleByte;
  candidate.fixedNumber = record.fixedNumber;
  std::memcpy(candidate.code, record.code, sizeof candidate.code);
  candidate.directionFlags = static_cast<uint8_t>((candidate.directionFlags & ~kTurned180) | (record.directionFlags & kTurned180));
  if ((record.directionFlags & ~kTurned180) != 0x20) candidate.angle = record.angle;
  return std::memcmp(&candidate, &record, sizeof candidate) == 0;
}

void CombStandardMatch(HWND dialog) {
  CombDialogState& s = CombDialog();
  CombTemplateTable& list = s.working;
  list.count = std::clamp(list.count, 0, 16);
  list.selected = std::clamp(list.selected, -1, list.count - 1);
  for (int32_t i = 0; i < list.count; ++i) {
    list.entries[i].styleByte = 0;
    list.entries[i].fixedNumber = 0;
    list.entries[i].directionFlags &= static_cast<uint8_t>(~kTurned180);
  }
  list.selected = -1;
  for (int32_t i = 0; i < list.count && list.selected < 0; ++i)
    if (CombMatchesStandard(list.entries[i], s.edit)) list.selected = i;
  CombSettings& r = s.edit;
  r.styleByte = (r.styleByte & 0x80) ? static_cast<uint8_t>((r.styleByte & 0xE0) | ((list.selected + 1) & 0x1F)) : 0;
  if (!dialog) return;
  Enable(dialog, kStoreStandard, list.selected < 0);
  Enable(dialog, kLink, list.selected >= 0);
  const char letter[2] = {(r.styleByte & 0x80) && list.selected >= 0 ? static_cast<char>('A' + list.selected) : '-', 0};
  SetDlgItemTextA(dialog, kLinkLetter, letter);
}

double CombDirectionAngle(const CombSettings& r, double channelAngle) {
  const bool turned = r.directionFlags & kTurned180;
  switch (r.directionFlags & ~kTurned180) {
    case 0x08: return 0.0;
    case 0x10: return 90.0;
    case 0x20: return Wrapped(r.angle);
    case 0x02: return Wrapped(90.0 - channelAngle + (turned ? 180.0 : 0.0));
    default: return Wrapped(-channelAngle + (turned ? 180.0 : 0.0));
  }
}

void CombLengthsClamp(CombSettings& r, int32_t changed) {
  r.rowHeight = std::clamp(r.rowHeight, 2.0, 100.0);
  r.bubbleSize = std::clamp(r.bubbleSize, 2.0, 100.0);
  r.textOffset = std::clamp(r.textOffset, 0.0, 100.0);
  if (r.textOffset > r.rowHeight) {
    if (changed == 2) r.rowHeight = r.textOffset;
    else r.textOffset = r.rowHeight;
  }
}

void CombAngleShow(HWND dialog, double angle) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f%s", Wrapped(angle), AngleUnitText());
  g.filling = true;
  SetDlgItemTextA(dialog, kAngleCombo, text);
  g.filling = false;
}

void CombAttribFill(HWND d) {
  CombDialogState& s = CombDialog();
  CombSettings& r = s.edit;
  g.filling = true;
  CombStandardMatch(d);
  if (!(r.layoutFlags & 0x06)) r.layoutFlags |= 0x01;
  Check(d, kShapeTable, r.layoutFlags & 0x01);
  Check(d, kShapeBubble, r.layoutFlags & 0x02);
  Check(d, kShapeWide, r.layoutFlags & 0x04);
  Check(d, kCover, r.layoutFlags & 0x80);
  CheckRadioButton(d, kUnlink, kLink, (r.styleByte & 0x80) ? kLink : kUnlink);
  for (int k = 0; k < 8; ++k) Check(d, kCableDataBoxes[k], r.columnFlags & (1u << k));
  Enable(d, kCableDataBoxes[2], r.columnFlags & 0x02);
  Check(d, kCableDataBoxes[2], (r.columnFlags & 0x06) == 0x06);
  for (int k = 0; k < 5; ++k) Check(d, kStatusBoxes[k], r.statusFlags & (1u << k));
  CheckRadioButton(d, kSideLeft, kSideFree, (r.sideFlags & 0x04) ? kSideLeft : (r.sideFlags & 0x08) ? kSideRight : kSideFree);
  CheckRadioButton(d, kRowsDown, kRowsUp, (r.sideFlags & 0x02) ? kRowsUp : kRowsDown);
  if (!PlacedComb()) r.directionFlags &= static_cast<uint8_t>(~kTurned180);
  const uint8_t direction = r.directionFlags & ~kTurned180;
  const int radio = direction == 0x08 ? kVertical : direction == 0x10 ? kHorizontal : direction == 0x20 ? kGiven
                    : direction == 0x02 ? kAcross : kAlong;
  CheckRadioButton(d, kAlong, kGiven, radio);
  r.angle = CombDirectionAngle(r, s.channelAngle);
  for (int id : {kAngleCombo, kAnglePlus, kAngleMinus, kAngleMeasured}) Enable(d, id, direction == 0x20);
  g.filling = false;
  CombAngleShow(d, r.angle);
  g.filling = true;
  if (PlacedComb()) {
    Enable(d, kTurned, direction == 0x01 || direction == 0x02);
    Check(d, kTurned, r.directionFlags & kTurned180);
  }
  CheckRadioButton(d, kNumbered, kOwnText, (r.codeStyle & 1) ? kNumbered : (r.codeStyle & 2) ? kLettered : kOwnText);
  Enable(d, kLabel, r.codeStyle == 0);
  g.filling = false;
  LabelShow(d);
  LengthsShow(d);
}

void CombPreviewDraw(HDC dc, COLORREF background, const CombSettings& record, const RECT& rect, bool withChannel) {
  const CombDialogState& s = CombDialog();
  const PasteScaleOne scale;
  DrawingDataAdress(0);
  grafik_layers_clear();
  CombAttributes a{};
  a.offsetX = s.previewOffset[0];
  a.offsetY = s.previewOffset[1];
  a.segment = s.channelPart;
  a.settings = record;
  double corners[8];
  const std::vector<int32_t>& cables = CombCableIndexList();
  DrawCableComb(a, ChannelStandards().current, corners, 0, static_cast<int32_t>(cables.size()), cables.data(), 0);
  double lower[2] = {-200, -200}, upper[2] = {200, 200};
  RajzHatarKeres(lower, upper, nullptr, 10);
  const double world[4] = {lower[0] - 100, lower[1] - 100, upper[0] + 100, upper[1] + 100};
  DrawingDataAdress(1);
  PreviewViewKept kept;
  if (!PreviewViewSet(dc, background, rect, world, 0.0, &kept)) return;
  // The schematic channel along the channel's direction goes on the screen first, so
  // that the comb from the paste buffer lies over it.
  if (withChannel) {
    const double r = s.channelAngle * 6.2831852 / 360.0, c = std::cos(r), sn = std::sin(r);
    const auto turned = [&](std::initializer_list<double> xy) {
      std::vector<double> out(xy);
      for (size_t k = 0; k + 1 < out.size(); k += 2) {
        const double x = out[k], y = out[k + 1];
        out[k] = x * c - y * sn;
        out[k + 1] = x * sn + y * c;
      }
      return out;
    };
    const LineAttrib outline{3, 0, 0}, side{0, 7, 4};
    const BrushAttrib fill{2, 7, 11, 0};
    SetBrush(&fill);
    std::vector<double> body = turned({-9000, -150, 9000, -150, 9000, 150, -9000, 150, -9000, -150});
    SetLine(&outline, 5, body.data());
    FillLineDraw(1);
    for (double y : {150.0, -150.0}) {
      std::vector<double> edge = turned({-9000, y, 9000, y});
      SetLine(&side, 2, edge.data());
      LineDraw(1);
    }
    std::vector<double> axis = turned({-9900, 0, 9900, 0});
    SetLine(&outline, 2, axis.data());
    LineDraw(1);
  }
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  PasteRedraw(1, 2, 252);
  DrawingDataAdress(1);
  PreviewViewRestore(kept);
}

INT_PTR CALLBACK CombAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kPreview)
        CombPreviewDraw(item->hDC, PreviewBackground(), CombDialog().edit, item->rcItem, true);
      return TRUE;
    }
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_MOVE: DialogPositionKeep(dialog, &ChannelPlanningSettingsRecord().dialogPositions2[0]); return FALSE;
    case WM_HELP: HelpShow(kHelpTopic); return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g.tips, dialog);
      for (HBITMAP& b : g.pictures)
        if (b) DeleteObject(b), b = nullptr;
      g.dialog = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

void CombDefaultsDialog(HWND owner) {
  CombDialogState& s = CombDialog();
  s.runningCommand = 0;
  CableRunningCommand() = 0;
  s.edit = CombSettingsRecord();
  s.working = CombTemplates();
  s.channelAngle = 45.0;
  s.previewOffset[0] = 10.0 / PageScale();
  s.previewOffset[1] = 20.0 / PageScale();
  s.channelPart = 0;
  CombCableIndexListFree();
  if (DialogBoxParamA(ModuleResourceInstance(), "KabelCombAttribBox", owner, CombAttribDlgProc, 0) == 1) {
    s.edit.fixedNumber = 0;
    CombSettingsRecord() = s.edit;
    CombTemplates() = s.working;
    SaveCombSettingsState(CombSettingsRecord(), owner, 0, 0);
    SaveCombTemplatesState(CombTemplates(), owner, 0, 0);
  }
  if (s.continueWord == kPlaceCombCommand) StartCombCommand();
  else if (s.continueWord == kPick) PostMessageA(ModuleMainWindow(), WM_COMMAND, kPick, 0);
  else EnabledToolBarAll();
}
