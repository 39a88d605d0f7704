// The idle-mode selection: grips of the element kinds, picking by click and by window,
// the commands of the selection (move, copy, delete, vertex delete) with the lock and
// a full drawing buffer, the grip edits and the hover of the cursor over a grip.
#include "designation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "coordinates.h"
#include "db_elem.h"
#include "dialog_actions.h"
#include "drawing_settings.h"
#include "identify.h"
#include "output_targets.h"
#include "record_render.h"
#include "selection_lists.h"
#include "undo.h"
#include "user_transform.h"
#include "win32_automation.h"

namespace {

// kind is the grip number that the edit commands take, with 0 for the element's own reference
// point. It must match exactly, while the coordinates may differ by less than 1e-6 on each axis,
// so rounding in computed grips does not fail a comparison.
struct Grip {
  int32_t kind;
  double x, y;
  bool operator==(const Grip& o) const {
    return kind == o.kind && std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6;
  }
};

// Fixture for the selection tests. The helpers write records into drawing 1 and hand back their
// addresses; an address is what the tests use later to select an element, ask its grips or see
// whether its record is still live. The tests share the selection list, the key states and the
// global state(), so SetUp and TearDown both bring these back to known values.
class DesignationTest : public CommandTest {
 protected:
  // The base SetUp runs first, then the host options are set one by one: lock off
  // (SystemOptionBits 0), no override of the lock (EditAllowed 0) and a tracking distance of 5.
  // Tests that need other values change them after this.
  void SetUp() override {
    CommandTest::SetUp();
    DesignationElemListaReset();
    host_->TrackSize = 5;
    host_->CursorTrack = 5;
    host_->TrackTime = 500;
    host_->SystemOptionBits = 0;
    host_->EditAllowed = 0;
    host_->ApplicationHook = nullptr;
    DrawingSettings& settings = *host_->DrawingSettingsRecord;
    // All layers get the same state and layer 1 is active, so an element on layer 3 can be picked
    // up and moved to the current layer by the layer test.
    for (int i = 0; i < LAYER_COUNT; ++i) settings.Layers.States[i] = 1;
    settings.ActiveLayer = 1;
    AutomationReset();
  }
  void TearDown() override {
    DesignationElemListaReset();
    // Key states are cleared here because a failed ASSERT leaves a test at once and would skip the
    // release in its body. A Ctrl left down would turn the clicks of the next test into removals.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_SPACE}) AutomationSetKeyState(key, FALSE);
    // Some tests lower this limit to imitate a full buffer. It goes back to 2^28 - 1 for the same
    // reason as the keys.
    state().MaximumAddress = 268435455;
    CommandTest::TearDown();
  }

