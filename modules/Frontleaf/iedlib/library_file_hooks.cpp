// The IED library file dialog hooks and their preview.
#include "iedlib/library_file_hooks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/xml_file.h"
#include "logicalnodes/function_rows.h"
#include "functions/function_types.h"
#include "iec/ied_library_files.h"
#include "iedlib/ied_trees.h"
#include "iedlib/library_collect.h"
#include "iedlib/library_document.h"
#include "iedlib/library_tables.h"
#include "moduleentry/module_entry.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user_commdlg.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kFunctionColumnTitles = 32120;
constexpr int kVolmarkStop = 16, kVolmarkYesNo = 4;

// What a hook keeps while its dialog is open.
struct LibraryHookState {
  HWND functions = nullptr, data = nullptr, dataSets = nullptr, controlBlocks = nullptr;
  HWND tree = nullptr;
  HBRUSH white = nullptr;
  // The function table the list shows, copied when the list is filled.
  std::vector<logicalnodes::FunctionTypeEntry> entries;
};
LibraryHookState& OpenState() {
  static LibraryHookState state;
  return state;
}
LibraryHookState& SaveState() {
  static LibraryHookState state;
  return state;
}

ListControlDesc& FunctionRecord() {
  static const int32_t kWidths[3] = {60, 50, 200};
  static ListControlDesc record = ListCtrlRecordMake("FunctionLib", 3, kFunctionColumnTitles,
                                                     kLibraryFunctionListId, kWidths);
  return record;
}

char* HelpFile() {
  static char file[MAX_PATH] = {};
  return file;
}

// The hook's own table: the opened library's, or the working list of the device saved.
std::vector<logicalnodes::FunctionTypeEntry> LibraryFunctions() {
  const IedLibraryTables& lib = IedLibrary();
  std::vector<logicalnodes::FunctionTypeEntry> entries(static_cast<size_t>(FunctionTableCount(lib.functionTable)));
  for (size_t i = 0; i < entries.size(); ++i) {
    const DeviceFunctionEntry entry = FunctionEntryGet(lib.functionTable, static_cast<int32_t>(i));
    static_assert(sizeof entry == sizeof(logicalnodes::FunctionTypeEntry));
    std::memcpy(&entries[i], &entry, sizeof entry);
  }
  return entries;
}

std::vector<logicalnodes::FunctionTypeEntry> WorkingListFunctions() {
  const logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  const int32_t count = list.count < 0 ? 0 : (list.count > logicalnodes::kFunctionListLimit ? logicalnodes::kFunctionListLimit : list.count);
  return std::vector<logicalnodes::FunctionTypeEntry>(list.entries, list.entries + count);
}

void FunctionListFill(LibraryHookState& s, std::vector<logicalnodes::FunctionTypeEntry> entries) {
  s.entries = std::move(entries);
  ListControlDesc& record = FunctionRecord();
  ListCtrlRowsReset(s.functions, &record, static_cast<int32_t>(s.entries.size()), record.currentRow);
}

void NameShow(HWND hook) { SetDlgItemTextA(hook, kLibraryNameId, IedLibrary().name); }

void ListsCreate(HWND hook, LibraryHookState& s) {
  HINSTANCE titles = ModuleResourceInstance();
  LibraryPreviewLists& lists = LibraryPreview();
  s.functions = ListCtrlColumnsCreate(hook, titles, &FunctionRecord(), kUserList);
  s.data = ListCtrlColumnsCreate(hook, titles, &lists.data, kUserList);
  s.dataSets = ListCtrlColumnsCreate(hook, titles, &lists.dataSets, kUserList);
  s.controlBlocks = ListCtrlColumnsCreate(hook, titles, &lists.controlBlocks, kUserList);
}

// The tree's pictures: a pair per level of the IEC 61850 trees.
void TreeImagesGive(HWND hook) {
  static TreeImageTable table{};
  table.treeId = kLibraryTreeId;
  table.count = 14;
  for (int32_t i = 0; i < table.count; ++i) std::snprintf(table.names[i], sizeof table.names[i], "IecTree%02i", i);
  ImageListFromBitmaps(hook, ModuleResourceInstance(), &table);
}

