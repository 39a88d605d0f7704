// Qv_Picture: the graphic base's add-on that puts a BMP picture into the drawing. Its
// dialog chooses the file and the size; the picture is loaded into the base's picture
// memory, kept as a compressed ".bm_" work file and placed where the user clicks.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "addon_modules.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base_utils.h"
#include "block_commands.h"
#include "host_base_state.h"
#include "qv_picture.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "drawing_settings.h"
#include "measurement.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "point_input.h"
#include "work_area.h"
#include "picture_load.h"
#include "qv_compress.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "shell_startup.h"
#include "spin_buttons.h"
#include "tarvo_export.h"
#include "toolbar_state.h"
#include "undo.h"
#include "win32.h"

namespace {

char g_HelpPath[MAX_PATH];

void ModuleEnd() {
  PictureModuleState& p = Picture();
  if (p.resources) FreeLibrary(p.resources);
  p.resources = nullptr;
  PostMessageA(p.host->MainWindowHandle, WM_COMMAND, 611, 0);
  // The base frees the module on 611 through its own release routine.
  p.host->PointCancelHook = reinterpret_cast<HostVoidHook>(&PictureLibFree);
}

void SaveFactors() {
  PictureModuleState& p = Picture();
  BaseState& s = *HostBaseState(p.host);
  p.savedFactors[0] = s.PasteFactors[0], p.savedFactors[1] = s.PasteFactors[1];
  s.PasteFactors[0] = s.PasteFactors[1] = 1.0;
  p.factorsSaved = true;
}

void RestoreFactors() {
  PictureModuleState& p = Picture();
  if (!p.factorsSaved) return;
  BaseState& s = *HostBaseState(p.host);
  s.PasteFactors[0] = p.savedFactors[0], s.PasteFactors[1] = p.savedFactors[1];
  p.factorsSaved = false;
}

void ShowNumber(HWND dialog, int id, const char* format, double v, const char* tail = "") {
  char text[64], line[80];
  FormatNumberSafe(text, format, v);
  std::snprintf(line, sizeof line, "%s%s", text, tail);
  SetDlgItemTextA(dialog, id, line);
}

void ShowScale(HWND dialog, bool x, bool guarded) {
  PictureModuleState& p = Picture();
  p.guard = guarded;
  ShowNumber(dialog, x ? 1002 : 1005, "%-10.5f", x ? p.scaleX : p.scaleY);
  p.guard = false;
}

void ShowSize(HWND dialog, bool x) {
  PictureModuleState& p = Picture();
  p.guard = true;
  ShowNumber(dialog, x ? 1008 : 1012, "%-10.2f", x ? p.ownWidth * p.scaleX : p.ownHeight * p.scaleY, "[mm]");
  p.guard = false;
}

void DialogFill(HWND dialog) {
  PictureModuleState& p = Picture();
  SetDlgItemTextA(dialog, 2001, p.state.name[0] ? p.state.name : " -");
  SetDlgItemTextA(dialog, 2002, p.state.folder[0] ? p.state.folder : " -");
  static const int kControls[] = {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,
                                  1012, 1013, 1014, 1015, 1104, 1107, IDOK};
  for (int id : kControls) EnableWindow(GetDlgItem(dialog, id), p.loaded);
  if (p.loaded) {
    ShowSize(dialog, true);
    ShowSize(dialog, false);
    ShowNumber(dialog, 1017, "%-10.2f", p.ownWidth, "[mm]");
    ShowNumber(dialog, 1016, "%-10.2f", p.ownHeight, "[mm]");
  } else {
    for (int id : {1008, 1012, 1017, 1016}) SetDlgItemTextA(dialog, id, " -");
  }
  ShowScale(dialog, true, true);
  ShowScale(dialog, false, true);
}

void LastLoad(HWND dialog) {
  PictureModuleState& p = Picture();
  char path[300];
  std::snprintf(path, sizeof path, "%s%s", p.state.folder, p.state.name);
  if (PictureSlotLoad(dialog, p.state.name, path) >= 0) PictureSizeSet();
}

void ChooseFile(HWND dialog) {
  PictureModuleState& p = Picture();
  char buffer[300] = "*.BMP", title[128] = "";
  LoadStringA(p.resources, 134, title, sizeof title);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = "*.BMP\0*.BMP\0*.*\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.lpstrInitialDir = p.state.folder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = "BMP";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return;
  const char* slash = std::strrchr(buffer, '\\');
  const char* file = slash ? slash + 1 : buffer;
  char name[64];
  std::snprintf(name, sizeof name, "%.60s", file);
  if (char* dot = std::strrchr(name, '.')) std::strcpy(dot + 1, "Bmp");
  if (std::strlen(name) >= 20) {
    name[20] = 0;
    PictureBoxQuestion(dialog, 6, name);
    return;
  }
  if (PictureSlotLoad(dialog, name, buffer) < 0) {
    DialogFill(dialog);
    return;
  }
  std::snprintf(p.state.name, sizeof p.state.name, "%s", name);
  std::snprintf(p.state.folder, sizeof p.state.folder, "%.*s", int(slash ? slash - buffer + 1 : 0), buffer);
  PictureSizeSet();
  DialogFill(dialog);
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, TRUE);
}

