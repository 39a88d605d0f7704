// Layer list files (".Rtg", in the layout of an ini file): the names and states of the
// drawing settings dialog's rows saved, and such a file loaded into the rows of another
// drawing, matching layers by name. Loading changes only the dialog's working copy, so
// the settings dialog's Cancel undoes it. A file comes from outside: every entry is
// checked and cut to the sizes of the rows before it is used.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../database/database.h"
#include "dialog_place.h"
#include "drawing_file.h"
#include "layer_editing.h"
#include "layer_lists.h"
#include "message_box.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_state.h"
#include "view.h"
#include "window_redraw.h"
#include "record_api.h"
#include "layer_dialogs.h"

using drawbase::BaseString;
using drawbase::HelpTopicShow;
using drawbase::Host;

namespace drawcmd {
namespace {

constexpr char kSection[] = "RetegLista";
// Size of each path buffer here. FileChoose copies this many bytes into the caller's path and
// offers the same size to the dialog for the title, so a caller must not pass a smaller buffer.
constexpr int32_t kPathSize = 260;
constexpr int32_t kHelpTopic = 114;

const char* UserIni() { return Host()->MainIniPath; }

void FolderAndFile(char* folder, char* file) {
  GetPrivateProfileStringA(kSection, "RtgDir", "", folder, kPathSize, UserIni());
  if (folder[0] == 0) {
    // No folder is remembered yet, so one below the installation root is used. snprintf returns
    // the length it needed, so a result of kPathSize or more means the text was cut; the folder is
    // then emptied rather than used cut short.
    const int n = std::snprintf(folder, kPathSize, "%sTarvoWin32\\Reteg\\", Host()->InstallationRoot);
    if (n < 0 || n >= kPathSize) folder[0] = 0;
  }
  GetPrivateProfileStringA(kSection, "File", "", file, kPathSize, UserIni());
}

// The chosen path's folder and name kept for the next time.
void FolderAndFileStore(const char* path, const char* title) {
  char folder[kPathSize] = {};
  const char* slash = std::strrchr(path, '\\');
  // The copy keeps the last backslash: for "C:\a\b.Rtg" the slash is at index 4 and five
  // characters, "C:\a\", are stored. Without a backslash the folder stays empty and FolderAndFile
  // falls back to its default next time.
  if (slash) std::memcpy(folder, path, static_cast<size_t>(slash - path + 1));
  WritePrivateProfileStringA(kSection, "RtgDir", folder, UserIni());
  WritePrivateProfileStringA(kSection, "File", title, UserIni());
}

bool FileChoose(HWND owner, bool save, char* path, char* title) {
  char folder[kPathSize] = {}, file[kPathSize] = {};
  FolderAndFile(folder, file);
  // The path buffer works both ways: it goes in holding the remembered file name, which the dialog
  // offers, and comes back holding the chosen path.
  std::memcpy(path, file, kPathSize);
  char dialogTitle[128];
  std::snprintf(dialogTitle, sizeof dialogTitle, "%s", BaseString(save ? 152 : 151));
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = "*.Rtg\0*.Rtg\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = kPathSize;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = kPathSize;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = dialogTitle;
  ofn.lpstrDefExt = "Rtg";
  ofn.lpfnHook = save ? SaveOpenHook_positioning : LoadOpenHook_positioning;
  // Only loading demands an existing file, since a list may be saved under a new name. The hook is
  // called only because OFN_ENABLEHOOK is set along with lpfnHook.
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (save ? 0 : OFN_FILEMUSTEXIST);
  // The open dialog serves for saving too, so it does not ask before an existing file is replaced;
  // LayerListSaveBox asks that itself. After a cancel nothing is remembered.
  if (!GetOpenFileNameA(&ofn)) return false;
  FolderAndFileStore(path, title);
  return true;
}

// A name compared as the lists keep it: at most 32 characters, without the trailing
// blanks and control characters.
void NameTrimmed(const char* in, char* out) {
  // The out buffer needs LAYER_NAME_SIZE + 1 bytes. The length is bounded, so a row name that
  // fills its field without a closing zero is still read correctly and ends in a zero here.
  std::memset(out, 0, LAYER_NAME_SIZE + 1);
  std::memcpy(out, in, strnlen(in, LAYER_NAME_SIZE));
  // The cast to unsigned matters: accented letters have codes above 127, which as signed
  // characters would be negative and be cut off like blanks.
  for (int i = static_cast<int>(std::strlen(out)) - 1; i >= 0 && static_cast<uint8_t>(out[i]) < 33; --i) out[i] = 0;
}

// One "Rtg%i" entry: the state digit, ":" and the name; false when it is not one.
bool EntryRead(const char* file, int32_t row, int32_t* state, char* name) {
  char key[16], value[40] = {};
  std::snprintf(key, sizeof key, "Rtg%1i", row);
  // The size 34 leaves room for the digit, the colon, 31 characters of name and the closing zero;
  // a longer entry is cut by the read.
  GetPrivateProfileStringA("Retegek", key, "", value, 34, file);
  if (value[0] == 0 || value[1] != ':') return false;
  if (value[0] < '0' || value[0] > '2') return false;
  *state = value[0] - '0';
  // The name is zero-filled and at most LAYER_NAME_SIZE - 1 characters are copied, so it is
  // terminated and can later be copied into a row whole. "2:Walls" gives state 2 and the name
  // "Walls".
  std::memset(name, 0, LAYER_NAME_SIZE);
  std::memcpy(name, value + 2, strnlen(value + 2, LAYER_NAME_SIZE - 1));
  return true;
}

struct LoadChoice {
  // State given to the rows that were there before loading and that no entry of the file names.
  int32_t unknownState;  // -1 keep, 0, 1, 2
  int32_t addNew;
  int32_t takeActive;
};

void ChoiceRead(LoadChoice* c) {
  c->unknownState = GetPrivateProfileIntA(kSection, "NemAzonAllapot", -1, UserIni());
  // A value outside -1 to 2, such as one edited by hand, counts as "keep", so the radio button
  // number worked out from it stays in its group.
  if (c->unknownState < -1 || c->unknownState > 2) c->unknownState = -1;
  c->addNew = GetPrivateProfileIntA(kSection, "UjRtgBeir", 1, UserIni()) == 1 ? 1 : 0;
  c->takeActive = GetPrivateProfileIntA(kSection, "AktRtgAll", 0, UserIni()) == 1 ? 1 : 0;
}

void ChoiceStore(const LoadChoice& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%1i", c.unknownState);
  WritePrivateProfileStringA(kSection, "NemAzonAllapot", text, UserIni());
  std::snprintf(text, sizeof text, "%1i", c.addNew);
  WritePrivateProfileStringA(kSection, "UjRtgBeir", text, UserIni());
  std::snprintf(text, sizeof text, "%1i", c.takeActive);
  WritePrivateProfileStringA(kSection, "AktRtgAll", text, UserIni());
}

// Hands the chosen path from LayerListLoadBox to the dialog procedure, which reads it at OK; the
// dialog itself is started without a parameter.
char g_LoadPath[kPathSize];

// The file applied to the working copy with the choices.
// false (message 25 shown) when the file holds no layer entry at all: nothing changes.
bool ListApply(HWND dialog, const char* file, const LoadChoice& c) {
  int32_t entries = 0;
  // A first pass only counts entries, so that a file without one is refused before the working
  // copy is touched.
  for (int32_t key = 0; key < LAYER_COUNT; ++key) {
    int32_t state = 0;
    char name[LAYER_NAME_SIZE];
    if (EntryRead(file, key, &state, name)) ++entries;
  }
  if (entries == 0) {
    BoxQuestionHwnd(dialog, 25, file, MB_ICONSTOP);
    return false;
  }
  LayerWorkingCopy& w = LayerWorking();
  // Empty rows at the end are left out of the count, so new layers go directly after the last used
  // row.
  int32_t rows = w.count;
  while (rows > 0 && w.rows[rows - 1].state == kLayerEmptyRow) --rows;
  // Rows below this number were there before loading; only they can later get the state for
  // unnamed layers, while added rows keep the state from the file.
  const int32_t before = rows;
  bool identified[LAYER_COUNT] = {};
  for (int32_t key = 0; key < LAYER_COUNT; ++key) {
    int32_t state = 0;
    char name[LAYER_NAME_SIZE];
    if (!EntryRead(file, key, &state, name)) continue;
    const int32_t found = LayerNameFind(dialog, name, rows);
    if (found >= 0) {
      w.rows[found].state = static_cast<uint8_t>(state);
      identified[found] = true;
    } else if (c.addNew && rows < LAYER_COUNT) {
      w.rows[rows].state = static_cast<uint8_t>(state);
      std::memcpy(w.rows[rows].name, name, LAYER_NAME_SIZE);
      ++rows;
    }
  }
  if (c.unknownState != -1)
    for (int32_t r = 0; r < before; ++r)
      if (!identified[r] && w.rows[r].state != kLayerEmptyRow) w.rows[r].state = static_cast<uint8_t>(c.unknownState);
  if (c.takeActive) {
    // ActLay counts from 1 and the entry keys from 0: ActLay=3 means the layer named in Rtg2. The
    // number is checked before it is turned into a key.
    const int32_t number = GetPrivateProfileIntA("Header", "ActLay", 1, file);
    int32_t state = 0;
    char name[LAYER_NAME_SIZE];
    if (number >= 1 && number <= LAYER_COUNT && EntryRead(file, number - 1, &state, name)) {
      const int32_t found = LayerNameFind(dialog, name, rows);
      if (found >= 0) w.active = found;
    }
  }
  // The active layer ends in state 1 whatever the file or the choice for unnamed layers gave it,
  // so this must come after both.
  if (w.active >= 0 && w.active < LAYER_COUNT) w.rows[w.active].state = 1;
  w.count = rows;
  // One empty row is put back at the end while there is room; a full table of LAYER_COUNT rows has
  // none.
  if (rows < LAYER_COUNT) {
    w.rows[rows] = LayerDlgRow{kLayerEmptyRow, {}};
    ++w.count;
  }
  // Trimming the empty rows can make the list shorter than it was, so the current row is pulled
  // back to the last one.
  if (w.current >= w.count) w.current = w.count - 1;
  return true;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

// Returns the first row whose trimmed name equals the trimmed wanted name, with upper and lower
// case distinct. The result is -1 when there is no match, for a null name and for one of blanks
// only. Empty rows are skipped, and the search stops at the smaller of the given number and the
// working copy's count.
TARVO_EXPORT int32_t LayerNameFind(HWND, const char* name, int32_t rows) {
  if (!name) return -1;
  const LayerWorkingCopy& w = LayerWorking();
  char wanted[LAYER_NAME_SIZE + 1], have[LAYER_NAME_SIZE + 1];
  NameTrimmed(name, wanted);
  if (wanted[0] == 0) return -1;
  for (int32_t r = 0; r < rows && r < w.count; ++r) {
    if (w.rows[r].state == kLayerEmptyRow) continue;
    NameTrimmed(w.rows[r].name, have);
    if (std::strcmp(have, wanted) == 0) return r;
  }
  return -1;
}

TARVO_EXPORT void LayerListSaveBox(HWND owner) {
  char path[kPathSize] = {}, title[kPathSize] = {};
  if (!FileChoose(owner, true, path, title)) return;
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
    if (BoxQuestionHwnd(owner, 153, path, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Writing an ini entry merges it into an existing file, so without the deletion old entries
    // with higher row numbers would stay and be loaded as layers.
    DeleteFileA(path);
  }
  const LayerWorkingCopy& w = LayerWorking();
  char value[48];
  std::snprintf(value, sizeof value, "%1i", w.active + 1);
  WritePrivateProfileStringA("Header", "ActLay", value, path);
  for (int32_t r = 0; r < w.count; ++r) {
    const LayerDlgRow& row = w.rows[r];
    // A skipped row leaves a gap in the numbering. The key stays the row's own number, so ActLay
    // still points at the right entry, and the loader tries each number up to LAYER_COUNT.
    if (row.state == kLayerEmptyRow || row.name[0] == 0) continue;
    char key[16];
    std::snprintf(key, sizeof key, "Rtg%1i", r);
    // The precision of 31 limits how far the name is read as well as what is written. Row 3 with
    // state 2 and the name "Walls" becomes Rtg3=2:Walls.
    std::snprintf(value, sizeof value, "%1i:%.31s", row.state, row.name);
    WritePrivateProfileStringA("Retegek", key, value, path);
  }
}

TARVO_EXPORT void LayerListLoadBox(HWND owner) {
  char title[kPathSize] = {};
  std::memset(g_LoadPath, 0, sizeof g_LoadPath);
  if (!FileChoose(owner, false, g_LoadPath, title)) return;
  DialogBoxParamA(Host()->BaseResourceInstance, "RetegListaBetoltVegrehajtDlgBox", owner,
                  RetegListaBetoltVegrehajtDlgProc, 0);
}

TARVO_EXPORT INT_PTR CALLBACK RetegListaBetoltVegrehajtDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                               LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      LoadChoice c{};
      ChoiceRead(&c);
      // The four buttons stand for -1 to 2 in order: -1 checks 32031 and 2 checks 32034. IDOK
      // reverses this by subtracting 32032.
      CheckRadioButton(dialog, 32031, 32034, 32032 + c.unknownState);
      CheckDlgButton(dialog, 32035, c.addNew ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, 32036, c.takeActive ? BST_CHECKED : BST_UNCHECKED);
      DialogBoxKozepre(Host()->MainWindowHandle, dialog);
      return TRUE;
    }
    case WM_HELP:
      HelpTopicShow("ReveRozara", kHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2082: HelpTopicShow("ReveRozara", kHelpTopic); return TRUE;
        case IDOK: {
          LoadChoice c{};
          c.unknownState = -1;
          for (int id = 32031; id <= 32034; ++id)
            if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) c.unknownState = id - 32032;
          c.addNew = IsDlgButtonChecked(dialog, 32035) == BST_CHECKED ? 1 : 0;
          c.takeActive = IsDlgButtonChecked(dialog, 32036) == BST_CHECKED ? 1 : 0;
          // The choices are stored before the file is applied, so they are remembered even if it
          // is refused. The dialog closes in both cases.
          ChoiceStore(c);
          ListApply(dialog, g_LoadPath, c);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
