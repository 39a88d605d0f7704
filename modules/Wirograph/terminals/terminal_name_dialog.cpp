// The terminal name text dialog and the writer of the name text.
#include "terminals/terminal_name_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "drawing_scale.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"
#include "layer_dialogs.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_settings.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_names_layer.h"
#include "terminals/terminal_sign_dialog.h"
#include "undo.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr char kNamesSection[] = "Names";
constexpr int kNameCombo = 1656;
constexpr int kHistoryWrite = 2071, kHistoryRemove = 2072;
constexpr int kTextAttributes = 302;
constexpr int kAngle = 353;
constexpr int kFirstAnchor = 2051, kLastAnchor = 2059;
constexpr int kExample = 1616;
constexpr int kDefaultStore = 2073, kDefaultLoad = 2074;
constexpr int kPickerFrame = 2050;
// Tool tip texts of the electrical library's string table.
constexpr int32_t kElectricalTexts = 1;
constexpr int kChooseLayer = 32015, kLayerName = 32017, kCurrentLayer = 32018, kNamesLayer = 32019;
constexpr int kLayerOption = 32020;
constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kCurrentAddress = 1002;

// The defaults of the name text in the project settings record.
constexpr size_t kDefaultAttrib = 3942, kDefaultDx = 3994, kDefaultDy = 4002, kDefaultLayer = 4010;

struct NameDialog {
  char name[kTerminalNameChars] = {};
  TextAttrib attrib{};
  double dx = 0, dy = 0;
  int32_t layer = 0;
  bool changed = false;
  bool painted = false;
  bool painting = false;
  HWND dialog = nullptr;
  ToolTipList tips{};
};
NameDialog& Work() {
  static NameDialog work;
  return work;
}

// Set when the names history file was written in the dialog: the modify dialog reloads
// its own history then.
bool& NamesFileChanged() {
  static bool changed = false;
  return changed;
}

DrawingSettings* Drawing() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

const char* AngleCaption(double angle) {
  static const std::string horizontal = "Vízszintes irányú.."_cp.c_str();
  static const std::string vertical = "Függőleges irányú.."_cp.c_str();
  return angle == 90.0 ? vertical.c_str() : horizontal.c_str();
}

void AngleShow(HWND dialog) {
  SetDlgItemTextA(dialog, kAngle, AngleCaption(Work().attrib.angle));
  CheckDlgButton(dialog, kAngle, Work().attrib.angle == 90.0 ? BST_CHECKED : BST_UNCHECKED);
}

// The anchor of the name text on the position picker: the chosen square black.
void AnchorsShow(HWND dialog) { raster::DrawPositionPicker(dialog, Work().attrib.alignment); }

void LayerShow(HWND dialog) {
  const NameDialog& w = Work();
  char name[LAYER_NAME_SIZE + 1] = "";
  if (const DrawingSettings* d = Drawing(); d && w.layer >= 1 && w.layer <= LAYER_COUNT)
    std::memcpy(name, d->Layers.Names[w.layer - 1], LAYER_NAME_SIZE);
  char text[48];
  std::snprintf(text, sizeof text, "%i: %s", w.layer, name);
  SetDlgItemTextA(dialog, kLayerName, text);
  FillLayerModeCombo(dialog, w.layer);
}

void Repaint(HWND dialog) {
  if (!Work().painted) return;
  if (HWND example = GetDlgItem(dialog, kExample)) InvalidateRect(example, nullptr, TRUE);
  TerminalNameExampleDraw(dialog, kExample);
}

void Changed(HWND dialog) {
  Work().changed = true;
  Repaint(dialog);
}

void HistoryShow(HWND dialog) {
  SendDlgItemMessageA(dialog, kNameCombo, CB_RESETCONTENT, 0, 0);
  ComboHistoryLoad(dialog, kNameCombo, kNamesSection, kNamesFile);
  SetDlgItemTextA(dialog, kNameCombo, Work().name);
}

uint8_t* Settings() { return ModuleSettingsRecord(); }

void DefaultsStore() {
  uint8_t* record = Settings();
  if (!record) return;
  const NameDialog& w = Work();
  std::memcpy(record + kDefaultAttrib, &w.attrib, sizeof w.attrib);
  std::memcpy(record + kDefaultDx, &w.dx, sizeof w.dx);
  std::memcpy(record + kDefaultDy, &w.dy, sizeof w.dy);
  record[kDefaultLayer] = static_cast<uint8_t>(w.layer);
  record[0] = 1;
}

void DefaultsLoad() {
  const uint8_t* record = Settings();
  if (!record) return;
  NameDialog& w = Work();
  std::memcpy(&w.attrib, record + kDefaultAttrib, sizeof w.attrib);
  std::memcpy(&w.dx, record + kDefaultDx, sizeof w.dx);
  std::memcpy(&w.dy, record + kDefaultDy, sizeof w.dy);
  // A stored record may hold anything: the offset stays within the sliders' range.
  if (!std::isfinite(w.dx)) w.dx = 0;
  if (!std::isfinite(w.dy)) w.dy = 0;
  w.dx = std::fmax(-2.0, std::fmin(2.0, w.dx));
  w.dy = std::fmax(-2.0, std::fmin(2.0, w.dy));
  if (w.attrib.alignment < 0 || w.attrib.alignment > 8) w.attrib.alignment = 0;
  w.layer = record[kDefaultLayer];
  TerminalNameLayerCheck(&w.layer);
}

