// The interactive accent conversion of the graphic base (command 390): the choice of a
// ".klp" table and of the mode in "EkezetKonvetBox", then either every text of the open
// drawing converted at once or the texts the user picks one by one.
#include <cstring>

#include "addon_modules.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "host_base_state.h"
#include "identify.h"
#include "message_box.h"
#include "paths.h"
#include "point_input.h"
#include "qv_settings.h"
#include "record_api.h"
#include "settings_frame.h"
#include "text_conversion.h"
#include "text_draw.h"
#include "undo.h"
#include "win32.h"
#include "work_area.h"

namespace {

constexpr char kDefaultTable[] = "CWI_1250.klp";
constexpr int kWholeDrawing = 391, kPickedTexts = 392, kTableList = 393;
constexpr int kTextRecord = 5;
constexpr int kHelpTopic = 231;

// 1 the whole drawing, 0 picked texts; 0 at every load of the module.
int32_t g_ConversionMode = 0;

// One text element read from the work area.
struct TextWork {
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2] = {};
  char characters[MAX_TEXT_CHARS] = {};
};

void ReadText(TextWork& t) {
  GetText(&t.attrib, &t.count, t.position, t.characters);
  if (t.count < 0) t.count = 0;
  if (t.count > MAX_TEXT_CHARS) t.count = MAX_TEXT_CHARS;
}

void SetDrawMode(uint8_t mode) {
  if (ApplDllVezMu* host = SettingsHost(); HostBaseState(host)) HostBaseState(host)->DrawMode = mode;
}

// The module's work is over: the base frees it on 29050.
void ConversionFinish() {
  ApplDllVezMu* host = SettingsHost();
  if (!host) return;
  PostMessageA(host->MainWindowHandle, WM_COMMAND, 29050, 0);
  host->PointCancelHook = reinterpret_cast<HostVoidHook>(&SetupLibFree);
}

char* StoredTableName() {
  ApplDllVezMu* host = SettingsHost();
  return HostBaseState(host) ? HostBaseState(host)->AccentTableName : nullptr;
}

void TableListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTableList);
  char pattern[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\*.klp", pattern, sizeof pattern);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(pattern, &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  const LRESULT at =
      SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(KlpFileName()));
  // Only an entry equal to the stored name is chosen.
  if (at != LB_ERR) {
    char entry[MAX_PATH] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry));
    if (std::strcmp(entry, KlpFileName()) == 0) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

void DialogStart(HWND dialog) {
  char* stored = StoredTableName();
  if (stored && !stored[0]) {
    std::memset(stored, 0, 15);
    std::strcpy(stored, kDefaultTable);
  }
  std::memset(KlpFileName(), 0, 260);
  if (stored) std::memcpy(KlpFileName(), stored, 15);
  KlpFileName()[14] = 0;
  // The radio shows picked texts; the mode follows it, whatever an earlier run left.
  CheckRadioButton(dialog, kWholeDrawing, kPickedTexts, kPickedTexts);
  g_ConversionMode = 0;
  TableListFill(dialog);
  PostMessageA(dialog, WM_COMMAND, kTableList, 0);
  if (ApplDllVezMu* host = SettingsHost()) DialogBoxKozepre(host->MainWindowHandle, dialog);
}

// The list's choice becomes the table name; no choice leaves it empty.
void TableChosen(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTableList);
  const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
  char name[MAX_PATH] = "";
  if (at != LB_ERR && SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) < static_cast<LRESULT>(sizeof name))
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
  std::memset(KlpFileName(), 0, 260);
  std::memcpy(KlpFileName(), name, strnlen(name, 259));
}

void DialogOk(HWND dialog) {
  KlpFileName()[14] = 0;
  if (char* stored = StoredTableName()) std::memcpy(stored, KlpFileName(), 15);
  EndDialog(dialog, 1);
}

}  // namespace

extern "C" TARVO_EXPORT INT_PTR CALLBACK EkezetWndProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogStart(dialog);
      return TRUE;
    case WM_HELP:
      SettingsHelp("ReveRozara", kHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWholeDrawing: g_ConversionMode = 1; return TRUE;
        case kPickedTexts: g_ConversionMode = 0; return TRUE;
        case kTableList: TableChosen(dialog); return TRUE;
        case IDOK: DialogOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

int32_t EkezetKonvCommandStart() {
  ProcessClear();
  ProcessItem(Point, nullptr, 28, nullptr, 11);
  ProcessItem(TxtcEscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(KijeloltTextEkezetKonvertal, nullptr, 0, nullptr, 0);
  return CommandProcessing();
}

extern "C" TARVO_EXPORT int32_t TxtcEscapeCommandProcessing(void) {
  double point[8] = {};
  if (GetPoint(point) != 1) {
    ProcessClear();
    ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
    ConversionFinish();
  }
  return CommandProcessing();
}

extern "C" TARVO_EXPORT int32_t KijeloltTextEkezetKonvertal(void) {
  double point[8] = {};
  if (GetPoint(point) == 1 && SearchExistItem(kTextRecord)) {
    TextWork t;
    ReadText(t);
    if (KlpConvert(t.characters, t.count)) {
      CommandTypeChange();
      DeleteNextRecord();
      SetText(&t.attrib, t.count, t.position, t.characters);
      record_write(kTextRecord);
      SetDrawMode(1);
      TextDraw(3);
    }
  }
  return EkezetKonvCommandStart();
}

// Every text of the drawing: the converted copies gather in the paste buffer while the
// walk goes on, so that it never meets a text it has just written, and join the drawing
// at the end.
void EkezetKonvDrawing() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  bool undoStarted = false;
  SetDrawMode(1);
  rewind_record();
  for (uint8_t type; (type = next_record(254, 1)) != 0;) {
    if (type != kTextRecord) continue;
    record_data_read(kTextRecord);
    TextWork t;
    ReadText(t);
    if (!KlpConvert(t.characters, t.count)) continue;
    if (!undoStarted) {
      CommandTypeChange();
      undoStarted = true;
    }
    SetDrawMode(0);
    TextDraw(3);
    const int32_t at = get_record_adress(1002);
    set_record_sign(0, at);
    set_command_arrow();
    DrawingDataAdress(0);
    SetText(&t.attrib, t.count, t.position, t.characters);
    record_write(kTextRecord);
    SetDrawMode(1);
    TextDraw(3);
    DrawingDataAdress(1);
    set_record_adress(at);
  }
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t type; (type = next_record(254, 1)) != 0;) {
    if (type != kTextRecord) continue;
    record_data_read(kTextRecord);
    TextWork t;
    ReadText(t);
    const int32_t at = get_record_adress(1002);
    DrawingDataAdress(1);
    SetText(&t.attrib, t.count, t.position, t.characters);
    record_write(kTextRecord);
    DrawingDataAdress(0);
    set_record_adress(at);
  }
  DrawingDataAdress(1);
}

extern "C" TARVO_EXPORT void EkezetKonvMain(HWND owner, ApplDllVezMu* host) {
  if (!SettingsHostAcceptedOrAsk(host, "EkezetKonvMain")) return;
  HINSTANCE resources = SettingsResources();
  const INT_PTR chosen =
      resources ? DialogBoxParamA(resources, "EkezetKonvetBox", owner, EkezetWndProc, 0) : 0;
  if (chosen == 1) {
    KlpTableLoad();
    if (g_ConversionMode == 0) {
      EkezetKonvCommandStart();
      return;
    }
    EkezetKonvDrawing();
  }
  ConversionFinish();
}
