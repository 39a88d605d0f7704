// Mounting places as drawing elements: the three blocks byte for byte as the element
// carries them, the older single block converted, unreadable versions refused, the
// drawing of the frame, texts and badge, the labels and their numbering, and finding a
// place's element again.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "base/network_tables.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "base/place_graphics.h"
#include "base/place_tables.h"
#include "appl_dll_vez_mu.h"
#include "view.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

std::unique_ptr<PlaceElementRecord> SamplePlace() {
  auto r = std::make_unique<PlaceElementRecord>();
  std::memset(r.get(), 0, sizeof *r);
  PlaceData& d = r->data;
  d.flags = kPlaceCabinet | kPlaceDuplicate;
  d.classByte = 3;
  d.field = 2;
  d.place = 7;
  d.device = 0;
  std::strcpy(d.installation, "=AE01");
  std::strcpy(d.location, "+NE");
  std::strcpy(d.description, "Minta");
  d.mountingHeight = 1200;
  d.sizeX = 800;
  d.sizeY = 600;
  d.sizeZ = 2000;
  d.cableAllowance = 1500;
  d.deviceType = 44;
  PlaceGraphics& g = r->graphics;
  g.frameStyle = 2;
  g.referencePoint = 4;
  g.labelFlags = kLabelDesignation;
  g.designationText.height = 3.5;
  g.designationText.width = 2.5;
  g.textX = 10;
  g.textY = 400;
  g.badgeDiameter = 8;
  return r;
}

template <typename T>
T At(const std::vector<uint8_t>& b, size_t offset) {
  T v;
  std::memcpy(&v, b.data() + offset, sizeof v);
  return v;
}

// The named item of the group at `address`, as the element carries it.
std::vector<uint8_t> Item(int32_t address, const char* name) {
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1) return {};
  const int32_t length = JellLength(name);
  if (length <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  JellOlvAdat_Nev(name, bytes.data(), length);
  return bytes;
}

std::vector<int32_t> GroupsOfType(int32_t type) {
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
    if (t == REC_GROUP_START && GetGrafikType() == type) found.push_back(get_record_adress(1002));
  return found;
}

// A place group in the drawing that carries the items given and a line.
void GroupWithItems(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& items) {
  const double frame[4] = {0, 0, 10, 10}, reference[3] = {0, 0, 0};
  ::GroupWithItems(kPlaceElementName, kPlaceGroupType, frame, reference, items);
}

std::unique_ptr<PlaceElementRecord> ReadOnlyGroup(int32_t* result) {
  auto out = std::make_unique<PlaceElementRecord>();
  const std::vector<int32_t> groups = GroupsOfType(kPlaceGroupType);
  *result = -1;
  if (groups.size() != 1 || DbElemReadAt(groups[0]) != 1) return out;
  *result = ReadPlaceElementData(*out);
  return out;
}

using PlaceElement = DrawingTest;