void SliderMoved(HWND dialog, HWND bar, int code) {
  if (code != TB_THUMBTRACK && code != TB_ENDTRACK) return;
  const raster::PositionTrackbars& bars = raster::DialogPositionTrackbars();
  const int32_t position = static_cast<int32_t>(SendMessageA(bar, TBM_GETPOS, 0, 0));
  NameDialog& w = Work();
  if (bar == bars.horizontal) {
    const double dx = NameOffsetDx(position);
    if (dx == w.dx) return;
    w.dx = dx;
  } else if (bar == bars.vertical) {
    const double dy = NameOffsetDy(position);
    if (dy == w.dy) return;
    w.dy = dy;
  } else {
    return;
  }
  Changed(dialog);
}

void NameRead(HWND dialog, char* name) {
  char text[kTerminalNameChars + 1] = {};
  GetDlgItemTextA(dialog, kNameCombo, text, kTerminalNameChars);
  std::memset(name, 0, kTerminalNameChars);
  std::memcpy(name, text, strnlen(text, kTerminalNameChars - 1));
}

void Open(HWND dialog) {
  NameDialog& w = Work();
  TerminalEditState& s = CurrentTerminalEdit();
  w = NameDialog{};
  w.dialog = dialog;
  std::memcpy(w.name, s.name.edited.text, sizeof w.name);
  if (!w.name[0]) std::memcpy(w.name, LastConfirmedTerminalName().text, sizeof w.name);
  w.name[kTerminalNameChars - 1] = '\0';
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, kTerminalNameChars - 1, 0);
  HistoryShow(dialog);
  w.attrib = s.nameAttrib;
  w.dx = s.nameDx;
  w.dy = s.nameDy;
  w.layer = s.nameLayer;
  LayerShow(dialog);
  AngleShow(dialog);
  AnchorsShow(dialog);
  raster::CreatePositionTrackbars(dialog);
  NameOffsetSlidersSet(2);
  NamesFileChanged() = false;
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&w.tips, dialog, kHistoryRemove, 15002, kElectricalTexts);
  SetToolTipWindow(&w.tips, dialog, kHistoryWrite, 15001, kElectricalTexts);
  for (auto [control, text] : {std::pair{kTextAttributes, 4617}, std::pair{kDefaultLoad, 4619},
                               std::pair{kDefaultStore, 4618}, std::pair{kNamesLayer, 4649},
                               std::pair{kCurrentLayer, 4650}, std::pair{kChooseLayer, 4652}})
    SetToolTipWindow(&w.tips, dialog, control, text, 0);
}

}  // namespace

double NameOffsetDx(int32_t position) { return position * 4 * 0.0625 - 2; }
double NameOffsetDy(int32_t position) { return 2 - position * 4 * 0.0625; }

void NameOffsetSlidersSet(double range) {
  const NameDialog& w = Work();
  raster::PositionTrackbarsSet(raster::DialogPositionTrackbars(), w.dx, w.dy, range);
}

void TerminalNamesLayerOptionStore(HWND dialog, int32_t layer) {
  if (layer == 0) return;
  int32_t names = 0;
  if (!FindTerminalNamesLayer(&names) || names != layer) return;
  DrawingSettings* d = Drawing();
  if (!d || layer < 1 || layer > LAYER_COUNT) return;
  const LRESULT option = SendDlgItemMessageA(dialog, kLayerOption, CB_GETCURSEL, 0, 0);
  if (option < 0 || option > 2) return;
  if (d->Layers.States[layer - 1] != option) d->Modified = 1;
  d->Layers.States[layer - 1] = static_cast<int16_t>(option);
}

void TerminalNameExampleDraw(HWND dialog, int32_t item) {
  NameDialog& w = Work();
  if (item != kExample || w.painting) return;
  w.painting = true;
  w.painted = true;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  // The terminal sample of the modify dialog, with the name as this dialog edits it.
  TerminalEditState& s = CurrentTerminalEdit();
  const TerminalName name = s.name.edited;
  const TextAttrib attrib = s.nameAttrib;
  const double dx = s.nameDx, dy = s.nameDy;
  std::memcpy(s.name.edited.text, w.name, sizeof s.name.edited.text);
  s.nameAttrib = w.attrib;
  s.nameDx = w.dx, s.nameDy = w.dy;
  TerminalSampleGuides(true);
  TerminalSamplePaint();
  s.name.edited = name;
  s.nameAttrib = attrib;
  s.nameDx = dx, s.nameDy = dy;
  TerminalSampleWindowSet();
  BlokkExamplePaint(dialog, kExample, 1);
  DrawingDataAdress(1);
  w.painting = false;
}