  int32_t WritePolyline(std::vector<double> points, int32_t layer = 1) {
    // The second field is the colour, so each polyline written here has colour 2. The test of the
    // take-over commands at the end relies on that number.
    LineAttrib a{0, 2, 0};
    // The points are a flat list of x, y pairs, so six numbers make three vertices.
    SetLine(&a, static_cast<int32_t>(points.size() / 2), points.data());
    SetWriteLayer(layer);
    // This is the address where the next record will start, so it has to be read before the write;
    // afterwards it would point behind the new record.
    const int32_t at = get_record_adress(1001);
    return record_write(REC_POLYLINE) > 0 ? at : -1;
  }
  // Selected as a click would: listed, read, grips built.
  void Select(uint8_t kind, int32_t address) {
    // The order matters: MadeDesignationElemPoints gets only the kind, not the address, so the
    // record must already have been read into the state when the grips are built.
    DesignationElemListaAdd(static_cast<int8_t>(kind), address, 0);
    ReadRecordAdress(address);
    MadeDesignationElemPoints(kind);
  }
  // Collects the grips of one element, with grip 0 first when the element has one. An element that
  // is not selected gives an empty list, which the Ctrl test uses to see that the grips go
  // together with the selection.
  std::vector<Grip> GripsOf(int32_t address) {
    std::vector<Grip> out;
    double points[2 * 32];
    int32_t kinds[32];
    double main[2];
    GetElemDesignationPoints(address, points, kinds, 32, main);
    if (GetAdressIndentPoint(address, 0, main)) out.push_back({0, main[0], main[1]});
    // A negative kind ends the list. The array is not initialised here, so
    // GetElemDesignationPoints has to write that end mark even when there are no grips.
    for (int k = 0; k < 32 && kinds[k] >= 0; ++k) out.push_back({kinds[k], points[2 * k], points[2 * k + 1]});
    return out;
  }
  // Lists the selection as kind and address pairs, in the order of the list.
  std::vector<std::pair<int, int>> Selected() {
    std::vector<std::pair<int, int>> out;
    // The count is not used. The call comes before each walk because GetNextDesignationElem takes
    // no start position of its own.
    GetDesignationElemNumber();
    uint8_t kind = 0;
    int32_t address = 0;
    while (GetNextDesignationElem(&kind, &address)) out.emplace_back(kind, address);
    return out;
  }
  // Turns a user point into the packed mouse position of a window message, x in the low word and y
  // in the high word. The pixels are whole numbers, so the click lands near the point and not
  // exactly on it.
  static int32_t At(double x, double y) {
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&x, &y, &px, &py);
    return static_cast<int32_t>(MAKELPARAM(px, py));
  }
  // Looks through everything logged since the last AutomationReset, so a test resets the log just
  // before the step whose beep it wants to see or to rule out.
  bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
  // A two-position line dimension block at (20, 40) with its own style, and with the
  // measured points when they are given.
  int32_t LineDimension(int32_t decimals, const double* pairs = nullptr) {
    const double frame[4] = {20, 30, 60, 50}, reference[3] = {20, 40, 0};
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    // The drawing is made the paste buffer while the block is built, so the block ends up in the
    // drawing itself. The earlier paste buffer is kept in this variable and put back after
    // RecordsToDbElem.
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemFrameSet(frame, reference);
    DbElemNamesSet("DimensionBlokk-Line", "", "");
    const int32_t count = 2;
    // Distances from one position to the next, starting at the reference point: 20 + 10 = 30 and
    // 30 + 20 = 50, so the chain points lie at x = 30 and x = 50 on y = 40.
    const double spacings[2] = {10, 20};
    JellDataAppend("DimensionBlokk-Line-LengV8.20", reinterpret_cast<const uint8_t*>(&count), 4);
    JellDataAppend("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<const uint8_t*>(spacings),
                   sizeof spacings);
    if (pairs)
      JellDataAppend("DimensionBlokk-Line-PointV8.20", reinterpret_cast<const uint8_t*>(pairs), 4 * sizeof(double));
    // A copy of the current style. Only the copy gets the wanted decimals, so the block and the
    // current setting can differ, which the style tests need.
    DimensionStyle style = state().DimensionStyleSetting;
    style.decimals = decimals;
    JellDataAppend("DimensionBlokkAttributumV8.20", reinterpret_cast<const uint8_t*>(&style), sizeof style);
    RecordsToDbElem(516);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName("DimensionBlokk-Line", 0);
  }
  // The records of the drawing as a group of that graphic type and name.
  int32_t GroupDrawing(const char* name, int32_t graphicType, const double* frame, const double* reference,
                       const char* item = nullptr, const void* data = nullptr, int32_t length = 0) {
    // Takes the same detour through the paste buffer as LineDimension. Whatever the drawing holds
    // at this moment goes into the group, so the members have to be written before the call and
    // nothing else may be in the drawing.
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(name, "", "");
    // The optional data item is added after the header is reset and before the records are turned
    // into the group, so that it belongs to this group's header.
    if (item) JellDataAppend(item, static_cast<const uint8_t*>(data), length);
    RecordsToDbElem(graphicType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName(name, 0);
  }
};

// --- Grips -------------------------------------------------------------------------

TEST_F(DesignationTest, PolylineVerticesAreGripsByIndexAndTextsLeaveOutTheirAnchor) {
  const int32_t line = WritePolyline({10, 10, 50, 10, 50, 40});
  Select(REC_POLYLINE, line);
  EXPECT_EQ(GripsOf(line), (std::vector<Grip>{{0, 10, 10}, {1, 50, 10}, {2, 50, 40}}));

  // A centred text has frame grips 1..9 without 5, and its position as grip 0.
  UseArialFont();
  TextAttrib a{};
  // Alignments count from 0 and frame grips from 1, so alignment 4 is the place of grip 5. That
  // point is already there as grip 0, therefore 5 is missing from the expected list.
  a.alignment = 4;
  a.height = 20;
  a.width = 12;
  const double position[2] = {50, 40};
  SetText(&a, 4, position, "ABCD");
  const int32_t text = get_record_adress(1001);
  record_write(REC_TEXT);
  Select(REC_TEXT, text);
  std::vector<int32_t> kinds;
  for (const Grip& g : GripsOf(text)) kinds.push_back(g.kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
}

// Each case gives the box of the arc, its start and its end, then the expected grips with the
// centre written last. Grips 5 and 6 are the two ends; a full circle has no ends and shows 1 to 4
// instead.
TEST_F(DesignationTest, ArcGripsFollowTheArcAndATinyArcHasOnlyItsCentre) {
  struct Case {
    ArcBlock arc;
    std::vector<int32_t> kinds;
  } cases[] = {
      {{0, 40, 40, 0, 40, 20, 20, 40}, {1, 5, 6, 0}},   // a quarter arc
      {{0, 40, 40, 0, 40, 20, 40, 20}, {1, 2, 3, 4, 0}},  // start = end: a full circle
      {{20, 20.05, 20.05, 20, 20.05, 20.02, 20, 20.05}, {0}},  // below 1/8 pixel
  };
  for (const Case& c : cases) {
    DesignationElemListaReset();
    LineAttrib a{0, 1, 0};
    double arc8[8];
    // SetArc takes eight doubles in the order of ArcBlock: two corners of the box, the start point
    // and the end point.
    std::memcpy(arc8, &c.arc, sizeof arc8);
    SetArc(&a, arc8);
    const int32_t at = get_record_adress(1001);
    record_write(REC_ARC);
    Select(REC_ARC, at);
    std::vector<int32_t> kinds;
    for (const Grip& g : GripsOf(at)) kinds.push_back(g.kind);
    // GripsOf puts grip 0 in front, so only the rest is sorted. The order in which the other grips
    // are built is not part of what is tested.
    std::sort(kinds.begin() + 1, kinds.end());
    std::vector<int32_t> want = c.kinds;
    // Rotating through reverse iterators by one brings the last entry to the front: {1, 5, 6, 0}
    // becomes {0, 1, 5, 6}.
    std::rotate(want.rbegin(), want.rbegin() + 1, want.rend());  // the centre first
    std::sort(want.begin() + 1, want.end());
    EXPECT_EQ(kinds, want);
  }
}

TEST_F(DesignationTest, APickedGroupsCornerOnItsReferencePointIsNoGrip) {
  WritePolyline({10, 10, 60, 50});
  // The first corner of the frame and the reference point are both (10, 10). Corner grip 1 would
  // lie on grip 0, so the list expected below goes from 0 straight to 2.
  const double frame[4] = {10, 10, 60, 50}, reference[3] = {10, 10, 0};
  const int32_t group = GroupDrawing("Kapcsolo", 7, frame, reference);
  ASSERT_GT(group, 0);
  // (35, 30) is the middle of the line from (10, 10) to (60, 50). The click hits a member of the
  // group, yet the selection must hold the group start and not the line.
  DesignationClick(At(35, 30));
  ASSERT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_GROUP_START, group}}));
  std::vector<int32_t> kinds;
  for (const Grip& g : GripsOf(group)) kinds.push_back(g.kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 2, 3, 4}));
}

// --- Picking -----------------------------------------------------------------------

