// The private clipboard: the selection copied whole under the registered format and
// loaded back into the paste buffer (a tail beyond the paste memory in the spill file),
// placed at clicks by a command that re-arms itself; damaged and hostile blocks refused
// with message [011] and an empty paste buffer; a new format name looked for alone.
#include "command_fixture.h"
#include "dialog_actions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "block_file.h"
#include "clipboard.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "le_bytes.h"
#include "selection_lists.h"
#include "win32_gdi_clipboard.h"

namespace {

// The copy cases draw into the ordinary buffer, select what they drew, copy it, and then check the
// raw bytes on the system clipboard, the records in the paste buffer, or the lines that clicks add
// to the drawing. DrawingDataAdress(0) turns the record calls to the paste buffer and
// DrawingDataAdress(1) back to the drawing, so a helper that switches must switch back before it
// returns. Layer names travel through names_, which the host record only points to. The damage
// cases skip the copy and put a block built by hand on the clipboard.
class ClipboardTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    for (int i = 0; i < LAYER_COUNT; ++i) d.Layers.States[i] = 1;
    d.ActiveLayer = 1;
    std::strcpy(d.Layers.Names[0], "Alap");
    std::strcpy(d.Layers.Names[2], "Feliratok");
    host_->BlockLayerTableNames = names_;
    host_->BlockLayerTableCount = 0;
    host_->BlockMirrorFlags = 0;
    host_->MainWindowHandle = window_;
    state().PasteFactors[0] = state().PasteFactors[1] = 1.0;
    // The name has to match the one ClipboardBlock and ClipboardPut register: Windows gives one
    // format number per name, and that is how they reach the same data.
    SetRegisterBaseFormat("Tarvo Base Grafiks V8.20");
    DesignationElemListaReset();
    // The clipboard outlives a case, so a block put there by an earlier one could otherwise still
    // be found.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
  }
  void TearDown() override {
    DesignationElemListaReset();
    // names_ goes away with the test object, so the host record must let go of the pointer first.
    host_->BlockLayerTableNames = nullptr;
    CommandTest::TearDown();
  }

  int32_t Line(int32_t layer, double x1, double y1, double x2, double y2) {
    const double pts[4] = {x1, y1, x2, y2};
    LineAttrib a{2, 5, 3};
    SetLine(&a, 2, pts);
    SetWriteLayer(layer);
    // 1001 asks for the end of the records, which is where the next write lands. Taken after the
    // write, it would be the address behind the new line and the selection would miss it.
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    return address;
  }
  // The size handed to SetText is that of the CP1250 bytes, one per character, not of the longer
  // UTF-8 source.
  int32_t Text(int32_t layer, const std::string& utf8) {
    const std::string text = cp1250::FromUtf8(utf8);
    TextAttrib a{};
    a.color = 4;
    a.height = 3.5;
    a.width = 2.0;
    double pos[2] = {12.0, 22.0};
    SetText(&a, static_cast<int32_t>(text.size()), pos, text.data());
    SetWriteLayer(layer);
    const int32_t address = get_record_adress(1001);
    record_write(REC_TEXT);
    return address;
  }
  // Every record of the paste buffer whole (header to trailing length), in order.
  std::vector<std::vector<uint8_t>> PasteRecords() {
    DrawingDataAdress(0);
    std::vector<std::vector<uint8_t>> out;
    for (int32_t address : Walk(251)) {
      const uint8_t* payload = set_record_adress(address);
      if (!payload) continue;
      // The returned pointer is behind the record header; stepping back by the header's size
      // reaches the length word at the record's start, which counts the whole record.
      const uint8_t* record = payload - sizeof(GrafikRecord);
      out.emplace_back(record, record + le::I16(record));
    }
    DrawingDataAdress(1);
    return out;
  }
  // The format's block as it lies on the clipboard.
  std::vector<uint8_t> ClipboardBlock() {
    const UINT format = RegisterClipboardFormatA("Tarvo Base Grafiks V8.20");
    std::vector<uint8_t> out;
    if (!OpenClipboard(nullptr)) return out;
    HANDLE data = GetClipboardData(format);
    if (data) {
      const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
      // The bytes are copied out while the memory is locked, because the handle belongs to the
      // clipboard and must not be used after CloseClipboard.
      out.assign(bytes, bytes + GlobalSize(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return out;
  }
  void ClipboardPut(const std::vector<uint8_t>& block) {
    const UINT format = RegisterClipboardFormatA("Tarvo Base Grafiks V8.20");
    // SetClipboardData wants movable memory, and once it succeeds the system owns the block, so
    // nothing is freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.size());
    std::memcpy(GlobalLock(memory), block.data(), block.size());
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, memory);
    CloseClipboard();
  }
  // Gives the address where the next record would go. An empty paste buffer gives 13, not 0,
  // because a 13-byte record stands at its front.
  int32_t PasteEnd() {
    DrawingDataAdress(0);
    const int32_t end = get_record_adress(1001);
    DrawingDataAdress(1);
    return end;
  }
  // A line and a text selected, the reference at (10, 20).
  void SelectTwo() {
    const int32_t line = Line(1, 10, 20, 30, 20);
    const int32_t text = Text(3, "Árvíztűrő tükörfúrógép");
    DesignationElemListaAdd(static_cast<int8_t>(REC_POLYLINE), line, 0);
    DesignationElemListaAdd(static_cast<int8_t>(REC_TEXT), text, 0);
    SetDesignationReference(10, 20, 0);
  }

  char names_[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE] = {};
  HWND window_ = nullptr;
};

TEST_F(ClipboardTest, CopyPutsTheSelectionWholeUnderTheFormatAndPasteTakesItBack) {
  SelectTwo();
  CopyDataToClipboard(0);
  const std::vector<uint8_t> block = ClipboardBlock();
  ASSERT_GE(block.size(), 44u);
  // The total size is at 0, the layer count at 36, 32-byte names from 40, then the record length
  // and the records. With two layers the length is at 40 + 64 = 104 and the records start at 108.
  const int32_t n = le::I32(&block[36]);
  ASSERT_EQ(n, 2);
  // The records are on layers 1 and 3. The table packs their names as entries 0 and 1 and carries
  // nothing for the unused layer 2.
  EXPECT_STREQ(reinterpret_cast<const char*>(&block[40]), "Alap");
  EXPECT_STREQ(reinterpret_cast<const char*>(&block[72]), "Feliratok");
  const int32_t length = le::I32(&block[40 + 32 * n]);
  EXPECT_EQ(le::I32(&block[0]), 44 + 32 * n + length);
  EXPECT_EQ(block.size(), size_t(44 + 32 * n + length));
  // The length takes in the 13-byte terminator, while PasteEnd stops in front of it.
  EXPECT_EQ(length, PasteEnd() + 13);
  // Shifted by minus the reference: the line starts at the origin.
  EXPECT_DOUBLE_EQ(le::F64(&block[4]), 0.0);
  const auto copied = PasteRecords();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(MessageBoxes(), 0);

  // The copy itself has filled the paste buffer and the name table; both are emptied so that what
  // is compared below can only have come from the clipboard.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  host_->BlockLayerTableCount = 0;
  std::memset(names_, 0, sizeof names_);
  // The second argument asks for the dialog and the third for placing; with both 0 the block is
  // only loaded.
  CopyDataFromClipboard(window_, 0, 0);
  EXPECT_EQ(PasteRecords(), copied);
  EXPECT_EQ(host_->BlockLayerTableCount, 2);
  EXPECT_STREQ(names_[1], "Feliratok");
  // The text arrived in CP1250 as it was written.
  const std::string cp = cp1250::FromUtf8("Árvíztűrő tükörfúrógép");
  const std::vector<uint8_t> want(cp.begin(), cp.end());
  const auto pasted = PasteRecords();
  const auto& text = pasted[1];
  EXPECT_NE(std::search(text.begin(), text.end(), want.begin(), want.end()), text.end());
  EXPECT_EQ(MessageBoxes(), 0);
}

TEST_F(ClipboardTest, PasteWithoutTheDialogPlacesAtEachClickUntilEscape) {
  SelectTwo();
  CopyDataToClipboard(0);
  CopyDataFromClipboard(window_, 0, 1);
  EXPECT_EQ(+host_->PastePlaceState, 2);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(50, 58);  // user (50, 20)
  ClickAt(60, 58);  // user (60, 20)
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[1][0], 50, 1e-6);
  EXPECT_NEAR(lines[1][2], 70, 1e-6);
  EXPECT_NEAR(lines[2][0], 60, 1e-6);
  EXPECT_EQ(IsPointInputFlag(), 1);
  // Until this cancel the command has armed a new point input after each click; now its steps are
  // cleared too.
  Answer(POINT_RESULT_CANCEL);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 1.0);
}

