// The specification's collection: the project-wide lists' occurrences with their
// multipliers and status rule, the items of the central material catalogue in catalogue
// order with their checked material numbers, the associated materials of a catalogue
// entry, the claim of a terminal occurrence, the project cable list's occurrences and
// the column of the project-wide lists.
#include <cstring>
#include <filesystem>

#include "appl_dll_vez_mu.h"
#include "materialsedit/device_data_list.h"
#include "frame/module_globals.h"
#include "qualified_db.h"
#include "materialsedit/specification/quantity_sources.h"
#include "specification_fixture.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

using namespace materialsedit;

using SpecificationTest = SpecificationFixture;

ManufacturerReference Maker(const char* name) {
  ManufacturerReference r{};
  std::memcpy(r.Name, name, std::strlen(name));
  return r;
}

TEST_F(SpecificationTest, ProjectListsGiveOccurrencesAndTheCatalogueItsItemsInOrder) {
  MaterialCatalogue({{1, "Saru 2,5", "M-001", 12.5, 0.1, "Gyártó A"_cp.c_str()},
                     {2, "Saru 4", "X-002", 20, 0, ""},
                     {3, "Csavar", "M-003", 1, 0, ""}});
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.otherListUsed = 1;
  list.otherListMultiplier = 3;
  list.deviceListUsed = 1;
  // Material 3 first in the list, but items follow the catalogue; status 1 is left out
  // while existing items are not included.
  DevicesListFile("EgyebAnyagok", "Mis", {Other(3, 2), Other(1, 1.5), Other(2, 4, materialsedit::kItemExisting), Other(1, 1)});
  DevicesListFile("Keszulekek", "Kes", {Device(0, 0, 1, "Nincs típus")});

  ASSERT_EQ(materialsedit::SpecificationItemsCollect(), 0);
  const materialsedit::SpecificationLists& s = materialsedit::Specification();
  ASSERT_EQ(s.materialUses.size(), 3u);
  EXPECT_EQ(s.materialUses[0].element, 3);
  EXPECT_DOUBLE_EQ(s.materialUses[0].quantity, 6);
  EXPECT_EQ(s.materialUses[1].field, materialsedit::kProjectWide);
  EXPECT_EQ(s.materialUses[1].place, materialsedit::kProjectWide);
  EXPECT_DOUBLE_EQ(s.materialUses[1].quantity, 4.5);
  ASSERT_EQ(s.materials.size(), 2u);
  EXPECT_EQ(s.materials[0].element, 1);
  EXPECT_STREQ(s.materials[0].subGroup, "Kábelsaruk"_cp.c_str());
  EXPECT_STREQ(s.materials[0].name, "Saru 2,5");
  EXPECT_EQ(std::string(s.materials[0].materialNumber, 5), "M-001");
  EXPECT_STREQ(s.materials[0].maker, "Gyártó A"_cp.c_str());
  EXPECT_DOUBLE_EQ(s.materials[0].cost.values[0], 12.5);
  EXPECT_EQ(s.materials[1].element, 3);
  // The one column of the project-wide lists, captioned from the list settings.
  ASSERT_EQ(s.columns.size(), 1u);
  EXPECT_STREQ(s.columns[0].caption1, "-Közös-"_cp.c_str());
  EXPECT_STREQ(s.columns[0].caption2, "-Anyagok-");
  EXPECT_EQ(s.columns[0].field, -1);
  // The device without a type number is reported, not counted.
  EXPECT_TRUE(s.deviceUses.empty());
  EXPECT_NE(log_->Text().find("[766]"), std::string::npos) << log_->Text();
}