void Start(HWND hook, LibraryHookState& s) {
  s = LibraryHookState{};
  ListsCreate(hook, s);
  s.tree = GetDlgItem(hook, kLibraryTreeId);
  TreeImagesGive(hook);
  s.white = CreateSolidBrush(RGB(255, 255, 255));
}

void Finish(HWND hook, LibraryHookState& s) {
  if (s.tree)
    if (HIMAGELIST images = TreeView_GetImageList(s.tree, TVSIL_NORMAL)) {
      TreeView_SetImageList(s.tree, nullptr, TVSIL_NORMAL);
      ImageList_Destroy(images);
    }
  if (s.white) DeleteObject(s.white);
  LibraryPreviewLists& lists = LibraryPreview();
  ListCtrlColumnWidthsSave(&s.functions, &FunctionRecord(), kUserList);
  ListCtrlColumnWidthsSave(&s.data, &lists.data, kUserList);
  ListCtrlColumnWidthsSave(&s.dataSets, &lists.dataSets, kUserList);
  ListCtrlColumnWidthsSave(&s.controlBlocks, &lists.controlBlocks, kUserList);
  s = LibraryHookState{};
  (void)hook;
}

INT_PTR DrawItem(const LibraryHookState& s, const DRAWITEMSTRUCT* item) {
  if (!item) return FALSE;
  LibraryPreviewLists& lists = LibraryPreview();
  switch (item->CtlID) {
    case kLibraryFunctionListId: {
      logicalnodes::FunctionListState state;
      for (int c = 0; c < 3; ++c) state.widths[c] = ListView_GetColumnWidth(s.functions, c);
      state.currentRow = FunctionRecord().currentRow;
      logicalnodes::DrawFunctionTypeRow(item, s.functions, state, s.entries.data(), static_cast<int32_t>(s.entries.size()), false);
      return TRUE;
    }
    case kLibraryDataListId:
      ListCtrlRowDraw(item, s.data, &lists.data, GetFocus() == s.data);
      return TRUE;
    case kLibraryDataSetListId:
      ListCtrlRowDraw(item, s.dataSets, &lists.dataSets, GetFocus() == s.dataSets);
      return TRUE;
    case kLibraryGcbListId:
      ListCtrlRowDraw(item, s.controlBlocks, &lists.controlBlocks, GetFocus() == s.controlBlocks);
      return TRUE;
    default:
      return FALSE;
  }
}

void TreeSelected(HWND hook, LPARAM data, HTREEITEM) { LibraryListsSelect(hook, static_cast<int32_t>(data)); }

// The messages both hooks answer alike; `handled` tells whether this was one of them.
INT_PTR CommonMessage(HWND hook, LibraryHookState& s, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_DESTROY:
      Finish(hook, s);
      return FALSE;
    case WM_DRAWITEM:
      return DrawItem(s, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!measure || measure->CtlType != ODT_LISTVIEW || measure->CtlID != kLibraryFunctionListId) return FALSE;
      measure->itemHeight *= 3;  // the code, the ANSI text and the line between them
      return TRUE;
    }
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), HelpFile(), HH_HELP_CONTEXT, kLibraryHelpTopic);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kLibraryNameId) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(192, 0, 0));
      return reinterpret_cast<INT_PTR>(s.white);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->code == CDN_INITDONE) {
        DialogPlaceBelowAnchor(GetParent(hook));
        handled = false;  // the hook goes on with its own step
        return FALSE;
      }
      if (static_cast<int32_t>(header->idFrom) == kLibraryTreeId) {
        TreeSelChangeHandle(hook, kLibraryTreeId, header, TreeSelected);
        return FALSE;
      }
      handled = false;
      return FALSE;
    }
    default:
      handled = false;
      return FALSE;
  }
}

// The library file at `path` read into the preview.
void Preview(HWND hook, LibraryHookState& s, const char* path) {
  TreeDeleteAll(s.tree);
  IedLibraryRead(hook, path);
  FunctionListFill(s, LibraryFunctions());
  LibraryTreeFill(s.tree);
  NameShow(hook);
}