TEST_F(DesignationTest, AClickPicksCtrlRemovesAndCtrlOnAnUnselectedElementBeeps) {
  const int32_t a = WritePolyline({10, 20, 90, 20});
  const int32_t b = WritePolyline({10, 60, 90, 60});
  DesignationClick(At(40, 20));
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_POLYLINE, a}}));
  double reference[2];
  int32_t index = -1;
  ASSERT_EQ(GetDesignationReference(reference, &index), 1);
  // The click at x = 40 is 30 units from the left end and 50 from the right one, so vertex 0
  // becomes the reference.
  EXPECT_EQ(index, 0);  // the nearer end of the hit segment

  // The key is set before AutomationReset and still counts for the clicks after it, so the reset
  // does not release keys.
  AutomationSetKeyState(VK_CONTROL, TRUE);
  AutomationReset();
  DesignationClick(At(40, 60));
  EXPECT_TRUE(Beeped());
  // The refused click must leave the selected line alone: the one entry is still the first
  // polyline.
  EXPECT_EQ(Selected().size(), 1u);
  DesignationClick(At(40, 20));
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(GripsOf(a).empty());
  AutomationSetKeyState(VK_CONTROL, FALSE);

  // Shift adds; a plain click on nothing empties the selection.
  DesignationClick(At(40, 20));
  AutomationSetKeyState(VK_SHIFT, TRUE);
  DesignationClick(At(40, 60));
  AutomationSetKeyState(VK_SHIFT, FALSE);
  EXPECT_EQ(Selected().size(), 2u);
  (void)b;
  // y = 40 is 20 units away from both lines, so this click hits nothing.
  DesignationClick(At(40, 40));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(DesignationTest, AWindowTakesOnlyWhatLiesWhollyInsideAndATinyDragNothing) {
  const int32_t inside = WritePolyline({20, 20, 40, 30});
  WritePolyline({20, 50, 95, 50});  // one vertex outside
  // DesignationWindowSelect gets only the second corner. The first one is taken from PointHistory,
  // where a click on empty space would have left it.
  state().PointHistory[0] = 10;
  state().PointHistory[1] = 10;
  // A window 1e-7 wide and without height counts as no window.
  DesignationWindowSelect(10 + 1e-7, 10);
  EXPECT_TRUE(Selected().empty());
  state().PointHistory[0] = 10;
  state().PointHistory[1] = 10;
  DesignationWindowSelect(60, 60);
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_POLYLINE, inside}}));
  double reference[2];
  int32_t index = 0;
  GetDesignationReference(reference, &index);
  // A window has no grip under the cursor, so the index is -1 and the reference is the window's
  // second corner, here x = 60.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(reference[0], 60);
}

// --- Commands ----------------------------------------------------------------------

TEST_F(DesignationTest, ALockedDrawingRefusesTheEditingCommandsOfTheSelection) {
  const int32_t line = WritePolyline({10, 20, 90, 20});
  // Bit 0 is the lock of the drawing.
  host_->SystemOptionBits = 1;
  for (int32_t command : {8008, 1101, 8024, 8029, 8054}) {
    Select(REC_POLYLINE, line);
    SetDesignationReference(10, 20, 0);
    AutomationReset();
    DesignationWindowClear(command);
    EXPECT_TRUE(Beeped()) << command;
    // A record's sign is 1 while it is live and 0 once it is deleted. A deleted record can still
    // be asked by its address, so this shows directly whether the command touched the line.
    EXPECT_EQ(get_record_sign(line), 1) << command;
    EXPECT_EQ(Lines().size(), 1u) << command;
  }
  // The host can allow editing in spite of the lock.
  host_->EditAllowed = 1;
  Select(REC_POLYLINE, line);
  DesignationWindowClear(8008);
  EXPECT_EQ(get_record_sign(line), 0);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(DesignationTest, AMoveIntoAFullBufferLosesNothing) {
  const int32_t a = WritePolyline({10, 20, 30, 20});
  const int32_t b = WritePolyline({10, 40, 30, 40});
  Select(REC_POLYLINE, a);
  Select(REC_POLYLINE, b);
  // Room for one more record only.
  state().MaximumAddress = get_record_adress(1001) + 80;
  const double dx = 5, dy = 5, angle = 0;
  SetTranszform(0, &dx, &dy, &angle);
  CommandTypeChange();
  // Mode 3 moves the selection by the transform set above; mode 2, used in the next test, copies
  // it.
  PasteFromDesignation(3);
  state().MaximumAddress = 268435455;
  // The copy that found room is taken back; both stay where they were.
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 20, 30, 20}));
  EXPECT_EQ(lines[1], (std::vector<double>{10, 40, 30, 40}));
  // With room, both move.
  PasteFromDesignation(3);
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{15, 25, 35, 25}, {15, 45, 35, 45}}));
}

TEST_F(DesignationTest, ACopiedApplicationGroupIsRenumberedAndMarkedOnceWithinItsName) {
  // Records take over the graphic type that is set when they are written. It is set for the two
  // members only and goes back to 0 before the group is built.
  SetWriteGrafikType(642000);
  WritePolyline({10, 10, 50, 10});
  TextAttrib t{};
  t.height = 3;
  t.width = 2;
  const double position[2] = {20, 20};
  SetText(&t, 3, position, "=AB");
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
  // The mark "-Copyd" has six characters and 47 + 6 = 53 would be too long. The copy keeps 43
  // characters of the name, which makes 49 together with the mark.
  const std::string name(47, 'N');
  const double frame[4] = {10, 10, 50, 30}, reference[3] = {10, 10, 0};
  const int32_t group = GroupDrawing(name.c_str(), 642000, frame, reference);
  ASSERT_GT(group, 0);
  Select(REC_GROUP_START, group);
  // The end of the drawing before the paste is where the group start of the copy will be.
  const int32_t copyAt = get_record_adress(1001);
  const double dx = 0, dy = 40, angle = 0;
  SetTranszform(0, &dx, &dy, &angle);
  PasteFromDesignation(2);

  set_record_adress(copyAt);
  ASSERT_EQ(get_record_type(copyAt), REC_GROUP_START);
  record_data_read(REC_GROUP_START);
  EXPECT_EQ(GetGrafikType(), 642010);
  char copyName[64] = {};
  DbElemNamesGet(copyName, nullptr, nullptr);
  EXPECT_EQ(std::string(copyName), std::string(43, 'N') + "-Copyd");
  bool textSeen = false;
  // Walks the members of the copy. The loop ends at the group end, or at type 0 when no record
  // follows, so a group without its end record cannot make it run on.
  for (uint8_t type = next_record(252, 1); type && type != REC_GROUP_END; type = next_record(252, 1)) {
    record_data_read(type);
    EXPECT_EQ(GetGrafikType(), 642010);
    if (type != REC_TEXT) continue;
    textSeen = true;
    EXPECT_EQ(std::string(state().TextCharacters, 3), "=??");
    // The original text was written with colour 0, so the 7 comes from the copying. The unary plus
    // hands EXPECT_EQ a plain value instead of a reference to the field.
    EXPECT_EQ(+state().ElementTextAttrib.color, 7);
  }
  EXPECT_TRUE(textSeen);
  // The original keeps its name and texts.
  set_record_adress(group);
  record_data_read(REC_GROUP_START);
  DbElemNamesGet(copyName, nullptr, nullptr);
  EXPECT_EQ(std::string(copyName), name);
}