// An older list file is taken over item by item; a file of another kind reads as an
// empty list.
TEST_F(SpecificationTest, OlderListFilesAreConvertedAndUnknownOnesReadEmpty) {
  for (const char* name : {"Regi.Mis", "Ismeretlen.Kes"})
    std::filesystem::copy_file(std::string(DEVICES_LIST_FIXTURES) + "/" + name,
                               drive_.Linux(std::string("TarvoWin32/Data/") + name));
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  std::snprintf(list.otherListName, sizeof list.otherListName, "Regi");
  std::snprintf(list.deviceListName, sizeof list.deviceListName, "Ismeretlen");
  list.otherListUsed = list.deviceListUsed = 1;
  list.otherListMultiplier = 2;
  materialsedit::DevicesListFilesCollect();
  const materialsedit::SpecificationLists& s = materialsedit::Specification();
  ASSERT_EQ(s.materialUses.size(), 1u);
  EXPECT_EQ(s.materialUses[0].element, 9);
  EXPECT_DOUBLE_EQ(s.materialUses[0].quantity, 12);
  EXPECT_TRUE(s.deviceUses.empty()) << "the used device is not counted, the unknown file has none";
}

TEST_F(SpecificationTest, MaterialNumbersFollowTheListOptions) {
  MaterialCatalogue({{1, "Saru", "X-001", 0, 0, ""}, {2, "Csavar", "", 0, 0, ""}});
  ASSERT_GE(MsfDataBaseOpen(10, "TarvoWin32\\Data\\", kCatalogueMaterials, "Anyagok", kIdentMaterials, 0), 0);
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  const struct {
    int32_t element, accepted, asDash, missingAllowed;
    const char* number;
    const char* logged;
  } cases[] = {
      {1, 0, 0, 0, "X-001", "[752]"},  // generated: reported, kept
      {1, 1, 0, 0, "X-001", ""},       // generated numbers accepted
      {1, 1, 1, 0, "-", ""},           // generated numbers as dash
      {2, 0, 0, 0, "keep", "[751]"},   // missing: reported, destination unchanged
      {2, 0, 0, 1, "-", ""},           // missing number allowed
  };
  for (const auto& c : cases) {
    log_.reset();
    log_ = std::make_unique<ErrorLogCapture>(drive_);
    list.QuietUnknownNumbers = c.accepted;
    list.UnknownNumbersAsDash = c.asDash;
    list.MissingNumbersAsDash = c.missingAllowed;
    char destination[materialsedit::kMaterialNumberWidth + 1] = "keep";
    MaterialNumberRead(10, 3, c.element, destination, "Anyag...    : Saru");
    EXPECT_STREQ(destination, c.number) << c.element << c.accepted << c.asDash << c.missingAllowed;
    EXPECT_EQ(log_->Text().find("[75") != std::string::npos, c.logged[0] != 0) << log_->Text();
    if (c.logged[0]) {
      EXPECT_NE(log_->Text().find(c.logged), std::string::npos);
    }
  }
  materialsedit::Specification().materialNumbers = 0;
  char untouched[materialsedit::kMaterialNumberWidth + 1] = "keep";
  MaterialNumberRead(10, 3, 1, untouched, "");
  EXPECT_STREQ(untouched, "keep");
}