TEST_F(PlaceElement, ThePlacedElementCarriesItsBlocksFieldByFieldAndReadsBack) {
  auto place = SamplePlace();
  for (int i = 0; i < 3; ++i) place->consign.entries[i].inUse = i + 1;
  place->consign.entries[6].inUse = 9;  // after an entry not in use: not carried
  ASSERT_EQ(WritePlaceElementAt(place.get(), 100, 50, -30), 1);
  const std::vector<int32_t> groups = GroupsOfType(kPlaceGroupType);
  ASSERT_EQ(groups.size(), 1u);
  double frame[4], reference[3];
  DbElemReadAt(groups[0]);
  DbElemFrameGet(frame, reference);
  EXPECT_EQ(reference[0], 100);
  EXPECT_EQ(reference[1], 50);
  char name[50] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "KabelPlace");
  EXPECT_EQ(frame[0], -400);
  EXPECT_EQ(frame[3], 300);

  const std::vector<uint8_t> data = Item(groups[0], "PlaceData");
  ASSERT_EQ(data.size(), 287u);
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), "V10.0");
  EXPECT_EQ(data[6], kPlaceCabinet | kPlaceDuplicate);
  EXPECT_EQ(data[7], 3);
  EXPECT_EQ(data[8], 2);
  EXPECT_EQ(At<int16_t>(data, 9), 7);
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 13), "=AE01");
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 31), "+NE");
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data() + 66), "Minta");
  EXPECT_EQ(At<double>(data, 99), 1200);
  EXPECT_EQ(At<double>(data, 155), 800);
  EXPECT_EQ(At<double>(data, 171), 2000);
  EXPECT_EQ(At<double>(data, 179), 1500);
  EXPECT_EQ(At<int16_t>(data, 220), 44);

  const std::vector<uint8_t> graphics = Item(groups[0], "PlaceGraphics");
  ASSERT_EQ(graphics.size(), 230u);
  EXPECT_STREQ(reinterpret_cast<const char*>(graphics.data()), "V10.0");
  EXPECT_EQ(graphics[7], 2);
  EXPECT_EQ(graphics[8], 4);
  EXPECT_EQ(At<uint16_t>(graphics, 9), kLabelDesignation);
  EXPECT_EQ(At<double>(graphics, 70 + 36), 3.5);  // the designation text's height
  EXPECT_EQ(At<double>(graphics, 174), 10);
  EXPECT_EQ(At<double>(graphics, 182), 400);
  EXPECT_EQ(At<double>(graphics, 190), 8);

  const std::vector<uint8_t> consign = Item(groups[0], "Consign");
  ASSERT_EQ(consign.size(), 72u + 3 * 310u);
  EXPECT_STREQ(reinterpret_cast<const char*>(consign.data()), "V10.0");
  EXPECT_EQ(At<int32_t>(consign, 72 + 2 * 310 + 237), 3);

  DbElemReadAt(groups[0]);
  auto back = std::make_unique<PlaceElementRecord>();
  ASSERT_EQ(ReadPlaceElementData(*back), 1);
  EXPECT_EQ(back->data.flags, kPlaceCabinet) << "the duplicate warning is not kept";
  EXPECT_STREQ(back->data.location, "+NE");
  EXPECT_EQ(back->consign.entries[2].inUse, 3);
  EXPECT_EQ(back->consign.entries[6].inUse, 0);
}

TEST_F(PlaceElement, TheConsignItemGoesOnlyWithEntriesInUseAndAllTwelveFillIt) {
  auto place = SamplePlace();
  ASSERT_EQ(WritePlaceElementAt(place.get(), 0, 0, 0), 1);
  for (auto& e : place->consign.entries) e.inUse = 1;
  ASSERT_EQ(WritePlaceElementAt(place.get(), 0, 0, 0), 1);
  const std::vector<int32_t> groups = GroupsOfType(kPlaceGroupType);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(Item(groups[0], "Consign").empty());
  EXPECT_EQ(Item(groups[1], "Consign").size(), 3792u);
}

template <typename Block>
std::vector<uint8_t> OldBlock(const char* version, const char* location) {
  auto b = std::make_unique<Block>();
  std::memset(b.get(), 0, sizeof *b);
  std::memcpy(b->version, version, 6);
  b->flags = kPlaceDevice;
  b->field = 4;
  b->place = 2;
  b->device = 5;
  std::strcpy(b->installation, "=J01");
  std::memcpy(b->location, location, std::min(std::strlen(location), sizeof b->location));
  std::strcpy(b->description, "Regi");
  b->sizeX = 400;
  b->cableAllowance = 900;
  b->labelFlags = kLabelBadge | kLabelNumeric;
  std::memcpy(b->labelText, "12", 3);
  b->leaderAnchor = 11;
  b->designationText.height = 5;
  b->badgeDiameter = 12;
  return RawBytes(b.get(), sizeof *b);
}

