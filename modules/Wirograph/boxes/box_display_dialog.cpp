// The dialog "BoxPeacePictureSet": the display choices of the current box, each group
// enabled by what it depends on, the position pickers drawn as small grids.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "record_api.h"
#include "moduleentry/example_windows.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/project_settings.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"
#include "view.h"
#include "work_area.h"
#include "window_redraw.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDisplayHelp = 100;
ToolTipList g_tips{};

constexpr int kDesignationShown = 10405, kDesignationOwn = 32101, kDesignationTurned = 32102;
constexpr int kTableShown = 10413, kTableOwn = 32103, kTableTurned = 32104;
constexpr int kExplanationShown = 32105, kFunctionShown = 32115;
constexpr int kNameShown = 32425, kNameIsType = 32426, kNominal = 32326, kNameCombo = 32428, kNamePosition = 32401;
constexpr int kNameDirection = 32432, kPictureMode = 1616;
constexpr int kDesignationFrame = 32210, kTableFrame = 32310, kExample = 32500;

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

BoxDisplaySwitches& S() { return BoxWorkOptions().switches; }

const char* DirectionText(bool turned) {
  return turned ? "Függőleges irányú.."_cp.c_str() : "Vízszintes irányú.."_cp.c_str();
}

void AllShow(HWND dialog) {
  BoxDesignationOptionsShow(dialog);
  BoxTableOptionsShow(dialog);
  BoxExplanationOptionsShow(dialog);
  BoxNameOptionsShow(dialog);
  Check(dialog, kPictureMode, BoxDisplaySettings().current.pictureMode != 0);
  BoxWorkOptionsPack();
  InvalidateRect(dialog, nullptr, FALSE);
  if (BoxExample().window) {
    InvalidateRect(BoxExample().window, nullptr, FALSE);
    UpdateWindow(BoxExample().window);
  }
}

bool Flip(uint8_t& value) {
  value = value ? 0 : 1;
  return true;
}

constexpr int kDesignationLetters = 15338, kFunctionLetters = 32125, kNameLetters = 32433, kNominalLetters = 32434;
constexpr int kHistoryAdd = 32429, kHistoryWrite = 32430;
constexpr char kNamesSection[] = "DeviceNames", kNamesFile[] = "TerminalsName.Ini";
constexpr int32_t kNameHistoryChars = 73;
// The designation text attributes of the settings record (no field of its own yet).
constexpr size_t kDesignationTextAt = 4845;

// The shell's text attribute dialog over `attrib`, with the host's current attributes
// given back afterwards; true when the user took the change.
bool TextAttribEdit(HWND dialog, TextAttrib& attrib) {
  TextAttrib kept{};
  GetTextAttrib(&kept);
  PutTextAttrib(&attrib);
  const bool taken = SetTextAttrib(dialog) == 1;
  if (taken) GetTextAttrib(&attrib);
  PutTextAttrib(&kept);
  return taken;
}

void DesignationLettersEdit(HWND dialog) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  auto* bytes = reinterpret_cast<uint8_t*>(&r);
  static_assert(kDesignationTextAt + sizeof(TextAttrib) <= sizeof(ProjectSettingsRecord));
  TextAttrib attrib{};
  std::memcpy(&attrib, bytes + kDesignationTextAt, sizeof attrib);
  if (!TextAttribEdit(dialog, attrib)) return;
  std::memcpy(bytes + kDesignationTextAt, &attrib, sizeof attrib);
  r.changed = 1;
}

void BlockLettersEdit(HWND dialog, TextAttrib& block) {
  TextAttrib attrib = block;
  if (!TextAttribEdit(dialog, attrib)) return;
  block = attrib;
  CurrentProjectSettings().changed = 1;
}

// The nominal data text keeps only its colour, its three styles and its size.
void NominalLettersEdit(HWND dialog) {
  TextAttrib& block = CurrentProjectSettings().textBlockF;
  TextAttrib attrib{};
  GetTextAttrib(&attrib);
  attrib.color = block.color;
  attrib.italic = block.italic;
  attrib.bold = block.bold;
  attrib.underline = block.underline;
  attrib.width = block.width;
  attrib.height = block.height;
  if (!TextAttribEdit(dialog, attrib)) return;
  block.color = attrib.color;
  block.italic = attrib.italic;
  block.bold = attrib.bold;
  block.underline = attrib.underline;
  block.width = attrib.width;
  block.height = attrib.height;
  CurrentProjectSettings().changed = 1;
}

