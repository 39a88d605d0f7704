// The project's uniform drawing settings.
#include "uniform/uniform_settings.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "datasources/data_sources.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paths.h"
#include "qv_settings.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

constexpr int kFontsBox = 19501, kColoursBox = 19502, kWidthsBox = 19503;
constexpr int kFontsButton = 32101, kColoursButton = 32102, kWidthsButton = 32103;
constexpr int32_t kMissingMessage = 52;
constexpr int kFontsForcedAt = 546;

struct UniformDialogState {
  ProjectDrawSettings copy{};
  int32_t emptyParts = 0;
  RECT button{};
};
UniformDialogState g_state;

template <class T>
bool AllZero(const T& part) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&part);
  for (size_t i = 0; i < sizeof part; ++i)
    if (bytes[i]) return false;
  return true;
}

int32_t FontsForced(const ProjectDrawSettings& r) {
  int32_t forced = 0;
  std::memcpy(&forced, reinterpret_cast<const uint8_t*>(&r) + kFontsForcedAt, sizeof forced);
  return forced;
}

bool Differs() { return std::memcmp(&g_state.copy, &ProjectDrawSettingsBlock(), sizeof g_state.copy) != 0; }

void Show(HWND dialog) {
  const int boxes[3] = {kFontsBox, kColoursBox, kWidthsBox}, buttons[3] = {kFontsButton, kColoursButton, kWidthsButton};
  for (int i = 0; i < 3; ++i) {
    CheckDlgButton(dialog, boxes[i], g_state.copy.switches[i] ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, buttons[i]), g_state.copy.switches[i] ? TRUE : FALSE);
  }
  EnableWindow(GetDlgItem(dialog, IDOK), Differs() ? TRUE : FALSE);
}

// The settings add-on, loaded for one call of one of its entries.
template <class Proc, class Call>
void WithSettingsEntry(const char* entry, Call call) {
  char path[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\Qv_Settings.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    BoxQuestion(kMissingMessage, "Qv_Settings.dll", 0);
    return;
  }
  if (auto proc = reinterpret_cast<Proc>(GetProcAddress(library, entry))) call(proc);
  else BoxQuestion(kMissingMessage, entry, 0);
  FreeLibrary(library);
}

void FontsEdit(HWND dialog) {
  if (!g_state.copy.switches[0]) {
    MessageBeep(MB_OK);
    return;
  }
  WithSettingsEntry<decltype(&SetFontType)>("SetFontType", [dialog](auto setFontType) {
    ApplDllVezMu* host = ModuleHost();
    if (!host) return;
    // The add-on gives the drawing's own script names to the slots it edits.
    char scripts[sizeof host->FontSlotScripts];
    std::memcpy(scripts, host->FontSlotScripts, sizeof scripts);
    uint8_t fonts[sizeof g_state.copy.font];
    std::memcpy(fonts, g_state.copy.font, sizeof fonts);
    if (setFontType(dialog, host, fonts, nullptr) != 0) {
      std::memcpy(g_state.copy.font, fonts, sizeof fonts);
      std::memcpy(host->FontSlotScripts, scripts, sizeof scripts);
    }
  });
  Show(dialog);
}

void LinesEdit(HWND dialog, int flag) {
  if (!g_state.copy.switches[flag]) {
    MessageBeep(MB_OK);
    return;
  }
  WithSettingsEntry<decltype(&SetLineColorWidht)>("SetLineColorWidht", [dialog](auto setLines) {
    int32_t colours[32];
    double widths[8];
    std::memcpy(colours, g_state.copy.pen, sizeof colours);
    std::memcpy(widths, g_state.copy.value, sizeof widths);
    if (setLines(dialog, ModuleHost(), colours, widths) != 0) {
      std::memcpy(g_state.copy.pen, colours, sizeof colours);
      std::memcpy(g_state.copy.value, widths, sizeof widths);
    }
  });
  Show(dialog);
}

void Init(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  int32_t width = client.right + 4 * GetSystemMetrics(SM_CXFRAME);
  int32_t height = client.bottom + GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYFRAME);
  int32_t x = g_state.button.right, y = g_state.button.top;
  MoveDialogBoxToPoint(&x, &y, width, height);
  SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER);
  ProjectDrawSettings& record = ProjectDrawSettingsBlock();
  g_state.emptyParts = UniformEmptyPartsFill(record);
  g_state.copy = record;
  const bool forced = FontsForced(g_state.copy) != 0;
  if (forced && !g_state.copy.switches[0]) {
    MessageBeep(MB_OK);
    g_state.copy.switches[0] = 1;
  }
  EnableWindow(GetDlgItem(dialog, kFontsBox), forced ? FALSE : TRUE);
  Show(dialog);
}

