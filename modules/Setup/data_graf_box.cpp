// The database graphics box.
#include "data_graf_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "moduleentry/preview_view.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "work_area.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "plans/device_symbol_grid.h"
#include "plate_cutout.h"
#include "settings/settings_box.h"
#include "settings_open.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/place_symbol_record.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kChoiceCombo = 1111;
constexpr int kPlateCutOut = 32101;
constexpr int kPlateCutOutAt = 497;
constexpr int kLinePreview = 15221, kPlacePreview = 15211, kBoxPreview = 15201;
constexpr int kOffsetNumber = 15226;
constexpr int kHeightNumber = 15229;
constexpr int kOffsetUp = 15227, kOffsetDown = 15228, kHeightUp = 15233, kHeightDown = 15234;
constexpr int kOffsetAt = 382, kHeightAt = 390;
constexpr int kTextSystem = 404, kTextCentral = 405, kTextProject = 406, kTextQualified = 302;
constexpr int kQuestionUnsaved = 407;
constexpr int kAnswerNo = 7;
constexpr int32_t kCurrentVersion = 39;
constexpr uint8_t kUnchanged = 255;
static_assert(kPlateCutOutAt + sizeof(PlateCutoutAttrib) == kDatabaseStateBytes);

struct TextField {
  int control;
  int offset;
  int size;   // the whole field, cleared before a new text
  const char* whenEmpty;
};
constexpr TextField kTextFields[] = {
    {15206, 404, 9, nullptr}, {15208, 150, 17, "T"}, {15224, 364, 9, nullptr},
    {15225, 373, 9, nullptr}, {15216, 283, 17, "H"}, {418, 465, 32, nullptr},
};

struct AttribButton {
  int control;
  int offset;
  settings::SettingsAttribKind kind;
};
constexpr AttribButton kAttribButtons[] = {
    {15202, 1, settings::kSettingsLineAttrib},     {15203, 13, settings::kSettingsFillAttrib},   {15204, 29, settings::kSettingsLineAttrib},
    {15205, 41, settings::kSettingsTextAttrib},    {15207, 98, settings::kSettingsTextAttrib},   {15213, 167, settings::kSettingsFillAttrib},
    {15214, 183, settings::kSettingsSymbolAttrib}, {15215, 219, settings::kSettingsTextAttrib},  {15212, 271, settings::kSettingsLineAttrib},
    {15222, 300, settings::kSettingsLineAttrib},   {kLinePreview, 300, settings::kSettingsLineAttrib},
    {15223, 312, settings::kSettingsTextAttrib},   {417, 413, settings::kSettingsTextAttrib},
};

settings::SettingsAttribLoan g_loan;
bool g_filling = false;

uint8_t* Record() { return DataGraf().record; }
void RecordMark() { Record()[0] = 1; }
int Choice() { return DataGraf().selection[1]; }
void ChoiceSet(int choice) {
  DataGraf().selection[1] = static_cast<uint8_t>(choice);
  DataGraf().selection[0] = 1;
}

double RealAt(int offset) {
  double value;
  std::memcpy(&value, Record() + offset, sizeof value);
  return value;
}
void RealSet(int offset, double value) { std::memcpy(Record() + offset, &value, sizeof value); }

bool ProjectIsOpen() {
  const char* name = FieldProject().projectName;
  return name[0] != '\0' && std::strcmp(name, ".") != 0;
}

std::string UtilityFolder() {
  const Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind < 1) return {};
  return std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
}

std::string StringOf(int id, const char* fallback = "") {
  char text[128] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", fallback);
  return text;
}
std::string QualifiedName() { return StringOf(kTextQualified, "Qualified/Manufacturer...").substr(0, 35); }

std::string ChoiceName(int choice) {
  switch (choice) {
    case kDataGrafCentral: return StringOf(kTextCentral);
    case kDataGrafProject: return StringOf(kTextProject);
    case kDataGrafQualified: return QualifiedName();
    default: return StringOf(kTextSystem);
  }
}

void FolderOfChoiceSet() {
  const std::string prefix = DataGrafStatePrefix(Choice());
  std::snprintf(SettingsOpen().centralFolder, sizeof SettingsOpen().centralFolder, "%s", prefix.c_str());
}

void RecordLoad() {
  FolderOfChoiceSet();
  LoadDataBaseState(SettingsOpen().centralFolder, Record());
}
void RecordSave() {
  SaveDataState((std::string(SettingsOpen().centralFolder) + "Segbase.Ini").c_str(), Record(), kDatabaseStateBytes);
}