// The combo's text as the box's name, and into the name history.
void NameHistoryWrite(HWND dialog) {
  char text[kNameHistoryChars] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  std::memcpy(BoxWorkOptions().name, text, sizeof text);
  int changed = 0;
  ComboHistoryWrite(dialog, kNameCombo, kNamesSection, kNamesFile, kNameHistoryChars, &changed);
}

bool Command(HWND dialog, int id) {
  BoxDisplaySwitches& s = S();
  uint8_t* name = BoxWorkOptions().name;
  const uint8_t flags = BoxNameFlags(name);
  switch (id) {
    case IDOK:
    case IDCANCEL: EndDialog(dialog, id); return true;
    case 1120: BoxPictureSettingsDefaults(); break;
    case 1121: BoxPictureSettingsFromWork(); break;
    case 1122: BoxPictureSettingsToWork(); break;
    case kPictureMode: {
      int32_t& mode = BoxDisplaySettings().current.pictureMode;
      mode = mode ? 0 : 1;
      break;
    }
    case kDesignationShown: Flip(s.designationShown); break;
    case kDesignationOwn: if (s.designationShown) Flip(s.designationOwn); break;
    case kDesignationTurned: if (s.designationShown && s.designationOwn) Flip(s.designationTurned); break;
    case kTableShown: Flip(s.tableShown); break;
    case kTableOwn: if (s.tableShown) Flip(s.tableOwn); break;
    case kTableTurned: if (s.tableShown && s.tableOwn) Flip(s.tableTurned); break;
    case kExplanationShown: Flip(s.explanationShown); break;
    case 32106: case 32107: if (s.explanationShown) s.explanationInOut = static_cast<uint8_t>(id - 32106); break;
    case 32108: case 32109:
      if (s.explanationShown && !s.explanationInOut) s.explanationOut = static_cast<uint8_t>(id - 32108);
      break;
    case 32110: case 32111:
      if (s.explanationShown && s.explanationInOut) s.explanationIn = static_cast<uint8_t>(id - 32110);
      break;
    case 32112: if (s.explanationShown) Flip(s.explanationDouble); break;
    case kFunctionShown: Flip(s.functionShown); break;
    case 32116: case 32117: if (s.functionShown) s.functionInOut = static_cast<uint8_t>(id - 32116); break;
    case 32118: case 32119:
      if (s.functionShown && !s.functionInOut) s.functionOut = static_cast<uint8_t>(id - 32118);
      break;
    case 32120: case 32121: if (s.functionShown) s.functionIn = static_cast<uint8_t>(id - 32120); break;
    case 32122: if (s.functionShown) Flip(s.functionDouble); break;
    case kNameShown: BoxNameFlagsSet(name, flags ^ 1); break;
    case kNameIsType: if (flags & 1) BoxNameFlagsSet(name, flags ^ 2); break;
    case kNominal: if ((flags & 3) == 3) BoxNameFlagsSet(name, flags ^ 4); break;
    case kNameDirection:
      if (flags & 1) BoxNameDirectionSet(name, BoxNameDirection(name) == 90.0f ? 0.0f : 90.0f);
      break;
    case kDesignationLetters: DesignationLettersEdit(dialog); break;
    case kFunctionLetters: BlockLettersEdit(dialog, CurrentProjectSettings().textBlockC); break;
    case kNameLetters: if (flags & 1) BlockLettersEdit(dialog, CurrentProjectSettings().textBlockD); break;
    case kNominalLetters: if ((flags & 6) == 6) NominalLettersEdit(dialog); break;
    case kHistoryAdd:
    case kHistoryWrite:
      if ((flags & 3) == 1) NameHistoryWrite(dialog);
      break;
    default:
      if (id >= 32201 && id <= 32209 && s.designationShown && s.designationOwn) {
        s.designationPosition = static_cast<uint8_t>(id - 32201);
        break;
      }
      if (id >= 32301 && id <= 32309 && s.tableShown && s.tableOwn) {
        s.tablePosition = static_cast<uint8_t>(id - 32301);
        break;
      }
      return false;
  }
  AllShow(dialog);
  return true;
}

}  // namespace

