// The editing flow of a potential sign.
#include "potnumbering/sign_edit_flow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "raster/base/module_run.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "point_mouse.h"
#include "logical/potential.h"
#include "logical/potential_sign.h"
#include "potential_names.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/potential_tables.h"
#include "potnumbering/sign_dialog.h"
#include "sign_pages.h"
#include "potnumbering/sign_status.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr uint32_t kOptionNumberedBusWires = 0x10000;
constexpr int32_t kSamePlaceOption = 0x400, kSamePlaceQuestion = 283;
constexpr int32_t kDiffers = 0x08, kChosen = 0x100;
constexpr int32_t kStopIcon = 16;

bool PotentialsOn() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0; }

void SystemError(HWND owner, const char* text) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), -1, text, kStopIcon, 0);
}

bool NumberedBusWires() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kOptionNumberedBusWires);
}

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }
void TextSet(char* buffer, size_t size, const std::string& text) {
  std::memset(buffer, 0, size);
  BoundedStrCopy(buffer, text.c_str(), size);
}

// The place and direction codes a new sign takes from the project's sign style.
void DefaultCodes(logical::PotentialDisplayRecord& record) {
  if (const ::PotentialSignRecord* style = logical::PotentialSignStyle()) {
    record.placeCode = style->placeCode;
    record.directionCode = style->directionCode;
  }
}

// A fresh record for a wire without any sign: AC with the first choices.
void FreshRecord(logical::PotentialDisplayRecord& record) {
  record = logical::PotentialDisplayRecord{};
  DefaultCodes(record);
  TextSet(record.name, sizeof record.name, "???");
  record.mainGroup = kMainAc;
  record.acGroupId = record.acSubGroupId = record.acAlphabeticId = 1;
}

// The bus-wire fields of an equipotential of main group 3 with numbered bus wires: its
// name, and the number of the sub-group of the first bus-wire group named like it.
// With `whole` the record becomes a bus-wire sign. False after the failure was shown.
bool BusWireLookup(HWND owner, logical::PotentialDisplayRecord& record, int32_t equalId, bool whole) {
  if (!NumberedBusWires()) return true;
  try {
    logical::EqualPotencial equal;
    equal.EqualPotencialSelect("ID=?", {SqlValue::Of(equalId)});
    if (equal.ID < 1 || equal.MAIN_GROUP_ID != kMainBusWire) return true;
    TextSet(record.busName, sizeof record.busName, equal.NAME);
    if (whole) {
      TextSet(record.name, sizeof record.name, equal.NAME);
      record.mainGroup = kMainBusWire;
      record.state = 0;
    }
    Potencial_Group groups;
    groups.SetOrderBy("SEQ");
    const std::vector<Potencial_Group> busGroups = QueryGroupsOfMainGroup(groups, kMainBusWire);
    if (busGroups.empty()) return true;
    Potencial_SubGroup sub;
    LoadSubGroupByName(sub, busGroups[0].ID, equal.NAME);
    if (sub.ID < 1) return true;
    record.busGroupId = busGroups[0].ID;
    record.busSubGroupId = sub.ID;
    record.busNumber = sub.IFIRST;
    return true;
  } catch (const std::string&) {
    SystemError(owner, "VOLMARK System Error!\nCan not load BusWire Potencial structure! [LOG:003]");
    return false;
  }
}

// The number index of a stored NUMBER inside the sub-group's range.
int32_t StoredNumberIndex(int32_t number) {
  const int32_t span = PotentialNaming().subGroup.IDELTA;
  return span > 0 ? std::min(span + 1, number) : 1;
}