TEST_F(ClipboardTest, ThePlacementDialogScalesAndTurnsOnOkAndCancelKeepsAll) {
  SelectTwo();
  CopyDataToClipboard(0);
  state().PasteFactors[0] = state().PasteFactors[1] = 1.0;
  DialogAction cancel = [](HWND dialog) {
    // 0.6 lowered once gives 0.1; once more is refused.
    AutomationSetText(dialog, 1002, "0,6");
    AutomationClick(dialog, 1004);
    EXPECT_EQ(ControlText(dialog, 1002), "0.10000");
    AutomationClick(dialog, 1004);
    EXPECT_EQ(ControlText(dialog, 1002), "0.10000");
    // Changes for Cancel to drop: afterwards the factor is still 1.0 and the mirror flags are
    // still 0.
    AutomationSetText(dialog, 1002, "3");
    AutomationClick(dialog, 10333);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("CopyClipboardData", cancel);
  CopyDataFromClipboard(window_, 1, 1);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 1.0);
  EXPECT_EQ(host_->BlockMirrorFlags, 0);

  DialogAction ok = [](HWND dialog) {
    AutomationSetText(dialog, 1002, "2");
    AutomationSetText(dialog, 1005, "2,0");
    // The field shows the resulting size while typing: the line is 20 wide, times 2 makes 40.
    EXPECT_EQ(ControlText(dialog, 1008).rfind("40.00", 0), 0u);
    AutomationClick(dialog, 19001);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("CopyClipboardData", ok);
  CopyDataFromClipboard(window_, 1, 1);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(50, 58);  // user (50, 20)
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Twice as long and turned a quarter: upright from the click.
  EXPECT_NEAR(lines[1][0], 50, 1e-4);
  EXPECT_NEAR(lines[1][2], 50, 1e-4);
  // The absolute value checks the length of 40 and leaves open whether the line runs up or down.
  EXPECT_NEAR(std::fabs(lines[1][3] - lines[1][1]), 40, 1e-4);
  Answer(POINT_RESULT_CANCEL);
  // Factors taken by OK stay in the state after the placing has ended.
  EXPECT_DOUBLE_EQ(state().PasteFactors[0], 2.0);
}

TEST_F(ClipboardTest, PositioningByDialogAsksTheAngleAtEachPointAndItsCancelEnds) {
  SelectTwo();
  CopyDataToClipboard(0);
  // With 32030 switched on, a click does not place at once but first opens SzimbolPozicioBox for
  // the angle of that one copy.
  DialogAction on = [](HWND dialog) {
    AutomationClick(dialog, 32030);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("CopyClipboardData", on);
  DialogAction upright = [](HWND dialog) {
    AutomationSetText(dialog, 32026, "90");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("SzimbolPozicioBox", upright);
  CopyDataFromClipboard(window_, 1, 1);
  ClickAt(50, 58);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[1][0], lines[1][2], 1e-4);
  EXPECT_NEAR(std::fabs(lines[1][3] - lines[1][1]), 20, 1e-4);
  EXPECT_EQ(IsPointInputFlag(), 1);

  DialogAction cancel = [](HWND dialog) { AutomationClick(dialog, IDCANCEL); };
  AnswerWith("SzimbolPozicioBox", cancel);
  ClickAt(60, 58);
  // The second click only opened the box: its Cancel draws nothing, so the original and the first
  // copy remain, and the whole command ends instead of waiting for another point.
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(process_->StepCount, 0);

  // The flag goes off again for the other cases.
  DialogAction off = [](HWND dialog) {
    AutomationClick(dialog, 32030);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("CopyClipboardData", off);
  CopyDataFromClipboard(window_, 1, 1);
}

// The pixels of a control as it draws itself now.
std::vector<COLORREF> ControlPixels(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // Invalidating and updating makes the control paint before the call returns; without it the
  // pixels could still show the state before the last edit.
  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
  RECT r{};
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(control, dc);
  return pixels;
}

TEST_F(ClipboardTest, TheAngleButtonOfExactlyTheAngleIsDrawnMarked) {
  SelectTwo();
  CopyDataToClipboard(0);
  DialogAction look = [](HWND dialog) {
    // At angle 0 the quarter-turn button is unmarked, and this picture is what the later ones are
    // compared with.
    AutomationSetText(dialog, 32026, "0");
    const auto plain = ControlPixels(dialog, 19001);
    // Half a degree off must look the same as 0, which rules out a comparison that rounds to whole
    // degrees.
    AutomationSetText(dialog, 32026, "90,5");
    EXPECT_EQ(ControlPixels(dialog, 19001), plain);
    AutomationSetText(dialog, 32026, "90");
    EXPECT_NE(ControlPixels(dialog, 19001), plain);
    AutomationSetText(dialog, 32026, "-270");  // brought into 0..360: 90
    EXPECT_NE(ControlPixels(dialog, 19001), plain);
    // Angles no number of turns brings into range are taken in one step, not looped.
    AutomationSetText(dialog, 32026, "999999999999999999999999999999999999999999999999999999999999");
    AutomationSetText(dialog, 32026, "-999999999999999999999999999999999999999999999999999999999999");
    EXPECT_EQ(ControlPixels(dialog, 19001), plain);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("CopyClipboardData", look);
  CopyDataFromClipboard(window_, 1, 1);
}

TEST_F(ClipboardTest, ABlockLongerThanThePasteMemorySpillsAtARecordBoundary) {
  // Long polylines until the records pass the paste memory.
  const int32_t capacity = GetPasteDataAdress()->memoryCapacity;
  std::vector<double> pts(2 * 200);
  for (int i = 0; i < 200; ++i) {
    pts[2 * i] = i;
    pts[2 * i + 1] = (i * 7) % 13;
  }
  int32_t written = 0;
  // The points of one line take 200 * 16 = 3200 bytes, so going 20000 past the capacity leaves
  // about six records that cannot fit in memory.
  for (int32_t k = 0; written < capacity + 20000; ++k) {
    // The changing second attribute makes neighbouring records differ, so a record lost, doubled
    // or swapped at the boundary shows in the comparison.
    LineAttrib a{2, k % 32, 3};
    SetLine(&a, 200, pts.data());
    SetWriteLayer(1);
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    DesignationElemListaAdd(static_cast<int8_t>(REC_POLYLINE), address, 0);
    written = get_record_adress(1001);
  }
  SetDesignationReference(0, 0, 0);
  CopyDataToClipboard(0);
  const auto copied = PasteRecords();
  const std::vector<uint8_t> block = ClipboardBlock();
  ASSERT_GT(block.size(), size_t(capacity));

  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  CopyDataFromClipboard(window_, 0, 0);
  EXPECT_EQ(MessageBoxes(), 0);
  const RecordBufferDesc* paste = GetPasteDataAdress();
  // The memory part ends behind the last record that fits whole, so its limit stays below the
  // capacity; the records after it are read from the spill file.
  EXPECT_LT(paste->memoryLimit, capacity);
  EXPECT_NE(paste->spillOpen, 0);
  EXPECT_EQ(PasteRecords(), copied);
}

// A sound block of one line, to be damaged by the cases.
std::vector<uint8_t> SoundBlock() {
  std::vector<uint8_t> records;
  // Writes the length at both ends of the record, since the loader checks that the two agree.
  auto record = [&](uint8_t type, int16_t length) {
    std::vector<uint8_t> r(static_cast<size_t>(length));
    le::PutI16(&r[0], length);
    r[2] = 1;
    r[3] = type;
    r[8] = 1;
    le::PutI16(&r[r.size() - 2], length);
    records.insert(records.end(), r.begin(), r.end());
  };
  // The records take 13 + 20 + 13 = 46 bytes and the block 44 + 32 + 46 = 122. They start at 76,
  // 89 and 109, and the damage cases write to these offsets: 107 is the second record's trailing
  // length and 112 the terminator's type.
  record(REC_EMPTY, 13);
  record(REC_EMPTY, 20);
  record(REC_TERMINATOR, 13);
  std::vector<uint8_t> block(44 + 32 + records.size());
  le::PutU32(&block[0], static_cast<uint32_t>(block.size()));
  le::PutU32(&block[36], 1);
  std::memcpy(&block[40], "Alap", 4);
  le::PutU32(&block[72], static_cast<uint32_t>(records.size()));
  std::memcpy(&block[76], records.data(), records.size());
  return block;
}

// Each case spoils one thing in an otherwise sound block, so a refusal points to one check. A
// layer count of 200, for instance, is within 255 but needs 44 + 6400 bytes where there are 122,
// and a record length of 33 cuts off exactly the terminator.
TEST_F(ClipboardTest, DamagedAndHostileBlocksAreRefusedWithTheMessage) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"total size beyond the block", [](std::vector<uint8_t>& b) { le::PutU32(&b[0], 1u << 30); }},
      {"total size below the head", [](std::vector<uint8_t>& b) { le::PutU32(&b[0], 20); }},
      {"negative layer count", [](std::vector<uint8_t>& b) { le::PutU32(&b[36], 0xFFFFFFFFu); }},
      {"layer count past 255", [](std::vector<uint8_t>& b) { le::PutU32(&b[36], 300); }},
      {"layer count past the block", [](std::vector<uint8_t>& b) { le::PutU32(&b[36], 200); }},
      {"record length beyond the block", [](std::vector<uint8_t>& b) { le::PutU32(&b[72], 5000); }},
      {"record length short of the block", [](std::vector<uint8_t>& b) { le::PutU32(&b[72], 33); }},
      {"first record below 13", [](std::vector<uint8_t>& b) { le::PutI16(&b[76], 5); }},
      {"record past the data", [](std::vector<uint8_t>& b) { le::PutI16(&b[89], 400); }},
      {"trailing length differs", [](std::vector<uint8_t>& b) { le::PutI16(&b[107], 21); }},
      {"no terminator", [](std::vector<uint8_t>& b) { b[112] = REC_EMPTY; }},
      {"short block", [](std::vector<uint8_t>& b) { b.resize(30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without clearing the log, the message of the case before would satisfy the search.
    AutomationLogClear();
    Line(1, 0, 0, 5, 5);
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    std::vector<uint8_t> block = SoundBlock();
    c.damage(block);
    ClipboardPut(block);
    // Placing is asked for, so the step count of 0 below shows that a refused block starts no
    // command.
    CopyDataFromClipboard(window_, 0, 1);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "[011]", 0), 0);
    EXPECT_EQ(PasteEnd(), 13);
    EXPECT_EQ(process_->StepCount, 0);
  }
  // The sound block itself is taken.
  AutomationLogClear();
  // The undamaged block is the control: it shows that the refusals came from the damage. Its end
  // is 13 + 20 = 33.
  ClipboardPut(SoundBlock());
  CopyDataFromClipboard(window_, 0, 0);
  EXPECT_EQ(MessageBoxes(), 0);
  EXPECT_EQ(PasteEnd(), 33);
}

TEST_F(ClipboardTest, ANewFormatNameIsLookedForAlone) {
  SelectTwo();
  CopyDataToClipboard(0);
  EXPECT_EQ(IsDataInBaseClipboard(), 1);
  SetRegisterBaseFormat("Tarvo Szimbols Grafiks V8.20");
  // The block is still on the clipboard under the old name; only the name looked for has changed,
  // and it is found again once that is set back.
  EXPECT_EQ(IsDataInBaseClipboard(), 0);
  CopyDataFromClipboard(window_, 0, 1);
  EXPECT_EQ(process_->StepCount, 0);
  SetRegisterBaseFormat("Tarvo Base Grafiks V8.20");
  EXPECT_EQ(IsDataInBaseClipboard(), 1);
}

}  // namespace
