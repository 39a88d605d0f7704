// The devices of the BELIX document.
#include "belix/belix_devices.h"
#include "checks/bus_bar_catalogue_check.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "belix/belix_elements.h"
#include "cp1250.h"
#include "materialsedit/device_data_list.h"
#include "device_kinds.h"
#include "enclosed/enclosed_members.h"
#include "frame/worker.h"
#include "plan_sign_xml.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "paths.h"
#include "stores/project_data.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace {

using belix::Close;
using belix::Going;
using belix::Leaf;
using belix::Open;
using belix::Text;

constexpr int kFieldsExported = 254;
constexpr char kOwnerValue[3][4] = {"'x'", "'y'", "'z'"};

// The 0-based field of a mounting place; -1 for no place and for a place that names no
// field (its field number 0).
int32_t FieldOfPlace(int32_t place) {
  const PlaceStore& store = Places();
  if (place < 1 || place > static_cast<int32_t>(store.records.size()) || store.records[place - 1].field == 0) return -1;
  return PlaceFieldIndex(place - 1);
}

bool Member(const ApparatusRecord& r) { return EnclosedRoleOf(r) == kEnclosedMemberFlags && r.compoundNumber > 0; }

std::string ElementName(const char* text, size_t size) {
  std::string name = Text(text, size);
  return name == " " ? std::string() : name;
}

int DeviceCatalogueOpen() {
  return MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, utilitymode::CatalogueDataFolder(), kCatalogueApparatus, utilitymode::kDeviceCatalogueName, utilitymode::kDeviceCatalogueIdentification, 0) >= 0
             ? 0
             : 1;
}

int DataTripleWrite(const ApparatusRecord& r, int32_t kind) {
  std::string own[3];
  NominalValuesSplit(r.nominal, sizeof r.nominal, own);
  if (Member(r) && r.enclosureByte != 0) {
    const bool placeholders = own[0] == kOwnerValue[0] && own[1] == kOwnerValue[1] && own[2] == kOwnerValue[2];
    if (r.secondNumber < 1 || placeholders) {
      const EnclosingDeviceIdentity& e = EnclosingIdentity();
      return BelixDataItemsWrite(e.kind, e.values[0], e.values[1], e.values[2]);
    }
    return BelixDataItemsWrite(kind, own[0].c_str(), own[1].c_str(), own[2].c_str());
  }
  if (r.secondNumber < 1) return Going();
  return BelixDataItemsWrite(kind, own[0].c_str(), own[1].c_str(), own[2].c_str());
}

int ExtendedDataWrite(const ApparatusRecord& r) {
  materialsedit::DeviceDataTable values;
  materialsedit::DeviceDataListRead(utilitymode::kDeviceCatalogueUnit, r.secondNumber, values);
  static const char* const kNames[3] = {"Szigetelo_kozeg", "Halozati_elhely", "Kapcsolo_keszul"};
  for (int i = 0; i < 3; ++i) {
    values[i][71] = 0;
    if (values[i][0] != 0 && Leaf(kNames[i], values[i]) != 0) return 1;
  }
  return Going();
}

int PhasesWrite(int32_t phases) {
  std::string letters;
  static const char kLetters[] = "RSTN";
  for (int bit = 0; bit < 4; ++bit)
    if (phases & (1 << bit)) letters += kLetters[bit];
  return Leaf("Fazis", letters.c_str());
}

// The secondary or tertiary side of a transformer, when its place lies in a valid field.
int SideWrite(int32_t place, const char* element, const char* colour) {
  const int32_t field = FieldOfPlace(place);
  if (place < 1 || field < 0 || field >= kFieldsExported) return Going();
  if (Open(element) != 0 || belix::LeafInt("Mezo_ID", field + 1) != 0 ||
      Leaf("Mezo_TervJel", belix::FieldDesignation(field).c_str()) != 0 ||
      Leaf(colour, belix::FieldColour(field).c_str()) != 0)
    return 1;
  return Close(element);
}

const char* MirrorText(uint8_t bits) {
  if ((bits & 6) == 6) return "FV";
  if (bits & 2) return "F";
  if (bits & 4) return "V";
  return "N";
}

