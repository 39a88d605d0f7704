// What the catalogue browser keeps between its openings: the maker, the terminal and
// accessory selections with their lists, the strip filter and the filter switches, the
// function list titles, the selections' state files and the help topics and web pages.
#include <cstdio>
#include <cstring>

#include "catalogue_browser.h"
#include "cp1250.h"
#include "frame/user_settings.h"
#include "segbase.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr const char* kMakerNames[kCatalogMakerNames] = {"Weidmuller", "WAGO", "Phoenix_Contact", "Next", "", "",
                                                         ""};
constexpr int32_t kTerminalRoot = 1, kAccessoryRoot = 2, kFirstFunctionList = 3;
constexpr char kUnnamed[] = "Nincs elnevezve...", kNoItem[] = "Nincs...  ";
constexpr char kStateSection[] = "State";
// The makers' web catalogues.
constexpr char kFirstMakerCatalogue[] = "http://catalog.weidmueller.com/catalog/Start.do?localeId=hu&ObjectID=";
constexpr char kSecondMakerSite[] = "http://www.wago.com/";
constexpr char kThirdMakerPortal[] = "https://www.phoenixcontact.com/online/portal/hu?q=";
constexpr char kThirdMakerQuery[] = "&uri=pxc-search%3Awebsite&library=huhu";

void Name(char* slot, const char* text) {
  std::memset(slot, 0, kCatalogNameSize);
  std::memcpy(slot, text, strnlen(text, kCatalogNameSize - 1));
}

void SelectionStart(CatalogSelectionRecord& r) {
  r.changed = 255;
  r.kind = r.type = r.code = -1;
  Name(r.kindName, "..................");
  Name(r.typeName, "..................");
  Name(r.codeName, "........");
}

void SelectionReset(CatalogSelectionRecord& r) {
  r.changed = 255;
  r.kind = r.type = r.code = -1;
  Name(r.kindName, kUnnamed);
  Name(r.typeName, kUnnamed);
  Name(r.codeName, kNoItem);
}

CatalogueBrowserState MakeState() {
  CatalogueBrowserState s;
  SelectionStart(s.terminal);
  SelectionStart(s.accessory);
  const char* shown[8] = {"Egyéb gyártó", "Weidmüller", "WAGO", "Phoenix Contact", "Next",
                          "????? 5 ????", "????? 6 ????", "????? 7 ????"};
  for (int i = 0; i < 8; ++i) Name(s.makerDisplayNames[i], cp1250::FromUtf8(shown[i]).c_str());
  for (FunctionSlot& slot : s.slots) slot.entry = -1;
  return s;
}

int32_t Unit() { return CatalogueSource().unit; }

struct TreeBuffers {
  TerminalListBufferKind groups, types, items;
  CatalogTreeLists lists;
};
TreeBuffers& Tree(bool accessory) {
  static TreeBuffers terminal{kTerminalGroupList, kTerminalTypeList, kTerminalCodeList, {}};
  static TreeBuffers accessories{kAccessoryGroupList, kAccessoryTypeList, kAccessoryCodeList, {}};
  return accessory ? accessories : terminal;
}

uint8_t* Buffer(TerminalListBufferKind kind) {
  if (!TerminalListBuffer(kind)) TerminalListBuffersAlloc();
  return TerminalListBuffer(kind);
}

// The children of (level, element) into the tree's buffer: the entry count.
int32_t ListRead(TerminalListBufferKind kind, int32_t level, int32_t element, bool items) {
  uint8_t* buffer = Buffer(kind);
  if (!buffer || element < 1) return 0;
  int count = 0;
  const int read = items ? DataNameListBE_Version(Unit(), level, kCodeListBufferSize, sizeof(TerminalListEntry),
                                                  kCatalogMostItems, buffer, element, &count, kTerminalCodeListTag,
                                                  sizeof kTerminalCodeListTag)
                         : DataNameListBE(Unit(), level, kNameListBufferSize, sizeof(TerminalListEntry),
                                          kCatalogMostGroups, buffer, element, &count);
  return read < 0 || count < 0 ? 0 : count;
}