// The scheme lists of the record's main group and its choices from the stored columns.
void ListsPrepare(logical::PotentialDisplayRecord& record) {
  SignPageLists& lists = SignLists();
  Potencial_Group groups;
  groups.SetOrderBy("SEQ");
  Potencial_SubGroup subs;
  subs.SetOrderBy("SEQ");
  Potencial_Alphabetic letters;
  letters.SetOrderBy("SEQ");
  PotentialNamingState& naming = PotentialNaming();
  auto acDefaults = [&record]() {
    record.acGroupId = record.acSubGroupId = record.acAlphabeticId = 1;
    record.acNumberIndex = 0;
  };
  switch (record.mainGroup) {
    case kMainDc:
      lists.groups = QueryGroupsOfMainGroup(groups, kMainDc);
      acDefaults();
      record.subGroupId = std::max(1, record.subGroupId);
      record.dcSubGroupId = record.subGroupId;
      LoadPotentialSubGroupWhere(naming.subGroup, "ID=?", {SqlValue::Of(record.dcSubGroupId)});
      record.dcNumberIndex = StoredNumberIndex(record.number);
      record.dcGroupId = std::max(1, naming.subGroup.GROUPS_ID);
      lists.subGroups = QuerySubGroupsOfGroup(subs, record.dcGroupId);
      return;
    case kMainBusWire:
      TextSet(record.busName, sizeof record.busName, Text(record.name, sizeof record.name));
      acDefaults();
      return;
    case kMainUnique:
      TextSet(record.uniqueName, sizeof record.uniqueName, Text(record.name, sizeof record.name));
      acDefaults();
      return;
    default: record.mainGroup = kMainAc; break;
  }
  lists.groups = QueryGroupsOfMainGroup(groups, kMainAc);
  record.acSubGroupId = std::max(1, record.subGroupId);
  record.acAlphabeticId = std::max(1, record.alphabeticId);
  LoadPotentialSubGroupWhere(naming.subGroup, "ID=?", {SqlValue::Of(record.acSubGroupId)});
  record.acNumberIndex = StoredNumberIndex(record.number);
  record.acGroupId = std::max(1, naming.subGroup.GROUPS_ID);
  lists.subGroups = QuerySubGroupsOfGroup(subs, record.acGroupId);
  lists.alphabetics = QueryAlphabeticsOfGroup(letters, record.acGroupId);
  LoadPotentialAlphabeticWhere(naming.alphabetic, "ID=?", {SqlValue::Of(record.acAlphabeticId)});
}

// The page choices into the columns the row stores.
void ChoicesTake(logical::PotentialDisplayRecord& record) {
  switch (record.mainGroup) {
    case kMainAc:
      record.subGroupId = record.acSubGroupId;
      record.number = static_cast<int16_t>(record.acNumberIndex);
      record.alphabeticId = record.acAlphabeticId;
      break;
    case kMainDc:
      record.subGroupId = record.dcSubGroupId;
      record.number = static_cast<int16_t>(record.dcNumberIndex);
      record.alphabeticId = 1;
      break;
    case kMainBusWire:
      record.subGroupId = record.alphabeticId = 1;
      record.number = 1;
      if (NumberedBusWires() && record.busNumber > 0) {
        record.subGroupId = record.busSubGroupId;
        record.number = static_cast<int16_t>(record.busNumber);
      } else {
        TextSet(record.name, sizeof record.name, Text(record.busName, sizeof record.busName));
      }
      break;
    case kMainUnique:
      record.subGroupId = record.alphabeticId = 1;
      record.number = 1;
      TextSet(record.name, sizeof record.name, Text(record.uniqueName, sizeof record.uniqueName));
      break;
  }
}

void SignPictureErase(const logical::PotentialDisplayRecord& record, int32_t column, int32_t row) {
  logical::PotentialDisplayRecord display = record;
  set_draw_maszk(0);
  logical::PotentialSignPlace(3, column, row, logical::PotentialSignStyle(), &display);
  set_draw_maszk(1);
}

bool OnCurrentPage(const logical::Potencial& sign) {
  return sign.POS_FIELD == FieldUnit().currentField && sign.POS_PAGE == CurrentFieldState().pageNumber;
}

// Another sign of the equipotential chosen in the save check takes the new sign.
void ChosenSignTakes(logical::Potencial sign, const logical::PotentialDisplayRecord& record) {
  int32_t column = 0, row = 0;
  PointToGridCell(sign.POS_X, sign.POS_Y, &column, &row);
  const bool shown = OnCurrentPage(sign);
  if (shown) SignPictureErase(PotencialToSignRecord(sign), column, row);
  sign.SetName(Text(record.name, sizeof record.name));
  sign.MAIN_GROUP_ID = record.mainGroup;
  sign.SUB_GROUP_ID = record.subGroupId;
  sign.ALPHABETIC_ID = record.alphabeticId;
  sign.NUMBER = record.number;
  sign.PREFIX_CODE = record.prefixCode;
  sign.STATE &= ~(kDiffers | kChosen);
  if (record.prefixCode & 8) {
    sign.SetPrefix(Text(record.prefix, sizeof record.prefix));
  } else if (record.prefixField != 0) {
    const int32_t own = sign.PREFIX_FIELD != 0 ? sign.PREFIX_FIELD : sign.POS_FIELD;
    if (record.prefixField != own) sign.PREFIX_FIELD = record.prefixField;
  } else if (sign.PREFIX_FIELD != FieldUnit().currentField) {
    sign.PREFIX_FIELD = FieldUnit().currentField;
  }
  sign.Update();
  if (shown) logical::LogicalCellDrawPotential(3, column, row);
}

