// The materials list definition file: one record read over its defaults, the older
// layouts moved to their places, checked against the project's fields, and written whole.
#include "materialsedit/materials_list_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "docfiles/list_markers.h"
#include "paths.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kFieldInUse = 2;
constexpr int32_t kUnknownListMessage = 701;
constexpr int32_t kListNameText = 755;
constexpr int32_t kStopIcon = 16;

constexpr char kV840[] = "TarvoCAD VOLMARK V8.40 Anyaglista file!";
constexpr char kV700[] = "TarvoCAD VOLMARK V7.00 Anyaglista file!";
constexpr char kV600[] = "TarvoCAD VOLMARK V6.00 Anyaglista file!";

// Where an older layout keeps its fields; the new places are those of the record.
struct OlderLayout {
  const char* signature;
  size_t size;
  int fields;
  size_t multiplier, itemCount, cableList, deviceList, otherList, switches, titles, processing;
  int processingValues;
};
constexpr OlderLayout kV6 = {kV600, 858, 99, 143, 242, 638, 660, 682, 704, 720, 842, 4};
constexpr OlderLayout kV7 = {kV700, 1048, 128, 172, 300, 812, 834, 856, 878, 894, 1016, 8};

bool SignatureIs(const uint8_t* data, size_t size, const char* signature) {
  return size >= sizeof kMaterialsListSignature && std::memcmp(data, signature, sizeof kMaterialsListSignature) == 0;
}

void SignatureWrite(MaterialsListFile& list) {
  std::memcpy(list.signature, kMaterialsListSignature, sizeof kMaterialsListSignature);
}

bool FieldInUse(int field) { return ProjectFieldTitles().flag[field - 1] == kFieldInUse; }

// "-text-" cut to 17 characters.
void DashedText(char (&out)[18], const char* text) {
  std::snprintf(out, sizeof out, "-%s-", text);
}

std::string ModuleText(int32_t id, const char* fallback) {
  char text[64] = "";
  std::snprintf(text, sizeof text, "%s", fallback);
  char loaded[64] = "";
  if (HINSTANCE own = ModuleResourceInstance(); own && LoadStringA(own, static_cast<UINT>(id), loaded, sizeof loaded) > 0)
    std::snprintf(text, sizeof text, "%s", loaded);
  return text;
}

void Upgrade(MaterialsListFile& list, const uint8_t* old, const OlderLayout& layout) {
  std::memset(&list, 0, sizeof list);
  SignatureWrite(list);
  std::memcpy(&list.allFields, old + 40, 4);
  std::memcpy(list.fieldSelected, old + 44, static_cast<size_t>(layout.fields));
  std::memset(list.fieldMultiplier, 1, sizeof list.fieldMultiplier);
  std::memcpy(list.fieldMultiplier, old + layout.multiplier, static_cast<size_t>(layout.fields));
  std::memcpy(list.fieldItemCount, old + layout.itemCount, 4 * static_cast<size_t>(layout.fields));
  std::memcpy(list.cableListName, old + layout.cableList, 22);
  std::memcpy(list.deviceListName, old + layout.deviceList, 22);
  std::memcpy(list.otherListName, old + layout.otherList, 22);
  std::memcpy(&list.cableListUsed, old + layout.switches, 16);
  std::memcpy(list.title, old + layout.titles, 122);
  std::memcpy(&list.CollectionMode, old + layout.processing, 4 * static_cast<size_t>(layout.processingValues));
  // The texts of the old fields end within them.
  list.cableListName[20] = list.deviceListName[20] = list.otherListName[20] = 0;
  list.title[60] = list.title2[60] = 0;
}

// The export format of a V8.40 list lay in the bits of its missing-numbers word.
void V840FormatTake(MaterialsListFile& list) {
  const int32_t old = list.MissingNumbersAsDash;
  if (old & 4) list.textFormat = 1;
  else if (old & 8) list.textFormat = 2;
  list.MissingNumbersAsDash = old & 1;
}

void Checks(MaterialsListFile& list) {
  for (uint8_t* multiplier : {&list.cableListMultiplier, &list.deviceListMultiplier, &list.otherListMultiplier})
    if (*multiplier == 0) *multiplier = 1;
  for (int field = 1; field <= kMaterialsListFields; ++field) {
    uint8_t& selected = list.fieldSelected[field - 1];
    if (!FieldInUse(field)) selected = 0;
    else if (list.allFields) selected = 1;
    if (selected && list.fieldMultiplier[field - 1] == 0) list.fieldMultiplier[field - 1] = 1;
  }
}

void Refused(MaterialsListFile& list) {
  std::memset(&list, 0, sizeof list);
  SignatureWrite(list);
}

}  // namespace

MaterialsListWork& MaterialsList() {
  static MaterialsListWork work;
  return work;
}

std::string MaterialsDataPath(const char* name, const char* extension) {
  const std::string relative = std::string("\\TarvoWin32\\Data\\") + name + extension;
  char path[260] = "";
  InsertDriveName(relative.c_str(), path, sizeof path);
  return path;
}