INT_PTR CALLBACK TargetExistsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      MessageBeep(0);
      SetDlgItemTextA(dialog, 11002, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 11004) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// 1 when the dialog may end.
int32_t WorkFileWrite(HWND dialog) {
  PictureModuleState& p = Picture();
  char target[MAX_PATH + 32];
  PictureWorkFileName(p.state.name, target, sizeof target);
  if (GetFileAttributesA(target) != INVALID_FILE_ATTRIBUTES) {
    const INT_PTR r = DialogBoxParamA(p.resources, "TkBmCelTmpFileDialogBox", dialog, TargetExistsProc,
                                      reinterpret_cast<LPARAM>(p.state.name));
    if (r == IDCANCEL) return 0;
    if (r == IDOK) return 1;
  }
  char source[300];
  std::snprintf(source, sizeof source, "%s%s", p.state.folder, p.state.name);
  HourGlassOn();
  QvCompress(source, target);
  HourGlassOff();
  return 1;
}

void ScaleFromText(HWND dialog, bool x) {
  PictureModuleState& p = Picture();
  if (p.guard) return;
  char text[64];
  GetDlgItemTextA(dialog, x ? 1002 : 1005, text, sizeof text);
  const double v = qv_atof(text);
  if (!(v >= 0.001) || !std::isfinite(v)) return;
  (x ? p.scaleX : p.scaleY) = v;
  if (p.loaded) ShowSize(dialog, x);
}

void SizeFromText(HWND dialog, bool x) {
  PictureModuleState& p = Picture();
  if (p.guard || p.initialising) return;
  char text[64];
  GetDlgItemTextA(dialog, x ? 1008 : 1012, text, sizeof text);
  const double v = qv_atof(text), own = x ? p.ownWidth : p.ownHeight;
  if (!(v >= 0.001) || !std::isfinite(v) || !(std::fabs(own) >= 0.0001)) return;
  (x ? p.scaleX : p.scaleY) = v / own;
  ShowScale(dialog, x, true);
}

void StepSize(HWND dialog, bool x, double delta) {
  PictureModuleState& p = Picture();
  const double own = x ? p.ownWidth : p.ownHeight;
  if (!(std::fabs(own) >= 0.0001)) return;
  const double size = own * (x ? p.scaleX : p.scaleY) + delta;
  if (!(size >= 0.001)) return;
  (x ? p.scaleX : p.scaleY) = size / own;
  ShowScale(dialog, x, false);
}

void StepScale(HWND dialog, bool x, double delta) {
  PictureModuleState& p = Picture();
  double& s = x ? p.scaleX : p.scaleY;
  if (delta < 0 && s < 0.501) return;
  s += delta;
  ShowScale(dialog, x, false);
}

