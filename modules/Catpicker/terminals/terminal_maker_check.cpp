// The maker rules of the manufacturer terminal catalogues and the check of a choice
// against what the maker no longer recommends: the two check dialogs, the list of the
// recommended replacements and the jump to one of them.
#include "terminals/terminal_maker_check.h"

#include <iterator>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "numeric_fields.h"
#include "segbase.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kTerminalIni[] = "TarvoWin32\\UserSettings\\Terminal.ini";
constexpr int kFrame = 32101, kMessage = 32102, kAdvice = 32103, kReplacementList = 1408, kTakeAnyway = 1515,
              kHelpButton = 2082, kColumnsReset = 1006;
constexpr int kShownItems[8] = {10411, 10412, 10413, 10414, 10415, 10416, 10417, 10418};
constexpr COLORREF kMessageBack = 15132415;
constexpr COLORREF kMessageText = 255;
constexpr int32_t kAccessoryDataSize = 183;
constexpr int32_t kAccessoryOutmodedAt = 1;
constexpr int32_t kArticleDataSize = 415;
constexpr int32_t kArticleOutmodedAt = 105;
constexpr int32_t kCodeLifeCycleAt = 117;

const char* const kMakerDisplay[8] = {"Egyéb gyártó"_cp, "Weidmüller"_cp, "WAGO", "Phoenix Contact",
                                     "Next", "????? 5 ????", "????? 6 ????", "????? 7 ????"};
char g_makerZero[kMakerDisplayNameSize] = "";  // from the electrical texts, once a call loads it
constexpr char kMakerCatalogues[7][kMakerDisplayNameSize] = {"Weidmuller", "WAGO", "Phoenix_Contact", "Next", "", "",
                                                             ""};

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The state of one check dialog.
struct CheckRun {
  int32_t mode = kCheckNone;
  TerminalCheckSubject* subject = nullptr;
  TerminalTypeData typeData{};
  std::vector<int32_t> rows;  // replacement entry of each list row
  int32_t current = -1;       // replacement entry chosen
  HWND list = nullptr;
  HBRUSH brush = nullptr;
  HFONT messageFont = nullptr;
  HFONT adviceFont = nullptr;
};
CheckRun g_check;

ListControlDesc g_replacementColumns = {
    "ManufacturerType", 0, 8, 0, -1, 20811, kReplacementList, {0, 1, 1, 1, 1, 1, 1, 1},
    {120, 52, 48, 48, 52, 48, 48, 48}, {}};

std::string SizeText(float value) {
  char text[32];
  FormatNumberSafe(text, "%6.2f", value);
  return text;
}

bool SegmentRead(int32_t unit, int32_t level, int32_t element, int32_t segment, void* data, int32_t size) {
  std::memset(data, 0, static_cast<size_t>(size));
  int length = 0;
  return element > 0 && DataBaseSegmensRead(unit, level, element, segment, data, size, &length) >= 0;
}

void RecommendedTypeShow(HWND dialog, int32_t entry) {
  const CheckRun& c = g_check;
  if (entry < 0 || entry >= kTerminalReplacements) return;
  const TerminalReplacement& r = c.typeData.replacements[entry];
  TerminalTypeData data;
  if (!TerminalTypeDataLoad(c.subject->unit, r.type, &data)) return;
  const std::string texts[8] = {Text(r.name, sizeof r.name), MakerRailText(c.subject->maker, data.rail, data.functions, "_"),
                                Text(data.nominalCurrent, 11), Text(data.nominalVoltage, 11),
                                Text(data.crossSection, 11), SizeText(data.size[0]), SizeText(data.size[1]),
                                SizeText(data.size[2])};
  for (int i = 0; i < 8; ++i) SetDlgItemTextA(dialog, kShownItems[i], texts[i].c_str());
}

void RecommendedListFill(HWND dialog) {
  CheckRun& c = g_check;
  c.list = ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_replacementColumns, kTerminalIni);
  c.rows.clear();
  for (int32_t i = 0; i < kTerminalReplacements; ++i)
    if (c.typeData.replacements[i].type > 0) c.rows.push_back(i);
  if (!c.list) return;
  const int32_t count = static_cast<int32_t>(c.rows.size());
  ListCtrlRowsReset(c.list, &g_replacementColumns, count, count > 0 ? 0 : -1);
  for (int32_t row = 0; row < count; ++row) {
    const std::vector<std::string> texts =
        RecommendedRowTexts(c.subject->unit, c.subject->maker, c.typeData.replacements[c.rows[row]]);
    for (int column = 0; column < static_cast<int>(texts.size()); ++column)
      ListView_SetItemText(c.list, row, column, const_cast<char*>(texts[column].c_str()));
  }
  ListCtrlSelectionShow(c.list, &g_replacementColumns);
  if (!c.rows.empty() && c.rows[0] == 0) {
    c.current = 0;
    RecommendedTypeShow(dialog, 0);
  }
}