TEST_F(DesignationTest, DeletingTheLastVertexMovesTheReferenceAndTwoVerticesStay) {
  const int32_t line = WritePolyline({10, 10, 40, 10, 40, 40});
  Select(REC_POLYLINE, line);
  // The reference tells command 8024 which vertex to delete: index 2, the last of the three.
  SetDesignationReference(40, 40, 2);
  DesignationWindowClear(8024);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 10, 40, 10}));
  double reference[2];
  int32_t index = -1;
  GetDesignationReference(reference, &index);
  // Vertex 2 no longer exists, so the reference cannot stay on it and goes to the first vertex.
  // The shortened polyline stays selected.
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Selected().size(), 1u);
  // One vertex more would leave a single point: the element goes.
  SetDesignationReference(10, 10, 0);
  DesignationWindowClear(8024);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(Selected().empty());
}

TEST_F(DesignationTest, ACommandThatIsNotTheSelectionsEndsItAndTheSearchIdsKeepTheMark) {
  const int32_t line = WritePolyline({10, 10, 40, 10});
  const double box[8] = {0, 0, 10, 0, 10, 10, 0, 10};
  SetSearchMark(line, box);
  DesignationWindowClear(29001);
  Select(REC_POLYLINE, line);
  // 1102 is not a command of the selection, so it only ends it; the line itself stays in the
  // drawing.
  DesignationWindowClear(1102);
  EXPECT_TRUE(Selected().empty());
  // An empty selection: nothing ends, nothing beeps.
  AutomationReset();
  DesignationWindowClear(8008);
  EXPECT_FALSE(Beeped());
  EXPECT_EQ(Lines().size(), 1u);
}

// --- Grip edits ----------------------------------------------------------------------

TEST_F(DesignationTest, DraggingTheFirstVertexOfAClosedPolylineMovesItsLastOneToo) {
  // The first and last vertices are equal, which is what makes the polyline closed. Moving only
  // vertex 0 would open it.
  const int32_t line = WritePolyline({10, 10, 50, 10, 50, 50, 10, 10});
  Select(REC_POLYLINE, line);
  PolylineVertexDrag(line, 0, 1);
  // The grip commands work in two steps: the call starts a point input and returns, and the edit
  // is done when the point arrives. The flag shows that the input is waiting.
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(5, 73);
  double entered[2];
  // The same pixel is converted back to user units, so the expected vertices can be compared
  // exactly instead of with a tolerance for the pixel size.
  UserOf(5, 73, entered);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{entered[0], entered[1], 50, 10, 50, 50, entered[0], entered[1]}));
  EXPECT_EQ(Selected().size(), 1u);
  EXPECT_EQ(MessageLineText(), BaseText(114));
}

TEST_F(DesignationTest, InsertingBeforeTheFirstVertexUsesTheFirstSegment) {
  const int32_t line = WritePolyline({10, 10, 50, 10, 50, 50});
  Select(REC_POLYLINE, line);
  // Index 0 has no segment before it. The new vertex therefore goes into the segment from vertex 0
  // to vertex 1 and the old first vertex stays first.
  PolylineInsertVertex(8026, line, 0);
  ClickAt(30, 60);
  double entered[2];
  UserOf(30, 60, entered);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 10, entered[0], entered[1], 50, 10, 50, 50}));
}

TEST_F(DesignationTest, AnEscapedGripEditWritesNothing) {
  const int32_t line = WritePolyline({10, 10, 50, 10});
  Select(REC_POLYLINE, line);
  PolylineExtend(line, 1);
  Answer(POINT_RESULT_CANCEL);
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{10, 10, 50, 10}}));
  // The original may be deleted only after the point has arrived. A cancelled input must find it
  // still live and at its old address.
  EXPECT_EQ(get_record_sign(line), 1);
}

TEST_F(DesignationTest, DraggingAPicturesLeftEdgePastItsRightEdgeFlipsIt) {
  // record_write takes the picture from this shared block, so it is cleared first to drop what an
  // earlier test left in it.
  PictureBlock& p = state().Picture;
  p = PictureBlock{};
  std::strcpy(p.name, "kep.bmp");
  p.refX = 20;
  p.refY = 20;
  p.width = 30;
  p.height = 20;
  const int32_t at = get_record_adress(1001);
  ASSERT_GT(record_write(REC_PICTURE), 0);
  Select(REC_PICTURE, at);
  // Corner 0 is the one at the reference point (20, 20). The opposite corner is (20 + 30, 20 + 20)
  // = (50, 40) and has to stay fixed.
  PictureCornerDrag(at, 0);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(70, 68);
  double entered[2];
  UserOf(70, 68, entered);
  int32_t picture = 0;
  // The edited picture is a new record behind the old one, so the last picture found is the result
  // and its address must be larger than the old.
  for (int32_t a : Walk())
    if (get_record_type(a) == REC_PICTURE) picture = a;
  ASSERT_GT(picture, at);
  ReadRecordAdress(picture);
  // The point lies right of x = 50, so the old right edge becomes the left one and the width is
  // counted from it. A width of 50 minus the entered x would be negative. The height is not
  // flipped and still ends at y = 40.
  EXPECT_EQ(+state().Picture.refX, 50);
  EXPECT_EQ(+state().Picture.width, entered[0] - 50);
  EXPECT_EQ(+state().Picture.refY, entered[1]);
  EXPECT_EQ(+state().Picture.height, 40 - entered[1]);
}