INT_PTR CALLBACK PictureDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PictureModuleState& p = Picture();
  switch (message) {
    case WM_INITDIALOG:
      p.initialising = true;
      LastLoad(dialog);
      DialogFill(dialog);
      DialogBoxKozepre(p.host->MainWindowHandle, dialog);
      p.initialising = false;
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = int(wParam);
      if (id == 1003 || id == 1006 || id == 1009 || id == 1013) CheckIncrementButton(item, 1, dialog);
      else if (id == 1004 || id == 1007 || id == 1010 || id == 1014) CheckIncrementButton(item, 2, dialog);
      else BlokkExamplePaint(dialog, id, 1);
      return TRUE;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, 32000);
      return FALSE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), g_HelpPath, HH_HELP_CONTEXT, 235);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case 1002: case 1005:
          if (code == EN_CHANGE) ScaleFromText(dialog, id == 1002);
          return TRUE;
        case 1008: case 1012:
          if (code == EN_CHANGE) SizeFromText(dialog, id == 1008);
          return TRUE;
        case 1003: StepScale(dialog, true, 0.5); return TRUE;
        case 1004: StepScale(dialog, true, -0.5); return TRUE;
        case 1006: StepScale(dialog, false, 0.5); return TRUE;
        case 1007: StepScale(dialog, false, -0.5); return TRUE;
        case 1009: StepSize(dialog, true, 0.5); return TRUE;
        case 1010: StepSize(dialog, true, -0.5); return TRUE;
        case 1013: StepSize(dialog, false, 0.5); return TRUE;
        case 1014: StepSize(dialog, false, -0.5); return TRUE;
        case 1011: case 1015: {
          double measured = 0;
          const double own = id == 1011 ? p.ownWidth : p.ownHeight;
          if (!MeresBufferLekerdezes(dialog, 1, &measured, id) || !(measured >= 0.001) || !(std::fabs(own) >= 0.0001)) {
            MessageBeep(0);
            return TRUE;
          }
          (id == 1011 ? p.scaleX : p.scaleY) = measured / own;
          ShowScale(dialog, id == 1011, false);
          return TRUE;
        }
        case 1104: p.scaleX = 1; ShowScale(dialog, true, false); return TRUE;
        case 1107: p.scaleY = 1; ShowScale(dialog, false, false); return TRUE;
        case 2082: HtmlHelpA(GetDesktopWindow(), g_HelpPath, HH_HELP_CONTEXT, 235); return TRUE;
        case 11001: ChooseFile(dialog); return TRUE;
        case IDOK:
          if (WorkFileWrite(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: case 21004: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

int32_t PicturePlaceStep() {
  PictureModuleState& p = Picture();
  ApplDllVezMu& h = *p.host;
  double points[8];
  if (GetPoint(points) == POINT_RESULT_POINT) {
    PictureBlock& pic = HostBaseState(&h)->Picture;
    pic.refX = pic.extraX = points[0];
    pic.refY = pic.extraY = points[1];
    CommandTypeChange();
    DrawingDataAdress(1);
    record_write(REC_PICTURE);
    set_draw_maszk(1);
    BitmapDraw(2);
    InvalidateRect(h.MainWindowHandle, &h.WorkAreaRect, FALSE);
  }
  ProcessClear();
  ModuleEnd();
  RestoreFactors();
  return CommandProcessing();
}

int32_t PicturePlaceCancelCheck() {
  double points[8];
  if (GetPoint(points) != POINT_RESULT_POINT) {
    ProcessClear();
    ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
    ModuleEnd();
    RestoreFactors();
  }
  return CommandProcessing();
}

void PicturePlaceStart() {
  PictureModuleState& p = Picture();
  SaveFactors();
  ProcessClear();
  PressedToolBar(610);
  p.host->PastePlaceState = 2;
  const BaseState& s = *HostBaseState(p.host);
  SetBlokkRubberSize(0, 0, s.PasteFrame[2] - s.PasteFrame[0], s.PasteFrame[3] - s.PasteFrame[1]);
  ProcessParam(1);
  ProcessItem(Point, rubber_paste, 27, nullptr, 0);
  ProcessItem(PicturePlaceCancelCheck, nullptr, 0, nullptr, 0);
  ProcessItem(PicturePlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace

TARVO_EXPORT int32_t BitPictureApplMain(ApplDllVezMu* host) {
  if (!host || host->RecordLength != APPL_DLL_VEZ_MU_LENGTH ||
      std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) != 0) {
    BoxQuestion(142, "BitPictureApplMain", 16);
    if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
    return 0;
  }
  PictureModuleState& p = Picture();
  p = PictureModuleState{};
  p.host = host;
  char rcPath[261];
  SetSystemRcName("\\TarvoWin32\\Qv_Picture", rcPath, sizeof rcPath);
  p.resources = LoadLibraryA(rcPath);
  if (!p.resources) {
    BaseMessageBox(host->MainWindowHandle, rcPath, "LoadLibrary ERROR", 0);
    ModuleEnd();
    return 0;
  }
  SetSystemHelpName("ReveRozara", g_HelpPath, sizeof g_HelpPath);
  ReadPictureState();
  SaveFactors();
  const INT_PTR r = DialogBoxParamA(p.resources, "ApplDialogBox", host->MainWindowHandle, PictureDlgProc, 0);
  RestoreFactors();
  if (r != 1) {
    ModuleEnd();
    return 0;
  }
  WritePictureState();
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  PictureBlock& pic = HostBaseState(host)->Picture;
  std::memset(pic.name, 0, sizeof pic.name);
  std::snprintf(pic.name, sizeof pic.name, "%.20s", p.state.name);
  std::memcpy(pic.nameCopy, pic.name, sizeof pic.name);
  pic.width = pic.unrotatedWidth = p.scaleX * p.ownWidth;
  pic.height = pic.unrotatedHeight = p.scaleY * p.ownHeight;
  pic.refX = pic.refY = pic.extraX = pic.extraY = 0;
  pic.angle = 0;
  BaseState& s = *HostBaseState(host);
  s.PasteFrame[0] = s.PasteFrame[1] = 0;
  s.PasteFrame[2] = pic.width, s.PasteFrame[3] = pic.height;
  SetWriteLayer(host->DrawingSettingsRecord->ActiveLayer);
  record_write(REC_PICTURE);
  DrawingDataAdress(1);
  PicturePlaceStart();
  return 1;
}