std::string VolmarkFolder() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\Volmark\\"; }

void NumberShow(HWND dialog, int control, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", value);
  SetDlgItemTextA(dialog, control, text);
}
double NumberRead(HWND dialog, int control) {
  char text[7] = "";
  GetDlgItemTextA(dialog, control, text, sizeof text);
  return std::atof(text);
}

void PreviewsRepaint(HWND dialog) {
  for (int id : {15201, 15211, kLinePreview, 15235}) InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
}

void DataGrafFieldsShow(HWND dialog) {
  g_filling = true;
  for (const TextField& f : kTextFields) {
    const char* at = reinterpret_cast<const char*>(Record() + f.offset);
    SetDlgItemTextA(dialog, f.control, std::string(at, strnlen(at, static_cast<size_t>(f.size) - 1)).c_str());
    SendDlgItemMessageA(dialog, f.control, EM_LIMITTEXT, static_cast<WPARAM>(f.size - 1), 0);
  }
  NumberShow(dialog, kOffsetNumber, RealAt(kOffsetAt));
  NumberShow(dialog, kHeightNumber, RealAt(kHeightAt));
  SendDlgItemMessageA(dialog, kOffsetNumber, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessageA(dialog, kHeightNumber, EM_LIMITTEXT, 6, 0);
  g_filling = false;
}

void ComboAdd(HWND combo, const std::string& text, bool selected) {
  const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (selected && index >= 0) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void InitDialog(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kChoiceCombo);
  const Ell* ell = ModuleEll();
  const int32_t utility = ell ? ell->SingleLineProjectKind : 0;
  if (utility < 1) {
    ComboAdd(combo, StringOf(kTextSystem), Choice() == kDataGrafSystem);
    if (DataGraf().centralOffered) ComboAdd(combo, StringOf(kTextCentral), Choice() == kDataGrafCentral);
    if (ProjectIsOpen() && ell && ell->ProjectDataVersion == kCurrentVersion)
      ComboAdd(combo, StringOf(kTextProject), Choice() == kDataGrafProject);
  } else {
    std::string entry = StringOf(kTextCentral);
    if (!UtilityFolder().empty() && utility == 1) entry = "DUNO Központi adatbázis"_cp.c_str();
    if (!UtilityFolder().empty() && utility == 2) entry = "PELO Központi adatbázis"_cp.c_str();
    ComboAdd(combo, entry, true);
    EnableWindow(combo, FALSE);
    DataGraf().selection[1] = kDataGrafCentral;
  }
  ComboAdd(combo, QualifiedName(), Choice() == kDataGrafQualified);
  DataGrafFieldsShow(dialog);
}

void ChoiceChange(HWND dialog) {
  if (Record()[0] != kUnchanged) {
    const std::string name = ChoiceName(Choice());
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kQuestionUnsaved, name.c_str(), 16, 4) == kAnswerNo)
      Record()[0] = kUnchanged;
  }
  RecordSave();
  HWND combo = GetDlgItem(dialog, kChoiceCombo);
  char text[128] = "";
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index >= 0) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  // The qualified entry is compared with the text the combo shows, so that a translated
  // string table still finds it.
  int choice = -1;
  if (StringOf(kTextSystem) == text) choice = kDataGrafSystem;
  else if (StringOf(kTextCentral) == text) choice = kDataGrafCentral;
  else if (QualifiedName() == text) choice = kDataGrafQualified;
  else if (StringOf(kTextProject) == text && ProjectIsOpen()) choice = kDataGrafProject;
  if (choice < 0) {
    MessageBeep(0);
    return;
  }
  ChoiceSet(choice);
  RecordLoad();
  DataGrafFieldsShow(dialog);
  PreviewsRepaint(dialog);
}

void TextChanged(HWND dialog, const TextField& f) {
  char text[40] = "";
  GetDlgItemTextA(dialog, f.control, text, f.size);
  if (!text[0] && f.whenEmpty) std::snprintf(text, sizeof text, "%s", f.whenEmpty);
  char* at = reinterpret_cast<char*>(Record() + f.offset);
  if (std::strncmp(at, text, static_cast<size_t>(f.size)) == 0) return;
  std::memset(at, 0, static_cast<size_t>(f.size));
  std::memcpy(at, text, std::min(std::strlen(text), static_cast<size_t>(f.size) - 1));
  RecordMark();
  PreviewsRepaint(dialog);
}