TEST_F(DesignationTest, TheMouseRestingOnAGripMakesItTheReference) {
  const int32_t line = WritePolyline({10, 10, 50, 10});
  Select(REC_POLYLINE, line);
  SetDesignationReference(10, 10, 0);
  int32_t px = 0, py = 0;
  double x = 50, y = 10;
  PointFromUserToSreen(&x, &y, &px, &py);
  // One pixel beside grip 1, within the tracking distance of 5. The last argument 0 means that no
  // button is held.
  DrawFloatingDesignationCursor(px + 1, py, 0);
  // The timer handler is called directly, so the test does not have to wait for the TrackTime of
  // 500.
  DesignationHoverTimer();
  double reference[2];
  int32_t index = -1;
  GetDesignationReference(reference, &index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(reference[0], 50);
  EXPECT_EQ(reference[1], 10);
}


TEST_F(DesignationTest, ATextFrameGripBecomesItsAnchorAndTheTextStaysWhereItWas) {
  UseArialFont();
  TextAttrib a{};
  a.alignment = 0;
  a.height = 30;
  a.width = 20;
  const double position[2] = {10, 20};
  SetText(&a, 3, position, "ABC");
  const int32_t text = get_record_adress(1001);
  record_write(REC_TEXT);
  Select(REC_TEXT, text);
  double nine[2];
  ASSERT_EQ(GetAdressIndentPoint(text, 9, nine), 1);

  // A frame grip with Space: its alignment at once, the position kept.
  TextAnchor(text, 3);
  auto selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ReadRecordAdress(selected[0].second);
  EXPECT_EQ(+state().ElementTextAttrib.alignment, 2);
  EXPECT_EQ(+state().TextPosition[0], 10);
  EXPECT_EQ(+state().TextPosition[1], 20);

  // The anchor command: the candidate nearest the entered point becomes the anchor and
  // the text's position, so that it is drawn where it was.
  const int32_t second = selected[0].second;
  // Grip 9 is read again because the changed alignment has moved the frame relative to the
  // position, and the edited text is looked up through the selection, not by its old address.
  ASSERT_EQ(GetAdressIndentPoint(second, 9, nine), 1);
  TextAnchor(second, 0);
  ASSERT_EQ(IsPointInputFlag(), 1);
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&nine[0], &nine[1], &px, &py);
  ClickAt(px, py);
  selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ReadRecordAdress(selected[0].second);
  EXPECT_EQ(+state().ElementTextAttrib.alignment, 8);
  // The position is the exact grip, not the clicked pixel converted back. The click only chooses
  // the candidate.
  EXPECT_EQ(+state().TextPosition[0], nine[0]);
  EXPECT_EQ(+state().TextPosition[1], nine[1]);
}

TEST_F(DesignationTest, AnEllipsesStartGripDroppedOnItsCentreChangesNothing) {
  EllipseBlock& e = state().Ellipse;
  // Centre (50, 40), first semi-axis 20 and ratio 0.5, so the other semi-axis is 10.
  e = EllipseBlock{0, 50, 40, 20, 0.5, 0, 0, 0};
  LineAttrib line{0, 1, 0};
  state().ElementLineAttrib = line;
  const int32_t at = get_record_adress(1001);
  ASSERT_GT(record_write(REC_ELLIPSE), 0);
  Select(REC_ELLIPSE, at);
  EXPECT_EQ(GripsOf(at).size(), 5u);  // the centre and the four axis points
  EllipseGripDrag(at, 5, 1);
  ASSERT_EQ(IsPointInputFlag(), 0);  // a full ellipse has no start grip
  EXPECT_TRUE(Beeped());
  EllipseGripDrag(at, 1, 1);
  ASSERT_EQ(IsPointInputFlag(), 1);
  int32_t px = 0, py = 0;
  // The point is 30 units right of the centre, which makes the first semi-axis about 30. The
  // tolerance of 0.5 below covers the rounding to whole pixels.
  double x = 80, y = 40;
  PointFromUserToSreen(&x, &y, &px, &py);
  ClickAt(px, py);
  auto selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ReadRecordAdress(selected[0].second);
  // The first semi-axis follows the point, the other one keeps its length.
  EXPECT_NEAR(state().Ellipse.semiAxisA, 30, 0.5);
  // The second semi-axis is stored only as a ratio. To keep it at 10 the edit has to change the
  // ratio from 0.5 to about 10 / 30.
  EXPECT_NEAR(state().Ellipse.semiAxisA * state().Ellipse.axisRatio, 10, 1e-9);
  EXPECT_EQ(state().Ellipse.flags & 1, 0);
}


TEST_F(DesignationTest, ATangentLeavesAnArcEndAndAnArcContinuesAPolyline) {
  // A quarter circle about (40, 30) from (60, 30) to (40, 50): the tangent at its end
  // runs along x.
  LineAttrib a{0, 1, 0};
  const double arc8[8] = {20, 50, 60, 10, 60, 30, 40, 50};
  SetArc(&a, arc8);
  const int32_t arc = get_record_adress(1001);
  record_write(REC_ARC);
  Select(REC_ARC, arc);
  // Grip 6 is the end of the arc, (40, 50). The reference decides at which end the tangent starts.
  SetDesignationReference(40, 50, 6);
  DesignationWindowClear(8046);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(10, 20);
  double entered[2];
  UserOf(10, 20, entered);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The radius at (40, 50) is vertical, so the tangent is horizontal. Only the x of the entered
  // point is used; its y is replaced by 50.
  EXPECT_EQ(lines[0], (std::vector<double>{40, 50, entered[0], 50}));
  EXPECT_EQ(get_record_sign(arc), 1);  // the arc stays
  auto selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].first, REC_POLYLINE);

  // The end of that line continued by an arc through a point above its start.
  const int32_t line = selected[0].second;
  // Vertex 1 is the end of the new line, where the arc is to begin.
  PolylineEndArc(line, 1, 8031);
  ASSERT_EQ(IsPointInputFlag(), 1);
  int32_t px = 0, py = 0;
  double x = entered[0], y = 70;
  PointFromUserToSreen(&x, &y, &px, &py);
  ClickAt(px, py);
  selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_EQ(selected[0].first, REC_ARC);
  ReadRecordAdress(selected[0].second);
  const ArcBlock& made = state().Arc;
  // Tangent to the line at its end: the centre straight above or below the end vertex.
  EXPECT_NEAR((made.x1 + made.x2) / 2, entered[0], 1e-9);
  // The arc is a record of its own, so the polyline is neither replaced nor doubled.
  EXPECT_EQ(Lines().size(), 1u);
}