TEST_F(SpecificationTest, AssociatedMaterialsBecomeOccurrencesOfEveryUse) {
  MaterialCatalogue({{5, "Sín", "M-005", 0, 0, ""}, {6, "Saru", "M-006", 0, 0, ""}});
  ASSERT_GE(MsfDataBaseOpen(10, "TarvoWin32\\Data\\", kCatalogueMaterials, "Anyagok", kIdentMaterials, 0), 0);
  MaterialIndexLoad(10, "TarvoWin32\\Data\\", 0);
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  const ManufacturerReference central{}, maker = Maker("GYARTO");
  s.deviceUses = {{0, 7, 11, 40, 2, {}, central}, {1, 8, 11, 40, 3, {}, central}, {0, 7, 11, 40, 5, {}, maker},
                  {0, 7, 11, 41, 9, {}, central}};
  CostDataRecord& cost = CatalogueRecords().cost;
  CostDataDefaults(cost);
  // A stale element for M-006 is counted under the element found for the number; a
  // manufacturer's entry keeps its element; the walk ends at the first zero quantity.
  cost.rowValue[0] = 2;
  std::memcpy(cost.rowCode[0], "M-006", 5);
  cost.rowNumber[0] = 5;
  cost.rowValue[1] = 0.5;
  cost.rowNumber[1] = 77;
  std::memcpy(cost.rowSource[1], "GYARTO", 6);
  cost.rowValue[3] = 1;
  std::memcpy(cost.rowCode[3], "M-005", 5);
  materialsedit::AssociatedMaterialsAdd(materialsedit::kSpecDevice, 40, central);
  ASSERT_EQ(s.materialUses.size(), 4u);
  const struct { int32_t field, place, element; double quantity; const char* maker; } expected[] = {
      {0, 7, 6, 4, ""}, {1, 8, 6, 6, ""}, {0, 7, 77, 1, "GYARTO"}, {1, 8, 77, 1.5, "GYARTO"}};
  for (size_t i = 0; i < 4; ++i) {
    const materialsedit::MaterialOccurrence u = s.materialUses[i];
    EXPECT_EQ(u.field, expected[i].field) << i;
    EXPECT_EQ(u.place, expected[i].place) << i;
    EXPECT_EQ(u.element, expected[i].element) << i;
    EXPECT_DOUBLE_EQ(u.quantity, expected[i].quantity) << i;
    EXPECT_STREQ(u.reference.Name, expected[i].maker) << i;
  }
  s.materialUses.clear();
  cost.rowValue[0] = 0;
  materialsedit::AssociatedMaterialsAdd(materialsedit::kSpecDevice, 40, central);
  materialsedit::AssociatedMaterialsAdd(materialsedit::kSpecMaterial, 40, central);
  EXPECT_TRUE(s.materialUses.empty());
}

TEST_F(SpecificationTest, ATerminalOccurrenceIsClaimedByTheFirstWalkThatMeetsIt) {
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  const ManufacturerReference central{};
  s.terminalUses = {{0, 0, 3, 1, 21, 4, {}, central}, {0, 0, 4, 1, 21, 2, {}, Maker("WAGO")}};
  EXPECT_TRUE(materialsedit::TerminalReferencedMark(21, central));
  EXPECT_FALSE(materialsedit::TerminalReferencedMark(21, central));
  EXPECT_TRUE(materialsedit::TerminalReferencedMark(21, Maker("WAGO")));
  EXPECT_FALSE(materialsedit::TerminalReferencedMark(22, central));
  s.deviceUses = {{0, 0, 11, -1, 1, {}, central}};
  EXPECT_TRUE(materialsedit::DeviceTypeReferenced(11, central));
  EXPECT_FALSE(materialsedit::DeviceNominalReferenced(11, central));
  EXPECT_FALSE(materialsedit::DeviceTypeReferenced(11, Maker("WAGO")));
}

// One 813-byte record of the project cable list.
std::vector<uint8_t> CableRecord(const char* name, int16_t element, uint8_t status, double length) {
  std::vector<uint8_t> r(cablelists::kCableListRecordSize, 0);
  std::memcpy(r.data() + kab::kName, name, std::strlen(name));
  std::memcpy(r.data() + kab::kElement, &element, 2);
  r[kab::kStatus] = status;
  std::memcpy(r.data() + kab::kLength, &length, 8);
  return r;
}