// Steps of the item between its identity and its members; the record is the device's.
int ItemContentWrite(const ApparatusRecord& r, int32_t apparatus, int32_t kind, int32_t voltage, double x, double y,
                     double angle) {
  const BelixElementKind& k = BelixElementKindTable()[kind];
  const int32_t field = FieldOfPlace(r.place);
  const int32_t flags = EnclosedRoleOf(r);
  const bool frame = flags == kEnclosedFrameFlags;
  if (belix::LeafInt("ID", apparatus) != 0 || belix::LeafInt("Mezo_ID", field + 1) != 0 ||
      Leaf("Mezo_TervJel", belix::FieldDesignation(field).c_str()) != 0)
    return 1;
  if (Member(r) && r.enclosureByte != 0 && belix::LeafInt("Tokozott_berendezeshez_rendelve", r.compoundNumber) != 0)
    return 1;
  if (Leaf("Tipus", Text(r.typeText, sizeof r.typeText).c_str()) != 0 || belix::LeafInt("Tipus_ID", r.typeNumber) != 0 ||
      Leaf("Un", BelixVoltageTexts[voltage]) != 0)
    return 1;
  if (DataTripleWrite(r, kind) != 0) return 1;
  if (frame && r.secondNumber >= 1 && ExtendedDataWrite(r) != 0) return 1;
  if (k.perPhase && PhasesWrite(r.builtInMark) != 0) return 1;
  if (Leaf("Color", belix::FieldColour(field).c_str()) != 0) return 1;
  if (kind == kBelixTransformerKind && (SideWrite(r.secondaryPlace, "Szekunder", "ColorSzekunder") != 0 ||
                                        SideWrite(r.tertiaryPlace, "Terciel", "ColorTerciel") != 0))
    return 1;
  const std::string remark = Text(r.comment, sizeof r.comment);
  if (!remark.empty() && Leaf("Megjegyzes", remark.c_str()) != 0) return 1;
  const EnclosedFrameBlock box = EnclosedFrameOf(r);
  if (frame) {
    const std::vector<GeoPoint> outline = {
        {x, y}, {x + box.dX, y}, {x + box.dX, y - box.dY}, {x, y - box.dY}, {x, y}};
    if (belix::Geometry(outline) != 0) return 1;
  } else {
    if (belix::LeafCoordinate("X", x) != 0 || belix::LeafCoordinate("Y", y) != 0 ||
        belix::LeafCoordinate("Forgatas", angle) != 0 || belix::LeafInt("Jelkulcs", r.singleLineSymbol) != 0 ||
        Leaf("JelkulcsNev", Text(r.singleLineSymbolName, sizeof r.singleLineSymbolName).c_str()) != 0 ||
        Leaf("Tukrozes", MirrorText(r.mirrorBits)) != 0)
      return 1;
  }
  if (!frame || box.planSignShown) {
    const std::string sign = std::string(1, '-') + Text(r.designation, sizeof r.designation);
    const std::string colour = belix::FieldColour(field);
    if (PlanSignXmlWrite(sign.c_str(), r.singleLineValue1, r.singleLineValue2, r.singleLineText.angle,
                         r.singleLineText.alignment, 1, 0, colour.c_str(), 0) != 0)
      return 1;
  }
  return Going();
}

void StatusShow(const ApparatusRecord& r) {
  char place[64] = "";
  if (r.place > 0) PlaceSignText(1, r.place, r.rail, place);
  const std::string text = "Készülék: "_cp.c_str() + belix::FieldDesignation(FieldOfPlace(r.place)) + place + "-" +
                           Text(r.designation, sizeof r.designation) + "   Típus: "_cp.c_str() +
                           Text(r.typeText, sizeof r.typeText);
  ProgressStatusText(text.c_str());
}

}  // namespace

EnclosingDeviceIdentity& EnclosingIdentity() {
  static EnclosingDeviceIdentity identity;
  return identity;
}

void LoadEnclosingDeviceIdentity() {
  // The enclosed device's working member list starts afresh with every identity.
  EnclosedMemberListClear();
  EnclosingDeviceIdentity& e = EnclosingIdentity();
  e = EnclosingDeviceIdentity{};
  // Without an enclosing device, and when its record cannot be read, the identity is the
  // unknown one.
  std::snprintf(e.designation, sizeof e.designation, "=?\?\?+?\?\?-?\?\?");
  std::snprintf(e.typeName, sizeof e.typeName, "%s", "Típus nélkül"_cp.c_str());
  ApparatusStore& store = Apparatus();
  if (!Member(store.record)) return;
  const auto kept = std::make_unique<ApparatusRecord>(store.record);
  const int keptNumber = store.number;
  if (ApparatusRecordReadHeld(FieldUnit().unit, store.record.compoundNumber, 0, 0) >= 0) {
    const ApparatusRecord& owner = store.record;
    std::snprintf(e.typeName, sizeof e.typeName, "%s", Text(owner.typeText, sizeof owner.typeText).c_str());
    std::string values[3];
    NominalValuesSplit(owner.nominal, sizeof owner.nominal, values);
    for (int i = 0; i < 3; ++i) std::snprintf(e.values[i], sizeof e.values[i], "%s", values[i].c_str());
    if (owner.typeNumber > 0) {
      int32_t kind = owner.singleLineDataValue, voltage = 0;
      e.decoded = BelixCodeIdentify(&kind, &voltage);
      e.kind = kind;
      e.voltage = voltage;
    }
    char place[64] = "";
    if (owner.place > 0) PlaceSignText(1, owner.place, owner.rail, place);
    std::snprintf(e.designation, sizeof e.designation, "%s%s-%s",
                  belix::FieldDesignation(FieldOfPlace(owner.place)).c_str(), place,
                  Text(owner.designation, sizeof owner.designation).c_str());
  }
  store.record = *kept;
  store.number = keptNumber;
}

