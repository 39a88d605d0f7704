// The command rows of the logical clipboard's copy and paste.
#include "clipboard/clipboard_commands.h"

#include "ui/circuit_command_starts.h"
#include "clipboard/logical_clipboard.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {ClipboardCommandId::kLogicalCopy, C::kCommand, [] { circuit::WriteLogicalClipboard(); }},
    {ClipboardCommandId::kLogicalPaste, ClipboardCommandId::kLogicalPasteIdentified, C::kCommand,
     [](int32_t id) { circuit::ReadLogicalClipboard(id == ClipboardCommandId::kLogicalPaste ? 0 : 1); }},
};

}  // namespace

std::span<const ModuleCommand> ClipboardCommands() { return kRows; }