TEST_F(SpecificationTest, TheProjectCableListGivesCablesTheirEndMaterialsAndOtherMaterials) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.cableListUsed = 1;
  list.cableListMultiplier = 2;
  std::vector<uint8_t> records;
  auto add = [&](const std::vector<uint8_t>& r) { records.insert(records.end(), r.begin(), r.end()); };
  add(CableRecord("!Egyéb.."_cp.c_str(), 9, materialsedit::kItemUsed, 3));   // status 2 counts on the cable list
  std::vector<uint8_t> cable = CableRecord("W1", 4, materialsedit::kItemNew, 10);
  cable[kab::kOwnLengthFlag] = 1;
  const double own = 12.5;
  std::memcpy(cable.data() + kab::kOwnLength, &own, 8);
  cable[kab::kEndFlag] = 2;
  const int16_t single = 2;
  std::memcpy(cable.data() + kab::kEndKind[0], &single, 2);   // end A: its first material only
  const int32_t materials[2][2] = {{31, 32}, {33, 34}};
  for (int end = 0; end < 2; ++end)
    for (int which = 0; which < 2; ++which) std::memcpy(cable.data() + kab::kEndMaterial[end][which], &materials[end][which], 4);
  add(cable);
  add(CableRecord("-Hibás-.."_cp.c_str(), 4, materialsedit::kItemNew, 100));
  add(CableRecord("W2", 4, materialsedit::kItemExisting, 100));              // existing items not included
  CableListFile(records);
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  materialsedit::CableListOccurrencesAdd();
  ASSERT_EQ(s.materialUses.size(), 4u);
  EXPECT_EQ(s.materialUses[0].element, 9);
  EXPECT_DOUBLE_EQ(s.materialUses[0].quantity, 6);
  EXPECT_EQ(s.materialUses[1].element, 31);
  EXPECT_EQ(s.materialUses[2].element, 33);
  EXPECT_EQ(s.materialUses[3].element, 34);
  EXPECT_DOUBLE_EQ(s.materialUses[3].quantity, 2);
  ASSERT_EQ(s.cableUses.size(), 1u);
  EXPECT_EQ(s.cableUses[0].construction, 4);
  EXPECT_DOUBLE_EQ(s.cableUses[0].length, 25);
  EXPECT_EQ(s.cableUses[0].count, 2);
  EXPECT_EQ(s.cableUses[0].field, -1);
  // Without the include option the cable list takes no part.
  list.cableListUsed = 0;
  s.cableUses.clear();
  materialsedit::CableListOccurrencesAdd();
  EXPECT_TRUE(s.cableUses.empty());
}

TEST_F(SpecificationTest, DevicesGiveTheirTypeOnlyAndNominalItemsWithTheirAssociatedMaterials) {
  MaterialCatalogue({{1, "Saru 2,5", "M-001", 0, 0, ""}});
  DeviceCatalogue();
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.deviceListUsed = 1;
  list.deviceListMultiplier = 2;
  DevicesListFile("Keszulekek", "Kes", {Device(1, 1, 3, "NZM1"), Device(1, -1, 1, "NZM1"), Device(1, 2, 1, "NZM1")});
  ASSERT_EQ(materialsedit::SpecificationItemsCollect(), 0) << log_->Text();
  const materialsedit::SpecificationLists& s = materialsedit::Specification();
  ASSERT_EQ(s.devices.size(), 3u);
  EXPECT_EQ(s.devices[0].nominal, -1);
  EXPECT_STREQ(s.devices[0].deviceName, "Megszakító"_cp.c_str());
  EXPECT_STREQ(s.devices[0].typeName, "NZM1");
  EXPECT_EQ(s.devices[1].nominal, 1);
  EXPECT_STREQ(s.devices[1].nominalText[0], "In=63A");
  EXPECT_STREQ(s.devices[1].nominalText[1], "Icu=25kA");
  EXPECT_STREQ(s.devices[1].nominalText[2], "");          // the label "?" is left out
  EXPECT_STREQ(s.devices[1].maker, "Eaton");
  EXPECT_EQ(std::string(s.devices[1].materialNumber, 5), "K-001");
  EXPECT_STREQ(s.devices[2].nominalText[1], "Icu= -");    // a value "?" shows as " -"
  // The associated lugs: two per breaker of the six nominal-1 breakers, as one material item.
  ASSERT_EQ(s.materials.size(), 1u);
  double lugs = 0;
  for (const materialsedit::MaterialOccurrence& u : s.materialUses) lugs += u.element == 1 ? u.quantity : 0;
  EXPECT_DOUBLE_EQ(lugs, 12);
}