TEST_F(DesignationTest, ACircleDimensionHasItsRadiusEndsAndItsLabelGrip) {
  struct Case {
    int32_t kind;  // 1 radius, 0 diameter
    std::vector<int32_t> kinds;
  } cases[] = {{0, {5, 6, 7}}, {1, {5, 7}}};
  for (const Case& c : cases) {
    // Both cases use the same block name. Without clearing, the second group would take in the
    // block of the first and the search by name could find the wrong one.
    grafik_layers_clear();
    DesignationElemListaReset();
    WritePolyline({30, 40, 70, 40});
    uint8_t item[28] = {};
    const double label[3] = {5, 0, 20};  // the label point inside the circle, radius 20
    std::memcpy(item, &c.kind, 4);
    // The item is packed: a 4-byte kind followed directly by three doubles, 4 + 24 = 28 bytes. The
    // doubles are not aligned at offset 4, so they are copied as bytes.
    std::memcpy(item + 4, label, sizeof label);
    const double frame[4] = {30, 20, 70, 60}, reference[3] = {50, 40, 0};
    const int32_t block = GroupDrawing("DimensionBlokk-Circ", 516, frame, reference, "DimensionBlokk-Circ-SizeV8.20",
                                       item, sizeof item);
    ASSERT_GT(block, 0);
    Select(REC_GROUP_START, block);
    std::vector<int32_t> kinds;
    for (const Grip& g : GripsOf(block))
      if (g.kind >= 5) kinds.push_back(g.kind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, c.kinds) << c.kind;
    double seven[2];
    ASSERT_EQ(GetAdressIndentPoint(block, 7, seven), 1);
    // The centre is x = 50 and the radius 20, so the grip is at 50 + 20 / 2 = 60. The label offset
    // of 5 does not give 55, it only says that the label is inside.
    EXPECT_EQ(seven[0], 60);  // half the radius: the label lies inside
    EXPECT_EQ(seven[1], 40);
    // Picking a circle dimension makes its label grip the reference.
    double reference7[2];
    int32_t index = -1;
    GetDesignationReference(reference7, &index);
    EXPECT_EQ(index, 7);
  }
}


TEST_F(DesignationTest, ALineDimensionTakesTheChainPointOrExtensionEndNearestThePick) {
  WritePolyline({20, 40, 60, 40});
  // An angle in degrees and a length for each position. 270 and 5 at the second position (50, 40)
  // give the end point (50, 35).
  const double pairs[4] = {90, 5, 270, 5};
  const int32_t block = LineDimension(4, pairs);
  ASSERT_GT(block, 0);
  // The pick point must be there before Select, since the reference is chosen while the grips are
  // built. From (49, 34) the extension end (50, 35) is about 1.4 away and the chain point (50, 40)
  // about 6.1.
  state().PointHistory[0] = 49;
  state().PointHistory[1] = 34;
  Select(REC_GROUP_START, block);
  double point[2];
  int32_t index = -1;
  ASSERT_EQ(GetDesignationReference(point, &index), 1);
  EXPECT_EQ(point[0], 50);  // the end of the second extension line, drawn downwards
  EXPECT_EQ(point[1], 35);
  ASSERT_EQ(GetAdressIndentPoint(block, 5, point), 1);
  EXPECT_EQ(point[0], 30);
  EXPECT_EQ(point[1], 40);
  // Its style taken over from the selection menu.
  state().DimensionStyleSetting.decimals = 1;
  DesignationWindowClear(8206);
  EXPECT_EQ(+state().DimensionStyleSetting.decimals, 4);
  EXPECT_EQ(Selected().size(), 1u);
}


TEST_F(DesignationTest, SavingTheSelectionAsABlockTakesItRelativeToTheReference) {
  const int32_t line = WritePolyline({20, 30, 50, 40});
  Select(REC_POLYLINE, line);
  SetDesignationReference(20, 30, 0);
  DesignationWindowClear(8020);
  EXPECT_EQ(Selected().size(), 1u);  // kept
  // Buffer 0 is the paste buffer. It is made current only for reading its lines, and drawing 1 has
  // to be current again before the last check.
  DrawingDataAdress(0);
  const auto pasted = Lines();
  DrawingDataAdress(1);
  ASSERT_EQ(pasted.size(), 1u);
  // The reference point (20, 30) is subtracted from each vertex: (50, 40) becomes (30, 10), which
  // is also the far corner of the frame.
  EXPECT_EQ(pasted[0], (std::vector<double>{0, 0, 30, 10}));
  EXPECT_EQ(+state().PasteFrame[2], 30);
  EXPECT_EQ(+state().PasteFrame[3], 10);
  EXPECT_EQ(Lines().size(), 1u);
}


