// The module's cable list command around the editor, the two job dialogs as the editor
// starts them, the produced document and its name, and the texts of the cable list code.
#include <cstdio>
#include <cstring>
#include <string>

#include "base_utils.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cablelists/cable_list_editor.h"
#include "cable_list_jobs.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plandata/field_groups.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr int32_t kFinished = 21002;
constexpr int32_t kMissingDocument = 304;

std::string StatePath() { return std::string(CableListDataFolder()) + "Cableroll.Sta"; }

struct PlaceOption {
  int32_t saved = 0;
  bool read = false;
};
PlaceOption& Place() {
  static PlaceOption p;
  return p;
}

// The default of a text buffer: the text, padded with dots to the buffer's size.
void Default(char* buffer, size_t size, const std::string& text) {
  std::memset(buffer, 0, size);
  std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

void ModuleText(int32_t id, char* buffer, size_t size) {
  char text[512] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) > 0)
    BoundedStrCopy(buffer, text, size);
}

void LibraryText(int32_t id, char* buffer, size_t size) {
  char text[512] = {};
  ElSysString(id, text, static_cast<int32_t>(size));
  if (text[0]) BoundedStrCopy(buffer, text, size);
}

}  // namespace

CableListEntryBinding& CableListEntryBind() {
  static CableListEntryBinding binding;
  return binding;
}

void CableListFileName(char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  const char* extension = ".Txt";
  switch (CableListSet().ListFormat) {
    case 1: extension = ".Dbf"; break;
    case 2: extension = ".Csv"; break;
    case 3: extension = ".Xls"; break;
    case 4: extension = ".Html"; break;
    default: break;
  }
  // A state file with an empty list name still gives the document a name.
  const CableListStateRecord& s = CableListState();
  const char* name = s.listName[0] ? s.listName : "Kabelok";
  std::snprintf(buffer, size, "%.*s", static_cast<int>(strnlen(name, sizeof s.listName)), name);
  const size_t room = size - std::strlen(buffer) - 1;
  std::strncat(buffer, extension, room);
}

int32_t CableListDocumentExists() {
  HANDLE file = CreateFileA(CableListOutputPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

void CableListDocumentOpen(HWND dialog) {
  char name[64] = {};
  CableListFileName(name, sizeof name);
  if (!CableListDocumentExists()) {
    char format[256] = {};
    ElSysString(kMissingDocument, format, sizeof format);
    if (!format[0]) BoundedStrCopy(format, "%s", sizeof format);
    char text[320];
    std::snprintf(text, sizeof text, format, name);
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, text, 16, 0);
    EnableWindow(GetDlgItem(dialog, cable_editor::kOpenDocument), FALSE);
    return;
  }
  ShellExecuteA(dialog, "open", CableListOutputPath().c_str(), nullptr, CableListDataFolder(), SW_SHOW);
}

// The folder the document is written to, by its last name, and the document's name: the
// label tells where the job puts the file, not where the project's own files lie.
void CableListDocumentPathShow(HWND dialog) {
  const std::string path = CableListOutputPath();
  const size_t slash = path.find_last_of('\\');
  const size_t folder = slash == std::string::npos || slash == 0 ? std::string::npos : path.find_last_of('\\', slash - 1);
  const std::string text = "...\\" + path.substr(folder == std::string::npos ? 0 : folder + 1);
  SetDlgItemTextA(dialog, 32101, text.c_str());
}

void CableListProcessDialog(HWND editor) {
  const CableListStateRecord kept = CableListState();
  ReadCableListSettings(0);
  const std::string project =
      std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\UserSettings.ini";
  ReadCableListSettingsFrom(project.c_str());
  if (DialogBoxParamA(ModuleResourceInstance(), "KabelListaFeldolgoz", editor, KabelListaFeldolgozDlgProc, 0) == 1) {
    EnableWindow(GetDlgItem(editor, cable_editor::kOpenDocument), CableListDocumentExists() ? TRUE : FALSE);
    WriteCableListSettings();
    WriteCableListSettingsTo(project.c_str());
  } else {
    CableListState() = kept;
  }
}

void CableListGenerateDialog(HWND editor) {
  HBITMAP picture = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  FieldGroupState& groups = FieldGroups();
  const CableListHeader& header = CableList().header;
  CurrentFieldGroupSet(header.fieldGroup);
  for (int i = 0; i < 255; ++i) groups.marks[i] = header.fieldMarks[i];
  VacantFieldMarksClear();
  DialogBoxParamA(ModuleResourceInstance(), "KabelListaGeneral", editor, KabelListaGeneralDlgProc, 0);
  if (picture) DeleteObject(picture);
}

void CableListEntry(HWND mainWindow) {
  CableListStateRecord& state = CableListState();
  CableListStateDefaults();
  LoadDataState(StatePath().c_str(), &state, sizeof state);
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const uint8_t field = settings.currentField;
  const CableListStateRecord copy = state;
  if (const Ell* ell = ModuleEll()) ListDragCursorsSet(ell->CursorDel, ell->CursorNot, ell->CursorSort);
  if (CableListEntryBind().beforeEditor) CableListEntryBind().beforeEditor();
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) {
    FieldStateSave(CurrentFieldState());
    DataBaseUnitClose(unit.unit);
    unit.fieldOpen = 0;
  }
  PlaceOption& place = Place();
  int32_t& option = CableListEditor().placeInfoOption;
  if (!place.read) {
    SettingIntRead("KabelList", "KabelPlace", &option, &place.saved, 0, 1);
    place.read = true;
  }
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelListDialogBox", mainWindow, SetKabelListDlgProc, 0);
  settings.currentField = field;
  if (unit.fieldOpen) {
    DataBaseUnitClose(unit.unit);
    unit.fieldOpen = 0;
  }
  if (field && CurrentFieldOpen(mainWindow, field) != 0) PostMessageA(mainWindow, WM_COMMAND, kFinished, 0);
  // The cable plans are the current plan kind, with no page of them current.
  SelectCablePlanPages();
  CurrentFieldState().pageNumber = -1;
  PageList().currentCount = 0;
  if (CableListEntryBind().afterEditor) CableListEntryBind().afterEditor();
  if (result != 1) return;
  // IsDifferenceInThis gives 1 when the two records are equal.
  if (!IsDifferenceInThis(&state, &copy, sizeof state)) state.state = 2;
  SaveDataState(StatePath().c_str(), &state, sizeof state);
  SettingIntWrite("KabelList", "KabelPlace", place.saved, option);
  place.saved = option;
}