void TerminalNameTextWrite(int32_t column, int32_t row, const char* text, int32_t graphicType, double dx, double dy,
                           const TextAttrib& attrib) {
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  CommandTypeChange();
  // Every earlier name text at the cell goes: erased on the screen, then deleted.
  raster::TerminalCellTextsVisit(
      column, row, graphicType,
      [](int32_t address, void*) {
        set_draw_maszk(0);
        DrawRecordOnTargets(1, address);
        set_draw_maszk(1);
        set_record_sign(0, address);
      },
      nullptr);
  set_command_arrow();
  if (!text || !text[0]) return;
  const int32_t current = GetWriteLayer();
  const int32_t layer = CurrentTerminalEdit().nameLayer;
  SetWriteLayer(layer >= 1 && layer <= LAYER_COUNT ? layer : current);
  SetWriteGrafikType(graphicType);
  TextRecordWrite(&attrib, px + dx, py + dy, attrib.angle, kTerminalNameChars - 1, text);
  SetWriteGrafikType(0);
  const DrawingSettings* d = Drawing();
  SetWriteLayer(d ? d->ActiveLayer : current);
  logical::LogicalPageMarkChanged();
}

INT_PTR CALLBACK TerminalNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  NameDialog& w = Work();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&w.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) >= kPickerFrame && static_cast<int32_t>(wParam) <= kLastAnchor) {
        AnchorsShow(dialog);
        return TRUE;
      }
      TerminalNameExampleDraw(dialog, static_cast<int32_t>(wParam));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      SliderMoved(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id >= kFirstAnchor && id <= kLastAnchor) {
        w.attrib.alignment = id - kFirstAnchor;
        AnchorsShow(dialog);
        Changed(dialog);
        return TRUE;
      }
      switch (id) {
        case kNameCombo:
          if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
            char name[kTerminalNameChars] = {};
            if (code == CBN_SELCHANGE) {
              const LRESULT index = SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0);
              char entry[256] = {};
              if (index >= 0 && SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXTLEN, index, 0) < 256)
                SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry));
              std::memcpy(name, entry, strnlen(entry, kTerminalNameChars - 1));
            } else {
              NameRead(dialog, name);
            }
            if (std::strncmp(name, w.name, sizeof name) != 0) {
              std::memcpy(w.name, name, sizeof name);
              Repaint(dialog);
            }
          }
          return TRUE;
        case kTextAttributes: {
          TextAttrib kept{};
          GetTextAttrib(&kept);
          PutTextAttrib(&w.attrib);
          if (SetTextAttrib(dialog)) {
            GetTextAttrib(&w.attrib);
            AnchorsShow(dialog);
            AngleShow(dialog);
            Changed(dialog);
          }
          PutTextAttrib(&kept);
          return TRUE;
        }
        case kAngle:
          w.attrib.angle = w.attrib.angle == 90.0 ? 0.0 : 90.0;
          AngleShow(dialog);
          Changed(dialog);
          return TRUE;
        case kHistoryWrite:
        case kHistoryRemove: {
          int changed = 0;
          NameRead(dialog, w.name);
          if (LOWORD(wParam) == kHistoryWrite)
            ComboHistoryWrite(dialog, kNameCombo, kNamesSection, kNamesFile, kTerminalNameChars, &changed);
          else
            ComboHistoryRemoveText(dialog, kNameCombo, kNamesSection, kNamesFile, kTerminalNameChars, &changed);
          NamesFileChanged() = true;
          HistoryShow(dialog);
          return TRUE;
        }
        case kDefaultStore:
          DefaultsStore();
          return TRUE;
        case kDefaultLoad:
          DefaultsLoad();
          AngleShow(dialog);
          AnchorsShow(dialog);
          NameOffsetSlidersSet(2);
          LayerShow(dialog);
          Changed(dialog);
          return TRUE;
        case kCurrentLayer:
          if (const DrawingSettings* d = Drawing(); d && d->ActiveLayer != 0) {
            w.layer = d->ActiveLayer;
            LayerShow(dialog);
            Changed(dialog);
            return TRUE;
          }
          [[fallthrough]];
        case kChooseLayer: {
          SetDrawingMod(7);
          int32_t layer = w.layer;
          if (ChooseLayer(dialog, kChooseLayer, &layer) && layer >= 1 && layer <= LAYER_COUNT) {
            w.layer = layer;
            LayerShow(dialog);
            Changed(dialog);
          }
          return TRUE;
        }
        case kNamesLayer:
          EnsureTerminalNamesLayer(&w.layer);
          LayerShow(dialog);
          Changed(dialog);
          return TRUE;
        case IDOK: {
          TerminalEditState& s = CurrentTerminalEdit();
          NameRead(dialog, s.name.edited.text);
          s.nameAttrib = w.attrib;
          s.nameLayer = w.layer;
          s.nameDx = w.dx;
          s.nameDy = w.dy;
          TerminalNamesLayerOptionStore(dialog, w.layer);
          if (w.changed) s.nameAttribChanged = true;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

int32_t TerminalNameDialog(HWND owner) {
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsNevMegadBox", owner, TerminalNameDlgProc, 0));
}

bool TerminalNamesFileChanged() { return NamesFileChanged(); }
