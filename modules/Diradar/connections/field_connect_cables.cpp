// The field connect cables of a multi-field run (connection analyses layer).
#include "field_connect_cables.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "frame/file_beside.h"
#include "frame/worker.h"
#include "page_wire_file.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "stores/cable_file.h"
#include "stores/field_connect_record.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "base/analysis_fields.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCables = 1022;
constexpr int32_t kMessageNoFile = 771;
constexpr int32_t kMessageWrite = 772;

// One cable reaching the receiving field: where each of its cores arrives there, and once
// collected the cable's entry.
struct FieldConnectionCable {
  CableSearchCore cores[kFieldConnectCores]{};
  std::unique_ptr<FieldConnectCableData> entry;
};
using CableLevel = std::vector<std::unique_ptr<FieldConnectionCable>>;  // by cable - 1

// By receiving field X, field A of the page connection and field C of the cable: the key
// order is the order of the file's records.
using Key = std::tuple<int32_t, int32_t, int32_t>;
std::map<Key, CableLevel> g_tree;

bool InPage(const PageWireRecord& r) { return r.Page >= 1 && r.Page <= 512 && r.Column <= 80 && r.Row <= 49; }

bool PointsAt(const PageWireRecord& from, const PageWireRecord& to) {
  return from.PartnerPage == to.Page && from.PartnerColumn == to.Column && from.PartnerRow == to.Row;
}

// The core mark in field A's table that a record R of field X is joined with both ways.
const PageWireRecord* CoreMarkJoined(int32_t x, int32_t a, const PageWireRecord& r) {
  const PageConnectionTable& table = FieldPageConnectionTable(a);
  for (int32_t j = 0; j < table.count; ++j) {
    const PageWireRecord& q = table.records[j];
    if (q.PartnerField == x && q.State == 1 && PointsAt(q, r) && PointsAt(r, q)) return &q;
  }
  return nullptr;
}

std::string FilePath(int32_t x) {
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, x, folder);
  return std::string(folder) + "Kabelok.000";
}

void FileFault(int32_t id, const std::string& path) {
  ErrorListAddMessage(id, -1, -1, -1);
  HibaNaplo(kErrorContinuation, ("File: " + path).c_str());
}

// The field whose places and cable files the collection reads.
bool FieldOpenForCables(int32_t field) {
  if (FieldUnit().currentField != field || !FieldUnit().fieldOpen) {
    if (AnalysisFieldSwitch(Worker().progressDialog, field) != 0) return false;
  }
  PlacesRead(1, 0);
  PlaceOrderIndexBuild();
  CableFieldFolderSet(field);
  return true;
}

// One cable of a receiving field's file: field A of its page connection, its cable field
// and number (the file's record order), its data and its core block.
struct KeptCable {
  Key key;
  FieldConnectCableData data{};
  std::vector<uint8_t> cores;
};

// The cables of the field's V10.0 file that arrive through a field whose page connections
// this run did not read. A file of another version, or one whose counts and offsets do not
// fit its size, gives none: the run's own cables replace it.
std::vector<KeptCable> KeptFieldConnectCables(const std::string& path) {
  std::vector<KeptCable> kept;
  std::ifstream in(PlatformMapPathStr(path.c_str()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < static_cast<size_t>(kFieldConnectHeaderSize) ||
      std::memcmp(bytes.data(), kFieldConnectIdV100, kFieldConnectIdSize) != 0)
    return kept;
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + kFieldConnectIdSize, sizeof count);
  if (count < 0 || static_cast<size_t>(count) > (bytes.size() - kFieldConnectHeaderSize) / kFieldConnectEntrySize)
    return kept;
  for (int32_t i = 0; i < count; ++i) {
    FieldConnectCableEntry record{};
    std::memcpy(&record, bytes.data() + kFieldConnectHeaderSize + static_cast<size_t>(i) * kFieldConnectEntrySize,
                sizeof record);
    const int32_t a = record.DrawingField + 1;
    const int32_t c = record.CableField + 1;
    const int32_t cable = record.CableNumber;
    const int32_t offset = record.CoreBlockOffset;
    const size_t coreBytes = static_cast<size_t>(record.data.CoreCount) * sizeof(CableSearchCore);
    if (record.data.CoreCount > kFieldConnectCores || cable < 1 || cable > kCables || offset < 0 ||
        static_cast<size_t>(offset) > bytes.size() || bytes.size() - static_cast<size_t>(offset) < coreBytes)
      return {};
    if (FieldPageWireLoaded(a)) continue;
    KeptCable& k = kept.emplace_back();
    k.key = Key{a, c, cable};
    k.data = record.data;
    k.cores.assign(bytes.begin() + offset, bytes.begin() + offset + static_cast<std::ptrdiff_t>(coreBytes));
  }
  return kept;
}

}  // namespace

