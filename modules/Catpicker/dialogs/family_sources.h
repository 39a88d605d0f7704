// What a family's list keeps of the sources it opened over one run: each source's rows
// and states, the run's filters, whether a row was taken; and what the families' hooks do
// with it alike, whatever their rows, states and filters are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/all_sources_list.h"
#include "volmarkmain.h"

namespace catpicker {

template <class Row, class State, class Filters>
struct FamilySources {
  // A source's rows, the state its state file gave and the state the user has left in it.
  struct Source {
    std::vector<Row> rows;
    State fromFile{};
    State working{};
  };

  Source sources[kListSources];
  Filters filters{}, stored{};
  bool taken = false;

  const Row& RowAt(int32_t source, size_t row) const { return sources[source].rows[row]; }
  size_t RowCount(int32_t source) const { return sources[source].rows.size(); }

  // A run's start: no source read, the filters empty, no row taken.
  void Begin() {
    for (Source& source : sources) source = Source{};
    filters = stored = Filters{};
    taken = false;
  }
  // A newly opened source, its rows still to be read: its state file's state over
  // `empty`, and the state the user starts from there, the caller's `preset` in the
  // caller's source when the run starts from the caller's item.
  Source& StatesRead(int32_t index, const ListSlot& slot, const std::string& stateFile, const State& empty,
                     const State& preset) {
    Source& source = sources[index];
    source = Source{};
    source.fromFile = empty;
    LoadDataState(stateFile.c_str(), &source.fromFile, sizeof source.fromFile);
    source.working = Selection().run.startFromMarked && slot.markedSource ? preset : source.fromFile;
    return source;
  }
  // A run's end: the rows forgotten, the states kept until the next start.
  void RowsForget() {
    for (Source& source : sources) source.rows.clear();
  }
  // The "last selection" radio: every loaded source back at its state file's state.
  void FileStatesBack() {
    for (int32_t index = 0; index < kListSources; ++index)
      if (ListSlotAt(index).loaded) sources[index].working = sources[index].fromFile;
  }
  // The "marked item" radio: the loaded source of the caller's item takes the caller's
  // preset.
  void PresetInMarked(const State& preset) {
    for (int32_t index = 0; index < kListSources; ++index)
      if (ListSlotAt(index).loaded && ListSlotAt(index).markedSource) sources[index].working = preset;
  }
  // The chosen source's state as it is kept: marked changed and written to its state file
  // (the file's copy is marked unchanged, the state handed back keeps the mark).
  State Kept(int32_t source, const std::string& stateFile) const {
    State kept = sources[source].working;
    kept.changed = 1;
    State written = kept;
    SaveDataState(stateFile.c_str(), &written, sizeof written);
    return kept;
  }
};

}  // namespace catpicker