void NumberChanged(HWND dialog, int control) {
  const int offset = control == kOffsetNumber ? kOffsetAt : kHeightAt;
  double value = NumberRead(dialog, control);
  if (control == kHeightNumber) value = std::clamp(value, -10.0, 10.0);
  if (value == RealAt(offset)) return;
  RealSet(offset, value);
  RecordMark();
  PreviewsRepaint(dialog);
}

void Spin(HWND dialog, int field, int direction) {
  const double value = std::clamp(NumberRead(dialog, field), -10.0, 10.0);
  const double stepped = DataGrafSpinStep(value, direction);
  if (stepped != value) NumberShow(dialog, field, stepped);
}

bool Command(HWND dialog, int id, int code) {
  for (const TextField& f : kTextFields) {
    if (f.control != id) continue;
    if (code == EN_CHANGE && !g_filling) TextChanged(dialog, f);
    return true;
  }
  if (id == kOffsetNumber || id == kHeightNumber) {
    if (code == EN_CHANGE && !g_filling) NumberChanged(dialog, id);
    return true;
  }
  for (const AttribButton& b : kAttribButtons) {
    if (b.control != id) continue;
    if (settings::SettingsAttribEdit(g_loan, dialog, b.kind, Record() + b.offset)) {
      RecordMark();
      PreviewsRepaint(dialog);
    }
    return true;
  }
  switch (id) {
    case kChoiceCombo:
      if (code == CBN_SELCHANGE) ChoiceChange(dialog);
      return true;
    case kOffsetUp: Spin(dialog, kOffsetNumber, 1); return true;
    case kOffsetDown: Spin(dialog, kOffsetNumber, -1); return true;
    case kHeightUp: Spin(dialog, kHeightNumber, 1); return true;
    case kHeightDown: Spin(dialog, kHeightNumber, -1); return true;
    case kPlateCutOut:
      if (SetPlateCutOutWiew(dialog, reinterpret_cast<PlateCutoutAttrib*>(Record() + kPlateCutOutAt), nullptr)) RecordMark();
      return true;
    case settings::kSettingsDefaults:
      LoadDataGrafState(Record());
      RecordMark();
      DataGrafFieldsShow(dialog);
      PreviewsRepaint(dialog);
      return true;
    case settings::kSettingsUserSave: {
      const uint8_t changed = Record()[0];
      Record()[0] = 1;
      SaveDataState((VolmarkFolder() + "Segbase.Ini").c_str(), Record(), kDatabaseStateBytes);
      Record()[0] = changed;
      return true;
    }
    case settings::kSettingsUserLoad:
      LoadDataBaseState(VolmarkFolder().c_str(), Record());
      RecordMark();
      DataGrafFieldsShow(dialog);
      PreviewsRepaint(dialog);
      return true;
    case settings::kSettingsHelp: settings::SettingsBoxHelp(kDataGrafHelpTopic); return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

template <typename T>
T FieldAt(const uint8_t* bytes, int offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

std::string TextAt(int offset, size_t size) {
  const char* text = reinterpret_cast<const char*>(Record() + offset);
  return std::string(text, strnlen(text, size));
}

void LineWrite(const LineAttrib& line, const double* points, int count) {
  SetLine(&line, count, points);
  record_write(REC_POLYLINE);
}

void TextWrite(TextAttrib text, double x, double y, const std::string& characters) {
  const double position[2] = {x, y};
  SetText(&text, static_cast<int32_t>(characters.size()), position, characters.c_str());
  record_write(REC_TEXT);
}

// The terminal numbering: two numbers in their boxes inside a device frame, the device's
// designation and a sample page reference.
void TerminalSampleWrite() {
  const uint8_t* main = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  const LineAttrib box = FieldAt<LineAttrib>(main, 986), frame = FieldAt<LineAttrib>(main, 1218);
  TextAttrib number = FieldAt<TextAttrib>(Record(), 41);
  number.alignment = 4;
  number.angle = 0;
  TextWrite(number, 10, 5, ":1");
  TextWrite(number, 10, -5, ":2");
  const double upper[8] = {5, 7.5, 5, 2.5, 15, 2.5, 15, 7.5};
  const double lower[8] = {5, -7.5, 5, -2.5, 15, -2.5, 15, -7.5};
  LineWrite(box, upper, 4);
  LineWrite(box, lower, 4);
  const double outline[10] = {0, -7.5, 0, 7.5, 20, 7.5, 20, -7.5, 0, -7.5};
  LineWrite(frame, outline, 5);
  TextWrite(FieldAt<TextAttrib>(Record(), 98), 10, 0, TextAt(150, 17));
  char reference[48];
  std::snprintf(reference, sizeof reference, "%s24%s", TextAt(364, 9).c_str(), TextAt(373, 9).c_str());
  TextWrite(FieldAt<TextAttrib>(Record(), 312), 20 + RealAt(382), RealAt(390), reference);
}

// The place outline: an outer rectangle with an inner one of fixing points, written as
// the place drawing writes a place symbol, with the database's outline, fill, fixing
// symbol and designation; the fixing symbol at a tenth of its size to fit the sample.
void PlaceSampleWrite() {
  auto record = std::make_unique<PlaceSymbolRecord>();
  PlaceSymbolRecord& r = *record;
  const float outerX = 15.142857f, outerY = 10.857142f, innerX = 13.142857f, innerY = 8.857142f;
  r.extent[0] = -outerX;
  r.extent[1] = outerX;
  r.extent[2] = -outerY;
  r.extent[3] = outerY;
  r.sizeX = 2 * outerX;
  r.sizeY = 2 * outerY;
  const double outline[5][2] = {{-outerX, -outerY}, {outerX, -outerY}, {outerX, outerY}, {-outerX, outerY}, {-outerX, -outerY}};
  r.outlineCount = 5;
  std::memcpy(r.outline, outline, sizeof outline);
  const float corners[4][2] = {{-innerX, -innerY}, {innerX, -innerY}, {innerX, innerY}, {-innerX, innerY}};
  r.fixingCount = 4;
  for (int i = 0; i < 4; ++i) {
    r.fixingX[i] = corners[i][0];
    r.fixingY[i] = corners[i][1];
  }
  r.labelAlignment = FieldAt<int16_t>(Record(), 235);
  PlaceSymbolLook look;
  look.outline = FieldAt<LineAttrib>(Record(), 271);
  look.fill = FieldAt<BrushAttrib>(Record(), 167);
  look.label = FieldAt<TextAttrib>(Record(), 219);
  look.fixing = FieldAt<SymbolAttrib>(Record(), 183);
  look.fixing.sizeX /= 10;
  look.fixing.sizeY /= 10;
  std::string label = TextAt(283, 17);
  if (label.empty()) label = "H";
  std::snprintf(look.labelText, sizeof look.labelText, "%s", label.c_str());
  PlaceSymbolRecordWrite(r, look);
}

// The box-device layout: the default layout with the alignments of the record's
// terminal, type and page reference texts, drawn as a device dialog draws a box layout.
void BoxLayoutSampleFromRecord() {
  auto data = std::make_unique<SymbolDataRecord>();
  SymbolDataDefaults(*data);
  const int16_t terminal = FieldAt<int16_t>(Record(), 57), type = FieldAt<int16_t>(Record(), 114),
                reference = FieldAt<int16_t>(Record(), 328);
  for (int o = 0; o < 4; ++o) {
    for (int t = 0; t < 2; ++t) data->terminal[t].label[o].alignment = terminal;
    data->typeText[o].alignment = type;
    data->reference[o].alignment = reference;
  }
  BoxLayoutSampleLook look;
  look.outline = FieldAt<LineAttrib>(Record(), 1);
  look.fill = FieldAt<BrushAttrib>(Record(), 13);
  look.terminalCircle = FieldAt<LineAttrib>(Record(), 29);
  look.terminal = FieldAt<TextAttrib>(Record(), 41);
  look.typeText = FieldAt<TextAttrib>(Record(), 98);
  look.pageNumber = FieldAt<TextAttrib>(Record(), 312);
  look.designation = FieldAt<TextAttrib>(Record(), 413);
  look.typeSample = TextAt(150, 17);
  if (look.typeSample.empty()) look.typeSample = "T";
  look.pageNumberPrefix = TextAt(364, 9);
  look.pageNumberSuffix = TextAt(373, 9);
  look.terminalSuffix = TextAt(404, 9);
  look.designationSample = TextAt(465, 32);
  BoxLayoutSampleWrite(*data, 0, look);
}

INT_PTR DrawItem(HWND dialog, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item) return TRUE;
  const int id = static_cast<int>(item->CtlID);
  if (id == kBoxPreview || id == kPlacePreview || id == kLinePreview || id == 15235) {
    DataGrafExamplePaint(dialog, id);
    return TRUE;
  }
  if (id == kOffsetUp || id == kHeightUp) CheckIncrementButton(item, 1, dialog);
  if (id == kOffsetDown || id == kHeightDown) CheckIncrementButton(item, 2, dialog);
  return TRUE;
}

}  // namespace

void DataGrafExamplePaint(HWND dialog, int control) {
  static bool painting = false;
  BaseState* state = ModuleBaseState();
  if (!state || painting || !Record()) return;
  painting = true;
  const double lineFrame[4] = {-5, -5, 90, 5}, terminalFrame[4] = {0, -8, 22.5, 8};
  const double placeFrame[4] = {-17.142857, -12.857142, 17.142857, 12.857142}, boxFrame[4] = {-15, -15, 15, 15};
  std::memcpy(state->PasteFrame,
              control == kLinePreview    ? lineFrame
              : control == kPlacePreview ? placeFrame
              : control == kBoxPreview   ? boxFrame
                                         : terminalFrame,
              sizeof lineFrame);
  settings::PreviewRecordsBegin();
  if (control == kBoxPreview) {
    BoxLayoutSampleFromRecord();
  } else if (control == kLinePreview) {
    const double points[4] = {0, 0, 85, 0};
    LineWrite(FieldAt<LineAttrib>(Record(), 300), points, 2);
  } else if (control == kPlacePreview) {
    PlaceSampleWrite();
  } else {
    TerminalSampleWrite();
  }
  ExamplePaintViewKept(dialog, control, 0);
  settings::PreviewRecordsEnd();
  painting = false;
}

void DataGrafBoxLayoutSampleWrite() {
  if (Record()) BoxLayoutSampleFromRecord();
}

int32_t DataGrafPlaceSampleWrite() {
  if (!Record()) return 0;
  PlaceSampleWrite();
  return 4;
}

DataGrafState& DataGraf() {
  static DataGrafState state = [] {
    DataGrafState s;
    std::memset(s.selection, 0, sizeof s.selection);
    s.selection[0] = kUnchanged;
    LoadDataGrafState(s.record);
    return s;
  }();
  return state;
}

std::string DataGrafStatePrefix(int choice) {
  switch (choice) {
    case kDataGrafCentral: {
      const std::string own = UtilityFolder();
      return own.empty() ? SystemPathsFolder(kPathsCentralFolder) : own;
    }
    case kDataGrafProject: {
      const FieldProjectState& project = FieldProject();
      return std::string(project.projectFolder) + project.projectName + ".All\\";
    }
    case kDataGrafQualified: return SystemPathsFolder(kPathsManufacturersFolder) + "Tarvo-Standard-";
    default: return SystemPathsFolder(kPathsDataFolder);
  }
}

void DataGrafChoiceResolve(DataGrafState& state) {
  const Ell* ell = ModuleEll();
  if (!UtilityFolder().empty()) state.selection[1] = kDataGrafCentral;
  const bool noProject = state.selection[1] == kDataGrafProject && !ProjectIsOpen();
  if (noProject || !ell || ell->ProjectDataVersion != kCurrentVersion || state.selection[1] > kDataGrafQualified) {
    state.selection[1] = kDataGrafSystem;
    state.selection[0] = 1;
  }
  const ApplDllVezMu* host = ModuleHost();
  state.centralOffered = GetPrivateProfileIntA("DataHandle", "IsCenter", 1, host ? host->MainIniPath : "") != 0;
  if (!state.centralOffered && state.selection[1] == kDataGrafCentral) {
    state.selection[1] = kDataGrafSystem;
    state.selection[0] = 1;
  }
}

double DataGrafSpinStep(double value, int direction) {
  value = std::clamp(value, -10.0, 10.0);
  if (direction > 0 && !(value > 9.95)) return value + 0.05;
  if (direction < 0 && !(value < -9.95)) return value - 0.05;
  return value;
}

INT_PTR DataGrafBoxOpen(HWND owner) {
  DataGrafState& state = DataGraf();
  const std::string selectionFile = VolmarkFolder() + "Segbase.Sta";
  LoadDataState(selectionFile.c_str(), state.selection, kDatabaseSelectionBytes);
  DataGrafChoiceResolve(state);
  RecordLoad();
  settings::SettingsAttribLoanBegin(g_loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetDataGrafBox", owner, SetDataGrafDlg, 0);
  settings::SettingsAttribLoanEnd(g_loan);
  if (result == 0) return 0;
  FolderOfChoiceSet();
  RecordSave();
  SaveDataState(selectionFile.c_str(), state.selection, kDatabaseSelectionBytes);
  return result;
}

INT_PTR CALLBACK SetDataGrafDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: return DrawItem(dialog, lParam);
    case WM_HELP: settings::SettingsBoxHelp(kDataGrafHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      settings::SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}