int32_t AddFieldConnectionCore(int32_t x, int32_t a, int32_t c, int32_t cable, int32_t core, int32_t page,
                               int32_t column, int32_t row) {
  if (x < 0 || x > 254 || a < 1 || a > 255 || c < 1 || c > 255 || cable < 1 || cable > kCables || core < 1 ||
      core > kFieldConnectCores || page < 1 || page > 512 || column < 0 || column > 80 || row < 0 || row > 49)
    return 1;
  try {
    CableLevel& level = g_tree[Key{x, a, c}];
    if (level.empty()) level.resize(kCables);
    std::unique_ptr<FieldConnectionCable>& node = level[static_cast<size_t>(cable - 1)];
    if (!node) node = std::make_unique<FieldConnectionCable>();
    CableSearchCore& slot = node->cores[core - 1];
    slot.ArrivalPage = static_cast<int16_t>(page);
    slot.ArrivalColumn = static_cast<uint8_t>(column);
    slot.ArrivalRow = static_cast<uint8_t>(row);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

void FillFieldConnectCableEntry(int32_t x, int32_t a, int32_t c, int32_t cable) {
  const auto level = g_tree.find(Key{x, a, c});
  if (level == g_tree.end() || cable < 1 || cable > kCables) return;
  FieldConnectionCable* node = level->second[static_cast<size_t>(cable - 1)].get();
  if (!node || !node->entry) return;
  FieldConnectCableFill(cable - 1, *node->entry, node->cores);
}

void CollectFieldPairCables(int32_t x, int32_t a, int32_t c) {
  const auto level = g_tree.find(Key{x, a, c});
  if (level == g_tree.end()) return;
  // A field without that cable file has none of its cables; reading makes no file there.
  if (GetFileAttributesA(CableFileNameMake(c).c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (CableFileRead(c) == -1) return;
  for (int32_t cable = 1; cable <= kCables; ++cable) {
    FieldConnectionCable* node = level->second[static_cast<size_t>(cable - 1)].get();
    if (!node || node->entry) continue;
    node->entry.reset(new (std::nothrow) FieldConnectCableData{});
    if (node->entry && CableRecordRead(cable - 1, 2) == 2) FillFieldConnectCableEntry(x, a, c, cable);
  }
}

void CollectFieldConnectionCables() {
  const int32_t remembered = FieldUnit().currentField;
  const CableStoreKept kept;
  int32_t openA = -1;
  for (auto& [key, level] : g_tree) {
    const auto [x, a, c] = key;
    if (!WorkerKeepRunning()) break;
    if (a != openA) {
      if (!FieldOpenForCables(a)) break;
      openA = a;
    }
    CollectFieldPairCables(x, a, c);
  }
  // The run goes on in the field it was in.
  if (openA > 0 && remembered > 0 && remembered != openA) AnalysisFieldSwitch(Worker().progressDialog, remembered);
}

int32_t FieldConnectionCableCount(int32_t x) {
  int32_t count = 0;
  for (const auto& [key, level] : g_tree) {
    if (std::get<0>(key) != x) continue;
    for (const auto& node : level) count += node && node->entry ? 1 : 0;
  }
  return count;
}

void WriteFieldConnectCablesFile() {
  for (int32_t x = 0; x <= 254; ++x) {
    if (!WorkerKeepRunning()) return;
    const auto first = g_tree.lower_bound(Key{x, 0, 0});
    const std::string path = FilePath(x);
    const bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // A field the run analysed that no cable it read reaches any more keeps no list of the
    // cables that once did: its file is written with none of them (only those of fields
    // the run did not read), so that the cable search of the circuit module finds no stale
    // cable there and no missing file either.
    const bool reached = first != g_tree.end() && std::get<0>(first->first) == x;
    if (!reached && !(FieldPageWireLoaded(x) && exists)) continue;
    std::vector<KeptCable> cables;
    try {
      // The cables that come in through fields this run did not read stay listed: the run
      // could not see them, so they have not gone.
      if (exists) cables = KeptFieldConnectCables(path);
      for (auto it = first; it != g_tree.end() && std::get<0>(it->first) == x; ++it) {
        const auto [rx, a, c] = it->first;
        for (int32_t cable = 1; cable <= kCables; ++cable) {
          const FieldConnectionCable* node = it->second[static_cast<size_t>(cable - 1)].get();
          if (!node || !node->entry) continue;
          if (!WorkerKeepRunning()) return;  // the field's old file stays whole
          KeptCable& k = cables.emplace_back();
          k.key = Key{a, c, cable};
          k.data = *node->entry;
          const size_t coreBytes = static_cast<size_t>(k.data.CoreCount) * sizeof(CableSearchCore);
          const auto* cores = reinterpret_cast<const uint8_t*>(node->cores);
          k.cores.assign(cores, cores + coreBytes);
        }
      }
    } catch (const std::bad_alloc&) {
      continue;
    }
    std::stable_sort(cables.begin(), cables.end(),
                     [](const KeptCable& l, const KeptCable& r) { return l.key < r.key; });
    FileBeside file(path);
    if (!file.Open()) {
      FileFault(kMessageNoFile, path);
      return;
    }
    const int32_t n = static_cast<int32_t>(cables.size());
    // The core blocks follow the records in record order, so each block's offset is known
    // before anything is written.
    int32_t offset = kFieldConnectHeaderSize + n * static_cast<int32_t>(sizeof(FieldConnectCableEntry));
    file.Write(kFieldConnectIdV100, kFieldConnectIdSize);
    file.Write(&n, sizeof n);
    for (const KeptCable& k : cables) {
      FieldConnectCableEntry record{};
      record.CoreBlockOffset = offset;
      record.DrawingField = static_cast<uint8_t>(std::get<0>(k.key) - 1);
      record.CableField = static_cast<uint8_t>(std::get<1>(k.key) - 1);
      record.CableNumber = static_cast<int16_t>(std::get<2>(k.key));
      record.data = k.data;
      file.Write(&record, sizeof record);
      offset += static_cast<int32_t>(k.cores.size());
    }
    for (const KeptCable& k : cables) file.Write(k.cores.data(), k.cores.size());
    if (!file.Commit()) {
      FileFault(kMessageWrite, path);
      HibaNaplo(kErrorContinuation, FileWriteFailureText(path, file.Error()).c_str());
      WorkerKeepRunningSet(0);
      return;
    }
  }
}

void FreeFieldConnectionTree() { g_tree.clear(); }

void AnalyzeFieldConnections() {
  for (int32_t x = 1; x <= 254; ++x) {
    if (!FieldPageWireLoaded(x)) continue;
    if (!WorkerKeepRunning()) return FreeFieldConnectionTree();
    const PageConnectionTable& table = FieldPageConnectionTable(x);
    for (int32_t i = 0; i < table.count; ++i) {
      if (!WorkerKeepRunning()) return FreeFieldConnectionTree();
      const PageWireRecord& r = table.records[i];
      const int32_t a = r.PartnerField;
      if (a == 0 || a == x || !FieldPageWireLoaded(a) || !InPage(r) || r.State == 1) continue;
      const PageWireRecord* q = CoreMarkJoined(x, a, r);
      if (!q) continue;
      AddFieldConnectionCore(x, a, q->CableFile, q->CableIndex, static_cast<uint8_t>(q->Element.NameB[1]), r.Page,
                             r.Column, r.Row);
    }
  }
  if (WorkerKeepRunning()) {
    CollectFieldConnectionCables();
    WriteFieldConnectCablesFile();
  }
  FreeFieldConnectionTree();
}
