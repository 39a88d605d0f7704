// Block placement through the layer pairing: pairing by names with new layers made for
// the rest, the two "all on the active layer" modes, the one-time preparation of a
// freshly loaded block, the layer reduction before a save and the graphic type of a
// whole group.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "block_commands.h"
#include "block_file.h"
#include "block_place.h"
#include "db_elem.h"
#include "identify.h"
#include "paste_buffer.h"
#include "record_render.h"
#include "output_targets.h"
#include "render_fixture.h"
#include "coordinates.h"
#include "highlight.h"
#include "user_transform.h"

namespace {

// Shared state for the placement tests. DrawingDataAdress selects which record store the following
// calls work on: 0 is the paste buffer, 1 the drawing. The helpers that switch to the paste buffer
// go back to 1 before they return, and the test bodies rely on that.
class BlockPlace : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    SetScreenDrawFlag(0);
    std::memset(names_, 0, sizeof names_);
    // The host is given a pointer into this fixture, so what a test puts in names_ is what the
    // pairing reads, and what SaveBlokk_RetegValogat writes can be read back there.
    host_->BlockLayerTableNames = names_;
    host_->BlockLayerTableCount = 0;
    host_->BlockLayerPairingMode = 0;
    settings().ActiveLayer = 3;
    Layers({});
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
    state().PasteFactors[0] = state().PasteFactors[1] = 1.0;
    // Null means no freshly loaded block is waiting, so the one-time preparation stays out of a
    // test unless the test sets a non-null flag itself.
    SetNewBlokkFlag(nullptr);
  }
  void TearDown() override {
    SetScreenDrawFlag(1);
    // Taken back before the fixture goes, since the host would otherwise keep pointing into a
    // destroyed names_.
    host_->BlockLayerTableNames = nullptr;
    DrawingTest::TearDown();
  }

  DrawingSettings& settings() { return *host_->DrawingSettingsRecord; }

  // Layer numbers count from 1 and the name table from 0, so layer 3 is Names[2]. Names not listed
  // are emptied and the 255 states are set to 1, so a call replaces the earlier layers instead of
  // adding to them.
  void Layers(std::initializer_list<std::pair<int, const char*>> named) {
    LayerTable& t = settings().Layers;
    std::memset(t.Names, 0, sizeof t.Names);
    for (int i = 0; i < 255; ++i) t.States[i] = 1;
    for (const auto& [layer, name] : named) std::strcpy(t.Names[layer - 1], name);
  }
  // The position in the list is the block layer: the first name belongs to layer 1. The count is
  // set along with the names, but the pairing is not worked out again until the test calls
  // BlokkReteg_ParositasIni.
  void BlockLayers(std::initializer_list<const char*> names) {
    std::memset(names_, 0, sizeof names_);
    int i = 0;
    for (const char* n : names) std::strcpy(names_[i++], n);
    host_->BlockLayerTableCount = i;
  }
  // One line per block layer in the paste buffer.
  void PasteLines(std::initializer_list<int> layers) {
    DrawingDataAdress(0);
    double base = 0;
    for (int layer : layers) ASSERT_EQ(WriteLine(layer, 2, base++), 1);
    DrawingDataAdress(1);
  }
  // Places the paste buffer and gives the layers of the records it appended.
  std::vector<int> Place(int32_t mode = 2) {
    // The end of the drawing is noted while the drawing is still selected. Placement then runs
    // with the paste buffer selected, and records at or after the noted address are the ones it
    // added.
    DrawingDataAdress(1);
    const int32_t from = get_record_adress(1001);
    DrawingDataAdress(0);
    EXPECT_EQ(PastePlaceDraw_BlockWithLayer(1, mode, 1), 0);
    return DrawingLayersFrom(from);
  }
  // Byte 2 of a record holds its layer. Filtering by address keeps records of earlier placements
  // out of the result, which lets a test place several times into one drawing.
  std::vector<int> DrawingLayersFrom(int32_t from) {
    DrawingDataAdress(1);
    std::vector<int> out;
    for (int32_t a : Walk())
      if (a >= from) out.push_back(RecordBytes(a)[2]);
    return out;
  }
  std::vector<int> Types(bool paste) {
    DrawingDataAdress(paste ? 0 : 1);
    std::vector<int> out;
    for (int32_t a : Walk()) out.push_back(get_record_type(a));
    DrawingDataAdress(1);
    return out;
  }

  char names_[255][32];
};

