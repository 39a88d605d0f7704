// The cable laying module's state files.
#include "base/state_files.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "base/place_graphics.h"

namespace {

constexpr char kAnalyzeVersion[] = "TarvoCAD V9.11";
constexpr char kAnalyzeOldVersion[] = "TarvoCAD V9.10";
constexpr char kPlanningVersion[] = "TarvoCAD V9.10";
constexpr char kPlanningOldVersion[] = "TarvoCAD V8.10";
constexpr char kRouteVersion[] = "V9.10";
constexpr char kBlockVersion[] = "TarvoCAD V8.10";
constexpr size_t kAnalyzeOldSize = 186, kPlanningOldSize = 404;
constexpr int32_t kTemplateSlots = 16;

// Reads forward through a file image; a read past its end takes what is left.
struct Cursor {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  size_t Read(void* out, size_t size) {
    const size_t left = at < bytes.size() ? bytes.size() - at : 0;
    const size_t taken = size < left ? size : left;
    if (taken) std::memcpy(out, bytes.data() + at, taken);
    at += taken;
    return taken;
  }
};

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
  const size_t at = out.size();
  out.resize(at + size);
  if (size) std::memcpy(out.data() + at, data, size);
}

// The first `size` bytes of a file, what it lacks as zeros.
std::vector<uint8_t> Padded(const std::vector<uint8_t>& bytes, size_t size) {
  std::vector<uint8_t> out(size, 0);
  std::memcpy(out.data(), bytes.data(), bytes.size() < size ? bytes.size() : size);
  return out;
}

void Move(uint8_t* to, size_t toAt, const uint8_t* from, size_t fromAt, size_t fromLast) {
  std::memcpy(to + toAt, from + fromAt, fromLast - fromAt + 1);
}

// Layout A of the analysis settings: the record image with its version text inside.
int32_t AnalyzeRead(const std::vector<uint8_t>& bytes, void* out, const void* saved) {
  auto& record = *static_cast<ChanelAnalyzeSettings*>(out);
  if (bytes.empty()) return 0;
  if (bytes.size() >= 15 && std::memcmp(bytes.data(), kAnalyzeVersion, 15) == 0) {
    // A current file cut short is refused rather than taken half.
    if (bytes.size() < sizeof record) {
      std::memcpy(&record, saved, sizeof record);
      return 0;
    }
    std::memcpy(&record, bytes.data(), sizeof record);
    return 1;
  }
  std::memcpy(&record, saved, sizeof record);
  if (bytes.size() >= 15 && std::memcmp(bytes.data(), kAnalyzeOldVersion, 15) == 0) {
    const std::vector<uint8_t> old = Padded(bytes, kAnalyzeOldSize);
    uint8_t* r = reinterpret_cast<uint8_t*>(&record);
    Move(r, 15, old.data(), 15, 18);
    Move(r, 23, old.data(), 23, 139);
    Move(r, 169, old.data(), 140, 185);
  }
  return 1;
}

// Layout B: a version text, then the record.
template <const char* Version, size_t VersionSize, size_t Size>
int32_t BlockRead(const std::vector<uint8_t>& bytes, void* record, const void* saved) {
  Cursor file{bytes};
  char version[VersionSize] = {};
  if (file.Read(version, VersionSize) == 0) return 0;
  std::vector<uint8_t> read(Size);
  const size_t got = file.Read(read.data(), Size);
  if (got == 0) return 0;
  const bool current = std::memcmp(version, Version, VersionSize) == 0;
  // A record cut short is refused rather than taken half.
  if (!current || got < Size) {
    std::memcpy(record, saved, Size);
    return current ? 0 : 1;
  }
  std::memcpy(record, read.data(), Size);
  return 1;
}

template <const char* Version, size_t VersionSize, size_t Size>
std::vector<uint8_t> BlockBytes(const void* record) {
  std::vector<uint8_t> out;
  Append(out, Version, VersionSize);
  Append(out, record, Size);
  return out;
}