// A nominal value whose cost data asks for a type data sheet gets its description rebuilt
// from the catalogue: the device and the type, the labelled values padded to the longest
// label, then the Datas texts under their attribute names; the sheet's flag is cleared.
TEST_F(SpecificationTest, ANominalsTypeDataSheetIsBuiltFromItsDatasAndAttributes) {
  MaterialCatalogue({{1, "Saru 2,5", "M-001", 0, 0, ""}});
  DeviceCatalogue();
  ASSERT_GE(MsfDataBaseOpen(2, "TarvoWin32\\Data\\", kCatalogueApparatus, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 1), 0);
  ASSERT_GE(CostDataRead(2, 4, 1, 3), 0);
  CatalogueRecords().cost.flag = 1;
  ASSERT_EQ(CostDataWrite(2, 4, 1, 3), 0);
  materialsedit::DeviceDataTable datas{};
  std::strcpy(datas[0], "Cu");
  std::strcpy(datas[2], "IP20");
  ASSERT_GE(materialsedit::DeviceDataListWrite(2, 1, datas), 0);
  const std::string attributes = "<Attributs><Attrib0>Anyag</Attrib0><Attrib2>Védettség</Attrib2></Attributs>"_cp.c_str();
  ASSERT_EQ(DataBaseSetSegmens(2, 2, 1, 5), 0);
  ASSERT_EQ(DataBaseSegmensWrite(2, 2, 1, 5, attributes.c_str(), static_cast<int>(attributes.size() + 1)), 0);
  DataBaseUnitClose(2);
  materialsedit::MaterialsList().list.deviceListUsed = 1;
  DevicesListFile("Keszulekek", "Kes", {Device(1, 1, 1, "NZM1"), Device(1, 2, 1, "NZM1")});
  materialsedit::Specification().deviceDataSheets = 1;
  ASSERT_EQ(materialsedit::SpecificationItemsCollect(), 0) << log_->Text();
  const materialsedit::SpecificationLists& s = materialsedit::Specification();
  const DeviceItem* sheet = nullptr;
  const DeviceItem* plain = nullptr;
  for (const DeviceItem& d : s.devices) {
    if (d.nominal == 1) sheet = &d;
    if (d.nominal == 2) plain = &d;
  }
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(sheet->cost.text),
            "Megszakító:NZM1\r\n      In =63A\r\n      Icu=25kA\r\n      Anyag=Cu\r\n      Védettség=IP20"_cp.c_str());
  EXPECT_EQ(sheet->cost.flag, 0);
  EXPECT_EQ(std::string(plain->cost.text).find("Icu="), std::string::npos) << "a nominal without Datas keeps its description";
}

// A central cable catalogue: type "NYY-J" with construction 3, whose type record names
// its material number and the material of end A.
void CableCatalogue() {
  const int16_t levels[] = {2, 16, 64, 8, 0};
  ASSERT_EQ(MsfDataBaseCreate(8, "TarvoWin32\\Data\\", "Kabelek", levels, "KabelDataBase for TarvoCAD VOLMARK V9.3"), 0);
  std::vector<CableListEntry> types = {{1, {}, 0}}, constructions = {{3, {}, 0}};
  std::snprintf(types[0].name, sizeof types[0].name, "NYY-J");
  std::snprintf(constructions[0].name, sizeof constructions[0].name, "4x2,5");
  SpecificationFixture::TaggedList(8, 0, 1, types, "CableType_V10.0");
  SpecificationFixture::TaggedList(8, 1, 1, constructions, "CableConstruct_V10.0");
  CableTypeRecord record{};
  CableTypeRecordDefaults(record);
  std::memcpy(record.text[0], "C-001", 5);
  std::memcpy(record.text[1], "M-001", 5);
  ASSERT_EQ(DataBaseSetSegmens(8, 2, 3, 3), 0);
  ASSERT_EQ(DataBaseSegmensWrite(8, 2, 3, 1, &record, sizeof record), 0);
  CostDataDefaults(CatalogueRecords().cost);
  ASSERT_EQ(CostDataWrite(8, 2, 3, 3), 0);
  DataBaseUnitClose(8);
}

