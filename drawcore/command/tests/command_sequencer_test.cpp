// The command sequencer: set-up defaults, the step chain, the hooks of the host record
// and the standard steps that end a command.
#include "command_fixture.h"

namespace {

// The cases fill the command's step table with small recording functions, start it with
// CommandProcessing and compare what ran, what the host's hooks were told and what the command
// record holds afterwards. Steps and hooks are plain function pointers that cannot carry a test
// object, so they write into globals, which SetUp clears because they outlive a case. Nothing
// drives the chain from outside: a step goes on by calling CommandProcessing itself, and running
// past the last step clears the command.
std::vector<int32_t> g_Ran;
// Returning the result of the call passes a later step's value back through the earlier ones to
// whoever started the command.
int32_t StepA() { g_Ran.push_back(1); return CommandProcessing(); }
int32_t StepB() { g_Ran.push_back(2); return CommandProcessing(); }
// Does not call on, so the command stays set up at this step until the next CommandProcessing.
int32_t StepStops() { g_Ran.push_back(3); return 7; }
// Is not called here; the cases only compare its address.
void Band(int32_t) {}

std::vector<int32_t> g_StepHookCalls;
std::vector<int32_t> g_RedrawHookCalls;
int g_ClearedCalls = 0;
std::vector<int32_t> g_ToolbarEnabled;
void StepHook(int32_t v) { g_StepHookCalls.push_back(v); }
void RedrawHook(int32_t v) { g_RedrawHookCalls.push_back(v); }
void ClearedHook() { ++g_ClearedCalls; }
void ToolbarProc(int32_t id, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  g_ToolbarEnabled.push_back(id);
}

class SequencerTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Ran.clear();
    g_StepHookCalls.clear();
    g_RedrawHookCalls.clear();
    g_ClearedCalls = 0;
    g_ToolbarEnabled.clear();
  }
};

TEST_F(SequencerTest, ZeroArgumentsKeepTheClearedDefaultsAndAThirteenthStepIsRefused) {
  // Read before the first ProcessItem, to show that a null band leaves the slot as it was.
  const RubberBandProc defaultBand = process_->RubberBands[0];
  // The flag 256 has its low eight bits zero and reads back as 0. The null instance leaves the
  // base library there.
  ProcessItem(StepA, nullptr, 0, nullptr, 256);
  ProcessItem(StepB, Band, 28, reinterpret_cast<HINSTANCE>(0x1234), 11);
  EXPECT_EQ(process_->RubberBands[0], defaultBand);
  EXPECT_EQ(process_->ResourceInstances[0], library_);
  EXPECT_EQ(process_->Flags[0], 0);
  EXPECT_EQ(process_->PromptIds[0], 0);
  EXPECT_EQ(process_->RubberBands[1], &Band);
  EXPECT_EQ(process_->PromptIds[1], 28);
  EXPECT_EQ(process_->ResourceInstances[1], reinterpret_cast<HINSTANCE>(0x1234));
  EXPECT_EQ(process_->Flags[1], 11);
  EXPECT_EQ(process_->CurrentStep, -1);

  // Slots 0 and 1 are taken, so ten more fill the twelve.
  for (int i = 2; i < 12; ++i) ProcessItem(StepA, nullptr, 0, nullptr, 0);
  const CommandProcess before = *process_;
  // The refused step must change no field, which is why the whole record is compared and not just
  // the count.
  ProcessItem(StepB, Band, 99, nullptr, 5);
  EXPECT_EQ(process_->StepCount, 12);
  EXPECT_EQ(std::memcmp(&before, process_, sizeof before), 0);

  EXPECT_EQ(ProcessParam(77)->Parameter, 77);
  ProcessClear();
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(process_->Parameter, 0);
  EXPECT_EQ(process_->StepFunctions[5], &NoFunction);
}