// Layout C: version text, count, selected index, the first count entries.
template <size_t Entry>
int32_t TemplatesRead(const std::vector<uint8_t>& bytes, void* out, const void* saved) {
  constexpr size_t kSize = 8 + Entry * kTemplateSlots;
  uint8_t* table = static_cast<uint8_t*>(out);
  Cursor file{bytes};
  char version[sizeof kBlockVersion] = {};
  if (file.Read(version, sizeof version) < sizeof version) return 0;
  auto refuse = [&] {
    std::memcpy(table, saved, kSize);
    return 0;
  };
  int32_t count = 0, selected = 0;
  if (file.Read(&count, 4) < 4) return refuse();
  if (count <= 0) {
    count = 0;
    std::memcpy(table, &count, 4);
    return 0;
  }
  if (count > kTemplateSlots) count = kTemplateSlots;
  if (file.Read(&selected, 4) < 4) return refuse();
  if (selected < -1) selected = -1;
  if (selected >= kTemplateSlots || selected >= count) selected = 0;
  std::vector<uint8_t> entries(Entry * static_cast<size_t>(count));
  if (file.Read(entries.data(), entries.size()) < entries.size()) return refuse();
  if (std::memcmp(version, kBlockVersion, sizeof version) != 0) {
    std::memcpy(table, saved, kSize);
    return 1;
  }
  std::memcpy(table, &count, 4);
  std::memcpy(table + 4, &selected, 4);
  std::memcpy(table + 8, entries.data(), entries.size());
  return 1;
}

template <size_t Entry>
std::vector<uint8_t> TemplatesBytes(const void* record) {
  const uint8_t* table = static_cast<const uint8_t*>(record);
  int32_t count = 0, selected = 0;
  std::memcpy(&count, table, 4);
  std::memcpy(&selected, table + 4, 4);
  if (count < 0) count = 0;
  if (count > kTemplateSlots) count = kTemplateSlots;
  std::vector<uint8_t> out;
  Append(out, kBlockVersion, sizeof kBlockVersion);
  Append(out, &count, 4);
  Append(out, &selected, 4);
  Append(out, table + 8, Entry * static_cast<size_t>(count));
  return out;
}

}  // namespace

void CombSettingsDefaults(CombSettings& out) {
  std::memset(&out, 0, sizeof out);
  out.layoutFlags = 0x85;
  out.directionFlags = 0x08;
  out.sideFlags = 0x09;
  out.columnFlags = 0x07;
  out.statusFlags = 0x01;
  out.rowHeight = 5.0;
  out.textOffset = 2.0;
  const auto text = [](int32_t color, double width, double height) {
    TextAttrib t{};
    t.color = color;
    t.alignment = 3;
    t.paperSize = 1;
    t.keepUpsideDown = 1;
    t.width = width;
    t.height = height;
    return t;
  };
  out.numberText = text(1, 2.0, 5.0);
  out.cellText = text(0, 1.5, 4.0);
  out.line = LineAttrib{0, 0, 0};
  out.codeStyle = 1;
  std::memcpy(out.code, "?1", 3);
  out.bubbleSize = 8.0;
  out.codeText = text(2, 3.0, 6.0);
  out.bubbleLine = LineAttrib{0, 1, 2};
}