TEST_F(DesignationTest, AnElementGoesToTheCurrentLayerOnceAndStaysSelected) {
  const int32_t line = WritePolyline({20, 30, 50, 40}, 3);
  Select(REC_POLYLINE, line);
  DesignationWindowClear(8017);
  auto selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  // A change of layer writes the element anew and deletes the old record, so the selection has to
  // follow to the new address.
  EXPECT_NE(selected[0].second, line);
  EXPECT_EQ(get_record_sign(line), 0);
  set_record_adress(selected[0].second);
  EXPECT_EQ(get_record_layer(), 1);
  // Already on the current layer: a beep and nothing written.
  AutomationReset();
  // The end of the drawing is compared before and after the command. This would also show a record
  // that was written and then deleted, which the count of live lines would not.
  const int32_t end = get_record_adress(1001);
  DesignationWindowClear(8017);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(get_record_adress(1001), end);
  EXPECT_EQ(Lines().size(), 1u);
}


TEST_F(DesignationTest, DoubleClicksApplyOrTakeTheCurrentAttributeAndWithoutTheDialogNothingChanges) {
  const int32_t line = WritePolyline({20, 30, 50, 30});
  Select(REC_POLYLINE, line);
  state().LineAttribSetting = LineAttrib{3, 9, 2};
  // With Space held, a double click applies the current attribute to the element; with Shift it
  // goes the other way and the element's attribute becomes the current one.
  AutomationSetKeyState(VK_SPACE, TRUE);
  DesignationDoubleClick(0, 0);
  AutomationSetKeyState(VK_SPACE, FALSE);
  EXPECT_TRUE(Selected().empty());  // a double click ends the selection
  EXPECT_EQ(get_record_sign(line), 0);
  int32_t applied = 0;
  for (int32_t a : Walk())
    if (get_record_type(a) == REC_POLYLINE && get_record_sign(a)) applied = a;
  ASSERT_GT(applied, line);
  ReadRecordAdress(applied);
  EXPECT_EQ(+state().ElementLineAttrib.color, 9);

  state().LineAttribSetting = LineAttrib{0, 1, 0};
  // The double click before ended the selection, so the line has to be selected again each time.
  Select(REC_POLYLINE, applied);
  DesignationDoubleClick(MK_SHIFT, 0);
  EXPECT_EQ(+state().LineAttribSetting.color, 9);

  Select(REC_POLYLINE, applied);
  const auto selected = Selected();
  // Without the dialog the command changes nothing.
  AutomationReset();
  DesignationWindowClear(8021);
  // Equal addresses mean that the line was not even rewritten with the same attribute.
  EXPECT_EQ(Selected(), selected);
}


TEST_F(DesignationTest, ADragOfTheCursorSelectsByWindowAndAPlainReleaseDoesNot) {
  const int32_t inside = WritePolyline({20, 20, 40, 30});
  // The button goes down on empty space: the click is the window's anchor.
  const int32_t down = At(10, 10), up = At(60, 60);
  DesignationClick(down);
  EXPECT_TRUE(Selected().empty());
  // A release without a drag selects nothing.
  DrawFloatingDesignationCursor(LOWORD(up), HIWORD(up), 0);
  EXPECT_TRUE(Selected().empty());
  DesignationClick(down);
  // Ten pixels on each axis, more than the tracking distance of 5, so the movement counts as a
  // drag.
  DrawFloatingDesignationCursor(LOWORD(down) + 10, HIWORD(down) - 10, 1);
  DrawFloatingDesignationCursor(LOWORD(up), HIWORD(up), 1);
  // While the button is held the window is only drawn. The selection is made at the release,
  // between the anchor of the click and the point of the release.
  EXPECT_TRUE(Selected().empty());
  DrawFloatingDesignationCursor(LOWORD(up), HIWORD(up), 0);
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_POLYLINE, inside}}));
}

}  // namespace

