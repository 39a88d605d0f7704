// The materials working data: opened by the list editor and the general materials
// dialog, closed after they wrote the list record back.
#include "materialsedit/materials_work_data.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "materialsedit/list_run_places.h"
#include "materialsedit/materials_list_file.h"
#include "record_api.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kLogNameText = 754;
constexpr int32_t kListNameText = 755;
constexpr int32_t kMissingFileText = 304;
constexpr int32_t kOutputPathControl = 32113;
constexpr int32_t kOpenButton = 1625;
constexpr int32_t kStopIcon = 16;
// "-???- !!!", spelt so that no trigraph is read in it.
constexpr char kUnknownFormatText[] = {'-', '?', '?', '?', '-', ' ', '!', '!', '!', 0};

enum class Table { kElectrical, kPlan, kModule };

struct Text {
  Table table;
  int32_t id;
  char* buffer;
  int32_t size;
  const char* text;  // UTF-8 default
};

void TextsLoad(const Text* texts, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Text& t = texts[i];
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    if (t.table == Table::kElectrical) ElSysString(t.id, t.buffer, t.size);
    else if (t.table == Table::kPlan) PlanString(t.id, t.buffer, t.size);
    else if (HINSTANCE own = ModuleResourceInstance()) {
      char loaded[64] = "";
      if (LoadStringA(own, static_cast<UINT>(t.id), loaded, t.size) > 0)
        std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", loaded);
    }
  }
}

const char* const kTextExtensions[] = {".Txt", ".Dbf", ".Html"};
const char* const kSpreadsheetExtensions[] = {".Csv", ".Xls", ".Html"};

}  // namespace

MaterialsWorkData& MaterialsWork() {
  static MaterialsWorkData work;
  return work;
}

std::atomic<int32_t>& MaterialsBusy() {
  static std::atomic<int32_t> busy{0};
  return busy;
}

void MaterialsTextsLoad(MaterialsTexts& t) {
  using T = Table;
  const Text texts[] = {
      {T::kModule, 25, t.fieldState[0], 16, "Nem használt"},
      {T::kModule, 26, t.fieldState[1], 16, "Törölt"},
      {T::kModule, 27, t.fieldState[2], 16, "Használatban"},
      {T::kElectrical, 121, t.noType, sizeof t.noType, "Nincs...  "},
      {T::kElectrical, 122, t.unnamed, sizeof t.unnamed, "Nincs elnevezve..."},
      {T::kElectrical, 139, t.withoutType, sizeof t.withoutType, "Típus nélkül"},
      {T::kElectrical, 140, t.statusShort[1], 11, "Meglévő..."},
      {T::kElectrical, 141, t.statusShort[2], 15, "Felhasznált..."},
      {T::kElectrical, 255, t.statusShort[3], 13, "Bontandó...."},
      {T::kElectrical, 519, t.statusShort[4], 19, "Cserélendő........"},
      {T::kElectrical, 142, t.emptyList, sizeof t.emptyList, "Nincsenek lista elemek!....."},
      {T::kElectrical, 109, t.noTypeShort, sizeof t.noTypeShort, "Nincs tipusa"},
      {T::kElectrical, 143, t.statusLong[0], 17, "Új berendezés..."},
      {T::kElectrical, 144, t.statusLong[1], 22, "Meglévő berendezés..."},
      {T::kElectrical, 145, t.statusLong[2], 26, "Felhasznált berendezés..."},
      {T::kElectrical, 256, t.statusLong[3], 23, "Bontandó berendezés..."},
      {T::kElectrical, 518, t.statusLong[4], 25, "Cserélendő berendezés..."},
      {T::kElectrical, 146, t.shown, sizeof t.shown, "Megjelenített"},
      {T::kElectrical, 147, t.panelKind, sizeof t.panelKind, "Paneles.."},
      {T::kElectrical, 148, t.smallPanel, sizeof t.smallPanel, "Kispaneles...."},
      {T::kElectrical, 200, t.planned, sizeof t.planned, "Tervezett..."},
      {T::kElectrical, 154, t.rows, sizeof t.rows, "sor.."},
      {T::kElectrical, 106, t.field, sizeof t.field, "Mező:.."},
      {T::kPlan, 81, t.pieceUnit, sizeof t.pieceUnit, "db......"},
      {T::kPlan, 114, t.listTitle, sizeof t.listTitle, "Anyaglista/költségvetési kiírás......"},
  };
  TextsLoad(texts, sizeof texts / sizeof texts[0]);
  t.statusShort[0][0] = ' ';
  t.statusShort[0][1] = 0;
}