TEST_F(PlaceElement, TheOlderSingleBlockIsConvertedFieldByField) {
  const std::string location34(34, 'L');
  const struct {
    const char* version;
    std::vector<uint8_t> block;
    size_t locationKept;
  } cases[] = {
      {"V8.41", OldBlock<PlaceBlockV841>("V8.41", location34.c_str()), 34},
      {"V8.10", OldBlock<PlaceBlockV810>("V8.10", location34.c_str()), 18},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    GroupWithItems({{kOldPlaceBlockName, c.block}});
    int32_t result = 0;
    auto read = ReadOnlyGroup(&result);
    ASSERT_EQ(result, 1) << c.version;
    const PlaceData& d = read->data;
    EXPECT_EQ(d.field, 4) << c.version;
    EXPECT_EQ(d.place, 2) << c.version;
    EXPECT_EQ(d.device, 5) << c.version;
    EXPECT_EQ(std::string(d.location), location34.substr(0, c.locationKept)) << c.version;
    EXPECT_STREQ(d.description, "Regi") << c.version;
    EXPECT_EQ(d.sizeX, 400) << c.version;
    EXPECT_EQ(d.cableAllowance, 900) << c.version;
    EXPECT_EQ(d.deviceType, -2) << "an old device place matches any type";
    const PlaceGraphics& g = read->graphics;
    EXPECT_EQ(g.labelFlags, kLabelBadge | kLabelNumeric) << c.version;
    EXPECT_STREQ(g.labelText, "12") << c.version;
    EXPECT_EQ(g.leaderAnchor, 11) << c.version;
    EXPECT_EQ(g.designationText.height, 5) << c.version;
    EXPECT_EQ(g.badgeDiameter, 12) << c.version;
  }
}

TEST_F(PlaceElement, AnotherVersionMakesTheElementUnreadableButAForeignConsignOnlyEmptiesIt) {
  auto place = SamplePlace();
  std::memcpy(place->data.version, "V10.0", 6);
  std::memcpy(place->graphics.version, "V10.0", 6);
  std::vector<uint8_t> consign(72 + 310, 0);
  std::memcpy(consign.data(), "V9.00", 6);
  consign[72 + 237] = 1;
  std::vector<uint8_t> oldData = RawBytes(&place->data, sizeof place->data);
  std::memcpy(oldData.data(), "V9.00", 6);
  const std::vector<uint8_t> data = RawBytes(&place->data, sizeof place->data);
  const std::vector<uint8_t> graphics = RawBytes(&place->graphics, sizeof place->graphics);
  const struct {
    const char* what;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> items;
    int32_t result;
  } cases[] = {
      {"PlaceData V9.00 beside an old block",
       {{kPlaceDataName, oldData}, {kPlaceGraphicsName, graphics},
        {kOldPlaceBlockName, OldBlock<PlaceBlockV841>("V8.41", "+X")}},
       0},
      {"no PlaceGraphics", {{kPlaceDataName, data}}, 0},
      {"an old block of another version", {{kOldPlaceBlockName, OldBlock<PlaceBlockV841>("V8.42", "+X")}}, 0},
      {"a foreign Consign", {{kPlaceDataName, data}, {kPlaceGraphicsName, graphics}, {kConsignName, consign}}, 1},
  };
  for (const auto& c : cases) {
    all_grafik_layers_clear();
    GroupWithItems(c.items);
    int32_t result = -1;
    auto read = ReadOnlyGroup(&result);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(read->consign.entries[0].inUse, 0) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(read->data.field, 0) << c.what << ": the record stays zero";
    }
  }
}