// The library used last: its folder (the default one when none) and its name with the
// characters file names cannot hold replaced.
void LastLibraryPreview(HWND hook, LibraryHookState& s) {
  char name[MAX_PATH] = {};
  std::snprintf(name, sizeof name, "%s", IedLibraryCurrentName());
  xml::FileNameCharsReplace(name);
  char path[MAX_PATH] = {};
  IedLibraryPathBuild(IedLibraryLastFolder(), name, path, sizeof path);
  Preview(hook, s, path);
}

bool IsFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string DialogText(HWND hook, UINT request, size_t room) {
  std::vector<char> text(room + 1, 0);
  SendMessageA(GetParent(hook), request, static_cast<WPARAM>(room), reinterpret_cast<LPARAM>(text.data()));
  text[room] = 0;
  return text.data();
}

// The chosen file exists and the user does not want it overwritten.
bool OverwriteRefused(HWND hook) {
  const std::string path = DialogText(hook, CDM_GETFOLDERPATH, MAX_PATH) + "\\" + DialogText(hook, CDM_GETSPEC, MAX_PATH);
  if (!IsFile(path.c_str())) return false;
  return VolmarkBoxQuestion(hook, ModuleResourceInstance(), kLibraryOverwriteQuestion, path.c_str(), kVolmarkStop,
                            kVolmarkYesNo) == IDNO;
}

// The collection before the save dialog opens: non-zero (nothing is saved) when the
// user cancelled it.
int32_t LibraryCollectForSave(HWND owner, int32_t field, int32_t apparatus, int32_t fromTemplate) {
  return IedLibraryCollect(owner, field, apparatus, fromTemplate) ? 1 : 0;
}

// The library writer as the save dialog calls it: non-zero when it failed.
int32_t LibraryFileWrite(HWND owner, const char* path, const char* name, int32_t, int32_t) {
  return IedLibraryWrite(owner, path, name) == 1 ? 0 : 1;
}

}  // namespace

UINT_PTR CALLBACK IedLibraryOpenHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  LibraryHookState& s = OpenState();
  if (message == WM_INITDIALOG) {
    Start(hook, s);
    FunctionListFill(s, LibraryFunctions());
    LibraryTreeFill(s.tree);
    return TRUE;
  }
  bool handled = false;
  const INT_PTR result = CommonMessage(hook, s, message, wParam, lParam, handled);
  if (handled || message != WM_NOTIFY) return static_cast<UINT_PTR>(result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == CDN_INITDONE) {
    LastLibraryPreview(hook, s);
  } else if (header->code == CDN_SELCHANGE) {
    // Folders and names that lead nowhere leave the preview as it is.
    const std::string path = DialogText(hook, CDM_GETFILEPATH, 520);
    if (IsFile(path.c_str())) Preview(hook, s, path.c_str());
  }
  return FALSE;
}

UINT_PTR CALLBACK IedLibrarySaveHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  LibraryHookState& s = SaveState();
  if (message == WM_INITDIALOG) {
    Start(hook, s);
    LibraryListsSelect(hook, 0);
    FunctionListFill(s, WorkingListFunctions());
    LibraryTreeFill(s.tree);
    NameShow(hook);
    return TRUE;
  }
  bool handled = false;
  const INT_PTR result = CommonMessage(hook, s, message, wParam, lParam, handled);
  if (handled || message != WM_NOTIFY) return static_cast<UINT_PTR>(result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == CDN_FILEOK && OverwriteRefused(hook)) {
    // The dialog stays open with the name still entered.
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  return FALSE;
}

void IedLibraryDialogsInstall(const char* helpFile) {
  std::snprintf(HelpFile(), MAX_PATH, "%s", helpFile ? helpFile : "");
  IedLibraryFileServices services;
  services.openHook = IedLibraryOpenHook;
  services.saveHook = IedLibrarySaveHook;
  services.saveCheck = LibraryCollectForSave;
  services.write = LibraryFileWrite;
  IedLibraryFileServicesInstall(services);
}

void IedLibraryDialogsRemove() {
  IedLibraryFileServicesInstall({});
  HelpFile()[0] = 0;
}