int MaterialsWorkDataOpen() {
  MaterialsWorkData& w = MaterialsWork();
  void* table = TarvoMemLock(&w.itemBlock, sizeof(DevicesListItem) * kListItemSlots);
  if (!table) return 1;
  w.items = static_cast<DevicesListItem*>(table);
  w.itemCount = 0;
  w.itemsModified = 0;
  w.pagePicture = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  BITMAP picture{};
  if (w.pagePicture && GetObjectA(w.pagePicture, sizeof picture, &picture))
    w.pagePictureSize = {picture.bmWidth, picture.bmHeight};
  MaterialsTextsLoad(w.texts);
  ListTextsLoad();
  CostListLabelsLoad();

  MaterialsListWork& list = MaterialsList();
  std::memset(&list.state, 0, sizeof list.state);
  list.state.changed = 255;
  const Text names[] = {
      {Table::kModule, kLogNameText, list.state.logName, sizeof list.state.logName, "AnyagListaNaplo"},
      {Table::kModule, kListNameText, list.state.listName, sizeof list.state.listName, "Anyagok"},
  };
  TextsLoad(names, 2);
  list.state.linesPerPage = 68;
  list.state.option1854 = 1;
  LoadDataState(MaterialsDataPath("AnyagLista", ".Sta").c_str(), &list.state, sizeof list.state);
  list.state.listName[sizeof list.state.listName - 1] = 0;
  list.state.logName[sizeof list.state.logName - 1] = 0;
  std::snprintf(w.listName, sizeof w.listName, "%s", list.state.listName);
  ReadMaterialsListFile(w.listName);
  if (const Ell* ell = ModuleEll()) {
    w.dragCursors[0] = ell->CursorDel;
    w.dragCursors[1] = ell->CursorNot;
    w.dragCursors[2] = ell->CursorSort;
  }
  return 0;
}

void MaterialsWorkDataClose() {
  MaterialsWorkData& w = MaterialsWork();
  MaterialIndexFree();
  cablelists::CableListMemoryFree();
  DrawingDataAdress(1);
  if (w.itemBlock) {
    GlobalUnlock(w.itemBlock);
    GlobalFree(w.itemBlock);
  }
  w.itemBlock = nullptr;
  w.items = nullptr;
  w.itemCount = 0;
  MaterialsListWork& list = MaterialsList();
  SaveDataState(MaterialsDataPath("AnyagLista", ".Sta").c_str(), &list.state, sizeof list.state);
  if (w.pagePicture) DeleteObject(w.pagePicture);
  w.pagePicture = nullptr;
}

namespace {

// The kind and format of the generated list: with `recompute` from the list record, else
// the last ones.
MaterialsWorkData& GeneratedFormatTake(int32_t recompute) {
  MaterialsWorkData& w = MaterialsWork();
  const MaterialsListFile& list = MaterialsList().list;
  if (recompute) {
    w.generatedKind = list.spreadsheetOutput != 0 ? 1 : 0;
    w.generatedFormat = w.generatedKind ? list.spreadsheetFormat : list.textFormat;
  }
  return w;
}

}  // namespace

void ShowListOutputPath(HWND dialog, int32_t recompute) {
  MaterialsWorkData& w = GeneratedFormatTake(recompute);
  const bool known = w.generatedKind >= 0 && w.generatedFormat >= 0 && w.generatedFormat <= 2;
  const char* extension = known ? (w.generatedKind ? kSpreadsheetExtensions : kTextExtensions)[w.generatedFormat] : "";
  // The file the generation writes, named where the designer finds it on this computer.
  const std::string shown =
      known ? FilePlaceText(MaterialsDataPath(w.listName, extension)) : std::string(kUnknownFormatText);
  SetDlgItemTextA(dialog, kOutputPathControl, shown.c_str());
  const bool exists =
      known && GetFileAttributesA(MaterialsDataPath(w.listName, extension).c_str()) != INVALID_FILE_ATTRIBUTES;
  EnableWindow(GetDlgItem(dialog, kOpenButton), exists ? TRUE : FALSE);
}

void OpenGeneratedMaterialsList(HWND dialog, int32_t recompute) {
  MaterialsWorkData& w = GeneratedFormatTake(recompute);
  if (w.generatedKind < 0 || w.generatedFormat < 0 || w.generatedFormat > 2) {
    MessageBeep(0);
    SetDlgItemTextA(dialog, kOutputPathControl, kUnknownFormatText);
    return;
  }
  const char* extension = (w.generatedKind ? kSpreadsheetExtensions : kTextExtensions)[w.generatedFormat];
  const std::string path = MaterialsDataPath(w.listName, extension);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    char format[256] = "";
    std::snprintf(format, sizeof format, "%s", "Az állomány nem nyitható meg:\n%s"_cp.c_str());
    ElSysString(kMissingFileText, format, sizeof format);
    // The text's "%s" takes the path; a translated text without one gets it after it.
    std::string text = format;
    const size_t at = text.find("%s");
    const std::string place = FilePlaceText(path);
    if (at == std::string::npos) text += " " + place;
    else text.replace(at, 2, place);
    VolmarkBoxQuestion(dialog, nullptr, 0, text.c_str(), kStopIcon, 0);
    EnableWindow(GetDlgItem(dialog, kOpenButton), FALSE);
    return;
  }
  CloseHandle(file);
  const std::string name = std::string(w.listName) + extension;
  ShellExecuteA(dialog, "open", name.c_str(), nullptr, MaterialsDataPath("", "").c_str(), SW_SHOWNORMAL);
}

}  // namespace materialsedit