TEST_F(PlaceElement, FieldAndPlaceNumbersFindTheElementWhereTheFieldIsGivenElseTheDesignations) {
  auto drawn = SamplePlace();
  ASSERT_EQ(WritePlaceElementAt(drawn.get(), 300, 200, 0), 1);
  auto otherName = SamplePlace();
  std::strcpy(otherName->data.location, "+XY");
  auto noField = SamplePlace();
  noField->data.field = 0;
  drawn->data.field = 0;
  const struct {
    const char* what;
    const PlaceElementRecord* entry;
    int32_t found;
  } cases[] = {{"equal numbers, other designation", otherName.get(), 1}, {"no field on either side", noField.get(), 0}};
  for (const auto& c : cases) {
    PlaceTableFree();
    PlaceEntry* e = PlaceEntryAppend();
    ASSERT_NE(e, nullptr);
    std::memcpy(&e->data, c.entry, sizeof e->data);
    ++PlaceTable().count;
    EXPECT_EQ(FindPlaceElement(0), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(PlaceTable().entries[0].x, 300) << c.what;
    }
  }
  PlaceTableFree();
  ASSERT_EQ(CollectPageElements(1), 0);
  ASSERT_EQ(PlaceTable().count, 1);
  EXPECT_EQ(PlaceTable().entries[0].y, 200);
  EXPECT_EQ(PlaceTable().entries[0].state & kPlaceFoundOnDrawing, kPlaceFoundOnDrawing);
  PlaceTableFree();
}

TEST_F(PlaceElement, RewritingTakesAMovedPointButKeepsTheEntrysAngleAndLosesAVanishedPlace) {
  CurrentFieldState().pageNumber = 1;
  auto moved = SamplePlace();
  ASSERT_EQ(WritePlaceElementAt(moved.get(), 150, 80, -45), 1);  // moved and turned as a drawing element
  PlaceTableFree();
  for (int field : {2, 9}) {
    PlaceEntry* e = PlaceEntryAppend();
    ASSERT_NE(e, nullptr);
    std::memcpy(&e->data, moved.get(), sizeof e->data);
    e->data.data.field = static_cast<uint8_t>(field);  // field 9 has no element
    e->page = 1;
    e->x = 100;
    e->y = 50;
    e->angle = 0;
    ++PlaceTable().count;
  }
  RewritePagePlaces(1);
  const std::vector<int32_t> groups = GroupsOfType(kPlaceGroupType);
  ASSERT_EQ(groups.size(), 1u);
  DbElemReadAt(groups[0]);
  double reference[3];
  DbElemFrameGet(nullptr, reference);
  EXPECT_EQ(reference[0], 150);
  EXPECT_EQ(reference[1], 80);
  EXPECT_EQ(std::fmod(reference[2] + 360, 360), 0) << "the entry's angle";
  const PlaceEntry* e = PlaceTable().entries;
  EXPECT_EQ(e[0].page, 1);
  EXPECT_EQ(e[1].page, 0) << "its element is gone: not placed";
  EXPECT_EQ(e[1].x, 0);
  PlaceTableFree();
}

// The walk of a page takes every table element as a placed table entry with the layout
// it carries; a page without one gets one unplaced entry with the default layout.
TEST_F(PlaceElement, ThePageWalkTakesTheTablesOrADefaultTableForAPageWithout) {
  CurrentFieldState().pageNumber = 3;
  TableEntriesFree();
  PlaceTableFree();
  ASSERT_EQ(CollectPageElements(1), 1) << "no place on the page";
  ASSERT_EQ(TableEntries().count, 1);
  const TableEntry& empty = TableEntries().entries[0];
  EXPECT_EQ(+empty.placed, 0);
  EXPECT_EQ(empty.page, 3);
  EXPECT_EQ(+empty.layout.layoutFlags, 0x82);
  EXPECT_EQ(+empty.layout.columnFlags, 0x07FF);
  EXPECT_EQ(empty.layout.columnWidths[3], 40);
  EXPECT_EQ(+empty.layout.titleText.bold, 1);
  // The analysis frees the entries with its tables, so its next walk starts empty.
  FreeNetworkTables();
  EXPECT_EQ(TableEntries().count, 0);
  ASSERT_EQ(CollectPageElements(1), 1);
  EXPECT_EQ(TableEntries().count, 1);

  TableGrafikRecord layout;
  TableGrafikDefaults(layout);
  layout.groupCount = 4;
  layout.rowLine.color = 3;
  std::vector<uint8_t> block(kTableBlockSize, 0);
  std::memcpy(block.data(), kTableBlockVersion, sizeof kTableBlockVersion);
  std::memcpy(block.data() + sizeof kTableBlockVersion, &layout, sizeof layout);
  std::vector<uint8_t> older = block;
  older[3] = '0';  // "V8.00"
  const double frame[4] = {0, -50, 120, 0}, reference[3] = {300, 200, 0};
  for (const auto* carried : {&older, &block}) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ::GroupWithItems(kTableElementName, kPlaceTableGroupType, frame, reference, {{kTableBlockName, *carried}});
    TableEntriesFree();
    CollectPageElements(1);
    if (carried == &older) {
      // Another version is not read: neither the table nor its page gets an entry, so
      // no refresh can rebuild it from an empty layout.
      EXPECT_EQ(TableEntries().count, 0) << "a table of another version listed";
      continue;
    }
    ASSERT_EQ(TableEntries().count, 1) << "no default entry beside a table";
    const TableEntry& t = TableEntries().entries[0];
    EXPECT_EQ(+t.placed, 1);
    EXPECT_EQ(t.page, 3);
    EXPECT_EQ(t.x, 300);
    EXPECT_EQ(t.y, 200);
    EXPECT_EQ(t.drawnWidth, 120);
    EXPECT_EQ(t.drawnHeight, -50);
    EXPECT_EQ(std::memcmp(&t.layout, &layout, sizeof layout), 0);
  }
  CollectPageElements(0);
  EXPECT_EQ(TableEntries().count, 1) << "nothing collected without collect";
  TableEntriesFree();
  PlaceTableFree();
}