void SetMaterialsListExportDefaults(MaterialsListFile& list) {
  DashedText(list.commonText, kCommonMark);
  DashedText(list.listNameText, ModuleText(kListNameText, "Anyagok").c_str());
  list.spreadsheetOutput = 1;
  list.textFormat = 2;
  list.spreadsheetFormat = 1;
  list.textsSwitch = 0;
  const int32_t shown[8] = {1, 1, 1, 1, 1, 1, 1, 0};
  std::memcpy(list.columnShown, shown, sizeof shown);
  list.csvSeparator = 0;
  list.csvQuote = 0;
  list.column2Shown = 1;
  const double widths[kMaterialsExportColumns] = {10, 30, 40, 100, 40, 15, 20, 20, 25, 20, 20, 60};
  const int32_t colours[kMaterialsExportColumns] = {-1, -1, -1, -1, -1, 35, 42, 47, 15, 47, 15, -1};
  const int32_t vertical[kMaterialsExportColumns] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0};
  const int32_t htmlWidths[kMaterialsExportColumns] = {40, 100, 120, 320, 140, 40, 100, 100, 100, 100, 100, 100};
  const int32_t htmlColours[14] = {0xE0FFFF, 0xFFFFF0, 0xFFFFF0, 0xFFFFF0, 0xFFFFF0, 0xBFFFFF, 0xBCFFDE,
                                   0xDCDCDC, 0xCECECE, 0xDCDCDC, 0xCECECE, 0xFFFFFF, 0x80FFFF, 0xFFFF64};
  std::memcpy(list.excelColumnWidth, widths, sizeof widths);
  std::memcpy(list.excelColumnColour, colours, sizeof colours);
  std::memcpy(list.excelColumnVertical, vertical, sizeof vertical);
  list.excelHeadingColour = 43;
  list.excelSumColour = 19;
  list.excelBorders = 1;
  std::memset(list.excelFont, 0, sizeof list.excelFont);
  std::snprintf(list.excelFont, sizeof list.excelFont, "Arial");
  list.excelFontSize = 10;
  std::memcpy(list.htmlColumnWidth, htmlWidths, sizeof htmlWidths);
  std::memcpy(list.htmlColour, htmlColours, sizeof htmlColours);
  list.htmlGrid = 1;
  list.htmlSwitch = 1;
  std::memset(list.htmlFont, 0, sizeof list.htmlFont);
  std::snprintf(list.htmlFont, sizeof list.htmlFont, "Arial");
  list.htmlFontSize = 10;
}

void SetMaterialsListExportDefaults() {
  SetMaterialsListExportDefaults(MaterialsList().list);
  MaterialsList().modified = 1;
}

void MaterialsListDefaults(MaterialsListFile& list, const char* title) {
  std::memset(&list, 0, sizeof list);
  SignatureWrite(list);
  const int field = CurrentProjectSettings().currentField;
  if (field >= 1 && field <= kMaterialsListFields && FieldInUse(field)) list.fieldSelected[field - 1] = 1;
  std::memset(list.fieldMultiplier, 1, sizeof list.fieldMultiplier);
  std::snprintf(list.cableListName, sizeof list.cableListName, "Kabelok");
  std::snprintf(list.deviceListName, sizeof list.deviceListName, "Keszulekek");
  std::snprintf(list.otherListName, sizeof list.otherListName, "EgyebAnyagok");
  std::memcpy(list.title, title, strnlen(title, 37));
  list.cableListMultiplier = list.deviceListMultiplier = list.otherListMultiplier = 1;
  list.cableListUsed = list.deviceListUsed = list.otherListUsed = 1;
  list.CollectionMode = 2;
  SetMaterialsListExportDefaults(list);
}

MaterialsListRead MaterialsListFromBytes(MaterialsListFile& list, const uint8_t* data, size_t size) {
  if (SignatureIs(data, size, kMaterialsListSignature) || SignatureIs(data, size, kV840)) {
    if (size < sizeof list) {
      Refused(list);
      return MaterialsListRead::kShort;
    }
    const bool v840 = SignatureIs(data, size, kV840);
    std::memcpy(&list, data, sizeof list);
    if (v840) {
      const int32_t ownDescription[5] = {list.ownDescription[0], list.ownDescription[1], list.ownDescription[2],
                                         list.ownDescription[3], list.ownDescription[4]};
      SetMaterialsListExportDefaults(list);
      std::memcpy(list.ownDescription, ownDescription, sizeof ownDescription);
      V840FormatTake(list);
    }
  } else if (SignatureIs(data, size, kV600) || SignatureIs(data, size, kV700)) {
    const OlderLayout& layout = SignatureIs(data, size, kV600) ? kV6 : kV7;
    if (size < layout.size) {
      Refused(list);
      return MaterialsListRead::kShort;
    }
    Upgrade(list, data, layout);
    SetMaterialsListExportDefaults(list);
  } else {
    Refused(list);
    return MaterialsListRead::kUnknown;
  }
  Checks(list);
  return MaterialsListRead::kTaken;
}

int ReadMaterialsListFile(const char* listName) {
  MaterialsListWork& work = MaterialsList();
  work.modified = 0;
  work.currentItem = 0;
  char title[38] = {};
  const std::string defaultTitle = cp1250::FromUtf8("Anyaglista/költségvetési kiírás......");
  std::memcpy(title, defaultTitle.data(), std::min(defaultTitle.size(), sizeof title - 1));
  PlanString(114, title, sizeof title);
  MaterialsListDefaults(work.list, title);
  const std::string path = MaterialsDataPath(listName, ".Lis");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::vector<uint8_t> bytes(sizeof(MaterialsListFile));
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
  CloseHandle(file);
  if (MaterialsListFromBytes(work.list, bytes.data(), read) == MaterialsListRead::kTaken) return 1;
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kUnknownListMessage, listName,
                     kStopIcon, 0);
  return 0;
}

void WriteMaterialsListFile(const char* listName) {
  MaterialsListWork& work = MaterialsList();
  const Ell* ell = ModuleEll();
  if (!work.modified || !ell || ell->ProjectWritable == 0) return;
  SignatureWrite(work.list);
  const ApplDllVezMu* host = ModuleHost();
  FileBesideWriteTold(host ? host->MainWindowHandle : nullptr, MaterialsDataPath(listName, ".Lis"), &work.list,
                      sizeof work.list);
}

}  // namespace materialsedit
