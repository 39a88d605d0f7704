// The part exchange command's pick: a raster point snapped as every raster edit command
// snaps it, under its prompt, with the command's button pressed.
#include "parts/part_exchange_pick.h"

#include <gtest/gtest.h>

#include "command_sequencer.h"
#include "parts_dialog_fixture.h"

namespace {

class PartExchangePick : public PartsDialogTest {};

TEST_F(PartExchangePick, ThePickIsARasterPointUnderItsPrompt) {
  StartPartExchangePick();
  const CommandProcess* process = ProcessParam(ProcessParamGet());
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->PromptIds[0], 404);
  EXPECT_EQ(process->Flags[0], 11);
  EXPECT_NE(process->StepFunctions[1], nullptr) << "the exchange step follows the point";
  ProcessClear();
}

}  // namespace