const TerminalListEntry* Entries(TerminalListBufferKind kind, bool items) {
  const uint8_t* buffer = TerminalListBuffer(kind);
  if (!buffer) return nullptr;
  return reinterpret_cast<const TerminalListEntry*>(buffer + (items ? sizeof kTerminalCodeListTag : 0));
}

// The three lists of a selection; with `takeFirst` a level without an element takes the
// first entry of its list.
void TreeRead(bool accessory, CatalogSelectionRecord& r, bool takeFirst) {
  TreeBuffers& t = Tree(accessory);
  CatalogTreeLists& l = t.lists;
  l = CatalogTreeLists{};
  l.groupCount = ListRead(t.groups, 0, accessory ? kAccessoryRoot : kTerminalRoot, false);
  l.groups = Entries(t.groups, false);
  if (takeFirst && r.kind <= 0 && l.groupCount > 0) r.kind = l.groups[0].element;
  l.typeCount = ListRead(t.types, 1, r.kind, false);
  l.types = Entries(t.types, false);
  if (takeFirst && r.type <= 0 && l.typeCount > 0) r.type = l.types[0].element;
  l.itemCount = ListRead(t.items, 2, r.type, true);
  l.items = Entries(t.items, true);
  if (takeFirst && r.code <= 0 && l.itemCount > 0) r.code = l.items[0].element;
}

void NamesRead(CatalogSelectionRecord& r) {
  const int16_t elements[3] = {r.kind, r.type, r.code};
  char* slots[3] = {r.kindName, r.typeName, r.codeName};
  for (int level = 0; level < 3; ++level) {
    Name(slots[level], level < 2 ? kUnnamed : kNoItem);
    char name[32] = {};
    if (elements[level] > 0 && DataBaseNameRead(Unit(), level + 1, elements[level], name, kCatalogNameSize) >= 0)
      Name(slots[level], name);
  }
}

void Elements(CatalogSelectionRecord& r, int32_t group, int32_t type, int32_t item) {
  r.kind = static_cast<int16_t>(group);
  r.type = static_cast<int16_t>(type);
  r.code = static_cast<int16_t>(item);
}

void FlagRead(const char* key, int32_t* current, int32_t* stored) {
  SettingIntRead(kStateSection, key, current, stored, 0, 1);
}

}  // namespace

CatalogueBrowserState& CatalogueBrowser() {
  static CatalogueBrowserState state = MakeState();
  return state;
}

void TerminalMakerIndexFind() {
  CatalogueBrowserState& s = CatalogueBrowser();
  s.makerIndex = -1;
  for (int32_t i = 0; i < kCatalogMakerNames; ++i)
    if (kMakerNames[i][0] != 0 && std::strncmp(s.makerDatabase, kMakerNames[i], sizeof s.makerDatabase) == 0) {
      s.makerIndex = i + 1;
      return;
    }
}

std::string CatalogMakerDisplayName() {
  const CatalogueBrowserState& s = CatalogueBrowser();
  if (s.makerIndex >= 0 && s.makerIndex <= 7)
    return std::string(s.makerDisplayNames[s.makerIndex], strnlen(s.makerDisplayNames[s.makerIndex], 21));
  return std::string(s.makerDatabase, strnlen(s.makerDatabase, sizeof s.makerDatabase));
}

void FunctionListNamesRead() {
  CatalogueBrowserState& s = CatalogueBrowser();
  s.names = FunctionListNames{};
  if (Unit() < 0 || s.manufacturerNumber < 1 || s.makerIndex < 1) return;
  for (int32_t element = kFirstFunctionList; element < kFirstFunctionList + kCatalogFunctionPages; ++element) {
    char name[32] = {};
    if (DataBaseNameRead(Unit(), 0, element, name, 16) < 0 || name[0] == 0) return;
    FunctionListName& entry = s.names.entries[s.names.count++];
    std::memcpy(entry.title, name, strnlen(name, sizeof entry.title - 1));
    entry.element = static_cast<int16_t>(element);
  }
}

void TerminalSelectionLoad(int32_t group, int32_t type, int32_t item) {
  CatalogSelectionRecord& r = CatalogueBrowser().terminal;
  Elements(r, group, type, item);
  if (Unit() < 0) return;
  TreeRead(false, r, false);
  NamesRead(r);
}