namespace {

struct Records {
  ChanelAnalyzeSettings analyzeSaved;
  ChanelPlanningSettings planningSaved;
  RouteTableSettings routeSaved;
  CombSettings comb, combSaved, combBuiltIn;
  CombTemplateTable combs, combsSaved, combsBuiltIn;
  TableGrafikRecord tableSaved, tableBuiltIn;
  TableTemplateTable tables, tablesSaved, tablesBuiltIn;
  PlaceStandard place, placeSaved, placeBuiltIn;
  PlaceStandardList placesSaved, placesBuiltIn;
  int32_t projectCopy[kStateFileKinds] = {};
};

// Held for the module's life and freed when it is unloaded.
Records& State() {
  static const std::unique_ptr<Records> records = [] {
    auto r = std::make_unique<Records>();
    ChannelAnalyzeDefaults(r->analyzeSaved);
    ChannelPlaningDefaults(r->planningSaved);
    r->routeSaved = RouteTableDefaults();
    TableGrafikDefaults(r->tableBuiltIn);
    PlaceGraphicsDefaults(r->placeBuiltIn.graphics);
    r->placesBuiltIn.count = 1;
    r->placesBuiltIn.standards[0] = r->placeBuiltIn;
    CombSettingsDefaults(r->combBuiltIn);
    r->combsBuiltIn.count = 2;
    r->combsBuiltIn.selected = -1;
    r->tablesBuiltIn.count = 1;
    r->tablesBuiltIn.selected = -1;
    r->tablesBuiltIn.entries[0] = r->tableBuiltIn;
    r->comb = r->combSaved = r->combBuiltIn;
    r->combs = r->combsSaved = r->combsBuiltIn;
    r->tableSaved = r->tableBuiltIn;
    r->tables = r->tablesSaved = r->tablesBuiltIn;
    r->place = r->placeSaved = r->placeBuiltIn;
    r->placesSaved = r->placesBuiltIn;
    return r;
  }();
  return *records;
}

using ReadFn = int32_t (*)(const std::vector<uint8_t>&, void*, const void*);
using BytesFn = std::vector<uint8_t> (*)(const void*);

// One file: its name, its record's size, the record's copies, and its layout.
struct Kind {
  const char* name;
  size_t size;
  void* live;
  void* saved;
  const void* builtIn;  // null: the saved copy is filled from the defaults
  ReadFn read;
  BytesFn bytes;
};

std::vector<uint8_t> AnalyzeBytes(const void* record) {
  std::vector<uint8_t> out;
  Append(out, record, sizeof(ChanelAnalyzeSettings));
  return out;
}

// The standards' layouts through their typed readers and writers.
template <typename T, int32_t (*Read)(const std::vector<uint8_t>&, T&, const T&)>
int32_t ReadAs(const std::vector<uint8_t>& bytes, void* record, const void* saved) {
  return Read(bytes, *static_cast<T*>(record), *static_cast<const T*>(saved));
}
template <typename T, std::vector<uint8_t> (*Write)(const T&)>
std::vector<uint8_t> BytesAs(const void* record) {
  return Write(*static_cast<const T*>(record));
}

template <size_t Size>
constexpr ReadFn kBlockRead = BlockRead<kBlockVersion, sizeof kBlockVersion, Size>;
template <size_t Size>
constexpr BytesFn kBlockBytes = BlockBytes<kBlockVersion, sizeof kBlockVersion, Size>;

const Kind& KindOf(StateFileKind kind) {
  static const std::array<Kind, kStateFileKinds> kinds = [] {
    Records& r = State();
    ChannelStandardState& c = ChannelStandards();
    return std::array<Kind, kStateFileKinds>{{
        {"ChanelAnyalyze.Sta", sizeof(ChanelAnalyzeSettings), &ChannelAnalyzeSettingsRecord(), &r.analyzeSaved, nullptr,
         AnalyzeRead, AnalyzeBytes},
        {kChannelStandardListFile, sizeof(ChannelStandardList), &c.list, &c.listLoaded, &ChannelStandardListDefault(),
         ReadAs<ChannelStandardList, ChannelStandardListFileRead>,
         BytesAs<ChannelStandardList, ChannelStandardListFileBytes>},
        {kPlaceStandardListFile, sizeof(PlaceStandardList), &PlaceStandards(), &r.placesSaved, &r.placesBuiltIn,
         ReadAs<PlaceStandardList, PlaceStandardListFileRead>, BytesAs<PlaceStandardList, PlaceStandardListFileBytes>},
        {"ChanelCombSablon.Sta", sizeof(CombTemplateTable), &r.combs, &r.combsSaved, &r.combsBuiltIn,
         TemplatesRead<sizeof(CombSettings)>, TemplatesBytes<sizeof(CombSettings)>},
        {"ChanelTableSablon.Sta", sizeof(TableTemplateTable), &r.tables, &r.tablesSaved, &r.tablesBuiltIn,
         TemplatesRead<sizeof(TableGrafikRecord)>, TemplatesBytes<sizeof(TableGrafikRecord)>},
        {kChannelStandardFile, sizeof(ChannelStandard), &c.current, &c.currentLoaded, &ChannelStandardDefault(),
         ReadAs<ChannelStandard, ChannelStandardFileRead>, BytesAs<ChannelStandard, ChannelStandardFileBytes>},
        {kPlaceStandardFile, sizeof(PlaceStandard), &r.place, &r.placeSaved, &r.placeBuiltIn,
         ReadAs<PlaceStandard, PlaceStandardFileRead>, BytesAs<PlaceStandard, PlaceStandardFileBytes>},
        {"ChanelCombGrafik.Sta", sizeof(CombSettings), &r.comb, &r.combSaved, &r.combBuiltIn,
         kBlockRead<sizeof(CombSettings)>, kBlockBytes<sizeof(CombSettings)>},
        {"ChanelTableGrafik.Sta", sizeof(TableGrafikRecord), &DefaultTableGrafik(), &r.tableSaved, &r.tableBuiltIn,
         kBlockRead<sizeof(TableGrafikRecord)>, kBlockBytes<sizeof(TableGrafikRecord)>},
        {"ChanelWayGrafik.Sta", sizeof(RouteTableSettings), &RouteTableSettingsRecord(), &r.routeSaved,
         &RouteTableDefaults(), BlockRead<kRouteVersion, sizeof kRouteVersion, sizeof(RouteTableSettings)>,
         BlockBytes<kRouteVersion, sizeof kRouteVersion, sizeof(RouteTableSettings)>},
    }};
  }();
  return kinds[kind];
}

int32_t Load(StateFileKind kind, void* record, int32_t fromUserFolder) {
  const Kind& k = KindOf(kind);
  std::vector<uint8_t> bytes;
  if (!StateFileLoad(ChannelStateFilePath(k.name, fromUserFolder), bytes)) return 0;
  return k.read(bytes, record, k.saved);
}

int32_t Save(StateFileKind kind, const void* record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  const Kind& k = KindOf(kind);
  if (onlyIfChanged && std::memcmp(record, k.saved, k.size) == 0) return 1;
  return ChannelStandardFileWrite(owner, ChannelStateFilePath(k.name, toUserFolder), k.bytes(record));
}

void SaveOnce(StateFileKind kind, HWND owner) {
  int32_t& flag = State().projectCopy[kind];
  if (flag) return;
  const Kind& k = KindOf(kind);
  // A copy that could not be written is no copy: the next run tries again.
  if (!Save(kind, k.live, owner, 0, 0)) return;
  flag = 1;
  std::memcpy(k.saved, k.live, k.size);
}

}  // namespace