// New layers are numbered after the last named one, and gaps are not filled. With names on layers
// 1 and 3, layer 2 stays unnamed while "A" becomes layer 4 and "C" layer 5; "B" pairs with the
// existing layer 1.
TEST_F(BlockPlace, LayersPairByNameAndMissingOnesBecomeNewLayers) {
  Layers({{1, "B"}, {3, "D"}});
  BlockLayers({"A", "B", "C"});
  PasteLines({1, 2, 3, 200});
  BlokkReteg_ParositasIni(nullptr);
  // Cleared after the pairing is set up, so the 1 checked below must come from the placement that
  // makes the layers.
  settings().Modified = 0;
  // Block layer 200 has no name: the pairing sends it to the active layer.
  EXPECT_EQ(Place(), (std::vector<int>{4, 1, 5, 3}));
  const LayerTable& t = settings().Layers;
  EXPECT_STREQ(t.Names[3], "A");
  EXPECT_STREQ(t.Names[4], "C");
  EXPECT_EQ(t.States[3], 1);
  EXPECT_EQ(settings().Modified, 1);
  EXPECT_STREQ(t.Names[5], "");

  // Placed again, the new layers are not made twice.
  EXPECT_EQ(Place(), (std::vector<int>{4, 1, 5, 3}));
  EXPECT_STREQ(t.Names[5], "");

  // Names compare exactly: "b" is not "B".
  BlockLayers({"b"});
  BlokkReteg_ParositasIni(nullptr);
  // PasteLines appends, so the buffer has to be emptied first or the four earlier lines would be
  // placed again as well.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  PasteLines({1});
  EXPECT_EQ(Place(), (std::vector<int>{6}));
  EXPECT_STREQ(t.Names[5], "b");
}

TEST_F(BlockPlace, WithoutRoomForNewLayersTheActiveLayerTakesThem) {
  LayerTable& t = settings().Layers;
  // With 255 names in use there is no place for a new layer. "R9" still pairs with layer 9, while
  // "Uj1" and "Uj2" fall back to the active layer 7.
  for (int i = 0; i < 255; ++i) std::snprintf(t.Names[i], 32, "R%i", i + 1);
  settings().ActiveLayer = 7;
  BlockLayers({"R9", "Uj1", "Uj2"});
  PasteLines({1, 2, 3});
  BlokkReteg_ParositasIni(nullptr);
  EXPECT_EQ(Place(), (std::vector<int>{9, 7, 7}));
}

TEST_F(BlockPlace, BlockWithoutLayerTableAndTheActiveLayerModes) {
  Layers({{3, "Alap"}, {7, "Hetes"}});
  settings().ActiveLayer = 5;
  // An old block file brings no layer names: every layer goes to the active one, and
  // the new layer an earlier block asked for is not made for it.
  BlockLayers({"Uj"});
  BlokkReteg_ParositasIni(nullptr);
  // The count decides whether the block has a layer table: the text "Uj" is still in names_ here,
  // yet it must not be used.
  host_->BlockLayerTableCount = 0;
  PasteLines({3, 7});
  BlokkReteg_ParositasIni(nullptr);
  EXPECT_EQ(Place(), (std::vector<int>{5, 5}));
  // Layer 7 is the last named one, so "Uj" would have become layer 8, which is Names[7]. It
  // staying empty shows that setting up a pairing makes no layer by itself and that a later set-up
  // drops the earlier request.
  EXPECT_STREQ(settings().Layers.Names[7], "");

  // With names that would pair, modes 1 and 2 still put everything on the active layer.
  BlockLayers({"Alap", "Hetes"});
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  PasteLines({1, 2});
  BlokkReteg_ParositasIni(nullptr);
  EXPECT_EQ(Place(), (std::vector<int>{3, 7}));
  for (int mode : {1, 2}) {
    // The mode is changed without setting up the pairing again, so placement has to look at the
    // mode itself. The same two lines that just went to layers 3 and 7 now both land on layer 5.
    host_->BlockLayerPairingMode = mode;
    EXPECT_EQ(Place(), (std::vector<int>{5, 5})) << mode;
  }
}