void AccessorySelectionLoad(int32_t group, int32_t type, int32_t item) {
  CatalogueBrowserState& s = CatalogueBrowser();
  CatalogSelectionRecord& r = s.accessory;
  Elements(r, group, type, item);
  if (Unit() < 0 || s.manufacturerNumber < 1) {
    Name(r.kindName, kUnnamed);
    Name(r.typeName, kUnnamed);
    Name(r.codeName, kNoItem);
    return;
  }
  TreeRead(true, r, true);
  NamesRead(r);
}

void AccessorySelectionReset() { SelectionReset(CatalogueBrowser().accessory); }

const CatalogTreeLists& TerminalTreeLists() { return Tree(false).lists; }
const CatalogTreeLists& AccessoryTreeLists() { return Tree(true).lists; }

void CatalogStripFilterSet(int32_t railKind, int32_t takeItemTexts, int32_t needed) {
  CatalogueBrowserState& s = CatalogueBrowser();
  s.stripMode = 1;
  CatalogStripFilter& f = s.strip;
  f.needed = static_cast<uint8_t>(needed);
  f.terminalType = s.terminal.type;
  if (railKind != 0) {
    f.railKind = static_cast<uint8_t>(railKind);
  } else {
    TypeDataRead(Unit(), s.terminal.type, &s.typeData);
    f.railKind = s.typeData.rail;
  }
  std::memset(f.colour, 0, sizeof f.colour);
  std::memset(f.material, 0, sizeof f.material);
  if (!takeItemTexts) return;
  TerminalDataRead(Unit(), s.terminal.code, s.terminalData);
  std::memcpy(f.colour, s.terminalData, sizeof f.colour - 1);
  std::memcpy(f.material, s.terminalData + 24, sizeof f.material - 1);
}

void CatalogFilterFlagsRead() {
  CatalogFilterFlags& f = CatalogueBrowser().flags;
  FlagRead("AllTypes", &f.allTypes, &f.allTypesStored);
  FlagRead("ColorIs", &f.colorIs, &f.colorIsStored);
  FlagRead("MaterialIs", &f.materialIs, &f.materialIsStored);
}

void CatalogFilterFlagsWrite() {
  const CatalogFilterFlags& f = CatalogueBrowser().flags;
  SettingIntWrite(kStateSection, "AllTypes", f.allTypesStored, f.allTypes);
  SettingIntWrite(kStateSection, "ColorIs", f.colorIsStored, f.colorIs);
  SettingIntWrite(kStateSection, "MaterialIs", f.materialIsStored, f.materialIs);
}

void CatalogSelectionSave(int32_t save, const char* prefix) {
  TerminalListBuffersFree();
  Tree(false).lists = CatalogTreeLists{};
  Tree(true).lists = CatalogTreeLists{};
  if (!save) return;
  CatalogueBrowserState& s = CatalogueBrowser();
  SaveDataState((std::string(prefix) + "Sorkapoc.Sta").c_str(), &s.terminal, sizeof s.terminal);
  SaveDataState((std::string(prefix) + "Terminal.Sta").c_str(), &s.accessory, sizeof s.accessory);
}

int32_t CatalogHelpTopic() {
  const CatalogueBrowserState& s = CatalogueBrowser();
  const int32_t maker = s.manufacturerNumber >= 1 && s.makerIndex >= 2 ? 20 * (s.makerIndex - 1) : 0;
  return 100 + s.currentPage + maker;
}

std::string CatalogWebAddress(int32_t makerIndex, const char* itemCode) {
  const std::string code(itemCode, strnlen(itemCode, kCatalogNameSize));
  std::string address;
  switch (makerIndex) {
    case 1: address = kFirstMakerCatalogue + code + (code.size() < 10 ? "0000" : ""); break;
    case 2: address = kSecondMakerSite + code; break;
    case 3: address = kThirdMakerPortal + code + kThirdMakerQuery; break;
    default: return {};
  }
  return address.size() < 260 ? address : address.substr(0, 259);
}

}  // namespace terminalcatalogue