TEST_F(SpecificationTest, ACatalogueCableGivesItsItemAndTwoEndMaterialsPerCable) {
  MaterialCatalogue({{1, "Saru 2,5", "M-001", 0, 0, ""}});
  CableCatalogue();
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.cableListUsed = 1;
  list.cableListMultiplier = 2;
  const std::vector<uint8_t> records = CableRecord("W1", 3, materialsedit::kItemNew, 10);
  CableListFile(records);
  ASSERT_EQ(materialsedit::SpecificationItemsCollect(), 0) << log_->Text();
  const materialsedit::SpecificationLists& s = materialsedit::Specification();
  ASSERT_EQ(s.cables.size(), 1u);
  EXPECT_STREQ(s.cables[0].cableType, "NYY-J");
  EXPECT_STREQ(s.cables[0].constructionName, "4x2,5");
  EXPECT_EQ(std::string(s.cables[0].materialNumber, 5), "C-001");
  EXPECT_EQ(std::string(s.cables[0].endNumber[0], 5), "M-001");
  // Two cables of the list's multiplier, two ends each: four lugs.
  ASSERT_EQ(s.materialUses.size(), 1u);
  EXPECT_EQ(s.materialUses[0].element, 1);
  EXPECT_DOUBLE_EQ(s.materialUses[0].quantity, 4);
  ASSERT_EQ(s.materials.size(), 1u);
  EXPECT_DOUBLE_EQ(s.cableUses[0].length, 20);
}

// The Russian edition's captions are the fixed texts in code page 1251.
TEST_F(SpecificationTest, TheRussianEditionCaptionsItsColumnsInCyrillic) {
  auto host = std::make_unique<ApplDllVezMu>();
  host->SystemOptionBits = 0x10000;
  ApplDllVezMu* const kept = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = host.get();
  materialsedit::SpecificationCaptionsLoad();
  ModuleGlobalsRecord().host = kept;
  const materialsedit::SpecificationCaptions& c = Captions();
  EXPECT_STREQ(c.number, "\xB9");
  EXPECT_STREQ(c.name, "\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5");
  EXPECT_STREQ(c.maker[1], "\xE8\xE7\xE3\xEE\xF2\xEE\xE2\xE8\xF2\xE5\xEB\xFC");
  EXPECT_STREQ(c.materialNumber, "");
  EXPECT_EQ(materialsedit::CaptionsToLoad(), 0);
}

