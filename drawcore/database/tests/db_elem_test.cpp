// Database element groups: header fields, characteristic items, characteristic records,
// building groups from the paste buffer, and how the walk skips, checks and repairs them.
#include "db_elem.h"
#include "drawing_fixture.h"

namespace {

// Drives the element group functions through one shared header: DbElemHeaderReset empties it, the
// name, frame and item calls fill it, and writing a group start record or building a group puts it
// into the buffer. DbElemReadAt brings a stored group back into that header, so names and items
// read afterwards belong to the group read last. Tests then walk the records and compare raw bytes
// at fixed offsets, so a change of the record layout shows up here. The length check during a walk
// is switched on by SetDbElemHosszEllFlag(1).
class DbElem : public DrawingTest {
 protected:
  // Groups everything in the drawing buffer by building the group in it as the paste
  // buffer; returns the group start's address.
  int32_t GroupDrawing(const char* name, int32_t grafikType = 0) {
    // DrawingDataAdress returns the buffer that was current before the call. The first call makes
    // the drawing current, so the second one returns the drawing itself.
    DrawingDataAdress(1);
    RecordBufferDesc* drawing = DrawingDataAdress(1);  // the previous current: the drawing
    // The real paste buffer is kept and put back after the build; otherwise later paste operations
    // would go on working in the drawing.
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(name, "K1", "X9");
    RecordsToDbElem(grafikType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
    return DbElemFindByName(name, 0);
  }

  // Copies the bytes because record fields lie unaligned: the payload starts at offset 11.
  int32_t Int32At(int32_t address, int32_t offset) {
    int32_t v;
    std::memcpy(&v, RecordBytes(address) + offset, 4);
    return v;
  }
};

TEST_F(DbElem, ItemsAreAppendedReplacedFoundAndDeleted) {
  DbElemHeaderReset();
  const uint8_t a[3] = {1, 2, 3};
  const uint8_t b[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(JellDataAppend("Boolean-V8.50", a, 3), 3);
  EXPECT_EQ(JellDataAppend("ChanelData", b, 10), 10);
  EXPECT_EQ(JellCount(), 2);
  // Replacing removes the old item and appends the new one at the end, so "ChanelData" moves from
  // index 0 to 0 and "Boolean-V8.50" from 0 to 1 with the count still 2. An index taken before a
  // replacement may name another item afterwards.
  EXPECT_EQ(JellDataAppend("Boolean-V8.50", b, 10), 10);  // replaced, now last
  EXPECT_EQ(JellCount(), 2);
  EXPECT_EQ(JellIndexByName("Boolean-V8.50"), 1);
  EXPECT_EQ(JellLength("Boolean-V8.50"), 10);
  EXPECT_EQ(JellLength("boolean-V8.50"), -1);  // exact comparison
  uint8_t out[4] = {};
  // The copy stops at the size of the target and returns what was copied: 4 of the 10 stored
  // bytes.
  EXPECT_EQ(JellOlvAdat_Nev("Boolean-V8.50", out, 4), 4);
  EXPECT_EQ(out[3], 9);
  // An index out of range gives -2, while an unknown name gives -1.
  EXPECT_EQ(JellFindByIndex(2, nullptr), -2);
  EXPECT_EQ(JellFindByIndex(-1, nullptr), -2);
  char name[50];
  EXPECT_EQ(JellNameByIndex(0, name), 0);
  EXPECT_STREQ(name, "ChanelData");

  double frame[4];
  double ref[3];
  DbElemFrameGet(frame, ref);
  // A delete returns the number of items left: 1 here, then 0 for the last one.
  EXPECT_EQ(JellDelete("ChanelData"), 1);
  EXPECT_EQ(JellDeleteByIndex(0), 0);
  EXPECT_EQ(JellDeleteByIndex(0), -2);
  EXPECT_EQ(JellDelete("ChanelData"), -1);
  uint8_t* data = nullptr;
  EXPECT_EQ(JellFind("Boolean-V8.50", &data), -1);
}

TEST_F(DbElem, LengthsFollowTheItems) {
  DbElemHeaderReset();
  std::vector<uint8_t> data(100, 7);
  JellDataAppend("A", data.data(), 100);
  JellDataAppend("B", data.data(), 20);
  // Read the header through a group start record written from it.
  const int32_t at = get_record_adress(1001);
  ASSERT_EQ(record_write(REC_GROUP_START), 1);
  const uint8_t* r = RecordBytes(at);
  int16_t area, count;
  int32_t total;
  std::memcpy(&total, r + 11, 4);
  std::memcpy(&area, r + 15, 2);
  std::memcpy(&count, r + 17, 2);
  // Each item takes 52 bytes besides its data: 52 + 100 = 152 and 52 + 20 = 72, together 224.
  EXPECT_EQ(area, 152 + 72);
  EXPECT_EQ(count, 2);
  // The header without items takes 196 bytes and the total counts 4 more: 196 + 4 + 224 = 424. The
  // record length in the first two bytes counts the 13 bytes of record overhead instead, giving
  // 433.
  EXPECT_EQ(total, 196 + 4 + 224);
  EXPECT_EQ(r[0] | (r[1] << 8), 13 + 196 + 224);

  // Deleting the last item takes its length off.
  EXPECT_EQ(JellDelete("B"), 1);
  EXPECT_EQ(JellDelete("A"), 0);
  const int32_t at2 = get_record_adress(1001);
  ASSERT_EQ(record_write(REC_GROUP_START), 1);
  r = RecordBytes(at2);
  std::memcpy(&total, r + 11, 4);
  std::memcpy(&area, r + 15, 2);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(total, 200);
}

TEST_F(DbElem, NamesAreCutAndOversizedItemsRefused) {
  DbElemHeaderReset();
  const std::string longName(60, 'n');
  const uint8_t one = 1;
  EXPECT_EQ(JellDataAppend(longName.c_str(), &one, 1), 1);
  char stored[50];
  JellNameByIndex(0, stored);
  EXPECT_EQ(std::string(stored), longName.substr(0, 49));
  // The search with all 60 characters still finds the item stored under 49, so callers need not
  // cut a long name themselves.
  EXPECT_EQ(JellLength(longName.c_str()), 1);

  DbElemNamesSet(longName.c_str(), "123456789AB", nullptr);
  char name[50], c1[9], c2[9];
  DbElemNamesGet(name, c1, c2);
  EXPECT_EQ(std::string(name), longName.substr(0, 49));
  EXPECT_STREQ(c1, "12345678");
  EXPECT_STREQ(c2, "");

  std::vector<uint8_t> big(40000, 1);
  // 40000 does not fit the 16-bit length an item carries and gives -10. 25000 fits it but not the
  // item buffer, and gives -11. Neither changes the items already there.
  EXPECT_EQ(JellDataAppend("nagy", big.data(), 40000), -10);
  EXPECT_EQ(JellDataAppend("nagy", big.data(), 25000), -11);  // the buffer holds 20000
  EXPECT_EQ(JellCount(), 1);
  EXPECT_EQ(JellRecordWrite("nagy", big.data(), 40000), -10);
}

TEST_F(DbElem, DamagedItemLengthsAreNotFollowed) {
  DbElemHeaderReset();
  const uint8_t d[4] = {1, 2, 3, 4};
  JellDataAppend("egy", d, 4);
  JellDataAppend("ketto", d, 4);
  uint8_t* data = nullptr;
  ASSERT_EQ(JellFind("egy", &data), 4);
  // Steps back from the data to the head of the item, whose first two bytes are its length.
  // "ketto" can only be reached over this length.
  uint8_t* item = data - JELL_ITEM_HEAD_SIZE;
  // 3 and 0 are shorter than an item head, 30000 leads beyond the 20000-byte buffer and -8 leads
  // backwards. The search must end with its ordinary "not found" codes in each case.
  const int16_t bad[] = {3, 0, 30000, -8};
  for (int16_t length : bad) {
    std::memcpy(item, &length, 2);
    EXPECT_EQ(JellFind("ketto", nullptr), -1) << length;
    EXPECT_EQ(JellFindByIndex(1, nullptr), -2) << length;
  }
}

TEST_F(DbElem, FrameAndCorners) {
  DbElemHeaderReset();
  const double frame[4] = {1, 2, 30, 40};
  const double ref[3] = {5, 6, 45};
  DbElemFrameSet(frame, ref);
  double corners[8];
  DbElemCornersGet(corners);
  // Corners run around the frame from its first point: (1,2), (30,2), (30,40), (1,40). The 45 in
  // the reference values does not turn them.
  const double expected[8] = {1, 2, 30, 2, 30, 40, 1, 40};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(corners[i], expected[i]);
  double f[4], r[3];
  DbElemFrameGet(f, r);
  EXPECT_EQ(f[3], 40.0);
  EXPECT_EQ(r[2], 45.0);
}

TEST_F(DbElem, PasteRecordsBecomeOneGroup) {
  DrawingDataAdress(0);
  WriteLine(2, 2, 1.0);
  WriteText(3, "QS1");
  WriteLine(2, 3, 2.0);
  DbElemHeaderReset();
  DbElemNamesSet("Megszakito", nullptr, nullptr);
  const uint8_t item[2] = {5, 6};
  JellDataAppend("PlaceData", item, 2);
  RecordsToDbElem(900000);
  DrawingDataAdress(0);
  SetDbElemHosszEllFlag(1);
  rewind_record();
  std::vector<uint8_t> types;
  std::vector<int32_t> addresses;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    types.push_back(t);
    addresses.push_back(get_record_adress(1002));
  }
  ASSERT_EQ(types, (std::vector<uint8_t>{REC_GROUP_START, REC_POLYLINE, REC_TEXT, REC_POLYLINE,
                                         REC_GROUP_END}));
  // The group start takes the first address although the members were written before it, so the
  // build leaves them behind the start.
  EXPECT_EQ(addresses[0], 13);
  set_record_adress(addresses[0]);
  EXPECT_EQ(GetGrafikType(), 900000);
  // The group length runs from the first byte of the start record to just past the group end, and
  // the end record repeats it. Both copies must agree with the real distance.
  const int32_t length = Int32At(addresses[0], 11);
  EXPECT_EQ(addresses[0] + length, get_record_adress(1001));
  EXPECT_EQ(Int32At(addresses[4], 11), length);
  EXPECT_EQ(AutomationLogCount(), 0);
  EXPECT_EQ(JellLength("PlaceData"), 2);
}

// Built with no graphic type of its own, a group takes the type its caller writes with,
// not the one of the member the build read last; the members keep theirs, and the
// caller's next record is written with the caller's type again.
TEST_F(DbElem, AGroupWithoutAGraphicTypeTakesTheCallersNotItsLastMembers) {
  DrawingDataAdress(0);
  WriteLine(2, 2, 1.0);
  // The line before this was written with type 0, the text gets 641022 and the caller ends with
  // 512, so each possible source of the group's type has a different value.
  SetWriteGrafikType(641022);
  WriteText(3, "QS1");
  SetWriteGrafikType(512);
  DbElemHeaderReset();
  DbElemNamesSet("Csoport", nullptr, nullptr);
  RecordsToDbElem(0);
  const double pts[4] = {0.0, 0.0, 5.0, 5.0};
  LineAttrib a{0, 0, 0};
  SetLine(&a, 2, pts);
  // No type is set between the build and this write, so the record shows which type the build left
  // behind.
  ASSERT_EQ(record_write(REC_POLYLINE), 1);
  SetDbElemHosszEllFlag(1);
  rewind_record();
  std::vector<std::pair<uint8_t, int32_t>> records;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) records.emplace_back(t, GetGrafikType());
  EXPECT_EQ(records, (std::vector<std::pair<uint8_t, int32_t>>{{REC_GROUP_START, 512},
                                                               {REC_POLYLINE, 0},
                                                               {REC_TEXT, 641022},
                                                               {REC_GROUP_END, 512},
                                                               {REC_POLYLINE, 512}}));
}

TEST_F(DbElem, EmptyPasteGivesAnEmptyGroupThatALayerClearKeeps) {
  DrawingDataAdress(0);
  DbElemHeaderReset();
  RecordsToDbElem(0);
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 2u);
  // A start record without items takes 13 + 196 = 209 bytes and the end record 17, its 13 bytes of
  // overhead and the 4-byte length: 226 in all.
  EXPECT_EQ(Int32At(all[0], 11), 13 + 196 + 17);
  grafik_layer_clear(1, 0);
  EXPECT_EQ(Walk().size(), 2u);
}