CableListEditorTexts& CableListEditorTextsGet() {
  static CableListEditorTexts texts = [] {
    CableListEditorTexts t{};
    const std::string costs[5] = {"Új berendezés..."_cp.c_str(), "Meglévő berendezés..."_cp.c_str(), "Felhasznált berendezés..."_cp.c_str(),
                                  "Bontandó berendezés..."_cp.c_str(), "Cserélendő berendezés..."_cp.c_str()};
    for (int i = 0; i < 5; ++i) Default(t.costLong[i], sizeof t.costLong[i], costs[i]);
    Default(t.rowLabel, sizeof t.rowLabel, "sor..");
    Default(t.emptyList, sizeof t.emptyList, "Nincsenek lista elemek!.....");
    Default(t.deleteItem, sizeof t.deleteItem, "Törlés..."_cp.c_str());
    Default(t.materialChange, sizeof t.materialChange, "Egyébanyag módosítás.............."_cp.c_str());
    Default(t.typeChange, sizeof t.typeChange, "Típus és szerkezet módosítás......"_cp.c_str());
    Default(t.costLabel, sizeof t.costLabel, "költségkód beállítás:......"_cp.c_str());
    Default(t.copyInFront, sizeof t.copyInFront, "Másolás a kijelölt sor elé......"_cp.c_str());
    Default(t.copyToEnd, sizeof t.copyToEnd, "Másolás a lista végére........"_cp.c_str());
    Default(t.newCable, sizeof t.newCable, "Új kábel felvétele........."_cp.c_str());
    Default(t.newMaterial, sizeof t.newMaterial, "Új egyébanyag felvétele.............."_cp.c_str());
    Default(t.copyButton, sizeof t.copyButton, "Kábel másolása........."_cp.c_str());
    Default(t.newCableButton, sizeof t.newCableButton, "Új kábel........"_cp.c_str());
    Default(t.newMaterialButton, sizeof t.newMaterialButton, "Új egyébanyag................"_cp.c_str());
    return t;
  }();
  return texts;
}

void CableListTextsLoad() {
  CableListEditorTexts& t = CableListEditorTextsGet();
  ModuleText(25, t.module25, sizeof t.module25);
  ModuleText(26, t.module26, sizeof t.module26);
  ModuleText(27, t.module27, sizeof t.module27);
  const int32_t costIds[5] = {143, 144, 145, 256, 518};
  const size_t costSizes[5] = {17, 22, 26, 23, 25};
  for (int i = 0; i < 5; ++i) LibraryText(costIds[i], t.costLong[i], costSizes[i]);
  LibraryText(154, t.rowLabel, sizeof t.rowLabel);
  LibraryText(142, t.emptyList, sizeof t.emptyList);
  LibraryText(30, t.deleteItem, sizeof t.deleteItem);
  const struct {
    int32_t id;
    char* buffer;
    size_t size;
  } module[] = {{741, t.materialChange, sizeof t.materialChange}, {742, t.typeChange, sizeof t.typeChange},
                {743, t.costLabel, sizeof t.costLabel},           {744, t.copyInFront, sizeof t.copyInFront},
                {745, t.copyToEnd, sizeof t.copyToEnd},           {746, t.newCable, sizeof t.newCable},
                {747, t.newMaterial, sizeof t.newMaterial},       {901, t.copyButton, sizeof t.copyButton},
                {902, t.newCableButton, sizeof t.newCableButton}, {903, t.newMaterialButton, sizeof t.newMaterialButton}};
  for (const auto& m : module) ModuleText(m.id, m.buffer, m.size);
  // The short cost texts and the cable, field and project labels are the document's own.
  CableListDocumentTextsLoad();
  CableListEditor().emptyText = t.emptyList;
}

}  // namespace cablelists