int WriteBelixDeviceXml(int32_t apparatus, double x, double y, double angle) {
  if (apparatus < 1) return 0;
  if (ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0) < 0) return Going();
  ApparatusRecord& r = Apparatus().record;
  StatusShow(r);
  int32_t kind = r.singleLineDataValue, voltage = 0;
  if (!BelixCodeIdentify(&kind, &voltage) || kind < 0 || kind >= kBelixKinds) return Going();
  const BelixElementKind& k = BelixElementKindTable()[kind];
  const std::string item = ElementName(k.elementName, sizeof k.elementName);
  if (item.empty()) return Going();
  if (Member(r) && r.enclosureByte != 0) {
    LoadEnclosingDeviceIdentity();
    std::memcpy(r.typeText, EnclosingIdentity().typeName, sizeof r.typeText);
  }
  // The record is copied: the members' items read theirs into the same store.
  const auto own = std::make_unique<ApparatusRecord>(r);
  if (Open(item.c_str()) != 0 || ItemContentWrite(*own, apparatus, kind, voltage, x, y, angle) != 0) return 1;
  if (EnclosedRoleOf(*own) == kEnclosedFrameFlags) {
    if (Open("Berendezesek") != 0) return 1;
    stationbus::PageDeviceListPositionSave();
    const int result = WriteBelixEnclosedMembers(apparatus);
    stationbus::PageDeviceListPositionRestore();
    if (result != 0 || Close("Berendezesek") != 0) return 1;
  }
  return Close(item.c_str());
}

int WriteBelixEnclosedMembers(int32_t enclosing) {
  for (int32_t kind = 0; kind < kBelixKinds; ++kind) {
    const BelixElementKind& k = BelixElementKindTable()[kind];
    if (!k.byCode || kind == kBelixBusBarKind || kind == kBelixEnclosedKind) continue;
    const std::string group = ElementName(k.collectionName, sizeof k.collectionName);
    if (group.empty()) continue;
    bool opened = false;
    stationbus::PageDeviceListRewind();
    for (stationbus::PageDeviceEntry entry; stationbus::PageDeviceListNext(&entry);) {
      if (Going() != 0) return 1;
      if (entry.kind != kind || entry.enclosedFlags != kEnclosedMemberFlags || entry.enclosing != enclosing) continue;
      if (!opened && Open(group.c_str()) != 0) return 1;
      opened = true;
      if (WriteBelixDeviceXml(entry.apparatus, entry.x, entry.y, entry.angle) != 0) return 1;
    }
    if (opened && Close(group.c_str()) != 0) return 1;
  }
  return Going();
}

int WriteBelixDevices() {
  if (DeviceCatalogueOpen() != 0) return belix::Stop();
  int result = 0;
  for (int32_t kind = 0; kind < kBelixKinds && result == 0; ++kind) {
    const BelixElementKind& k = BelixElementKindTable()[kind];
    if (!k.byCode || kind == kBelixBusBarKind) continue;
    const std::string group = ElementName(k.collectionName, sizeof k.collectionName);
    if (group.empty()) continue;
    const int32_t wanted = kind == kBelixEnclosedKind ? kEnclosedFrameFlags : 0;
    bool opened = false;
    for (int32_t field = 0; field < kFieldsExported && result == 0; ++field) {
      if (ProjectFieldTitles().flag[field] == 0) continue;
      stationbus::PageDeviceListRewind();
      for (stationbus::PageDeviceEntry entry; result == 0 && stationbus::PageDeviceListNext(&entry);) {
        if (Going() != 0) {
          result = 1;
          break;
        }
        if (entry.field != field || entry.kind != kind || entry.enclosing > 0) continue;
        if (entry.enclosedFlags != 0 && entry.enclosedFlags != wanted) continue;
        if (!opened && Open(group.c_str()) != 0) result = 1;
        opened = true;
        if (result == 0) result = WriteBelixDeviceXml(entry.apparatus, entry.x, entry.y, entry.angle);
      }
    }
    if (result == 0 && opened) result = Close(group.c_str());
  }
  DataBaseUnitCloseQuiet(utilitymode::kDeviceCatalogueUnit);
  if (result != 0) WorkerKeepRunningSet(0);
  return result;
}