TEST_F(DbElem, FramedGroupWithStampsStillLeadsToItsEnd) {
  uint8_t user[40] = {};
  const int32_t on = 1;
  std::memcpy(user, &on, 4);
  std::strcpy(reinterpret_cast<char*>(user + 4), "Tervező");
  // Set before the first write, so the members are stamped as well as the group records.
  host_->RecordWriteBlock = user;
  WriteLine(1, 2);
  WriteText(1, "F1");
  SetWriteLayer(1);
  const int32_t start = GroupDrawing("Sorkapocs");
  ASSERT_GT(start, 0);
  SetDbElemHosszEllFlag(1);
  // The stamp puts 90 bytes in front of the payload, which moves the length field from offset 11
  // to 101. The group length has to include the stamps of every record to reach the end.
  const int32_t length = Int32At(start, 11 + 90);
  EXPECT_EQ(start + length, get_record_adress(1001));
  EXPECT_EQ(Walk().size(), 4u);
  EXPECT_EQ(AutomationLogCount(), 0);
  // The block is a local array of this test; a pointer left in the host would outlive it.
  host_->RecordWriteBlock = nullptr;
}

TEST_F(DbElem, GroupSkipModesPassOverGroups) {
  WriteLine(1, 2);
  const int32_t start = GroupDrawing("Csoport");
  WriteLine(1, 2, 9.0);
  const int32_t after = Walk().back();
  ASSERT_EQ(Walk().size(), 4u);
  host_->GroupSkipMode = 1;
  EXPECT_EQ(Walk(), std::vector<int32_t>{after});
  // Mode 2 passes over the group at the current position once.
  host_->GroupSkipMode = 2;
  set_record_adress(start);
  record_data_read(REC_GROUP_START);
  EXPECT_EQ(next_record(252, 1), REC_POLYLINE);
  EXPECT_EQ(get_record_adress(1002), after);
  EXPECT_EQ(host_->GroupSkipMode, 0);
}

