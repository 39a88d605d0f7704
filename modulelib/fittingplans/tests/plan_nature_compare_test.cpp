// The comparison of a place's fitting data with its reference: which devices, parts,
// points, items, terminals, bus-wire items, jumpers and potential list entries of the
// current record get the new-or-changed mark, and the local wires paired in the place's
// potential list; the job list a run writes for its choice.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../drawing/change_marks.h"
#include "../model/plan_nature_fitting.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

fittingplans::ConnectionItem Item(uint8_t kind, const char* designation, const char* point, const char* type = "") {
  fittingplans::ConnectionItem it{};
  it.kind = kind;
  Put(it.designation, designation);
  Put(it.pointLabel, point);
  Put(it.typeText, type);
  return it;
}

fittingplans::FittingDevicePoint Point(const char* label, fittingplans::ConnectionItem a, fittingplans::ConnectionItem b = {}) {
  fittingplans::FittingDevicePoint p;
  Put(p.label, label);
  p.item[0] = a;
  p.item[1] = b;
  return p;
}

// A device of one part with one group of the given points (owner keys filled).
fittingplans::FittingDevice Device(int16_t apparatus, const char* sign, std::vector<fittingplans::FittingDevicePoint> points) {
  fittingplans::FittingDevice d;
  d.apparatus = apparatus;
  Put(d.sign, sign);
  fittingplans::FittingDevicePart part;
  Put(part.partName, "Megszakító");
  part.endGroupPoint = 1;
  fittingplans::FittingPointGroup g;
  g.groupId = 1;
  for (size_t i = 0; i < points.size(); ++i)
    for (int s = 0; s < 2; ++s) {
      points[i].item[s].ownerApparatus = apparatus;
      points[i].item[s].ownerPoint = 0;
      points[i].item[s].ownerIndex = static_cast<int16_t>(i);
      points[i].item[s].sideKey = static_cast<int16_t>(s);
    }
  g.points = std::move(points);
  part.groups.push_back(std::move(g));
  d.parts.push_back(std::move(part));
  return d;
}

class PlanNatureCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ell_ = std::make_unique<Ell>();
    std::memset(nature_, 0, sizeof nature_);
    nature_[0] = 2;
    ell_->PlanNature = nature_;
    ModuleGlobalsRecord().ell = ell_.get();
    WorkerKeepRunningSet(1);
    fittingplans::ChangeMarkStyleTake();
  }
  void TearDown() override { ModuleGlobalsRecord().ell = nullptr; }
  void SameDevice(uint8_t on) {
    reinterpret_cast<PlanNatureRecord*>(nature_)->Construction.SameDevice = on;
    fittingplans::ChangeMarkStyleTake();
  }
  std::unique_ptr<Ell> ell_;
  uint8_t nature_[728];
};