// The pixels of a grey picture that drawing or erasing changed.
int ChangedPixels(HDC dc, int w, int h) {
  int changed = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) changed += GetPixel(dc, x, y) != RGB(128, 128, 128);
  return changed;
}

TEST_F(PlaceElement, RewritingAPageThatIsNotShownLeavesThePictureOfTheShownPageAlone) {
  CurrentFieldState().pageNumber = 1;
  auto place = SamplePlace();
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  BaseState& s = *host->BaseStateRecord;
  const int32_t window[4] = {0, 0, 199, 159};
  std::memcpy(s.WindowRect, window, sizeof window);
  const double view[4] = {-600, -480, 1000, 800};
  std::memcpy(s.ViewRect, view, sizeof view);
  ViewSet();
  HDC screen = GetDC(nullptr);
  HDC canvas = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 160);
  ReleaseDC(nullptr, screen);
  SelectObject(canvas, bitmap);
  host->ModuleDrawDC = canvas;
  for (int shown : {2, 1}) {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    ASSERT_EQ(WritePlaceElementAt(place.get(), 150, 80, 0), 1);
    PlaceTableFree();
    PlaceEntry* e = PlaceEntryAppend();
    ASSERT_NE(e, nullptr);
    std::memcpy(&e->data, place.get(), sizeof e->data);
    e->page = 1;
    ++PlaceTable().count;
    const RECT all{0, 0, 200, 160};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(canvas, &all, grey);
    DeleteObject(grey);
    RewritePagePlaces(shown);
    ASSERT_EQ(GroupsOfType(kPlaceGroupType).size(), 1u) << shown;
    if (shown == 1)
      EXPECT_GT(ChangedPixels(canvas, 200, 160), 0) << "the shown page is erased and drawn again";
    else
      EXPECT_EQ(ChangedPixels(canvas, 200, 160), 0) << "another page's place is neither erased nor drawn on the screen";
  }
  host->ModuleDrawDC = nullptr;
  DeleteDC(canvas);
  DeleteObject(bitmap);
  PlaceTableFree();
}