// A central cabinet catalogue: its symbol index names cabinets 4 and 9; cabinet 9 has a
// material number, cabinet 4 none.
void CabinetCatalogue() {
  Catalogues().requestKind = kCataloguePlaceSymbols;
  const int16_t levels[5] = {4, 16, 0, 0, 0};  // the unit takes five level sizes
  ASSERT_EQ(MsfDataBaseCreate(7, "TarvoWin32\\Data\\", "Szekreny", levels, "FieldSymbolData for TarvoCAD VOLMARK V9.3"), 0);
  std::vector<SymbolIndexEntry> index = {{4, {}}, {9, {}}};
  std::snprintf(index[0].name, sizeof index[0].name, "TS8 600x2000");
  std::snprintf(index[1].name, sizeof index[1].name, "AE 380x600");
  const int16_t count = 2;
  ASSERT_EQ(DataBaseJellemzoWrite(7, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(7, 0, 1, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(7, 0, 1, 1, index.data(), static_cast<int>(index.size() * sizeof index[0])), 0);
  for (int16_t cabinet : {4, 9}) {
    ASSERT_EQ(DataBaseSetSegmens(7, 1, cabinet, 5), 0);
    if (cabinet == 9) {
      ASSERT_EQ(DataBaseSegmensWrite(7, 1, cabinet, 4, "R-009\0\0\0\0\0\0\0\0\0\0", 15), 0);
    }
    CostDataDefaults(CatalogueRecords().cost);
    std::snprintf(CatalogueRecords().cost.text33, sizeof CatalogueRecords().cost.text33, "Rittal");
    ASSERT_EQ(CostDataWrite(7, 1, cabinet, 5), 0);
  }
  DataBaseUnitClose(7);
}

// The materials of manufacturer catalogues come catalogue by catalogue in name order,
// then the central catalogue's; one that cannot be opened is told (776 with its name)
// and the others are still walked.
TEST_F(SpecificationTest, ManufacturerCataloguesAreWalkedInNameOrderAndOneMissingIsTold) {
  MaterialCatalogue({{1, "Saru 2,5", "M-001", 0, 0, ""}});
  namespace fs = std::filesystem;
  auto table = std::make_unique<QualifiedDatabaseTable>();
  std::memset(table.get(), 0, sizeof *table);
  Ell* ell = GetEllRecord();
  uint8_t* keptTable = ell->QualifiedTable;
  ell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  const char* makers[] = {"Zeta", "Alfa"};
  for (int i = 0; i < 2; ++i) {
    const std::string file = std::string(makers[i]) + ".Msf";
    fs::copy_file(drive_.Linux("TarvoWin32/Data/Anyagok.Msf"), drive_.Linux("TarvoWin32/Data/" + file));
    ASSERT_EQ(DataBaseUnitOpen(20 + i, ("C:\\TarvoWin32\\Data\\" + file).c_str(), 1), 0);
    QualifiedDatabaseEntry& e = table->Manufacturer[8 - QUALIFIED_SYMBOL_KINDS][i];
    std::snprintf(e.Name, sizeof e.Name, "%s", makers[i]);
    e.InUse = 1;
    e.Unit = 20 + i;
  }
  auto use = [](const char* maker) {
    materialsedit::MaterialOccurrence u{};
    u.field = u.place = materialsedit::kProjectWide;
    u.element = 1;
    u.quantity = 1;
    std::snprintf(u.reference.Name, sizeof u.reference.Name, "%s", maker);
    return u;
  };
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  s.materialUses = {use("Zeta"), use(""), use("Hiany"), use("Alfa")};
  ASSERT_GE(MsfDataBaseOpen(10, "TarvoWin32\\Data\\", kCatalogueMaterials, "Anyagok", kIdentMaterials, 0), 0);
  EXPECT_EQ(materialsedit::specification::MaterialItemsCollect(), 0);
  DataBaseUnitClose(10);
  for (int unit : {20, 21}) DataBaseUnitClose(unit);
  ell->QualifiedTable = keptTable;
  std::vector<std::string> order;
  for (const materialsedit::MaterialItem& item : s.materials) order.push_back(item.reference.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"Alfa", "Zeta", ""}));
  EXPECT_NE(log_->Text().find("[776]"), std::string::npos) << log_->Text();
  EXPECT_NE(log_->Text().find(": [Hiany]"), std::string::npos) << log_->Text();
}

TEST_F(SpecificationTest, ACabinetWithoutMaterialNumberIsListedWithAGeneratedOne) {
  CabinetCatalogue();
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  for (const int32_t asDash : {0, 1}) {
    log_.reset();
    log_ = std::make_unique<ErrorLogCapture>(drive_);
    list.UnknownNumbersAsDash = asDash;
    materialsedit::SpecificationLists& s = materialsedit::Specification();
    s.cabinets.clear();
    s.cabinetUses = {{0, 3, 9, 1, {}, {}}, {0, 3, 4, 1, {}, {}}};
    ASSERT_EQ(materialsedit::specification::CabinetItemsCollect(), 0);
    ASSERT_EQ(s.cabinets.size(), 2u);
    // Index order, not the order of the occurrences.
    EXPECT_EQ(s.cabinets[0].cabinet, 4);
    EXPECT_STREQ(s.cabinets[0].name, "TS8 600x2000");
    EXPECT_EQ(std::string(s.cabinets[0].materialNumber, strnlen(s.cabinets[0].materialNumber, 15)),
              asDash ? "-" : "X-B-00004");
    EXPECT_EQ(std::string(s.cabinets[1].materialNumber, 5), "R-009");
    EXPECT_STREQ(s.cabinets[1].maker, "Rittal");
    EXPECT_NE(log_->Text().find("[752]"), std::string::npos) << log_->Text();
    EXPECT_NE(log_->Text().find("Anyagszám..       = X-B-00004"), std::string::npos) << log_->Text();
  }
}

}  // namespace