TEST_F(BlockPlace, CallbackOfTheLogicalPlacementChoosesTheLayer) {
  Layers({{1, "A"}});
  BlockLayers({"A", "Uj"});
  DrawingDataAdress(0);
  ASSERT_EQ(WriteLine(1, 2), 1);
  // The graphic type stays in force for the records written after it, so it is put back to 0 once
  // the text is written. The line before it keeps type 0 and the callback leaves it alone.
  SetWriteGrafikType(55);
  ASSERT_EQ(WriteText(2, "X1"), 1);
  SetWriteGrafikType(0);
  DrawingDataAdress(1);
  BlokkReteg_ParositasIni(nullptr);
  const int32_t from = get_record_adress(1001);
  DrawingDataAdress(0);
  const BlockLayerCallback moveTexts = [](int32_t graphicType, int32_t* layer) {
    if (graphicType == 55) *layer = 9;
  };
  EXPECT_EQ(LogicalPlaceDraw_BlockWithLayer(1, 2, 1, moveTexts), 0);
  EXPECT_EQ(DrawingLayersFrom(from), (std::vector<int>{1, 9}));
  // "Uj" is made as layer 2 although the callback sends its single record to layer 9: new layers
  // come from the block's name table, not from where the records end up.
  EXPECT_STREQ(settings().Layers.Names[1], "Uj");
}

// The wrapping is a group around the whole block. Modes 0 and 1 remove it, and mode 2 leaves one
// group that carries the block's name and frame. The drawing is not emptied between the rounds,
// hence the start address taken in each.
TEST_F(BlockPlace, FreshBlockLosesItsWrappingOrBecomesOneNamedGroup) {
  const double extent[4] = {-5.0, -6.0, 8.0, 9.0};
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    PasteLines({1, 1});
    DrawingDataAdress(0);
    DbElemHeaderReset();
    DbElemFrameSet(extent, nullptr);
    RecordsToDbElem(0);
    DrawingDataAdress(1);
    ASSERT_EQ(Types(true), (std::vector<int>{REC_GROUP_START, REC_POLYLINE, REC_POLYLINE, REC_GROUP_END}));
    // The group's frame and the paste frame must agree for the group to count as the whole block;
    // the last part of this test changes one value to break that.
    std::memcpy(state().PasteFrame, extent, sizeof extent);
    std::strcpy(state().BlockText, "Szekr\xE9ny");
    host_->BlockLayerPairingMode = mode;
    SetNewBlokkFlag(reinterpret_cast<void*>(1));
    DrawingDataAdress(1);
    const int32_t from = get_record_adress(1001);
    DrawingDataAdress(0);
    ASSERT_EQ(PastePlaceDraw_BlockWithLayer(1, 2, 1), 0);
    DrawingDataAdress(1);
    std::vector<int> placed;
    for (int32_t a : Walk())
      if (a >= from) placed.push_back(get_record_type(a));
    if (mode < 2) {
      EXPECT_EQ(placed, (std::vector<int>{REC_POLYLINE, REC_POLYLINE}));
      // The paste buffer itself is rewritten, not just the records copied into the drawing.
      EXPECT_EQ(Types(true), (std::vector<int>{REC_POLYLINE, REC_POLYLINE}));
    } else {
      EXPECT_EQ(placed, (std::vector<int>{REC_GROUP_START, REC_POLYLINE, REC_POLYLINE, REC_GROUP_END}));
      // Reads the group at the start address back into the element header, from which the name and
      // frame are then taken.
      ASSERT_EQ(DbElemReadAt(from), 1);
      char name[50] = {}, code1[9] = {}, code2[9] = {};
      DbElemNamesGet(name, code1, code2);
      EXPECT_STREQ(name, "Szekr\xE9ny");
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      EXPECT_EQ(std::vector<double>(frame, frame + 4), std::vector<double>(extent, extent + 4));
    }
    // The preparation runs once per loaded block.
    const std::vector<int> paste = Types(true);
    Place();
    EXPECT_EQ(Types(true), paste);
  }

  // A leading group that is not the whole block keeps its wrapping.
  host_->BlockLayerPairingMode = 0;
  // The group's frame has 8 in this place, so it no longer matches and the group is treated as a
  // part of the block, even in mode 0.
  state().PasteFrame[2] = 100.0;
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  PasteLines({1});
  DrawingDataAdress(0);
  DbElemHeaderReset();
  DbElemFrameSet(extent, nullptr);
  RecordsToDbElem(0);
  DrawingDataAdress(1);
  SetNewBlokkFlag(reinterpret_cast<void*>(1));
  Place();
  EXPECT_EQ(Types(true), (std::vector<int>{REC_GROUP_START, REC_POLYLINE, REC_GROUP_END}));
}