TEST_F(DbElem, FindReadAndActiveLayer) {
  WriteLine(1, 2);
  const int32_t start = GroupDrawing("Motor", 640000);
  EXPECT_EQ(DbElemFindByName("Motor", 0), start);
  EXPECT_EQ(DbElemFindByName("Motor2", 0), 0);
  // A null name matches any group, so the first one is returned.
  EXPECT_EQ(DbElemFindByName(nullptr, 0), start);
  DbElemHeaderReset();
  EXPECT_EQ(DbElemReadAt(start), 1);
  char name[50];
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "Motor");
  // Without items the start record already takes 209 bytes, so start + 13 lies inside it and no
  // group begins there.
  EXPECT_EQ(DbElemReadAt(start + 13), 0);
  SetActiveWriteLayer(4);
  EXPECT_EQ(ActiveLayerGet(), 4);
  EXPECT_EQ(GetWriteLayer(), 4);
  // With 1 as second argument the search keeps to the active layer, now 4, and the group on
  // another layer is not found.
  EXPECT_EQ(DbElemFindByName("Motor", 1), 0);
  SetActiveWriteLayer(1);
}

// A group renamed where it stands: the name changes, its length, codes, graphic type
// and the records after it stay; a name too long is cut, an address of no group
// refused.
TEST_F(DbElem, AGroupIsRenamedInPlace) {
  WriteLine(1, 2);
  const int32_t start = GroupDrawing("PlanwiseElem", 642000);
  ASSERT_GT(start, 0);
  const int32_t end = get_record_adress(1001);
  const int32_t length = Int32At(start, 11);
  // The name field has a fixed size, so a longer name fits without moving any record.
  EXPECT_EQ(DbElemNameRewriteAt(start, "PlanwiseElem-Copyd"), 1);
  EXPECT_EQ(get_record_adress(1001), end) << "nothing is appended";
  EXPECT_EQ(Int32At(start, 11), length);
  EXPECT_EQ(DbElemFindByName("PlanwiseElem-Copyd", 0), start);
  EXPECT_EQ(DbElemFindByName("PlanwiseElem", 0), 0);
  ASSERT_EQ(DbElemReadAt(start), 1);
  char name[50], code1[9], code2[9];
  DbElemNamesGet(name, code1, code2);
  EXPECT_STREQ(code1, "K1");
  EXPECT_STREQ(code2, "X9");
  set_record_adress(start);
  EXPECT_EQ(GetGrafikType(), 642000);

  const std::string longName(60, 'N');
  EXPECT_EQ(DbElemNameRewriteAt(start, longName.c_str()), 1);
  DbElemReadAt(start);
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_EQ(std::string(name), longName.substr(0, 49));
  EXPECT_EQ(DbElemNameRewriteAt(start + 13, "X"), 0) << "a line is no group";
}