// Who names the equipotential after the sign was confirmed, and its NAME following.
void EquipotentialName(logical::PotentialDisplayRecord& record, int32_t signId) {
  SignEditFlowState& flow = SignEditFlow();
  logical::EqualPotencial equal;
  try {
    equal.EqualPotencialSelect("ID=?", {SqlValue::Of(flow.equalId)});
  } catch (const std::string&) {
    return;
  }
  const bool alone = flow.equalSigns.empty() || (flow.equalSigns.size() == 1 && flow.equalSigns[0].ID == signId);
  bool names = alone;
  if (!alone && flow.takeChoice) {
    record.state &= ~kDiffers;
    for (const logical::Potencial& sign : flow.equalSigns)
      if (sign.ID != signId && (sign.STATE & kChosen)) {
        try {
          ChosenSignTakes(sign, record);
        } catch (const std::string&) {
          SystemError(ModuleMainWindow(), "VOLMARK System Error!\nCan not update Potencial! [LOG:005]");
        }
      }
    names = true;
  } else if (!alone) {
    const bool differs = equal.ID > 0 && equal.NAME != Text(record.name, sizeof record.name);
    record.state = differs ? (record.state | kDiffers) : (record.state & ~kDiffers);
  }
  if (!names || equal.ID < 1 || equal.NAME == Text(record.name, sizeof record.name)) return;
  try {
    equal.SetName(Text(record.name, sizeof record.name));
    equal.Update();
  } catch (const std::string&) {
    // The sign is written all the same; the equipotential keeps its old name.
  }
}

}  // namespace

void DcSelectionDefaults(HWND owner, logical::PotentialDisplayRecord& record) {
  record.dcGroupId = record.dcSubGroupId = 1;
  record.dcNumberIndex = 0;
  const SignPageLists& lists = SignLists();
  record.dcGroupId = lists.groups.empty() ? 0 : lists.groups[0].ID;
  PotentialNamingState& naming = PotentialNaming();
  try {
    naming.subGroup.Clear();
    Potencial_SubGroup subs;
    subs.SetOrderBy("SEQ");
    SignLists().subGroups = QuerySubGroupsOfGroup(subs, record.dcGroupId);
    record.dcSubGroupId = lists.subGroups.empty() ? 0 : lists.subGroups[0].ID;
    LoadPotentialSubGroupWhere(naming.subGroup, "ID=?", {SqlValue::Of(record.dcSubGroupId)});
    if (naming.subGroup.IDELTA < 1) record.dcNumberIndex = 1;
  } catch (const std::string&) {
    SystemError(owner, "VOLMARK System Error!\nCan not load Potencial structure! [LOG:002]");
  }
}