TEST_F(BlockPlace, SavedBlockKeepsOnlyItsUsedLayersAndLandsOnTheSameNames) {
  Layers({{2, "Ketto"}, {4, "Negy"}});
  PasteLines({2, 5, 2, 9});
  SaveBlokk_RetegValogat();
  EXPECT_EQ(host_->BlockLayerTableCount, 3);
  EXPECT_STREQ(names_[0], "Ketto");
  EXPECT_STREQ(names_[1], "5???");
  EXPECT_STREQ(names_[2], "9???");
  EXPECT_STREQ(names_[3], "");
  DrawingDataAdress(0);
  std::vector<int> layers;
  for (int32_t a : Walk()) layers.push_back(RecordBytes(a)[2]);
  DrawingDataAdress(1);
  EXPECT_EQ(layers, (std::vector<int>{1, 2, 1, 3}));

  // Through a block file into a drawing whose layers lie elsewhere.
  std::filesystem::create_directories(drive_.Linux("Blokk"));
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\k.Blk"), 0);
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  // Emptied so that the names used after loading can only be those read from the file.
  std::memset(names_, 0, sizeof names_);
  Layers({{1, "Negy"}, {6, "Ketto"}});
  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\k.Blk"), 0);
  BlokkReteg_ParositasIni(nullptr);
  // "Ketto" is found on layer 6. The two made-up names have no partner and become layers 7 and 8,
  // after the last named layer.
  EXPECT_EQ(Place(), (std::vector<int>{6, 7, 6, 8}));
  EXPECT_STREQ(settings().Layers.Names[6], "5???");
  EXPECT_STREQ(settings().Layers.Names[7], "9???");
}

TEST_F(BlockPlace, GroupGraphicTypeChangesTheWholeGroupOnly) {
  PasteLines({1, 1});
  DrawingDataAdress(0);
  const double frame[4] = {0, 0, 10, 10};
  DbElemHeaderReset();
  DbElemFrameSet(frame, nullptr);
  RecordsToDbElem(0);
  DrawingDataAdress(1);
  ASSERT_EQ(WriteLine(1, 2), 1);
  const int32_t line = Walk().back();
  // Appends the group behind the line just written and gives the address of its start record,
  // which is used below to point at the group. With the line written next, the drawing holds six
  // records: line, group start, two lines, group end, line.
  const int32_t start = DbElemPlaceKeepLayers();
  ASSERT_GT(start, 0);
  ASSERT_EQ(WriteLine(1, 2), 1);

  auto graphicTypes = [&] {
    DrawingDataAdress(1);
    std::vector<int> out;
    for (int32_t a : Walk()) {
      int32_t g = 0;
      // The graphic type is the 32-bit value at byte 4. It is copied out because a byte pointer
      // into a record promises no alignment for an int32_t.
      std::memcpy(&g, RecordBytes(a) + 4, 4);
      out.push_back(g);
    }
    return out;
  };
  SetIndentJel(line);
  SetGroupElemType(252, 777);
  // The indicated record is a lone line outside a group, so nothing changes, not even that line.
  EXPECT_EQ(graphicTypes(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  SetIndentJel(start);
  SetGroupElemType(252, 777);
  // The start and end records of the group take the new type too, while the lines before and after
  // it keep 0.
  EXPECT_EQ(graphicTypes(), (std::vector<int>{0, 777, 777, 777, 777, 0}));
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 1);
}

TEST_F(BlockPlace, FreshBlockRecordsAreStampedWhileStampingIsOn) {
  PasteLines({1, 1});
  // The first four bytes hold the switch, 1 for on, and the user name follows from byte 4. The
  // lines were written before this block was handed to the host, so their stamps can only come
  // from the preparation during placement.
  uint8_t user[40] = {};
  const int32_t on = 1;
  std::memcpy(user, &on, 4);
  std::strcpy(reinterpret_cast<char*>(user + 4), "Kovacs");
  host_->RecordWriteBlock = user;
  SetNewBlokkFlag(reinterpret_cast<void*>(1));
  Place();
  // It is the paste buffer's own records that are checked. The stamp size is a 16-bit value at
  // byte 9 of the record and the user name starts at byte 13.
  DrawingDataAdress(0);
  int stamped = 0;
  for (int32_t a : Walk()) {
    const uint8_t* r = RecordBytes(a);
    int16_t stampSize = 0;
    std::memcpy(&stampSize, r + 9, 2);
    EXPECT_EQ(stampSize, STAMP_BLOCK_SIZE);
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 13), "Kovacs");
    ++stamped;
  }
  EXPECT_EQ(stamped, 2);

  // A leading group over the whole block, followed by more records: the group stays one
  // piece while the records after it are stamped.
  host_->RecordWriteBlock = nullptr;
  grafik_layers_clear();
  DrawingDataAdress(1);
  PasteLines({1});
  const double extent[4] = {0, 0, 10, 10};
  DrawingDataAdress(0);
  DbElemHeaderReset();
  DbElemFrameSet(extent, nullptr);
  RecordsToDbElem(0);
  // Written after the wrapping, so this line lies outside the group.
  ASSERT_EQ(WriteLine(1, 2), 1);
  DrawingDataAdress(1);
  std::memcpy(state().PasteFrame, extent, sizeof extent);
  host_->RecordWriteBlock = user;
  SetNewBlokkFlag(reinterpret_cast<void*>(1));
  Place();
  // The pointer leads to a local array, so it is withdrawn before the test returns.
  host_->RecordWriteBlock = nullptr;
  EXPECT_EQ(Types(true), (std::vector<int>{REC_GROUP_START, REC_POLYLINE, REC_GROUP_END, REC_POLYLINE}));
}