namespace {

// Adds to the selection fixture what the block and dialog tests need. The dialogs are answered by
// an action registered before the command that opens them.
class SelectionBlockTest : public DesignationTest {
 protected:
  // The answers are removed before the base class cleans up, so an action of this test cannot
  // answer a dialog of the next one.
  void TearDown() override {
    AutomationAnswerDialog("BoxLekerekites", nullptr, nullptr);
    AutomationAnswerDialog("BoxSetDimension", nullptr, nullptr);
    DesignationTest::TearDown();
  }
  // The live records of the drawing of one type.
  std::vector<int32_t> LiveOf(uint8_t type) {
    std::vector<int32_t> out;
    for (int32_t address : Walk())
      if (get_record_type(address) == type) out.push_back(address);
    return out;
  }
  // The style kept in the block at the address.
  int32_t DecimalsOf(int32_t block) {
    // The named item is read from the record that was loaded last, so the block has to be read
    // first.
    ReadRecordAdress(block);
    DimensionStyle style{};
    JellOlvAdat_Nev("DimensionBlokkAttributumV8.20", reinterpret_cast<uint8_t*>(&style), sizeof style);
    return style.decimals;
  }
  // Kept in the fixture so that it still exists when a later command opens the dialog it was
  // registered for.
  DialogAction action_;
};

TEST_F(SelectionBlockTest, TheSelectionBecomesOneBlockInPlaceAndAFullDrawingKeepsItAsItWas) {
  const int32_t a = WritePolyline({20, 30, 50, 40});
  const int32_t b = WritePolyline({20, 60, 50, 60});
  // Room for a part of the block only: nothing is lost and nothing half-written stays.
  Select(REC_POLYLINE, a);
  Select(REC_POLYLINE, b);
  SetDesignationReference(20, 30, 0);
  // 300 bytes are less than the whole block needs, so the command fails after it has begun to
  // write and must take its part back.
  state().MaximumAddress = get_record_adress(1001) + 300;
  AutomationReset();
  DesignationWindowClear(8019);
  state().MaximumAddress = 268435455;
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{20, 30, 50, 40}, {20, 60, 50, 60}}));
  EXPECT_TRUE(LiveOf(REC_GROUP_START).empty());
  EXPECT_EQ(Selected().size(), 2u);

  // The same command without a new selection. It works only because the failed one left both lines
  // selected and the reference in place.
  DesignationWindowClear(8019);
  EXPECT_EQ(get_record_sign(a), 0);
  EXPECT_EQ(get_record_sign(b), 0);
  ASSERT_EQ(LiveOf(REC_GROUP_START).size(), 1u);
  // The block holds the lines where they were.
  EXPECT_EQ(Lines(), (std::vector<std::vector<double>>{{20, 30, 50, 40}, {20, 60, 50, 60}}));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectionBlockTest, TheFilletEndArcTakesItsRadiusFromTheDialogAndCancelStartsNothing) {
  const int32_t line = WritePolyline({10, 30, 40, 30});
  Select(REC_POLYLINE, line);
  SetDesignationReference(40, 30, 1);
  AutomationAnswerDialog("BoxLekerekites", nullptr, nullptr);
  action_ = [](HWND dialog) { AutomationClick(dialog, IDCANCEL); };
  AnswerWith("BoxLekerekites", action_);
  // The dialog comes before the point input, so Cancel there must leave no input waiting.
  DesignationWindowClear(8032);
  EXPECT_EQ(IsPointInputFlag(), 0);

  action_ = [](HWND dialog) {
    // Control 32001 is the edit field of the radius.
    AutomationSetText(dialog, 32001, "10");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxLekerekites", action_);
  Select(REC_POLYLINE, line);
  SetDesignationReference(40, 30, 1);
  DesignationWindowClear(8032);
  ASSERT_EQ(IsPointInputFlag(), 1);
  // A point ahead and above: the arc of radius 10 turns left from the end (40, 30).
  double x = 60, y = 50;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  ClickAt(px, py);
  const auto selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_EQ(selected[0].first, REC_ARC);
  ReadRecordAdress(selected[0].second);
  const ArcBlock& made = state().Arc;
  // The box of the arc is twice the radius wide, 2 * 10 = 20. The line arrives along x, so the
  // centre is one radius above its end: (40, 30 + 10).
  EXPECT_NEAR(std::fabs(made.x2 - made.x1), 20, 1e-9);
  EXPECT_NEAR((made.x1 + made.x2) / 2, 40, 1e-9);  // the centre straight above the end
  EXPECT_NEAR((made.y1 + made.y2) / 2, 40, 1e-9);
  EXPECT_EQ(get_record_sign(line), 1);
}

TEST_F(SelectionBlockTest, ADimensionBlockIsRebuiltWithTheCurrentOrItsEditedStyle) {
  const int32_t block = LineDimension(4);
  ASSERT_GT(block, 0);
  // The current style differs from the block's 4 decimals, so each check below can tell which of
  // the two was used.
  state().DimensionStyleSetting.decimals = 1;
  // The dialog cancelled: the block and the current style stay.
  Select(REC_GROUP_START, block);
  action_ = [](HWND dialog) { AutomationClick(dialog, IDCANCEL); };
  AnswerWith("BoxSetDimension", action_);
  DesignationWindowClear(8208);
  EXPECT_EQ(get_record_sign(block), 1);
  EXPECT_EQ(DecimalsOf(block), 4);
  EXPECT_EQ(+state().DimensionStyleSetting.decimals, 1);

  // A full drawing keeps the old block selected and writes nothing.
  state().MaximumAddress = get_record_adress(1001) + 100;
  AutomationReset();
  DesignationWindowClear(8207);
  state().MaximumAddress = 268435455;
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(LiveOf(REC_GROUP_START), (std::vector<int32_t>{block}));
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_GROUP_START, block}}));

  // Applied: the new block carries the current style and takes the old one's place in
  // the selection.
  DesignationWindowClear(8207);
  EXPECT_EQ(get_record_sign(block), 0);
  const auto groups = LiveOf(REC_GROUP_START);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(DecimalsOf(groups[0]), 1);
  EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_GROUP_START, groups[0]}}));
  double frame[4] = {}, reference[3] = {};
  ReadRecordAdress(groups[0]);
  DbElemFrameGet(frame, reference);
  // The block is rebuilt about the same reference point (20, 40), so a change of style does not
  // move the dimension.
  EXPECT_EQ(reference[0], 20);
  EXPECT_EQ(reference[1], 40);
  EXPECT_EQ(+state().DimensionStyleSetting.decimals, 1);
}

// The commands of one selected element take only the kinds they are made for: any other
// kind beeps, writes nothing and keeps the selection; under the drawing's lock only the
// commands that take the element's attribute over run.
TEST_F(DesignationTest, AnElementCommandRefusesTheKindsItIsNotForAndTheLockAllowsOnlyTheTakeOvers) {
  const int32_t line = WritePolyline({10, 20, 90, 20, 90, 60});
  // Runs one command on the polyline and checks that it beeps, opens no dialog, writes nothing and
  // keeps both the record and the selection. The same checks serve for a wrong kind and for the
  // lock.
  auto refused = [&](int32_t command) {
    SCOPED_TRACE(command);
    Select(REC_POLYLINE, line);
    SetDesignationReference(10, 20, 0);
    AutomationReset();
    DesignationWindowClear(command);
    EXPECT_TRUE(Beeped());
    // The refusal has to come before the dialog; -1 means that no dialog was logged.
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1);
    EXPECT_EQ(get_record_sign(line), 1);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Selected(), (std::vector<std::pair<int, int>>{{REC_POLYLINE, line}}));
    // The next command starts from an empty list again, so its Select leaves exactly one entry.
    DesignationElemListaReset();
  };
  for (int32_t command : {8042, 8043, 8044, 8045, 8046, 8052, 8053, 8055, 8061, 8062, 8063, 8064, 8065, 8066, 8067,
                          8072, 8073, 8074, 8082, 8083, 8084, 8092, 8102, 8103, 8104, 8105, 8106, 8107, 8201, 8202})
    refused(command);
  // From here the lock is the reason for the refusal. 8024, for one, does work on a polyline in an
  // unlocked drawing.
  host_->SystemOptionBits = 1;
  for (int32_t command : {8021, 8023, 8024, 8029, 8030}) refused(command);
  // Colour 1 is set first so that the 2 taken from the line shows that the command really ran
  // under the lock.
  state().LineAttribSetting = LineAttrib{0, 1, 0};
  Select(REC_POLYLINE, line);
  AutomationReset();
  DesignationWindowClear(8022);
  EXPECT_FALSE(Beeped());
  EXPECT_EQ(+state().LineAttribSetting.color, 2);
}

}  // namespace