void BoxDesignationOptionsShow(HWND dialog) {
  const BoxDisplaySwitches& s = S();
  Check(dialog, kDesignationShown, s.designationShown);
  Check(dialog, kDesignationOwn, s.designationOwn);
  Check(dialog, kDesignationTurned, s.designationTurned);
  Enable(dialog, kDesignationOwn, s.designationShown);
  Enable(dialog, kDesignationTurned, s.designationShown && s.designationOwn);
  SetDlgItemTextA(dialog, kDesignationTurned, DirectionText(s.designationTurned));
  for (int id = 32201; id <= 32209; ++id) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void BoxTableOptionsShow(HWND dialog) {
  const BoxDisplaySwitches& s = S();
  Check(dialog, kTableShown, s.tableShown);
  Check(dialog, kTableOwn, s.tableOwn);
  Check(dialog, kTableTurned, s.tableTurned);
  Enable(dialog, kTableOwn, s.tableShown);
  Enable(dialog, kTableTurned, s.tableShown && s.tableOwn);
  SetDlgItemTextA(dialog, kTableTurned, DirectionText(s.tableTurned));
  for (int id = 32301; id <= 32309; ++id) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void BoxExplanationOptionsShow(HWND dialog) {
  const BoxDisplaySwitches& s = S();
  Check(dialog, kExplanationShown, s.explanationShown);
  CheckRadioButton(dialog, 32106, 32107, s.explanationInOut ? 32107 : 32106);
  CheckRadioButton(dialog, 32108, 32109, s.explanationOut ? 32109 : 32108);
  CheckRadioButton(dialog, 32110, 32111, s.explanationIn ? 32111 : 32110);
  Check(dialog, 32112, s.explanationDouble);
  Enable(dialog, 32106, s.explanationShown && !(s.functionShown && s.functionDouble && !s.functionInOut));
  Enable(dialog, 32107, s.explanationShown && !(s.functionShown && s.functionInOut));
  const bool out = s.explanationShown && !s.explanationInOut && !s.explanationDouble;
  Enable(dialog, 32108, out);
  Enable(dialog, 32109, out);
  Enable(dialog, 32110, s.explanationShown && s.explanationInOut);
  Enable(dialog, 32111, s.explanationShown && s.explanationInOut);
  Enable(dialog, 32112, s.explanationShown);
  Check(dialog, kFunctionShown, s.functionShown);
  CheckRadioButton(dialog, 32116, 32117, s.functionInOut ? 32117 : 32116);
  CheckRadioButton(dialog, 32118, 32119, s.functionOut ? 32119 : 32118);
  CheckRadioButton(dialog, 32120, 32121, s.functionIn ? 32121 : 32120);
  Check(dialog, 32122, s.functionDouble);
  for (int id : {32116, 32117, 32122}) Enable(dialog, id, s.functionShown);
  const bool fout = s.functionShown && !s.functionInOut && !s.functionDouble;
  Enable(dialog, 32118, fout);
  Enable(dialog, 32119, fout);
  Enable(dialog, 32120, s.functionShown && s.functionInOut);
  Enable(dialog, 32121, s.functionShown && s.functionInOut);
}

void BoxNameOptionsShow(HWND dialog) {
  const uint8_t* name = BoxWorkOptions().name;
  const uint8_t flags = BoxNameFlags(name);
  const bool shown = flags & 1, type = flags & 2;
  Check(dialog, kNameShown, shown);
  Check(dialog, kNameIsType, type);
  Check(dialog, kNominal, flags & 4);
  for (int id : {kNameIsType, kNameDirection, kNamePosition, 32433}) Enable(dialog, id, shown);
  Enable(dialog, 32434, type && (flags & 4));
  Enable(dialog, kNominal, shown && type);
  for (int id : {kNameCombo, 32429, 32430}) Enable(dialog, id, shown && !type);
  const bool turned = BoxNameDirection(name) == 90.0f;
  Check(dialog, kNameDirection, turned);
  SetDlgItemTextA(dialog, kNameDirection, DirectionText(turned));
  const ApparatusRecord& r = Apparatus().record;
  const std::string text = !shown ? std::string()
                           : type ? std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText))
                                  : std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), 73));
  SetDlgItemTextA(dialog, kNameCombo, text.c_str());
  SendDlgItemMessageA(dialog, kNamePosition, CB_SETCURSEL, BoxNamePosition(name), 0);
}