const char kPlanningStateFile[] = "ChanelPlaning.Sta";

const char* StateFileName(StateFileKind kind) { return KindOf(kind).name; }
size_t StateRecordSize(StateFileKind kind) { return KindOf(kind).size; }
int32_t* ProjectCopyFlags() { return State().projectCopy; }
CombSettings& CombSettingsRecord() { return State().comb; }
CombTemplateTable& CombTemplates() { return State().combs; }
TableTemplateTable& TableTemplates() { return State().tables; }
PlaceStandard& PlaceSettingsRecord() { return State().place; }
const PlaceStandard& PlaceBuiltInStandard() { return State().placeBuiltIn; }
void* StateSavedCopy(StateFileKind kind) { return KindOf(kind).saved; }
ChanelPlanningSettings& SavedPlanningSettings() { return State().planningSaved; }

std::vector<uint8_t> StateFileBytes(StateFileKind kind, const void* record) { return KindOf(kind).bytes(record); }

int32_t StateFileRead(StateFileKind kind, const std::vector<uint8_t>& bytes, void* record, const void* saved) {
  return KindOf(kind).read(bytes, record, saved);
}

void PlanningStateRead(const std::vector<uint8_t>& bytes, ChanelPlanningSettings& planning,
                       ChanelAnalyzeSettings& analysis, const ChanelPlanningSettings& saved) {
  if (bytes.empty()) return;
  const bool versioned = bytes.size() >= 15;
  if (versioned && std::memcmp(bytes.data(), kPlanningVersion, 15) == 0) {
    // A current file cut short is refused rather than taken half.
    planning = bytes.size() >= sizeof planning ? *reinterpret_cast<const ChanelPlanningSettings*>(bytes.data()) : saved;
    return;
  }
  if (!versioned || std::memcmp(bytes.data(), kPlanningOldVersion, 15) != 0) {
    planning = saved;
    return;
  }
  // The older file held the planning and the analysis settings together.
  const std::vector<uint8_t> old = Padded(bytes, kPlanningOldSize);
  const uint8_t* o = old.data();
  ChannelPlaningDefaults(planning);
  uint8_t* a = reinterpret_cast<uint8_t*>(&analysis);
  Move(a, 15, o, 15, 18);
  Move(a, 203, o, 39, 42);
  Move(a, 207, o, 43, 46);
  Move(a, 211, o, 47, 50);
  Move(a, 23, o, 245, 361);
  Move(a, 169, o, 362, 395);
  uint8_t* p = reinterpret_cast<uint8_t*>(&planning);
  std::memset(planning.AnalysisLogName, 0, sizeof planning.AnalysisLogName);
  std::memcpy(planning.AnalysisLogName, o + 51, strnlen(reinterpret_cast<const char*>(o + 51), 20));
  Move(p, 36, o, 19, 38);
  Move(p, 56, o, 72, 79);
  Move(p, 72, o, 88, 123);
  Move(p, 108, o, 124, 131);
  Move(p, 124, o, 140, 167);
  Move(p, 152, o, 168, 243);
  p[228] = o[244];
  if (planning.PhaseFlags & kOrderByDesignation) {
    planning.PhaseFlags &= ~kOrderByDesignation;
    analysis.CableOrderFlags |= kOrderByDesignation;
  }
}