void RecommendedRowChosen(HWND dialog, int32_t row) {
  CheckRun& c = g_check;
  if (row < 0 || row >= static_cast<int32_t>(c.rows.size()) || c.rows[row] >= kTerminalReplacements) {
    MessageBeep(0);
    return;
  }
  c.current = c.rows[row];
  RecommendedTypeShow(dialog, c.current);
}

void CheckDialogInit(HWND dialog) {
  CheckRun& c = g_check;
  const std::string maker = MakerDisplayName(c.subject->maker, c.subject->catalogueName);
  char title[128] = "";
  GetWindowTextA(dialog, title, sizeof title);
  SetWindowTextA(dialog, (std::string(title) + " '" + maker + "' " + "üzenete:"_cp.c_str()).c_str());
  c.brush = CreateSolidBrush(kMessageBack);
  c.messageFont = CreateFontA(15, 6, 0, 0, 700, 0, 0, 0, 238, 0, 0, 0, 0, "MS Sans Serif");
  c.adviceFont = CreateFontA(10, 6, 0, 0, 400, 0, 0, 0, 238, 0, 0, 0, 0, "MS Sans Serif");
  SendDlgItemMessageA(dialog, kMessage, WM_SETFONT, reinterpret_cast<WPARAM>(c.messageFont), 0);
  SendDlgItemMessageA(dialog, kAdvice, WM_SETFONT, reinterpret_cast<WPARAM>(c.adviceFont), 0);
  SetDlgItemTextA(dialog, kMessage, TerminalCheckMessage(c.mode, *c.subject).c_str());
  if (const char* advice = TerminalCheckAdvice(c.mode)) SetDlgItemTextA(dialog, kAdvice, advice);
  if (c.mode == kCheckTypeReplaced) RecommendedListFill(dialog);
}

void CheckDialogEnd() {
  CheckRun& c = g_check;
  if (c.list) ListCtrlColumnWidthsSave(&c.list, &g_replacementColumns, kTerminalIni);
  c.list = nullptr;
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(c.brush), static_cast<HGDIOBJ>(c.messageFont),
                         static_cast<HGDIOBJ>(c.adviceFont)})
    if (object) DeleteObject(object);
  c.brush = nullptr;
  c.messageFont = c.adviceFont = nullptr;
}

void CheckDialogClose(HWND dialog, INT_PTR result) {
  CheckDialogEnd();
  EndDialog(dialog, result);
}

bool CheckDialogNotify(HWND dialog, const NMHDR* header) {
  if (static_cast<int>(header->idFrom) != kReplacementList) return false;
  if (header->code == NM_DBLCLK) {
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  if (header->code != LVN_ITEMCHANGED) return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return false;
  RecommendedRowChosen(dialog, change->iItem);
  return true;
}

}  // namespace

int32_t MakerNumberOfName(const char* catalogueName) {
  if (!catalogueName) return -1;
  for (int32_t i = 0; i < 7; ++i)
    if (std::strncmp(kMakerCatalogues[i], catalogueName, kMakerDisplayNameSize) == 0) return i + 1;
  return -1;
}

std::string MakerDisplayName(int32_t maker, const char* catalogueName) {
  if (maker > 7) return catalogueName ? Text(catalogueName, QUALIFIED_NAME_SIZE) : std::string();
  if (maker < 0) maker = 0;
  return maker == 0 && g_makerZero[0] ? Text(g_makerZero, kMakerDisplayNameSize) : std::string(kMakerDisplay[maker]);
}

void MakerZeroNameSet(const char* name) {
  if (!name) return;
  std::memset(g_makerZero, 0, kMakerDisplayNameSize);
  std::memcpy(g_makerZero, name, strnlen(name, kMakerDisplayNameSize - 1));
}

std::string MakerRailText(int32_t maker, uint8_t rail, uint8_t functions, const char* none) {
  std::string text = none;
  if (maker != 3 && rail == 1) text = "TS 32";
  if (maker != 3 && rail == 2) text = "TS 35";
  if (maker == 3 && rail == 2) text = "NS 35";
  if (functions & 0x02) text += "-";
  return text;
}