void PositionGridButtonsDraw(HWND dialog, const DRAWITEMSTRUCT* item, int32_t frameId, int32_t firstId, int32_t lastId,
                             int32_t selected, bool enabled) {
  if (!item) return;
  const int32_t id = static_cast<int32_t>(item->CtlID);
  RECT r = item->rcItem;
  if (id == frameId) {
    FillRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ kept = SelectObject(item->hDC, dotted);
    MoveToEx(item->hDC, (r.left + r.right) / 2, r.top, nullptr);
    LineTo(item->hDC, (r.left + r.right) / 2, r.bottom);
    MoveToEx(item->hDC, r.left, (r.top + r.bottom) / 2, nullptr);
    LineTo(item->hDC, r.right, (r.top + r.bottom) / 2);
    SelectObject(item->hDC, kept);
    DeleteObject(dotted);
    return;
  }
  if (id < firstId || id > lastId) return;
  const bool chosen = id - firstId == selected;
  HBRUSH fill = static_cast<HBRUSH>(GetStockObject(chosen ? (enabled ? BLACK_BRUSH : GRAY_BRUSH) : WHITE_BRUSH));
  FillRect(item->hDC, &r, fill);
  FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  (void)dialog;
}

INT_PTR CALLBACK BoxPictureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      g_tips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_tips, dialog, 32430, 15001, 0);
      SetToolTipWindow(&g_tips, dialog, 32429, 15002, 0);
      for (int p = 0; p <= 23; ++p) {
        char text[8];
        std::snprintf(text, sizeof text, "%i", p);
        SendDlgItemMessageA(dialog, kNamePosition, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 72, 0);
      ComboHistoryLoad(dialog, kNameCombo, kNamesSection, kNamesFile);
      SymbolTextSettingsLoad();
      BoxGraphicsLayersShow();
      // The example lies over its placeholder frame.
      if (HWND example = BoxExampleWindowCreate(dialog, kExample, BoxPicturePreviewDraw,
                                                [](BoxExampleRedrawProc) { BoxPictureExampleView(); }))
        SetWindowPos(example, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      AllShow(dialog);
      return TRUE;
    case WM_PAINT: {
      // The two pickers' frames lie under their buttons: drawn with the dialog.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      // The frame of each picker surrounds its nine buttons.
      for (int frame : {kDesignationFrame, kTableFrame}) {
        const int first = frame == kDesignationFrame ? 32201 : 32301;
        RECT around{};
        bool any = false;
        for (int id = first; id < first + 9; ++id) {
          RECT r{};
          if (!GetWindowRect(GetDlgItem(dialog, id), &r)) continue;
          if (!any) around = r;
          around = {std::min(around.left, r.left), std::min(around.top, r.top), std::max(around.right, r.right),
                    std::max(around.bottom, r.bottom)};
          any = true;
        }
        if (!any) continue;
        POINT corners[2] = {{around.left - 4, around.top - 4}, {around.right + 4, around.bottom + 4}};
        ScreenToClient(dialog, &corners[0]);
        ScreenToClient(dialog, &corners[1]);
        DRAWITEMSTRUCT draw{};
        draw.CtlID = static_cast<UINT>(frame);
        draw.hDC = dc;
        draw.rcItem = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        PositionGridButtonsDraw(dialog, &draw, frame, 0, -1, -1, false);
      }
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_DESTROY:
      BoxExampleWindowClose();
      return FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kDisplayHelp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kNamePosition && HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT sel = SendDlgItemMessageA(dialog, kNamePosition, CB_GETCURSEL, 0, 0);
        if (sel >= 0 && (BoxNameFlags(BoxWorkOptions().name) & 1))
          BoxNamePositionSet(BoxWorkOptions().name, static_cast<uint8_t>(sel));
        return TRUE;
      }
      if (id == kNameCombo) {
        if (HIWORD(wParam) == CBN_EDITCHANGE && (BoxNameFlags(BoxWorkOptions().name) & 3) == 1) {
          char text[73] = {};
          GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
          std::memcpy(BoxWorkOptions().name, text, sizeof text);
        } else if (HIWORD(wParam) == CBN_SELCHANGE && (BoxNameFlags(BoxWorkOptions().name) & 3) == 1) {
          // A name taken from the history.
          const LRESULT sel = SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0);
          char text[256] = {};
          if (sel >= 0 && SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXTLEN, sel, 0) < 256)
            SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
          std::memcpy(BoxWorkOptions().name, text, kNameHistoryChars - 1);
          BoxWorkOptions().name[kNameHistoryChars - 1] = 0;
          AllShow(dialog);
        }
        return TRUE;
      }
      return Command(dialog, id) ? TRUE : FALSE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const BoxDisplaySwitches& s = S();
      if (!item) return TRUE;
      if (item->CtlID == kDesignationFrame || (item->CtlID >= 32201 && item->CtlID <= 32209))
        PositionGridButtonsDraw(dialog, item, kDesignationFrame, 32201, 32209, s.designationPosition,
                                s.designationShown && s.designationOwn);
      else
        PositionGridButtonsDraw(dialog, item, kTableFrame, 32301, 32309, s.tablePosition, s.tableShown && s.tableOwn);
      return TRUE;
    }
    default: return FALSE;
  }
}

