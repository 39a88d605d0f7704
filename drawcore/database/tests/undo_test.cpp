// Undo and redo of commands through the live flags of their records, and the log file.
#include "drawing_fixture.h"
#include "toolbar_state.h"

namespace {

using Undo = DrawingTest;

// One command: append three records, delete two older ones.
void RunCommand(DrawingTest& t, const std::vector<int32_t>& toDelete) {
  CommandTypeChange();
  for (int i = 0; i < 3; ++i) t.WriteLine(1, 2, 100.0 + i);
  for (int32_t a : toDelete) {
    set_record_sign(0, a);
    set_command_arrow();
  }
}

TEST_F(Undo, OneCommandIsUndoneAndRedoneAsAWhole) {
  EXPECT_EQ(Is_Undo_Command(1), 0);
  CommandTypeChange();
  WriteLine(1, 2, 1.0);
  WriteLine(1, 2, 2.0);
  EXPECT_EQ(Is_Undo_Command(1), 1);
  const std::vector<int32_t> before = Walk();
  RunCommand(*this, before);
  EXPECT_EQ(Walk().size(), 3u);

  CommandUndo(1);
  EXPECT_EQ(Walk(), before);
  EXPECT_EQ(Is_Undo_Command(2), 1);
  CommandUndo(2);
  const std::vector<int32_t> after = Walk();
  EXPECT_EQ(after.size(), 3u);
  EXPECT_EQ(after.front(), before.back() + 49);

  // Undo twice goes back past the first command as well.
  CommandUndo(1);
  CommandUndo(1);
  EXPECT_TRUE(Walk().empty());
  CommandUndo(2);
  EXPECT_EQ(Walk(), before);
}

// The buttons follow the log: after the last command is undone nothing is left to
// undo and the redo is offered; after its redo it is the other way round.
TEST_F(Undo, ButtonStatesFollowTheLogToItsStartAndBack) {
  CommandTypeChange();
  WriteLine(1, 2, 1.0);
  CommandTypeChange();
  WriteLine(1, 2, 2.0);
  struct Step {
    int32_t kind;  // 0 none, 1 undo, 2 redo
    int32_t undo, redo;
  } steps[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {2, 1, 1}, {2, 1, 0}, {1, 1, 1}, {1, 0, 1}};
  for (const Step& step : steps) {
    if (step.kind) CommandUndo(step.kind);
    EXPECT_EQ(Is_Undo_Command(1), step.undo) << &step - steps;
    EXPECT_EQ(Is_Undo_Command(2), step.redo) << &step - steps;
  }
  EXPECT_TRUE(Walk().empty());
  CommandUndo(2);
  EXPECT_EQ(Walk().size(), 1u);
}

TEST_F(Undo, NothingToUndoBeepsAndKeepsTheWorkAreaText) {
  const double pos[2] = {0, 0};
  SetText(nullptr, 5, pos, "alfa1");
  CommandUndo(1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  char chars[8] = {};
  int32_t n = 0;
  GetText(nullptr, &n, nullptr, chars);
  EXPECT_EQ(std::string(chars, n), "alfa1");
}

TEST_F(Undo, CommandNumbersWrapFrom255To1) {
  WriteLine(1, 2);  // logged under number 1
  int32_t number = 0;
  for (int i = 0; i < 255; ++i) number = CommandTypeChange();
  EXPECT_EQ(number, 1);
  EXPECT_EQ(CommandTypeChange(), 2);
  SetCommandTypeBefore();
  SetCommandTypeBefore();
  EXPECT_EQ(CommandTypeChange(), 2);
  // Number 255 and the wrapped number 1 are different commands.
  for (int i = 0; i < 253; ++i) CommandTypeChange();
  WriteLine(1, 2, 5.0);
  CommandTypeChange();
  WriteLine(1, 2, 6.0);
  CommandUndo(1);
  EXPECT_EQ(Walk().size(), 2u);
}

TEST_F(Undo, LogHoldsFiveByteEntriesInTheWorkFolder) {
  CommandTypeChange();
  const int32_t at = get_record_adress(1001);
  WriteLine(1, 2);
  set_record_sign(0, at);
  set_command_arrow();
  std::string log;
  for (const auto& e : std::filesystem::directory_iterator(drive_.Linux("TarvoWin32/Tmp"))) {
    FILE* f = std::fopen(e.path().c_str(), "rb");
    uint8_t bytes[16];
    const size_t n = std::fread(bytes, 1, sizeof(bytes), f);
    std::fclose(f);
    if (e.path().filename().string().rfind("undo_", 0) == 0 && n == 10) log.assign(bytes, bytes + n);
  }
  ASSERT_EQ(log.size(), 10u);
  int32_t address = 0;
  std::memcpy(&address, log.data(), 4);
  EXPECT_EQ(address, at);
  EXPECT_EQ(static_cast<uint8_t>(log[4]), 2);
  std::memcpy(&address, log.data() + 5, 4);
  EXPECT_EQ(address, at);
}

// A clear of the log (every drawing load makes one) leaves nothing to undo or redo and
// an empty file, and the commands after it are undone as before.
TEST_F(Undo, AClearedLogIsEmptyAndTakesTheNextCommands) {
  // The bytes of every buffer's log in the work folder, -1 without any.
  const auto logBytes = [&] {
    intmax_t bytes = -1;
    for (const auto& e : std::filesystem::directory_iterator(drive_.Linux("TarvoWin32/Tmp")))
      if (e.path().filename().string().rfind("undo_", 0) == 0)
        bytes = std::max<intmax_t>(bytes, 0) + intmax_t(e.file_size());
    return bytes;
  };
  for (int round = 0; round < 3; ++round) {
    CommandTypeChange();
    WriteLine(1, 2, 1.0);
    RunCommand(*this, Walk());
    EXPECT_EQ(Is_Undo_Command(1), 1);
    CommandUndo(1);
    EXPECT_EQ(Is_Undo_Command(2), 1);
    all_command_arrow_clear();
    EXPECT_EQ(Is_Undo_Command(1), 0) << round;
    EXPECT_EQ(Is_Undo_Command(2), 0) << round;
    EXPECT_EQ(logBytes(), 0) << round;
    all_command_arrow_clear();
    EXPECT_EQ(logBytes(), 0) << round;
  }
  const std::vector<int32_t> before = Walk();
  RunCommand(*this, before);
  CommandUndo(1);
  EXPECT_EQ(Walk(), before);
  CommandUndo(2);
  EXPECT_EQ(Walk().size(), 3u);
}

TEST_F(Undo, InteractionBitBlocksTheButtons) {
  WriteLine(1, 2);
  host_->InteractionBits = 4;
  EXPECT_EQ(Is_Undo_Command(1), 0);
  host_->InteractionBits = 0;
  EXPECT_EQ(Is_Undo_Command(1), 1);
  EXPECT_EQ(Is_Undo_Command(3), 1);
}

// The toolbar below the database reads the log of whichever buffer is selected.
std::vector<std::pair<int32_t, int32_t>> g_UndoButtons;
void UndoButtonsShown(int32_t, int32_t, int32_t undo, int32_t redo, int32_t, int32_t, int32_t, int32_t) {
  g_UndoButtons.emplace_back(undo, redo);
}

TEST_F(Undo, TheToolbarOffersWhatTheSelectedBuffersLogHolds) {
  g_UndoButtons.clear();
  // The database fills the host record's link to the drawing's undo buffer when it
  // first attaches its memory; each case here has a record of its own.
  host_->DrawingUndoRef = &DrawingDataAdressExt(nullptr, 0)->undo;
  host_->EnableToolbarProc = UndoButtonsShown;
  host_->ToolbarCallbacksOn = 1;
  SetEnabledToolBar(0);
  CommandTypeChange();
  WriteLine(1, 2);
  SetEnabledToolBar(0);
  CommandUndo(1);  // renews the toolbar itself
  RecordBufferDesc page{};
  ASSERT_EQ(LockPageMemoryAll(&page, "Lap", 1, 70000, 0), 0);
  RecordBufferDesc* saved = DrawingDataAdressExt(&page, 1);
  SetEnabledToolBar(0);  // a buffer without a log offers both
  DrawingDataAdressExt(saved, 1);
  UnLockPageMemoryAll(&page);
  host_->InteractionBits = 4;
  SetEnabledToolBar(0);
  host_->InteractionBits = 0;
  host_->EnableToolbarProc = nullptr;
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
  EXPECT_EQ(g_UndoButtons, expected);
}

TEST_F(Undo, PageBufferWithoutUndoLogsNothing) {
  RecordBufferDesc page{};
  ASSERT_EQ(LockPageMemoryAll(&page, "Lap", 1, 70000, 0), 0);
  RecordBufferDesc* saved = DrawingDataAdressExt(&page, 1);
  grafik_layers_clear();
  EXPECT_EQ(CommandTypeChange(), 0);
  WriteLine(1, 2);
  EXPECT_EQ(Is_Undo_Command(1), 1);
  CommandUndo(1);
  EXPECT_EQ(Walk().size(), 1u);
  DrawingDataAdressExt(saved, 1);
  UnLockPageMemoryAll(&page);
}

}  // namespace