TEST(PlaceAngles, TheDialogsShowTheNegatedAngleWithinAFullTurn) {
  const double cases[][2] = {{-30, 30}, {30, 330}, {0, 0}, {-360, 0}, {-390, 30}, {720, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AngleToDisplay(c[0]), c[1]) << c[0];
}

using PlaceDrawing = DrawingTest;

TEST_F(PlaceDrawing, TheFrameLiesOnItsReferencePointAndSmallSizesCountAsTwoHundred) {
  auto place = SamplePlace();
  const struct {
    uint8_t code;
    double sizeX, sizeY;
    double box[4];
  } cases[] = {
      {4, 800, 600, {-400, -300, 400, 300}}, {0, 800, 600, {0, 0, 800, 600}},   {8, 800, 600, {-800, -600, 0, 0}},
      {4, 1.5, 600, {-100, -300, 100, 300}}, {3, 800, 1.9, {0, -100, 800, 100}},
  };
  for (const auto& c : cases) {
    place->graphics.referencePoint = c.code;
    place->data.sizeX = c.sizeX;
    place->data.sizeY = c.sizeY;
    DrawingDataAdress(0);
    double box[4];
    DrawPlaceGraphics(*place, place->graphics, box);
    DrawingDataAdress(1);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(box[i], c.box[i]) << int(c.code) << " " << i;
  }
}

struct Drawn {
  std::vector<int> types;
  std::vector<int> alignments;
  size_t outlinePoints = 0;
};

Drawn DrawOnce(const PlaceElementRecord& place) {
  DrawingDataAdress(0);
  double box[4];
  DrawPlaceGraphics(place, place.graphics, box);
  Drawn d;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    d.types.push_back(t);
    record_data_read(t);
    if (t == REC_TEXT) {
      TextAttrib a{};
      int32_t count = 0;
      double at[2];
      char text[256];
      GetText(&a, &count, at, text);
      d.alignments.push_back(a.alignment);
    }
    if (t == REC_POLYLINE && d.outlinePoints == 0 && GetGrafikType() == 0) {
      LineAttrib a{};
      int32_t count = 0;
      double points[64];
      GetLine(&a, &count, points);
      d.outlinePoints = static_cast<size_t>(count);
    }
  }
  grafik_layers_clear();
  DrawingDataAdress(1);
  return d;
}

TEST_F(PlaceDrawing, FramesTextsAndBadgesAreDrawnAsTheirFlagsSay) {
  auto place = SamplePlace();
  const struct {
    const char* what;
    uint8_t style;
    uint16_t flags;
    std::vector<int> types;
    std::vector<int> alignments;
    size_t outline;
  } cases[] = {
      {"bare outline", 0, 0, {REC_POLYLINE}, {}, 5},
      {"filled with diagonal", 6, 0, {REC_FILLED_POLYLINE, REC_FILLED_POLYLINE, REC_POLYLINE}, {}, 6},
      {"filled", 4, 0, {REC_FILLED_POLYLINE, REC_POLYLINE}, {}, 5},
      {"designation and description", 0, kLabelDesignation | kLabelDescription,
       {REC_POLYLINE, REC_TEXT, REC_TEXT}, {0, 6}, 5},
      {"right-aligned without a leader stays left", 0, kLabelDesignation | kLabelDescription | kLabelRightAligned,
       {REC_POLYLINE, REC_TEXT, REC_TEXT}, {0, 6}, 5},
      {"right-aligned with a leader", 0,
       kLabelDesignation | kLabelDescription | kLabelRightAligned | kLabelLeader,
       {REC_POLYLINE, REC_TEXT, REC_TEXT, REC_POLYLINE}, {2, 8}, 5},
      {"the badge wins over the designation", 0, kLabelBadge | kLabelDesignation | kLabelBadgeOutline,
       {REC_POLYLINE, REC_ARC, REC_TEXT}, {4}, 5},
      {"filled badge with leader", 0, kLabelBadge | kLabelBadgeFilled | kLabelLeader,
       {REC_POLYLINE, REC_POLYLINE, REC_FILLED_ARC, REC_TEXT}, {4}, 5},
  };
  for (const auto& c : cases) {
    place->graphics.frameStyle = c.style;
    place->graphics.labelFlags = c.flags;
    std::memcpy(place->graphics.labelText, "A", 2);
    const Drawn d = DrawOnce(*place);
    EXPECT_EQ(d.types, c.types) << c.what;
    EXPECT_EQ(d.alignments, c.alignments) << c.what;
    EXPECT_EQ(d.outlinePoints, c.outline) << c.what;
  }
}

