// The command table of a module's window procedure: each command id range with the way
// the command is started before its feature runs, and the runner of those starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "win32.h"

namespace modulelib {

// How a command is started before its feature runs.
enum class ModuleCommandStart : uint8_t {
  kNone,      // the feature alone
  kFull,      // selection window cleared, command noted, running command ended
  kPageTool,  // the page tools' start: the point input held around the feature
};
enum class ModuleCommandAfter : uint8_t { kNothing, kEnableAll, kEnableExact };
// The word of the host record that takes the command state bit: the page modules note
// it among the interaction bits, the circuit module in its command flag word.
enum class ModuleCommandStateWord : uint8_t { kInteraction, kCommandMenu };

// What the window procedure answers for a command: 0, 1, or the previous procedure's
// answer when the feature leaves the command to it.
enum class ModuleCommandOutcome : uint8_t { kDone, kDoneOne, kPassOn };

// A module's start of its commands in one value, for tables that name their starts.
struct ModuleCommandPattern {
  ModuleCommandStart start = ModuleCommandStart::kNone;
  bool clearWithId = false;
  bool press = false;
  ModuleCommandAfter after = ModuleCommandAfter::kNothing;
  bool commandState = false;
  ModuleCommandStateWord stateWord = ModuleCommandStateWord::kInteraction;
  constexpr bool operator==(const ModuleCommandPattern&) const = default;
};

// The feature a row runs: the feature's own entry where it takes nothing or only the
// command id, a function of the window procedure's arguments, or one that says what the
// window procedure answers.
class ModuleCommandAction {
 public:
  using Feature = void (*)(HWND window, int32_t id, LPARAM lParam);
  using Entry = void (*)();
  using IdEntry = void (*)(int32_t id);
  using Answer = ModuleCommandOutcome (*)(HWND window, int32_t id, LPARAM lParam);

  template <class F>
  constexpr ModuleCommandAction(F f) {
    if constexpr (std::is_convertible_v<F, Answer>) answer_ = f;
    else if constexpr (std::is_convertible_v<F, Feature>) feature_ = f;
    else if constexpr (std::is_convertible_v<F, IdEntry>) idEntry_ = f;
    else {
      static_assert(std::is_convertible_v<F, Entry>, "a command's feature takes (), (id) or (window, id, lParam)");
      entry_ = f;
    }
  }
  ModuleCommandOutcome operator()(HWND window, int32_t id, LPARAM lParam) const;

 private:
  Feature feature_ = nullptr;
  Entry entry_ = nullptr;
  IdEntry idEntry_ = nullptr;
  Answer answer_ = nullptr;
};

struct ModuleCommand {
  constexpr ModuleCommand(int32_t first, int32_t last, ModuleCommandStart start, bool clearWithId, bool press,
                          ModuleCommandAfter after, bool commandState, ModuleCommandAction feature)
      : first(first), last(last), start(start), clearWithId(clearWithId), press(press), after(after),
        commandState(commandState), feature(feature) {}
  constexpr ModuleCommand(int32_t first, int32_t last, const ModuleCommandPattern& p, ModuleCommandAction feature)
      : first(first), last(last), start(p.start), clearWithId(p.clearWithId), press(p.press), after(p.after),
        commandState(p.commandState), stateWord(p.stateWord), feature(feature) {}
  constexpr ModuleCommand(int32_t id, const ModuleCommandPattern& p, ModuleCommandAction feature)
      : ModuleCommand(id, id, p, feature) {}

  constexpr ModuleCommandPattern pattern() const {
    return {start, clearWithId, press, after, commandState, stateWord};
  }

  int32_t first, last;
  ModuleCommandStart start;
  bool clearWithId;   // the selection window is cleared with the command's id, else with 0
  bool press;         // the command's toolbar button is pressed before the feature
  ModuleCommandAfter after;
  bool commandState;  // the host's command state bit is set before the feature
  ModuleCommandStateWord stateWord = ModuleCommandStateWord::kInteraction;
  ModuleCommandAction feature;
};

// The entry of `table` whose range holds `id`, or null.
const ModuleCommand* ModuleCommandFind(const ModuleCommand* table, size_t count, int32_t id);
template <size_t N>
const ModuleCommand* ModuleCommandFind(const ModuleCommand (&table)[N], int32_t id) {
  return ModuleCommandFind(table, N, id);
}
// Starts the command as its entry says and runs its feature.
ModuleCommandOutcome ModuleCommandRun(const ModuleCommand& command, HWND window, int32_t id, LPARAM lParam);

// The commands every page module of the field's plans answers alike, with their starts:
// the module's end (101, 21002, 21004), the texts of all pages (655-658), the pages
// (1001, 1003, 1010, 8801, 13003-13005, 13007, 13801), the page titles and the contents
// table (13008-13010), the symbol tools (13013-13016) and the markers (31724-31736).
// Null for any other id.
const ModuleCommand* PageModuleCommandOf(int32_t id);

}  // namespace modulelib