// The 900 lines are enough to open the spill file, so the renumbering has to reach records there
// too. The first line is on layer 9 and the rest on 5, yet 5 becomes layer 1: the new numbers
// follow the old layer order, not the order of first use.
TEST_F(BlockPlace, LayerReductionReachesRecordsInTheSpillFile) {
  Layers({{5, "Ot"}});
  DrawingDataAdress(0);
  for (int i = 0; i < 900; ++i) ASSERT_EQ(WriteLine(i == 0 ? 9 : 5, 8, i), 1);
  ASSERT_TRUE(GetPasteDataAdress()->spillOpen);
  SaveBlokk_RetegValogat();
  EXPECT_EQ(host_->BlockLayerTableCount, 2);
  EXPECT_STREQ(names_[0], "Ot");
  std::vector<int> counts(256);
  // The walk continues from the current position, so it is set to the start first. A type of 0
  // ends the walk, and empty records are passed over.
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) ++counts[get_record_layer()];
  DrawingDataAdress(1);
  EXPECT_EQ(counts[1], 899);
  EXPECT_EQ(counts[2], 1);
}

// On screen: a record goes in whatever its layer's state, but only shown and background
// layers draw it, unless the placement inverts.
class BlockPlaceView : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    BaseState& s = state();
    s.BackLightColor = RGB(128, 128, 128);
    s.PasteFactors[0] = s.PasteFactors[1] = 1.0;
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.Colors[2] = static_cast<int32_t>(RGB(255, 0, 0));
    LayerTable& t = d.Layers;
    std::memset(t.Names, 0, sizeof t.Names);
    std::strcpy(t.Names[0], "Latszik");
    std::strcpy(t.Names[1], "Rejtett");
    std::strcpy(t.Names[3], "Hatter");
    t.States[0] = 1;
    // Three states side by side: layer 1 is shown, layer 2 hidden and layer 4 background. Block
    // layer 3 is named like drawing layer 4, so its number changes on the way in.
    t.States[1] = 0;
    t.States[3] = 2;
    d.ActiveLayer = 3;
    std::memset(names_, 0, sizeof names_);
    std::strcpy(names_[0], "Latszik");
    std::strcpy(names_[1], "Rejtett");
    std::strcpy(names_[2], "Hatter");
    host_->BlockLayerTableNames = names_;
    host_->BlockLayerTableCount = 3;
    host_->BlockLayerPairingMode = 0;
    SetNewBlokkFlag(nullptr);
    CanvasOpen();
    SetScreenDrawFlag(1);
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
    DrawingDataAdress(0);
    grafik_layers_clear();
    for (int layer = 1; layer <= 3; ++layer) {
      // Horizontal lines at y = 10, 20 and 30 for block layers 1, 2 and 3, from x = 10 to 50, so a
      // probe at x = 30 hits the middle of a line. Colour index 2 is the red set above.
      const double points[] = {10.0, 10.0 * layer, 50.0, 10.0 * layer};
      LineAttrib a{0, 2, 0};
      SetLine(&a, 2, points);
      SetWriteLayer(layer);
      ASSERT_EQ(record_write(REC_POLYLINE), 1);
    }
    DrawingDataAdress(1);
    BlokkReteg_ParositasIni(nullptr);
  }
  void TearDown() override {
    host_->BlockLayerTableNames = nullptr;
    RenderTest::TearDown();
  }
  // The probe goes through the same user-to-screen mapping as the view, and the top byte is masked
  // off so that the result compares with an RGB value.
  COLORREF At(double x, double y) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    return GetPixel(canvas_, px, py) & 0xFFFFFF;
  }
  int32_t Place(int32_t mask, int32_t write) {
    DrawingDataAdress(0);
    ScreenON();
    const int32_t refused = PastePlaceDraw_BlockWithLayer(mask, 2, write);
    ScreenOFF();
    DrawingDataAdress(1);
    return refused;
  }
  char names_[255][32];
};