TEST_F(DbElem, CharacteristicRecordsAreWrittenAndFound) {
  const uint8_t v1[3] = {1, 2, 3};
  const uint8_t v2[5] = {5, 5, 5, 5, 5};
  EXPECT_EQ(JellRecordWrite("Goose-V8.50", v1, 3), 3);
  EXPECT_EQ(JellRecordWrite("Masik", v2, 5), 5);
  // Unlike items in the header, characteristic records of the same name are not replaced: both
  // stay in the buffer.
  EXPECT_EQ(JellRecordWrite("Goose-V8.50", v2, 5), 5);
  int32_t at = 0;
  uint8_t out[8] = {};
  EXPECT_EQ(JellRecordFind(&at, "Goose-V8.50", 0, out, 8), 3);
  EXPECT_EQ(out[2], 3);
  const int32_t first = at;
  // The search goes on behind the address passed in and stores the new hit there. Starting from 0
  // and passing the same variable again visits the records in turn, until -11 says there are no
  // more.
  EXPECT_EQ(JellRecordFind(&at, "Goose-V8.50", 0, out, 2), 2);
  EXPECT_GT(at, first);
  EXPECT_EQ(JellRecordFind(&at, "Goose-V8.50", 0, out, 8), -11);
}

TEST_F(DbElem, GroupWithAWrongLengthIsRepairedAtTheEnd) {
  WriteLine(1, 2, 1.0);
  WriteLine(1, 2, 2.0);
  const int32_t start = GroupDrawing("Hibas");
  const int32_t length = Int32At(start, 11);
  const int32_t wrong = length + 13;
  // set_record_adress returns the record's payload, which begins with the group length. Only the
  // start record gets the wrong value; the end record keeps the right one.
  std::memcpy(set_record_adress(start), &wrong, 4);
  SetDbElemHosszEllFlag(1);
  const std::vector<int32_t> seen = Walk();
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem a csoport végére", 0), 0);
  // The old copies are deleted; the rewritten group stands at the old end.
  ASSERT_EQ(seen.size(), 4u);
  // The old group filled start to start + length, so the rewritten copy begins at start + length.
  EXPECT_EQ(seen[0], start + length);
  EXPECT_EQ(Int32At(seen[0], 11), length);
  EXPECT_EQ(Int32At(seen[3], 11), length);
  AutomationLogClear();
  // A second walk finds the same records and raises no message, so the repair is in the buffer and
  // not just in the result of the first walk.
  EXPECT_EQ(Walk(), seen);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(DbElem, UnclosedGroupIsReportedAndItsStartDeletedOnYes) {
  WriteLine(1, 2);
  const int32_t start = GroupDrawing("Nyitott");
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 3u);
  // Sign 0 marks a record as deleted; taking out the group end leaves the start and the line.
  set_record_sign(0, all[2]);
  SetDbElemHosszEllFlag(1);
  // The walk that asks the question still returns the start record; its deletion shows from the
  // next walk on, which finds the line alone.
  EXPECT_EQ(Walk().size(), 2u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Lezáratlan", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "kezdő rekordját", 0), 0);
  EXPECT_EQ(get_record_sign(start), 0);
  EXPECT_EQ(Walk().size(), 1u);
}

TEST_F(DbElem, GroupEndOutsideAGroupIsReported) {
  WriteLine(1, 2);
  const int32_t start = GroupDrawing("Vege");
  set_record_sign(0, start);
  SetDbElemHosszEllFlag(1);
  // The answer has to be registered before the walk that asks. With No, the stray group end stays
  // and is counted beside the line.
  AutomationAnswerMessageBox("Töröljem a csoporton kívüli", IDNO);
  const std::vector<int32_t> seen = Walk();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "csoporton kívül", 0), 0);
}

}  // namespace