TEST_F(PlanNatureCompareTest, ItemEqualityByKind) {
  struct Case {
    fittingplans::ConnectionItem a, b;
    bool equal;
  };
  fittingplans::ConnectionItem core = Item(1, "W1", "");
  core.number = 3;
  core.coreNumber = 2;
  fittingplans::ConnectionItem otherCore = core;
  otherCore.coreNumber = 5;
  fittingplans::ConnectionItem err1 = Item(64, "Kapcsolat hiba!", ""), err2 = Item(64, "mas", "x");
  const Case cases[] = {
      {core, core, true},
      {core, otherCore, false},
      {err1, err2, true},
      {Item(0, "", ""), Item(0, "", ""), false},
      {Item(2, "Q1", "1"), Item(3, "Q1", "1"), true},
      {Item(2, "Q1", "1"), Item(2, "Q1", "2"), false},
      {Item(2, "Q1", "1"), Item(2, "q1", "1"), false},
      {Item(2, "Q1", "1"), Item(0, "Q1", "1"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(fittingplans::ConnectionItemsEqual(c.a, c.b), c.equal) << c.a.kind << " " << c.a.designation;
}

TEST_F(PlanNatureCompareTest, ADeviceWithoutItsReferenceIsNewAndTheOthersKeepTheirItems) {
  fittingplans::FittingPlaceData current, reference;
  current.devices = {Device(1, "Q1", {Point("1", Item(2, "X1", "1"))}), Device(3, "Q3", {Point("1", Item(2, "X1", "2"))})};
  reference.devices = {Device(1, "Q1", {Point("1", Item(2, "X1", "1"))})};
  fittingplans::CompareFittingPlace(current, &reference);
  EXPECT_FALSE(current.devices[0].flags & fittingplans::kFitChanged);
  EXPECT_FALSE(current.devices[0].parts[0].groups[0].points[0].item[0].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.devices[1].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(reference.devices[0].parts[0].groups[0].points[0].item[0].flags & fittingplans::kFitMatched);
}

// One reference item matches only one current item; a part beyond the reference's parts
// is new, and part 0 new makes the device new.
TEST_F(PlanNatureCompareTest, AReferenceItemMatchesOnceAndMissingPartsAreNew) {
  fittingplans::FittingPlaceData current, reference;
  current.devices = {Device(1, "Q1", {Point("1", Item(2, "X1", "1"), Item(2, "X1", "1"))})};
  current.devices[0].parts.push_back(current.devices[0].parts[0]);
  reference.devices = {Device(1, "Q1", {Point("1", Item(2, "X1", "1"))})};
  fittingplans::CompareFittingPlace(current, &reference);
  const fittingplans::FittingDevicePoint& p = current.devices[0].parts[0].groups[0].points[0];
  EXPECT_FALSE(p.item[0].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(p.item[1].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.devices[0].parts[1].flags & fittingplans::kFitChanged);
  EXPECT_FALSE(current.devices[0].flags & fittingplans::kFitChanged);

  fittingplans::FittingPlaceData renamed = current, ref2 = reference;
  Put(renamed.devices[0].parts[0].partName, "Más");
  for (auto& part : renamed.devices[0].parts) part.flags = 0;
  fittingplans::CompareFittingDevices(renamed, ref2);
  EXPECT_TRUE(renamed.devices[0].flags & fittingplans::kFitChanged);
}

// With "SameDevice" on, a kind-2 item of an unchanged device that leads to a new device
// is marked on its account; off, it is not.
TEST_F(PlanNatureCompareTest, SameDeviceMarksTheItemsThatLeadToANewDevice) {
  for (uint8_t on : {uint8_t{1}, uint8_t{0}}) {
    SameDevice(on);
    fittingplans::FittingPlaceData current, reference;
    fittingplans::ConnectionItem toQ3 = Item(2, "Q3", "1");
    toQ3.kindCopy = 2;
    toQ3.devicePointKeys[0] = 3;
    current.devices = {Device(1, "Q1", {Point("1", toQ3)}), Device(3, "Q3", {Point("1", Item(2, "Q1", "1"))})};
    reference.devices = {Device(1, "Q1", {Point("1", toQ3)})};
    fittingplans::CompareFittingDevices(current, reference);
    EXPECT_EQ((current.devices[0].parts[0].groups[0].points[0].item[0].flags & fittingplans::kFitChanged) != 0, on == 1);
  }
}

// A new part of an unchanged device marks what leads to it, but neither a jumper nor a bus
// wire that is itself marked changed already.
TEST_F(PlanNatureCompareTest, ANewPartLeavesMarkedJumpersAndBusWiresAlone) {
  SameDevice(1);
  fittingplans::FittingPlaceData current, reference;
  current.devices = {Device(1, "Q1", {Point("1", Item(2, "X1", "1"))})};
  reference.devices = current.devices;
  fittingplans::FittingDevicePart part;
  Put(part.partName, "Segédérintkező");
  part.firstGroupPoint = 1;
  part.endGroupPoint = 2;
  fittingplans::FittingPointGroup g;
  g.points = {Point("13", Item(2, "X1", "2"))};
  part.groups.push_back(g);
  current.devices[0].parts.push_back(part);
  fittingplans::ConnectionItem toPart = Item(2, "Q1", "13");
  toPart.ownerKind = 2;
  toPart.ownerApparatus = 1;
  toPart.ownerPoint = 1;
  for (uint8_t flags : {uint8_t{0}, uint8_t{fittingplans::kFitChanged}}) {
    fittingplans::FittingBusWire bus;
    bus.flags = flags;
    bus.items = {toPart};
    current.busWires.push_back(bus);
    fittingplans::FittingJumper m;
    m.flags = flags;
    Put(m.fromDesignation, "Q1");
    Put(m.fromPoint, "13");
    if (current.junctions.empty()) current.junctions.emplace_back();
    current.junctions[0].jumpers.push_back(m);
  }
  fittingplans::CompareFittingDevices(current, reference);
  ASSERT_TRUE(current.devices[0].parts[1].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.busWires[0].items[0].flags & fittingplans::kFitChanged);
  EXPECT_FALSE(current.busWires[1].items[0].flags & fittingplans::kFitChanged) << "a marked bus wire";
  EXPECT_TRUE(current.junctions[0].jumpers[0].fromFlags & fittingplans::kFitChanged);
  EXPECT_FALSE(current.junctions[0].jumpers[1].fromFlags & fittingplans::kFitChanged) << "a marked jumper";
}

TEST_F(PlanNatureCompareTest, TerminalRunStatesAndTypeNames) {
  fittingplans::FittingTerminal c, r;
  c.run1 = 20;
  r.run1 = 30;
  EXPECT_EQ(fittingplans::CompareFittingTerminal(c, r), 0);
  EXPECT_EQ(c.changeBits, 0) << "20 and 30 are both the last, not drawn";
  c = fittingplans::FittingTerminal{};
  c.run1 = 10;
  r.run1 = 1;
  fittingplans::CompareFittingTerminal(c, r);
  EXPECT_EQ(c.changeDetails, 4) << "only the not-drawn mark differs";
  EXPECT_EQ(c.changeBits, 4);
  c = fittingplans::FittingTerminal{};
  Put(c.typeName, "UK 4");
  EXPECT_EQ(fittingplans::CompareFittingTerminal(c, r), 1);
  EXPECT_TRUE(c.flags & fittingplans::kFitChanged);
}

TEST_F(PlanNatureCompareTest, BusWireItemsJumpersAndWires) {
  fittingplans::FittingPlaceData current, reference;
  fittingplans::FittingBusWire bus;
  Put(bus.name, "L1");
  bus.items = {Item(2, "Q1", "1"), Item(2, "Q1", "1")};
  current.busWires = {bus};
  bus.items.pop_back();
  reference.busWires = {bus};
  // A jumper whose chain neighbour changed gets its from mark.
  fittingplans::FittingJunction j;
  Put(j.name, "P1");
  fittingplans::FittingJumper a, b;
  Put(a.fromDesignation, "X1");
  Put(a.fromPoint, "1");
  a.role = 1;
  Put(b.fromDesignation, "X1");
  Put(b.fromPoint, "2");
  b.role = 3;
  j.jumpers = {a, b};
  reference.junctions = {j};
  Put(j.jumpers[0].fromPoint, "9");
  current.junctions = {j};
  fittingplans::PotencialListEntry w{};
  Put(w.fromSign, "-Q1");
  Put(w.fromPoint, "-1");
  current.wires = {w, w};
  reference.wires = {w};
  fittingplans::CompareFittingPlace(current, &reference);
  EXPECT_FALSE(current.busWires[0].items[0].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.busWires[0].items[1].flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.junctions[0].jumpers[0].fromFlags & fittingplans::kFitChanged) << "not in the reference";
  EXPECT_TRUE(current.junctions[0].jumpers[1].fromFlags & fittingplans::kFitChanged) << "its predecessor changed";
  EXPECT_FALSE(current.wires[0].marks & fittingplans::kFitChanged);
  EXPECT_TRUE(current.wires[1].marks & fittingplans::kFitChanged);
  EXPECT_EQ(current.wires[1].state, 0) << "mode 2";
}

TEST_F(PlanNatureCompareTest, APlaceWithoutReferenceIsNewThroughout) {
  nature_[0] = 1;
  fittingplans::ChangeMarkStyleTake();
  fittingplans::FittingPlaceData current;
  current.devices = {Device(3, "Q3", {Point("1", Item(2, "X1", "2"))})};
  current.wires.resize(1);
  fittingplans::CompareFittingPlace(current, nullptr);
  EXPECT_TRUE(current.flags & fittingplans::kFitChanged);
  EXPECT_TRUE(current.devices[0].flags & fittingplans::kFitChanged);
  EXPECT_EQ(current.wires[0].state, 3) << "mode 1";
}

// A text connection moved from side 0 of a point to side 1 (its side taken by a cable
// core) takes its changed mark along; the side it left has the other side's marks.
TEST_F(PlanNatureCompareTest, TheMarksOfAMovedTextConnectionFollowItToItsNewSide) {
  fittingplans::FittingPlaceData place;
  place.devices = {Device(3, "Q3", {Point("1", Item(2, "X1", "2"), Item(0, "", ""))})};
  place.devices[0].parts[0].groups[0].points[0].item[0].flags = fittingplans::kFitChanged;
  fittingplans::CurrentPlaceList() = {place};
  fittingplans::ChangeMarkCurrent().place = 0;
  fittingplans::SelectDevice(3);
  // The connection of side 0 is about to be drawn on side 1.
  fittingplans::ConnectionItem* moved = fittingplans::FindDevicePointItem(0, 0, 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(moved->flags & fittingplans::kFitChanged);
  ASSERT_NE(fittingplans::FindDevicePointItem(0, 0, 1), nullptr);
  EXPECT_TRUE(fittingplans::FindDevicePointItem(0, 0, 1)->flags & fittingplans::kFitChanged) << "the moved connection's mark";
  EXPECT_FALSE(fittingplans::FindDevicePointItem(0, 0, 0)->flags & fittingplans::kFitChanged);
  // Asked again, the keys stay where they are.
  EXPECT_TRUE(fittingplans::FindDevicePointItem(0, 0, 1)->flags & fittingplans::kFitChanged);
  EXPECT_EQ(fittingplans::FindDevicePointItem(0, 5, 1), nullptr) << "a point the record does not hold";
  fittingplans::CurrentPlaceList().clear();
  fittingplans::ChangeMarkCurrent().place = -1;
}

TEST_F(PlanNatureCompareTest, LocalWiresArePairedWithTheirReverse) {
  fittingplans::FittingPlaceData record;
  fittingplans::PotencialListEntry a{}, b{}, far{};
  Put(a.fromSign, "-Q1");
  Put(a.fromPoint, "-1");
  Put(a.toSign, "-X1");
  Put(a.toPoint, "-5");
  b = a;
  std::swap(b.fromSign, b.toSign);
  std::swap(b.fromPoint, b.toPoint);
  far = a;
  Put(far.toPlace, "+P2");
  record.wires = {a, far, b};
  fittingplans::PairWireEnds(record);
  ASSERT_EQ(record.wires.size(), 2u);
  EXPECT_STREQ(record.wires[0].fromSign, "-Q1");
  EXPECT_STREQ(record.wires[1].toPlace, "+P2");
  for (const fittingplans::PotencialListEntry& e : record.wires) EXPECT_EQ(e.paired, 1);
}

// A device of two named sub-parts whose points have the same texts: each point takes the
// name of the sub-part whose range holds it, joined before its text, as the pages show.
// The text is the point's name, not the function text written beside the point.
TEST_F(PlanNatureCompareTest, ThePointsOfNamedSubPartsAreLabelledWithTheirSubPart) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  a.terminalSeparator = ':';
  a.record.symbolCount = 3;
  a.record.terminalCount = 2;
  a.record.groupType[0] = a.record.groupType[1] = 1;
  a.record.tableA[0] = 2;  // K1 holds the first two symbols, K2 the third
  a.record.tableA[1] = 1;
  a.record.tableB[0] = a.record.tableB[1] = 1;
  Put(a.record.groupName[0], "K1");
  Put(a.record.groupName[1], "K2");
  for (int s = 0; s < 3; ++s) {
    ApparatusSymbolRecord& symbol = a.symbols.symbol[s];
    std::memset(&symbol, 0, sizeof symbol);
    symbol.symbolNumber = 1;
    symbol.terminalTextCount = 1;
    Put(symbol.terminalText[0].text, "13");
    Put(symbol.terminalLabel[0], "Tekercs");
  }
  for (int t = 0; t < 2; ++t) {
    TerminalPointRecord& point = a.terminals.point[t];
    std::memset(&point, 0, sizeof point);
    point.placement = -1;
    Put(point.number, "A1");
  }
  fittingplans::FittingDevice device;
  Put(device.sign, "Q1");
  fittingplans::FittingDevicePart part;
  part.endGroupPoint = 3;
  part.endSinglePoint = 2;
  fittingplans::FillDevicePartPoints(part, device, 1);
  ASSERT_EQ(part.groups.size(), 3u);
  const char* names[3] = {"K1", "K1", "K2"};
  for (int s = 0; s < 3; ++s) {
    EXPECT_STREQ(part.groups[s].groupName, names[s]) << s;
    ASSERT_EQ(part.groups[s].points.size(), 1u);
    EXPECT_STREQ(part.groups[s].points[0].label, (std::string(names[s]) + ":13").c_str()) << s;
  }
  ASSERT_EQ(part.singles.size(), 2u);
  EXPECT_STREQ(part.singles[0].label, "K1:A1");
  EXPECT_STREQ(part.singles[1].label, "K2:A1");
}

// A device point wired to a strip terminal: the analysis leaves the terminal cell's
// column and row in the first two name bytes and the terminal's rail in the third. The
// item names the strip of that rail, not of the rail numbered like the cell's column.
TEST_F(PlanNatureCompareTest, ADevicePointWiredToAStripTerminalNamesTheStripOfItsRail) {
  PlaceStore& places = Places();
  const PlaceStore kept = places;
  places.count = 1;
  places.records.assign(2, PlaceRecord{});
  Put(places.records[0].stripName[0], "X1");
  Put(places.records[0].stripName[5], "X6");
  fittingplans::ConnectionDescriptor d;
  d.kind = 3;
  d.fourth = 1;    // place 1
  d.second = 2;    // terminal 2 of its rail
  d.name[0] = 6;   // the cell's column
  d.name[1] = 12;  // and row
  d.name[2] = 1;   // the terminal's rail
  fittingplans::ConnectionItem item{};
  fittingplans::FillPointConnection(item, d);
  EXPECT_EQ(item.terminalRail, 1);
  EXPECT_STREQ(item.designation, "X1");
  EXPECT_STREQ(item.pointLabel, "2");
  places = kept;
}

// A cable core on a bus wire is listed in that bus wire as the cable's core, after the
// points and terminals on it.
TEST_F(PlanNatureCompareTest, ACableCoreOnABusWireIsListedAsTheCablesCore) {
  BusWireRecord& bus = FieldRecords().busWires;
  std::memset(&bus, 0, sizeof bus);
  bus.order[3] = 1;
  Put(bus.name[3], "L1");
  Put(bus.text[3], "Fázis");
  fittingplans::FittingPlaceData record;
  record.devices.push_back(Device(1, "Q1", {Point("1", Item(8, "L1", ""))}));
  record.devices[0].parts[0].groups[0].points[0].item[0].number = 3;
  fittingplans::FittingCable cable;
  cable.cableField = 2;
  cable.number = 7;
  cable.indexByte = 5;
  Put(cable.designation, "W7");
  Put(cable.type, "NYY-J 4x16");
  Put(cable.text, "Betáp");
  cable.cores.resize(2);
  cable.cores[1].item = Item(8, "L1", "");
  cable.cores[1].item.number = 3;
  record.cables.push_back(cable);
  fittingplans::CollectPlaceBusWires(record);
  ASSERT_EQ(record.busWires.size(), 1u);
  const fittingplans::FittingBusWire& w = record.busWires[0];
  EXPECT_EQ(w.number, 3);
  EXPECT_STREQ(w.name, "L1");
  ASSERT_EQ(w.items.size(), 2u) << "the point, then the core";
  EXPECT_EQ(w.items[0].kind, 2);
  const fittingplans::ConnectionItem& core = w.items[1];
  EXPECT_EQ(core.kind, 1);
  EXPECT_STREQ(core.placeText, "NYY-J 4x16");
  EXPECT_STREQ(core.extraText, "L1");
  EXPECT_STREQ(core.designation, "W7");
  EXPECT_STREQ(core.typeText, "Betáp");
  EXPECT_EQ(core.coreNumber, 2);
  EXPECT_EQ(core.cableField, 2);
  EXPECT_EQ(core.number, 7);
  EXPECT_EQ(core.secondCoreCode, 5);
}

// The place's bus wires come in the order the designer gave them, group after group,
// not in the order of their slots; a group the bus-wire list is narrowed to leaves none
// out and stays the list's.
TEST_F(PlanNatureCompareTest, TheBusWiresComeInTheirDisplayOrder) {
  BusWireRecord& bus = FieldRecords().busWires;
  std::memset(&bus, 0, sizeof bus);
  const struct {
    int slot;
    uint8_t order, group;
    const char* name;
  } wires[] = {{1, 1, 0, "PE"}, {3, 2, 1, "L1"}, {7, 1, 1, "L2"}, {9, 2, 0, "N"}};
  Put(bus.groupName[0], "Fázisok");
  bus.groupOrder[0] = 1;
  fittingplans::FittingPlaceData record;
  std::vector<fittingplans::FittingDevicePoint> points;
  for (const auto& w : wires) {
    bus.order[w.slot] = w.order;
    bus.group[w.slot] = w.group;
    Put(bus.name[w.slot], w.name);
    points.push_back(Point(w.name, Item(8, w.name, "")));
    points.back().item[0].number = static_cast<int16_t>(w.slot);
  }
  record.devices.push_back(Device(1, "Q1", points));
  FieldRecords().currentBusWireGroup = 1;
  fittingplans::CollectPlaceBusWires(record);
  std::vector<std::string> names;
  for (const fittingplans::FittingBusWire& w : record.busWires) names.emplace_back(w.name);
  EXPECT_EQ(names, (std::vector<std::string>{"L2", "L1", "PE", "N"}));
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 1);
  EXPECT_EQ(FieldRecords().listedBusWires, 2) << "the list narrowed to its group again";
  FieldRecords().currentBusWireGroup = 0;
}

TEST(GenerationJobListTest, TheJobsOfAChoice) {
  fittingplans::FittingStepOptions none;
  EXPECT_EQ(fittingplans::GenerationJobTexts(fittingplans::kFitGenerateWireListDbase, none), (std::vector<int32_t>{244, 247}));
  EXPECT_TRUE(fittingplans::GenerationJobTexts(fittingplans::kFitGenerateAll, none).empty());
  fittingplans::FittingStepOptions all;
  all.devices = all.stripReport = all.cables = all.circuitWires = all.connectionList = all.chainingList =
      all.wireListDbase = true;
  EXPECT_EQ(fittingplans::GenerationJobTexts(fittingplans::kFitGenerateAll, all), (std::vector<int32_t>{218, 219, 220, 244, 245, 250, 246, 247}));
  EXPECT_EQ(fittingplans::GenerationJobTexts(fittingplans::kFitGenerateJob106, all), (std::vector<int32_t>{248}));
  EXPECT_EQ(fittingplans::GenerationJobTexts(fittingplans::kFitGenerateConnectionList, none), (std::vector<int32_t>{244, 246}));
}

}  // namespace