int32_t LoadChannelAnalyzeState(ChanelAnalyzeSettings& record, int32_t fromUserFolder) {
  return Load(kAnalyzeState, &record, fromUserFolder);
}
int32_t LoadRouteTableState(RouteTableSettings& record, int32_t fromUserFolder) {
  return Load(kRouteTableState, &record, fromUserFolder);
}
int32_t LoadChanelSettingsState(ChannelStandard& record, int32_t fromUserFolder) {
  return Load(kChanelSettingsState, &record, fromUserFolder);
}
int32_t LoadChanelTemplatesState(ChannelStandardList& record, int32_t fromUserFolder) {
  return Load(kChanelTemplatesState, &record, fromUserFolder);
}
int32_t LoadCombSettingsState(CombSettings& record, int32_t fromUserFolder) {
  return Load(kCombSettingsState, &record, fromUserFolder);
}
int32_t LoadCombTemplatesState(CombTemplateTable& record, int32_t fromUserFolder) {
  return Load(kCombTemplatesState, &record, fromUserFolder);
}
int32_t LoadTableSettingsState(TableGrafikRecord& record, int32_t fromUserFolder) {
  return Load(kTableSettingsState, &record, fromUserFolder);
}
int32_t LoadTableTemplatesState(TableTemplateTable& record, int32_t fromUserFolder) {
  return Load(kTableTemplatesState, &record, fromUserFolder);
}
int32_t LoadPlaceSettingsState(PlaceStandard& record, int32_t fromUserFolder) {
  return Load(kPlaceSettingsState, &record, fromUserFolder);
}
int32_t LoadPlaceTemplatesState(PlaceStandardList& record, int32_t fromUserFolder) {
  return Load(kPlaceTemplatesState, &record, fromUserFolder);
}

void LoadChannelPlanningState(int32_t fromUserFolder) {
  std::vector<uint8_t> bytes;
  if (!StateFileLoad(ChannelStateFilePath(kPlanningStateFile, fromUserFolder), bytes)) return;
  PlanningStateRead(bytes, ChannelPlanningSettingsRecord(), ChannelAnalyzeSettingsRecord(), State().planningSaved);
}