void BoxPicturePreviewDraw() {
  BoxWorkState& w = BoxWork();
  if (w.boxIndex < 0 || w.boxIndex >= kBoxParts) return;
  BoxWorkOptionsPack();
  const BoxFlagBytes flags = BoxLayoutFlagsPack(S());
  BoxRecord& box = Apparatus().terminals.placement[w.boxIndex];
  box.width = static_cast<int16_t>(w.width);
  box.height = static_cast<int16_t>(w.rows * 5);
  NominalTextBlock block;
  std::memcpy(&block, BoxWorkOptions().name, sizeof block);
  // The example is built alone in the paste buffer, which the example window shows; the
  // page's drawing is never touched.
  DrawingDataAdress(0);
  grafik_layers_clear();
  TerminalPlacementDraw(w.boxIndex, flags.designation, flags.table, flags.explanation, flags.function, block);
  WindowRedrawExt();
}

void BoxPictureExampleView() {
  const BoxWorkState& w = BoxWork();
  const double height = std::max(w.rows * 5, kBoxMinimumHeight);
  double* view = BoxExample().view;
  view[0] = -10;
  view[1] = -10;
  view[2] = w.width + 10;
  view[3] = height + 10;
}

INT_PTR BoxPictureSettingsDialog(HWND owner) {
  DrawingDataAdress(0);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "BoxPeacePictureSet", owner, BoxPictureSettingsDlgProc, 0);
  DrawingDataAdress(1);
  return result;
}

INT_PTR BoxPartPictureSettingsDialog(HWND owner, int32_t boxIndex) {
  BoxWorkState& work = BoxWork();
  const int32_t kept = work.boxIndex;
  work.boxIndex = boxIndex;
  const INT_PTR result = BoxPictureSettingsDialog(owner);
  work.boxIndex = kept;
  return result;
}

void BoxPictureSettingsButton(HWND dialog) {
  BoxWorkState& w = BoxWork();
  if (w.boxIndex >= 0 && w.boxIndex < kBoxParts) {
    BoxRecord& box = Apparatus().terminals.placement[w.boxIndex];
    box.width = static_cast<int16_t>(w.width);
    box.height = static_cast<int16_t>(w.rows * 5);
  }
  RecordTextSet(Apparatus().record.designation, DeviceEdit().deviceName);
  BoxPictureSettingsDialog(dialog);
  Check(dialog, 10405, S().designationShown);
  Check(dialog, 10413, S().tableShown);
}