void Switch(HWND dialog, int flag) {
  g_state.copy.switches[flag] = g_state.copy.switches[flag] ? 0 : 1;
  Show(dialog);
}

}  // namespace

int32_t UniformEmptyPartsFill(ProjectDrawSettings& record) {
  int32_t empty = 0;
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* drawing = host ? host->DrawingSettingsRecord : nullptr;
  if (AllZero(record.font)) {
    empty |= 1;
    if (drawing) std::memcpy(record.font, drawing->Fonts, sizeof record.font);
  }
  if (AllZero(record.pen)) {
    empty |= 2;
    if (drawing) std::memcpy(record.pen, drawing->Colors, sizeof record.pen);
  }
  if (AllZero(record.value)) {
    empty |= 4;
    if (drawing) std::memcpy(record.value, drawing->LineWidths, sizeof record.value);
  }
  return empty;
}

void UniformEmptyPartsClear(ProjectDrawSettings& record, int32_t emptyParts, const ProjectDrawSettings& copy) {
  if ((emptyParts & 1) && !copy.switches[0]) std::memset(record.font, 0, sizeof record.font);
  if ((emptyParts & 2) && !copy.switches[1]) std::memset(record.pen, 0, sizeof record.pen);
  if ((emptyParts & 4) && !copy.switches[2]) std::memset(record.value, 0, sizeof record.value);
}

int UniformSettingsWrite(const ProjectDrawSettings& copy) {
  const ApplDllVezMu* host = ModuleHost();
  if (!datasources::DataSourceProjectOpen() || !host || !host->EditAllowed) return 1;
  ProjectDrawSettings& record = ProjectDrawSettingsBlock();
  if (std::memcmp(&copy, &record, sizeof copy) == 0) return 1;
  const ProjectDrawSettings before = record;
  record = copy;
  const int opened = DataBaseUnitOpen(0, datasources::ProjectDataFilePath().c_str(), 1);
  if (opened < 0) {
    record = before;
    return -1;
  }
  // The record is written while the file is open for writing, and only then.
  ProjectStateFlags& state = ProjectState();
  const int keptOpen = state.projectOpen;
  state.projectOpen = 1;
  Ell* ell = ModuleEll();
  if (ell && opened == 0) ell->ProjectWritable = 1;
  const int written = opened == 0 ? ProjectDrawSettingsWrite(0) : 1;
  if (ell) ell->ProjectWritable = 0;
  state.projectOpen = keptOpen;
  DataBaseUnitCloseQuiet(0);
  if (written == 0) return 0;
  record = before;
  return -1;
}

INT_PTR CALLBACK UniformSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ZiradadHelpTopic(102); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFontsBox: Switch(dialog, 0); return TRUE;
        case kColoursBox: Switch(dialog, 1); return TRUE;
        case kWidthsBox: Switch(dialog, 2); return TRUE;
        case kFontsButton: FontsEdit(dialog); return TRUE;
        case kColoursButton: LinesEdit(dialog, 1); return TRUE;
        case kWidthsButton: LinesEdit(dialog, 2); return TRUE;
        case 2082: ZiradadHelpTopic(102); return TRUE;
        case IDOK:
          // A project data file that cannot be written keeps the settings it had, and
          // the designer is told which file it is.
          if (UniformSettingsWrite(g_state.copy) < 0) {
            FileWriteFailureTell(dialog, datasources::ProjectDataFilePath(), GetLastError());
            return TRUE;
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          UniformEmptyPartsClear(ProjectDrawSettingsBlock(), g_state.emptyParts, g_state.copy);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void UniformSettingsDialog(HWND owner, const RECT& button) {
  if (ZiradadSource() != datasources::kDataSourceProject) {
    MessageBeep(MB_OK);
    return;
  }
  g_state.button = button;
  DialogBoxParamA(ModuleResourceInstance(), "SetUniformBox", owner, UniformSettingsDlgProc, 0);
}