void SaveChannelAnalyzeState(const ChanelAnalyzeSettings& record, HWND owner, int32_t onlyIfChanged,
                             int32_t toUserFolder) {
  Save(kAnalyzeState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveRouteTableState(const RouteTableSettings& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kRouteTableState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveChanelSettingsState(const ChannelStandard& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kChanelSettingsState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveChanelTemplatesState(const ChannelStandardList& record, HWND owner, int32_t onlyIfChanged,
                              int32_t toUserFolder) {
  Save(kChanelTemplatesState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveCombSettingsState(const CombSettings& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kCombSettingsState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveCombTemplatesState(const CombTemplateTable& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kCombTemplatesState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveTableSettingsState(const TableGrafikRecord& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kTableSettingsState, &record, owner, onlyIfChanged, toUserFolder);
}
void SaveTableTemplatesState(const TableTemplateTable& record, HWND owner, int32_t onlyIfChanged,
                             int32_t toUserFolder) {
  Save(kTableTemplatesState, &record, owner, onlyIfChanged, toUserFolder);
}
void SavePlaceSettingsState(const PlaceStandard& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kPlaceSettingsState, &record, owner, onlyIfChanged, toUserFolder);
}
void SavePlaceTemplatesState(const PlaceStandardList& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  Save(kPlaceTemplatesState, &record, owner, onlyIfChanged, toUserFolder);
}

void SaveChannelPlanningState(HWND owner, int32_t onlyIfChanged, int32_t toUserFolder) {
  const ChanelPlanningSettings& live = ChannelPlanningSettingsRecord();
  if (onlyIfChanged && std::memcmp(&live, &State().planningSaved, sizeof live) == 0) return;
  std::vector<uint8_t> bytes;
  Append(bytes, &live, sizeof live);
  ChannelStandardFileWrite(owner, ChannelStateFilePath(kPlanningStateFile, toUserFolder), bytes);
}

void SaveAnalyzeStateOnce(HWND owner) { SaveOnce(kAnalyzeState, owner); }
void SaveWayGrafikStateOnce(HWND owner) { SaveOnce(kRouteTableState, owner); }
void SaveChanelGrafikStateOnce(HWND owner) { SaveOnce(kChanelSettingsState, owner); }
void SaveChanelSablonStateOnce(HWND owner) { SaveOnce(kChanelTemplatesState, owner); }
void SaveCombGrafikStateOnce(HWND owner) { SaveOnce(kCombSettingsState, owner); }
void SaveCombSablonStateOnce(HWND owner) { SaveOnce(kCombTemplatesState, owner); }
void SaveTableGrafikStateOnce(HWND owner) { SaveOnce(kTableSettingsState, owner); }
void SaveTableSablonStateOnce(HWND owner) { SaveOnce(kTableTemplatesState, owner); }
void SavePlaceGrafikStateOnce(HWND owner) { SaveOnce(kPlaceSettingsState, owner); }
void SavePlaceSablonStateOnce(HWND owner) { SaveOnce(kPlaceTemplatesState, owner); }

void LoadChannelStates() {
  ChannelAnalyzeDefaults(State().analyzeSaved);
  ChannelPlaningDefaults(State().planningSaved);
  ChannelStandardsReset();  // the channel standards and the dialogs' working copies
  for (int32_t i = 0; i < kStateFileKinds; ++i) {
    const Kind& k = KindOf(static_cast<StateFileKind>(i));
    if (k.builtIn) std::memcpy(k.saved, k.builtIn, k.size);
    std::memcpy(k.live, k.saved, k.size);
  }
  ChannelPlanningSettingsRecord() = State().planningSaved;
  LoadChannelPlanningState(1);
  for (int32_t i = 0; i < kStateFileKinds; ++i) {
    const auto kind = static_cast<StateFileKind>(i);
    void* live = KindOf(kind).live;
    Load(kind, live, 1);
    State().projectCopy[i] = Load(kind, live, 0);
  }
  State().planningSaved = ChannelPlanningSettingsRecord();
  for (int32_t i = 0; i < kStateFileKinds; ++i) {
    const Kind& k = KindOf(static_cast<StateFileKind>(i));
    std::memcpy(k.saved, k.live, k.size);
  }
}

void SaveChannelStateFiles(HWND owner) {
  SaveChannelPlanningState(owner, 1, 1);
  for (int32_t i = 0; i < kStateFileKinds; ++i) {
    const auto kind = static_cast<StateFileKind>(i);
    Save(kind, KindOf(kind).live, owner, 1, 0);
  }
}
