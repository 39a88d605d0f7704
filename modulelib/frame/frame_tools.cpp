// Frame services of the module's dialogs and tool bar.
#include "frame/frame_tools.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "record_api.h"
#include "win32_gdi_shell.h"

namespace modulekit {

namespace {

int32_t g_layerIndex[LAYER_COMBO_ENTRIES];

// A plain button face: the image centred, the edge raised, sunken or flat (disabled).
void PlainIconButton(const DRAWITEMSTRUCT* item, HANDLE image, int32_t look) {
  const RECT r = item->rcItem;
  HBRUSH face = CreateSolidBrush(look == 1 ? 0xF2F2F2 : GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &r, face);
  DeleteObject(face);
  const int shift = look == 1 ? 1 : 0;
  if (image) {
    const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    DrawIconEx(item->hDC, (r.left + r.right - w) / 2 + shift, (r.top + r.bottom - h) / 2 + shift,
               static_cast<HICON>(image), w, h, 0, nullptr, DI_NORMAL);
  }
  const COLORREF light = look == 1 ? 0x404040 : 0xFFFFFF, dark = look == 1 ? 0xFFFFFF : 0x404040;
  EdgeLineDraw(item->hDC, light, r.left, r.bottom - 1, r.left, r.top);
  EdgeLineDraw(item->hDC, light, r.left, r.top, r.right - 1, r.top);
  EdgeLineDraw(item->hDC, dark, r.right - 1, r.top, r.right - 1, r.bottom - 1);
  EdgeLineDraw(item->hDC, dark, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
}

}  // namespace

int32_t* LayerComboIndex() { return g_layerIndex; }

void FillLayerCombo(HWND dialog, int32_t comboId) {
  std::memset(g_layerIndex, 0, sizeof g_layerIndex);
  ApplDllVezMu* host = ModuleHost();
  HWND combo = GetDlgItem(dialog, comboId);
  if (host == nullptr || host->DrawingSettingsRecord == nullptr || combo == nullptr) return;
  const LayerTable& layers = host->DrawingSettingsRecord->Layers;
  int32_t entries = 0;
  for (int32_t layer = 1; layer <= LAYER_COUNT; ++layer) {
    if (layers.States[layer - 1] != 1) continue;
    char name[LAYER_NAME_SIZE + 16];
    if (layers.Names[layer - 1][0] == 0)
      std::snprintf(name, sizeof name, "%i.???...", layer);
    else
      std::snprintf(name, sizeof name, "%.*s", LAYER_NAME_SIZE - 1, layers.Names[layer - 1]);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    g_layerIndex[entries++] = layer;
  }
  const int32_t write = GetWriteLayer();
  if (write < 1 || write > LAYER_COUNT) return;
  char current[LAYER_NAME_SIZE + 1];
  std::snprintf(current, sizeof current, "%.*s", LAYER_NAME_SIZE - 1, layers.Names[write - 1]);
  SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current));
}

HWND& ModuleToolbar() {
  static HWND toolbar = nullptr;
  return toolbar;
}

void SetToolbarButtonChecked(int32_t commandId, int32_t flag) {
  HWND toolbar = ModuleToolbar();
  if (toolbar == nullptr) return;
  LRESULT state = SendMessageA(toolbar, TB_GETSTATE, static_cast<WPARAM>(commandId), 0);
  if (state < 0) return;
  if (flag != 0)
    state &= ~(TBSTATE_CHECKED | TBSTATE_PRESSED);
  else
    state |= TBSTATE_CHECKED | TBSTATE_PRESSED;
  SendMessageA(toolbar, TB_SETSTATE, static_cast<WPARAM>(commandId), MAKELPARAM(state, 0));
}

IconButtonPainter& ModuleIconButtonPainter() {
  static IconButtonPainter painter = nullptr;
  return painter;
}