TEST_F(PlaceDrawing, ABadgeStaysRoundWhileItsLabelIsNoWiderThanOneCharacter) {
  auto place = SamplePlace();
  place->graphics.labelFlags = kLabelBadge | kLabelBadgeOutline;
  place->graphics.badgeDiameter = 1;  // smaller than any text
  std::memcpy(place->graphics.labelText, "I", 2);
  EXPECT_EQ(DrawOnce(*place).types, (std::vector<int>{REC_POLYLINE, REC_ARC, REC_TEXT}));
  std::memcpy(place->graphics.labelText, "WWW", 4);
  EXPECT_EQ(DrawOnce(*place).types,
            (std::vector<int>{REC_POLYLINE, REC_ARC, REC_ARC, REC_POLYLINE, REC_POLYLINE, REC_TEXT}));
}

TEST(PlaceLabels, GeneratedLabelsFollowTheirNumberAndHandWrittenOnesAreMadeSound) {
  const struct {
    uint16_t flags;
    uint16_t number;
    const char* before;
    const char* after;
  } cases[] = {
      {kLabelNumeric, 0, "X", "?1"},     {kLabelNumeric, 1, "", "1"},        {kLabelNumeric, 999, "", "999"},
      {kLabelNumeric, 1000, "", "??1"},  {kLabelAlphabetic, 0, "", "?A"},    {kLabelAlphabetic, 1, "", "A"},
      {kLabelAlphabetic, 24, "", "X"},   {kLabelAlphabetic, 626, "", "??A"}, {0, 5, "K2", "K2"},
      {0, 5, "?x", "?"},                 {0, 5, " a", "?"},
  };
  for (const auto& c : cases) {
    PlaceGraphics g{};
    g.labelFlags = c.flags;
    g.labelNumber = c.number;
    std::memcpy(g.labelText, c.before, std::strlen(c.before) + 1);
    FormatPlaceLabel(g);
    EXPECT_STREQ(g.labelText, c.after) << c.flags << " " << c.number;
  }
  // Above 24 two letters, every number to 625 its own.
  std::vector<std::string> seen;
  for (uint16_t n = 25; n <= 625; ++n) {
    PlaceGraphics g{};
    g.labelFlags = kLabelAlphabetic;
    g.labelNumber = n;
    FormatPlaceLabel(g);
    seen.emplace_back(g.labelText);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(PlaceLabels, NumberingCountsBadgesOnlyAndMarksRepeatedHandWrittenLabels) {
  PlaceTableFree();
  const struct {
    uint16_t flags;
    const char* text;
  } entries[] = {{kLabelBadge | kLabelNumeric, ""}, {kLabelDesignation, ""},       {kLabelBadge, "K1"},
                 {kLabelBadge | kLabelNumeric, ""}, {kLabelBadge | kLabelAlphabetic, ""}, {kLabelBadge, "K1"}};
  for (const auto& e : entries) {
    PlaceEntry* p = PlaceEntryAppend();
    ASSERT_NE(p, nullptr);
    p->data.graphics.labelFlags = e.flags;
    std::memcpy(p->data.graphics.labelText, e.text, std::strlen(e.text) + 1);
    ++PlaceTable().count;
  }
  NumberPlaceLabels();
  const PlaceEntry* p = PlaceTable().entries;
  EXPECT_STREQ(p[0].data.graphics.labelText, "1");
  EXPECT_EQ(p[1].data.graphics.labelNumber, 0) << "no badge, no number";
  EXPECT_STREQ(p[3].data.graphics.labelText, "2");
  EXPECT_STREQ(p[4].data.graphics.labelText, "A");
  EXPECT_EQ(p[2].data.data.flags & kPlaceDuplicate, 0);
  EXPECT_EQ(p[5].data.data.flags & kPlaceDuplicate, kPlaceDuplicate);
  PlaceTableFree();
}

}  // namespace