namespace {

// The makers' online catalogue addresses.
constexpr char kMaker1Catalogue[] = "https://catalog.weidmueller.com/catalog/Start.do?ObjectID=";
constexpr char kMaker2Home[] = "https://www.wago.com/";
constexpr char kMaker3Search[] = "https://www.phoenixcontact.com/search?q=";
constexpr char kMaker3SearchEnd[] = "&type=product";
constexpr size_t kMaker1CodeLength = 10;

}  // namespace

std::string MakerOnlineAddress(int32_t maker, const char* code) {
  const std::string item = code ? std::string(code, strnlen(code, kTerminalNameSize)) : "";
  switch (maker) {
    case 1: return kMaker1Catalogue + item + (item.size() < kMaker1CodeLength ? "0000" : "");
    case 2: return kMaker2Home;
    case 3: return kMaker3Search + item + kMaker3SearchEnd;
  }
  return "";
}

void MakerOnlinePageOpen(HWND owner, int32_t maker, const char* code) {
  const std::string address = MakerOnlineAddress(maker, code);
  if (address.empty()) {
    MessageBeep(0);
    return;
  }
  ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

int32_t ManufacturerHelpTopic(int32_t tab, int32_t maker, int32_t makerLevel) {
  const int32_t offset = makerLevel < 1 || maker < 2 ? 0 : 20 * maker - 20;
  return 100 + tab + offset;
}

int32_t TerminalCheckModeOf(const TerminalCheckSubject& s, TerminalTypeData* typeData) {
  *typeData = TerminalTypeData{};
  if (s.maker < 1 || s.maker > s.makerLevel) return kCheckNone;
  if (s.tab != 0) {
    uint8_t accessory[kAccessoryDataSize];
    if (s.accessory.type > 0 && SegmentRead(s.unit, 2, s.accessory.type, 3, accessory, sizeof accessory) &&
        (accessory[kAccessoryOutmodedAt] & 0x01))
      return kCheckAccessory;
    uint8_t article[kArticleDataSize];
    if (s.accessory.code > 0 && SegmentRead(s.unit, 3, s.accessory.code, 4, article, sizeof article) &&
        (article[kArticleOutmodedAt] & 0x01))
      return kCheckArticle;
    return kCheckNone;
  }
  if (s.terminal.type < 1) return kCheckNone;
  TerminalTypeDataLoad(s.unit, s.terminal.type, typeData);
  if (typeData->lifeCycle != 0) return typeData->replacements[0].type > 0 ? kCheckTypeReplaced : kCheckType;
  uint8_t code[kTerminalCodeDataSize];
  if (s.terminal.code > 0 && SegmentRead(s.unit, 3, s.terminal.code, 4, code, sizeof code) &&
      code[kCodeLifeCycleAt] != 0)
    return kCheckCode;
  return kCheckNone;
}

std::string TerminalCheckMessage(int32_t mode, const TerminalCheckSubject& s) {
  const std::string type = Text(s.terminal.typeName, kTerminalNameSize);
  const std::string code = Text(s.terminal.codeName, kTerminalNameSize);
  const std::string accessory = Text(s.accessory.typeName, kTerminalNameSize);
  const std::string article = Text(s.accessory.codeName, kTerminalNameSize);
  std::string item;
  switch (mode) {
    case kCheckType:
    case kCheckTypeReplaced: item = type + "] sorkapocs típust"_cp.c_str(); break;
    case kCheckCode: item = type + "] - [" + code + "] sorkapocs kódszámot"_cp.c_str(); break;
    case kCheckAccessory: item = accessory + "] tartozék típust"_cp.c_str(); break;
    case kCheckArticle: item = accessory + "] - [" + article + "] tartozék kódszámot"_cp.c_str(); break;
    default: return "";
  }
  return "A '" + MakerDisplayName(s.maker, s.catalogueName) + "' a kiválasztott: ["_cp.c_str() + item +
         " a továbbiakban már nem ajánlja használatra!"_cp.c_str();
}

const char* TerminalCheckAdvice(int32_t mode) {
  if (mode == kCheckCode) return "Válasszon helyette másik sorkapocs kódszámot!"_cp.c_str();
  if (mode == kCheckArticle) return "Válasszon helyette másik tartozék kódszámot!"_cp.c_str();
  return nullptr;
}

std::vector<std::string> RecommendedRowTexts(int32_t unit, int32_t maker, const TerminalReplacement& entry) {
  std::vector<std::string> texts{Text(entry.name, sizeof entry.name)};
  TerminalTypeData data;
  if (!TerminalTypeDataLoad(unit, entry.type, &data)) {
    texts.resize(8, "?");
    return texts;
  }
  texts.push_back(MakerRailText(maker, data.rail, data.functions, "-"));
  texts.push_back(Text(data.nominalCurrent, 11));
  texts.push_back(Text(data.nominalVoltage, 11));
  texts.push_back(Text(data.crossSection, 11));
  // The type data is packed: its sizes are copied out before they are read.
  float sizes[std::size(data.size)];
  std::memcpy(sizes, reinterpret_cast<const char*>(&data) + offsetof(TerminalTypeData, size), sizeof sizes);
  for (float size : sizes) texts.push_back(SizeText(size));
  return texts;
}

bool RecommendedTypeSelect(int32_t unit, TerminalSelectionRecord* record, int32_t type) {
  std::vector<TerminalListEntry> kinds(kTerminalMostKinds), types(kTerminalMostKinds);
  const auto holds = [&](int32_t kind) {
    const int32_t count = TerminalListRead(unit, 1, kind, types.data(), kTerminalMostKinds, false);
    for (int32_t i = 0; i < count; ++i)
      if (types[i].element == type) return &types[i];
    return static_cast<TerminalListEntry*>(nullptr);
  };
  const auto take = [&](const TerminalListEntry* kind, const TerminalListEntry& found) {
    if (kind) {
      record->kind = kind->element;
      std::memcpy(record->kindName, kind->name, kTerminalNameSize);
    }
    record->type = found.element;
    std::memcpy(record->typeName, found.name, kTerminalNameSize);
    std::vector<TerminalListEntry> codes(kTerminalMostCodes);
    const int32_t count = TerminalListRead(unit, 2, found.element, codes.data(), kTerminalMostCodes, true);
    record->code = count > 0 ? codes[0].element : -1;
    std::memset(record->codeName, 0, kTerminalNameSize);
    std::memcpy(record->codeName, count > 0 ? codes[0].name : PickerTexts().none,
                count > 0 ? kTerminalNameSize : sizeof PickerTexts().none);
    record->changed = 1;
    return true;
  };
  if (type < 1) return false;
  if (const TerminalListEntry* found = holds(record->kind)) return take(nullptr, *found);
  const int32_t kindCount = TerminalListRead(unit, 0, 1, kinds.data(), kTerminalMostKinds, false);
  for (int32_t i = 0; i < kindCount; ++i) {
    if (kinds[i].element == record->kind) continue;
    if (const TerminalListEntry* found = holds(kinds[i].element)) return take(&kinds[i], *found);
  }
  return false;
}

int32_t TerminalMakerCheck(HWND owner, TerminalCheckSubject* subject) {
  CheckRun& c = g_check;
  c = CheckRun{};
  c.subject = subject;
  c.mode = TerminalCheckModeOf(*subject, &c.typeData);
  if (c.mode == kCheckNone) return 0;
  const bool recommended = c.mode == kCheckTypeReplaced;
  const INT_PTR answer = DialogBoxParamA(PickerResources().instance, recommended ? "TerminalRecomendedCheckBox" : "TerminalOutModedCheckBox",
                                         owner, TerminalCheckDlgProc, 0);
  if (!recommended) return answer == 1 ? 0 : 1;
  if (answer == 2) return 0;
  if (answer != 1) return 1;
  if (c.current < 0 || c.current >= kTerminalReplacements || c.typeData.replacements[c.current].type < 1) {
    MessageBeep(0);
    return 1;
  }
  RecommendedTypeSelect(subject->unit, &subject->terminal, c.typeData.replacements[c.current].type);
  return 1;
}

INT_PTR CALLBACK TerminalCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CheckDialogInit(dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != kFrame && id != kMessage && id != kAdvice) return FALSE;
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, kMessageBack);
      if (id == kMessage) SetTextColor(dc, kMessageText);
      return reinterpret_cast<INT_PTR>(g_check.brush);
    }
    case WM_NOTIFY:
      return CheckDialogNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kReplacementList) || !g_check.list) return FALSE;
      ListCtrlRowDraw(item, g_check.list, &g_replacementColumns, GetFocus() == g_check.list);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset || !g_check.list) return FALSE;
      ListCtrlColumnWidthsSet(g_check.list, g_replacementColumns.storedWidths, g_replacementColumns.columnCount);
      return TRUE;
    case WM_HELP:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: CheckDialogClose(dialog, 1); return TRUE;
        case IDCANCEL: CheckDialogClose(dialog, 0); return TRUE;
        case kTakeAnyway:
          if (g_check.mode == kCheckTypeReplaced) CheckDialogClose(dialog, 2);
          else MessageBeep(0);
          return TRUE;
        case kHelpButton: return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      CheckDialogEnd();
      return FALSE;
  }
  return FALSE;
}

}  // namespace catpicker