bool SignRecordPrepare(HWND owner, int32_t column, int32_t row, int32_t* result) {
  SignEditFlowState& flow = SignEditFlow();
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  *result = 0;
  const int32_t k = PotentialIdAtCell(column, row);
  flow.column = column;
  flow.row = row;
  flow.cellSignId = k;
  flow.origin = kSignNew;
  flow.takeChoice = false;
  flow.equalSigns.clear();
  if (k < 1) {
    DefaultCodes(record);
  } else {
    logical::PotentialDisplayRecord display{};
    logical::PotencialDisplayById(k, &display, owner, column, row, 1);
    logical::PotentialDisplayRecord loaded{};
    std::memcpy(&loaded, &display, sizeof loaded);
    record = loaded;
    flow.origin = kSignExisting;
  }
  const int32_t m = EqualPotentialAtCell(column, row);
  flow.equalId = m;
  if (m > 0) {
    try {
      logical::Potencial query;
      flow.equalSigns = QueryPotentialRows(query, "WHERE T0.POT_EQUAL_ID=?", {SqlValue::Of(m)});
    } catch (const std::string&) {
      SystemError(owner, "VOLMARK System Error!\nCan not get EqualPotencial List! [LOG:001]");
      *result = 1;
      return false;
    }
  }
  bool looked = true;
  if (k >= 1) {
    looked = BusWireLookup(owner, record, m, true);
  } else if (m < 1) {
    if (flow.shownBefore) {
      // The last choice offered again, as a new sign of this wire: the last sign's row
      // and equipotential are not this one's.
      record.number = 0;
      record.state = 0;
      record.id = -1;
      record.equalId = 0;
    } else {
      FreshRecord(record);
    }
  } else if (!flow.equalSigns.empty()) {
    const logical::Potencial* preferred = &flow.equalSigns[0];
    for (const logical::Potencial& sign : flow.equalSigns)
      if (!(sign.STATE & kDiffers)) {
        preferred = &sign;
        break;
      }
    record = PotencialToSignRecord(*preferred);
    DefaultCodes(record);
    record.id = -1;
    flow.origin = kSignDerived;
    looked = BusWireLookup(owner, record, m, false);
  } else {
    logical::EqualPotencial equal;
    try {
      equal.EqualPotencialSelect("ID=?", {SqlValue::Of(m)});
    } catch (const std::string&) {
      SystemError(owner, "VOLMARK System Error!\nCan not get EqualPotencial! [LOG:002]");
      *result = 1;
      return false;
    }
    if (equal.ID < 1) {
      if (flow.shownBefore) {
        record.number = 0;
        record.state = 0;
      } else {
        FreshRecord(record);
      }
    } else if (equal.MAIN_GROUP_ID == kMainBusWire) {
      record = logical::PotentialDisplayRecord{};
      DefaultCodes(record);
      record.equalId = m;
      TextSet(record.busName, sizeof record.busName, equal.NAME);
      TextSet(record.name, sizeof record.name, equal.NAME);
      record.mainGroup = kMainBusWire;
      looked = BusWireLookup(owner, record, m, false);
    } else if (record.mainGroup == kMainAc || (record.mainGroup == kMainDc && flow.shownBefore)) {
      record.equalId = m;
      TextSet(record.uniqueName, sizeof record.uniqueName, equal.NAME);
      record.number = 0;
      record.state = 0;
    } else {
      TextSet(record.uniqueName, sizeof record.uniqueName, equal.NAME);
      TextSet(record.name, sizeof record.name, equal.NAME);
      record.mainGroup = 0;
      record.subGroupId = 0;
      record.equalId = m;
      record.number = 0;
      record.state = 0;
    }
  }
  if (!looked) return false;
  flow.saved = record;
  try {
    ListsPrepare(record);
  } catch (const std::string&) {
    SystemError(owner, "VOLMARK System Error!\nCan not load Potencial structure! [LOG:004]");
    return false;
  }
  return true;
}

int32_t SignRecordWrite(HWND owner) {
  (void)owner;
  SignEditFlowState& flow = SignEditFlow();
  logical::PotentialDisplayRecord& record = EditedPotentialSign();
  const int32_t column = flow.column, row = flow.row;
  ChoicesTake(record);
  int32_t k = flow.cellSignId;
  if (k != 0) {
    SignPictureErase(flow.saved, column, row);
  } else {
    if (CreatePotentialSignAtCell(column, row, false)) return 0;
    k = logical::LogicalWord(5, column, row);
    if (int32_t* links = logical::LogicalWordRef(2, column, row)) *links |= kCellPotentialSign;
    logical::LogicalPageMarkChanged();
  }
  if (flow.equalId > 0) EquipotentialName(record, k);
  if (UpdatePotentialFromRecord(k, record, column, row)) return 0;
  logical::LogicalCellDrawPotential(3, column, row);
  flow.shownBefore = true;
  return 1;
}

int32_t EditPotentialSignAtCell(HWND owner, int32_t column, int32_t row) {
  if (!PotentialsOn()) return 0;
  SignEditFlowState& flow = SignEditFlow();
  if (SettingsFlagTest(CurrentProjectSettings(), kSamePlaceOption) && WireEndsInSamePlace(column, row, true)) {
    if (flow.repeat) {
      const int answer = ModuleQuestionBox(kSamePlaceQuestion, MB_YESNOCANCEL);
      if (answer == IDNO) return 0;
      if (answer == IDCANCEL) return 7;
    } else if (ModuleQuestionBox(kSamePlaceQuestion, MB_OKCANCEL) != IDOK) {
      return 0;
    }
  }
  int32_t result = 0;
  if (!SignRecordPrepare(owner, column, row, &result)) {
    SignListsClear();
    return result;
  }
  ApplDllVezMu* host = ModuleHost();
  const HostVoidHook previousRedraw = host ? host->PostRedrawHook : nullptr;
  result = static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "PotencialSignSet", owner, PotentialSignSetDlgProc, 0));
  // The preview hooked itself into the redraw; the page's own redraw comes back.
  if (host) host->PostRedrawHook = previousRedraw;
  RajzFrissitVirtKeprol();
  if (result == 1) SignRecordWrite(owner);
  PotentialNaming().signs.clear();
  flow.equalSigns.clear();
  SignListsClear();
  if (result == kSignGoToExisting) PotentialTargetShow();
  return result;
}

}  // namespace potnumbering