int32_t DrawIconButtonItem(const DRAWITEMSTRUCT* item, int32_t controlId, HANDLE image, int32_t pushFlag) {
  if (item == nullptr || item->CtlType != ODT_BUTTON) return 0;
  if (static_cast<int32_t>(item->CtlID) != controlId) return static_cast<int32_t>(item->CtlID);
  int32_t look = 1;
  if (item->itemState & ODS_DISABLED)
    look = 2;
  else if (pushFlag)
    look = (item->itemState & ODS_SELECTED) ? 1 : 0;
  IconButtonPainter painter = ModuleIconButtonPainter();
  (painter ? painter : PlainIconButton)(item, image, look);
  return controlId;
}

ImageStrip& ModuleImageStrip() {
  static ImageStrip strip{};
  return strip;
}

bool ModuleImageStripLoad(HINSTANCE instance, const char* name) {
  ImageStrip& strip = ModuleImageStrip();
  if (strip.bitmap) return false;
  const HBITMAP bitmap = LoadBitmapA(instance, name);
  if (!bitmap) return false;
  BITMAP info{};
  strip = ImageStrip{bitmap, GetObjectA(bitmap, sizeof info, &info) ? info.bmHeight : 16};
  return true;
}

void ModuleImageStripRelease() {
  ImageStrip& strip = ModuleImageStrip();
  if (strip.bitmap) DeleteObject(strip.bitmap);
  strip = ImageStrip{nullptr, 0};
}

void DrawImageStripCell(HDC dc, int32_t x, int32_t y, int32_t unused, int32_t bottom, int32_t index) {
  (void)unused;
  const ImageStrip& strip = ModuleImageStrip();
  if (dc == nullptr || strip.bitmap == nullptr || strip.imageWidth <= 0 || index < 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, strip.bitmap);
  BitBlt(dc, x, y, strip.imageWidth, bottom - y, memory, index * strip.imageWidth, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void DialogBitmapsDelete(DialogButtonRecord* buttons) {
  if (buttons == nullptr) return;
  for (int32_t i = 0; i < DIALOG_BUTTON_SET; ++i) {
    if (buttons[i].bitmap) DeleteObject(buttons[i].bitmap);
    buttons[i].bitmap = nullptr;
  }
}

char* StringToNewCString(std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  text.clear();
  text.shrink_to_fit();
  return copy;
}

HWND& LinkInfoWindow() {
  static HWND window = nullptr;
  return window;
}

void CloseLinkInfoWindow() {
  HWND& window = LinkInfoWindow();
  if (window && IsWindow(window)) DestroyWindow(window);
  window = nullptr;
}

void ReleasePageMemoryBlock(PageMemoryBlock* block) {
  if (block == nullptr) return;
  TarvoMemFree(&block->handle);
  block->pointer = nullptr;
}

bool ModuleWindowClassRegister(bool& registered, const WNDCLASSA& type, const char* error, const char* caption) {
  if (registered) return true;
  // A class that an earlier load of the module left behind would call a procedure that
  // is gone: it is replaced by this load's.
  if (!RegisterClassA(&type)) {
    UnregisterClassA(type.lpszClassName, type.hInstance);
    if (!RegisterClassA(&type)) {
      if (error) ModuleShell().messageBox(GetFocus(), error, caption, MB_ICONSTOP);
      return false;
    }
  }
  registered = true;
  return true;
}

bool ModuleWindowClassRegister(bool& registered, const char* name, WNDPROC procedure, UINT style, const char* error,
                               const char* caption) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = ModuleInstance();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = name;
  return ModuleWindowClassRegister(registered, wc, error, caption);
}

void EdgeLineDraw(HDC dc, COLORREF colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void LogicalHelpShow(HWND owner, int32_t topic) { SystemHelpShow(owner, "Logical", topic); }

void SystemHelpShow(HWND owner, const char* helpName, int32_t topic) {
  char help[MAX_PATH];
  SetSystemHelpName(helpName, help, sizeof help);
  HtmlHelpA(owner, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

HFONT SummaryFontCreate(HWND dialog) {
  RECT units{0, 0, 6, 6};
  MapDialogRect(dialog, &units);
  LOGFONTA font{};
  font.lfHeight = units.bottom;
  font.lfWidth = units.right / 2;
  font.lfWeight = 600;
  font.lfCharSet = EASTEUROPE_CHARSET;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "MS Sans Serif");
  return CreateFontIndirectA(&font);
}

}  // namespace modulekit