TEST_F(SequencerTest, StepsRunInOrderAndRunningPastTheLastClearsTheCommand) {
  host_->CommandClearedHook = ClearedHook;
  EXPECT_EQ(CommandProcessing(), 0);  // nothing set up
  ProcessItem(StepA, nullptr, 0, nullptr, 0);
  ProcessItem(StepB, nullptr, 0, nullptr, 0);
  ProcessItem(StepStops, nullptr, 0, nullptr, 0);
  // The 7 of the last step comes back through both earlier ones.
  EXPECT_EQ(CommandProcessing(), 7);
  EXPECT_EQ(g_Ran, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(process_->CurrentStep, 2);
  EXPECT_EQ(g_ClearedCalls, 0);
  // The current step is 2, the last one, so this call runs past the end and clears the command.
  CommandProcessing();
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(process_->CurrentStep, -1);
  EXPECT_EQ(g_ClearedCalls, 1);
  // A clear while idle does not tell the module again.
  ProcessClear();
  EXPECT_EQ(g_ClearedCalls, 1);
}

TEST_F(SequencerTest, StepHookRunsFromTheThirdStepOnOrFromTheFirstWhenTheCommandAsksForIt) {
  host_->StepHook = StepHook;
  for (int i = 0; i < 4; ++i) ProcessItem(StepA, nullptr, 0, nullptr, 0);
  CommandProcessing();
  // Steps count from 0, so of four steps only the third and fourth are announced.
  EXPECT_EQ(g_StepHookCalls, (std::vector<int32_t>{1, 1}));  // before steps 2 and 3
  EXPECT_EQ(host_->CommandMenuBits, 0);                       // cleared at the end

  g_StepHookCalls.clear();
  for (int i = 0; i < 2; ++i) ProcessItem(StepA, nullptr, 0, nullptr, 0);
  // Bit 0x100 has to be set again for each command, as clearing drops it. Without it a command of
  // two steps would never reach the third and the hook would stay silent.
  host_->CommandMenuBits = 0x100;
  CommandProcessing();
  EXPECT_EQ(g_StepHookCalls, (std::vector<int32_t>{1, 1}));
}

TEST_F(SequencerTest, ClearResetsTheHostsCommandFieldsAndCallsItsHooks) {
  host_->ToolbarCallbacksOn = 1;
  host_->EnableToolbarProc = ToolbarProc;
  host_->CommandRedrawHook = RedrawHook;
  host_->PastePlaceState = 2;
  host_->CommandMenuBits = 0x80000101;
  host_->CommandMenuId = 307;
  // 0xC0000017 has bits 0, 1, 2, 4, 30 and 31 set; only 0 and 1 are left, which makes 3.
  host_->InteractionBits = static_cast<int32_t>(0xC0000017u);
  state().PointStatus = 3;
  ProcessClear();  // idle: the redraw hook and the toolbar still hear of it
  EXPECT_EQ(g_RedrawHookCalls, (std::vector<int32_t>{0}));
  EXPECT_EQ(g_ToolbarEnabled, (std::vector<int32_t>{0}));
  EXPECT_EQ(host_->CommandRedrawHook, nullptr);
  EXPECT_EQ(host_->PastePlaceState, 0);
  EXPECT_EQ(host_->CommandMenuBits, 0);
  EXPECT_EQ(host_->CommandMenuId, 0);
  EXPECT_EQ(host_->InteractionBits, 0x3);  // bits 2, 4, 30 and 31 go
  EXPECT_EQ(state().PointStatus, 0);
  EXPECT_EQ(g_ClearedCalls, 0);

  // Drawing into another window: the command's redraw hook is not called.
  HWND other = nullptr;
  host_->ActiveWindowRef = &other;
  // The clear above has set the hook to null, so it is put back; the count staying at 1 then comes
  // from the window alone.
  host_->CommandRedrawHook = RedrawHook;
  ProcessClear();
  EXPECT_EQ(g_RedrawHookCalls.size(), 1u);
  // other is a local variable, so the host record must not keep its address after the case.
  host_->ActiveWindowRef = &active_;
}

TEST_F(SequencerTest, EscapeStepGoesOnOnlyAfterAPointOrTheRightButton) {
  struct Case {
    uint8_t status;
    bool goesOn;
  } cases[] = {{1, true}, {200, true}, {2, false}, {3, false}, {101, false}, {0, false}};
  for (const Case& c : cases) {
    g_Ran.clear();
    g_ClearedCalls = 0;
    host_->CommandClearedHook = ClearedHook;
    ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
    ProcessItem(StepStops, nullptr, 0, nullptr, 0);
    // Set anew in each round, like the point status below, because ProcessClear resets both to 0.
    host_->PastePlaceState = 1;
    // Puts a known text on the line, so that prompt 114 appearing, or not, can be told apart.
    MessageLine(2, nullptr);
    state().PointStatus = c.status;
    CommandProcessing();
    EXPECT_EQ(g_Ran.size(), c.goesOn ? 1u : 0u) << int(c.status);
    EXPECT_EQ(host_->PastePlaceState, c.goesOn ? 1 : 0) << int(c.status);
    EXPECT_EQ(MessageLineText(), BaseText(c.goesOn ? 2 : 114)) << int(c.status);
    EXPECT_EQ(g_ClearedCalls, c.goesOn ? 0 : 1) << int(c.status);
    // Where the chain went on, StepStops is still pending and would take the first slot of the
    // next round.
    ProcessClear();
  }
}

TEST_F(SequencerTest, FunctionEndShowsItsOwnPromptAndAnEmptySlotShowsABox) {
  ProcessItem(StepA, nullptr, 0, nullptr, 0);
  ProcessItem(FunctionEnd, nullptr, 104, nullptr, 0);
  CommandProcessing();
  EXPECT_EQ(MessageLineText(), BaseText(104));
  EXPECT_EQ(process_->StepCount, 0);

  // With no prompt of its own, the ending step falls back to prompt 2.
  ProcessItem(FunctionEnd, nullptr, 0, nullptr, 0);
  CommandProcessing();
  EXPECT_EQ(MessageLineText(), BaseText(2));

  // A set-up that counted two steps but filled one.
  std::string shown;
  // The box is answered from inside the call that opens it, so the answer has to be in place
  // before CommandProcessing.
  AutomationAnswerDialog(
      "BaseMessageBox",
      [](HWND dialog, const char*, void* context) {
        char text[300] = {};
        GetDlgItemTextA(dialog, 2049, text, sizeof text);
        *static_cast<std::string*>(context) = text;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &shown);
  ProcessItem(StepA, nullptr, 0, nullptr, 0);
  // Slot 1 still holds the NoFunction that clearing put there. StepA moves on to it, and it shows
  // the slot's prompt in a box and ends the command.
  process_->StepCount = 2;
  process_->PromptIds[1] = 114;
  CommandProcessing();
  EXPECT_EQ(shown, BaseText(114));
  EXPECT_EQ(process_->StepCount, 0);
}

}  // namespace