// The hidden line leaves the canvas white at y = 20 but is still written to the drawing on layer
// 2. The background layer draws in the grey back light colour instead of the line's own red. With
// mask 2 the hidden line does leave a mark.
TEST_F(BlockPlaceView, HiddenTargetIsPlacedButNotDrawnUnlessInverted) {
  ASSERT_EQ(Place(1, 1), 0);
  EXPECT_EQ(At(30, 10), RGB(255, 0, 0));
  EXPECT_EQ(At(30, 20), RGB(255, 255, 255));
  EXPECT_EQ(At(30, 30), RGB(128, 128, 128));
  DrawingDataAdress(1);
  rewind_record();
  std::vector<int> layers;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) layers.push_back(get_record_layer());
  EXPECT_EQ(layers, (std::vector<int>{1, 2, 4}));

  ASSERT_EQ(Place(2, 0), 0);
  EXPECT_NE(At(30, 20), RGB(255, 255, 255));
}

TEST_F(BlockPlaceView, PairingControlsFollowTheBlockAndTheMode) {
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog);
  // Controls 11027 to 11029 are the radio buttons for modes 0, 1 and 2; 11030 is an ordinary
  // button that is enabled just when pairing by name is in effect.
  for (int id = 11027; id <= 11030; ++id) {
    const DWORD style = WS_CHILD | (id < 11030 ? BS_AUTORADIOBUTTON : 0);
    ASSERT_TRUE(CreateWindowExA(0, "BUTTON", "", style, 0, 0, 40, 20, dialog,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr));
  }
  auto checked = [&] {
    std::vector<int> out;
    for (int id = 11027; id <= 11029; ++id) out.push_back(IsDlgButtonChecked(dialog, id) == BST_CHECKED);
    return out;
  };
  auto enabled = [&] {
    std::vector<int> out;
    for (int id = 11027; id <= 11030; ++id) out.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0);
    return out;
  };
  struct Case {
    int count, mode;
    std::vector<int> checked, enabled;
  };
  const Case cases[] = {
      {3, 0, {1, 0, 0}, {1, 1, 1, 1}},
      {3, 1, {0, 1, 0}, {1, 1, 1, 0}},
      {3, 2, {0, 0, 1}, {1, 1, 1, 0}},
      {0, 0, {0, 1, 0}, {0, 1, 1, 0}},  // an old block without names
  };
  // The rows run on the same controls, so each set-up must also undo what the row before it left
  // checked or disabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.mode);
    host_->BlockLayerTableCount = c.count;
    host_->BlockLayerPairingMode = c.mode;
    BlokkReteg_ParositasIni(dialog);
    EXPECT_EQ(checked(), c.checked);
    EXPECT_EQ(enabled(), c.enabled);
    // The set-up shows the mode without changing it. For the block without names the dialog checks
    // the mode 1 button, while the stored mode stays 0.
    EXPECT_EQ(host_->BlockLayerPairingMode, c.mode);
  }
  DestroyWindow(dialog);
}

}  // namespace
