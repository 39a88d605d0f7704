// Readers and writers of the project data file's records.
#include "stores/project_data.h"

#include <cstring>
#include <memory>
#include <vector>

#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "drawing_settings_record.h"
#include "appl_dll_vez_mu.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

constexpr int kProjectElement = 1;
constexpr int kHeaderSegment = 1;
constexpr int kNamesSegment = 3;
constexpr int kTitlesSegment = 4;
constexpr int kStatesSegment = 5;
constexpr int kDrawSettingsSegment = 6;
constexpr int kProjectSegments = 8;
constexpr int kFieldLevel = 2;
// A stored record longer than its layout is read far enough to be recognised as such.
constexpr size_t kReadSlack = 16;

// The stored bytes of a segment; false when the read failed.
bool SegmentBytes(int unit, int level, int element, int segment, size_t size, std::vector<uint8_t>& out) {
  out.assign(size + kReadSlack, 0);
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, out.data(), static_cast<int>(out.size()), &length) != 0) {
    out.clear();
    return false;
  }
  out.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return true;
}

bool ProjectWritableOpen() {
  const ProjectStateFlags& state = ProjectState();
  return state.projectOpen && state.projectWritable;
}

// Segment 5 and those after it need element 1 of level 1 to carry its eight segments.
int ProjectSegmentWrite(int unit, int segment, const void* data, int length) {
  int have = 0;
  int lengths[kProjectSegments] = {};
  if (DataBaseGetSegmens(unit, 1, kProjectElement, &have, lengths, kProjectSegments) != 0) return 1;
  if (have < kProjectSegments && DataBaseSetSegmens(unit, 1, kProjectElement, kProjectSegments) != 0) return 1;
  if (DataBaseSegmensWrite(unit, 1, kProjectElement, segment, data, length) != 0) return 1;
  DataBaseUnitCloseOpen(unit);
  FieldUnit().projectChanged = 1;
  return 0;
}

void Refused(const char* what) { ModuleSystemLog("Project record not written", what); }

}  // namespace

void ProjectHeaderRead(int unit) {
  std::vector<uint8_t> data;
  SegmentBytes(unit, 1, kProjectElement, kHeaderSegment, sizeof(ProjectHeaderRecord), data);
  ProjectHeaderUpgrade(ProjectHeader(), data.data(), data.size());
}

ProjectRecordDamage& ProjectRecordDamaged() {
  static ProjectRecordDamage damage;
  return damage;
}

void FieldNamesRead(int unit) {
  std::vector<uint8_t> data;
  const bool read = SegmentBytes(unit, 1, kProjectElement, kNamesSegment, sizeof(FieldNameTable), data);
  ProjectDataTrust& trust = ProjectDataTrusted();
  // The table is built apart and copied in only where it differs: other threads (the
  // register's rows) read the live table while a walk opens field after field, and a
  // table cleared for its upgrade would show them empty designations.
  const auto read_names = std::make_unique<FieldNameTable>();
  const bool upgraded = FieldNamesUpgrade(*read_names, data.data(), data.size());
  FieldNameTable& names = ProjectFieldNames();
  if (std::memcmp(&names, read_names.get(), sizeof names) != 0) std::memcpy(&names, read_names.get(), sizeof names);
  trust.names = upgraded && read;
  trust.namesWritten = false;
  ProjectRecordDamaged().names = read && !upgraded;
}

int FieldNamesWrite(int unit) {
  if (!ProjectWritableOpen() || !ProjectDataTrusted().names) {
    Refused("field name table");
    return 1;
  }
  FieldNameTable& names = ProjectFieldNames();
  RecordTextSet(names.version, "V10.0");
  if (ProjectSegmentWrite(unit, kNamesSegment, &names, sizeof names) != 0) return 1;
  ProjectDataTrusted().namesWritten = true;
  return 0;
}

int FieldTitlesRead(int unit) {
  std::vector<uint8_t> data;
  const bool read = SegmentBytes(unit, 1, kProjectElement, kTitlesSegment, sizeof(FieldTitleTable), data);
  const FieldTitleTable& titles = ProjectFieldTitles();
  ProjectRecordDamage& damage = ProjectRecordDamaged();
  damage.titles = read && !FieldTitlesUpgrade(ProjectFieldTitles(), data.data(), data.size(), ProjectHeader());
  damage.badStates.clear();
  for (int i = 0; i < kFieldSlots; ++i)
    if (titles.flag[i] > 2) damage.badStates.push_back(i + 1);
  return read ? 0 : 1;
}

void FieldHeaderRead(int unit) {
  const int field = FieldUnit().currentField;
  const int element = field == kCommonPart ? CommonPartHeaderElement(FieldProject().versionCode) : field;
  std::vector<uint8_t> data;
  if (field >= 1 && field <= kCommonPart)
    SegmentBytes(unit, kFieldLevel, element, 1, sizeof(FieldHeaderRecord), data);
  FieldHeaderUpgrade(CurrentFieldHeader(), field, data.data(), data.size(), ProjectHeader());
}

void FieldStatesRead(int unit) {
  std::vector<uint8_t> data;
  const bool read = SegmentBytes(unit, 1, kProjectElement, kStatesSegment, sizeof(FieldStateWords), data);
  ProjectDataTrusted().states = FieldStateWordsUpgrade(ProjectFieldStates(), data.data(), data.size()) && read;
}

void FieldStateWordSet(int unit, int value) {
  const int field = FieldUnit().currentField;
  if (field < 1 || field > kFieldSlots) return;
  FieldStateWords& words = ProjectFieldStates();
  if (words.word[field - 1] == value) return;
  words.word[field - 1] = static_cast<int16_t>(value);
  if (!ProjectWritableOpen()) return;
  if (!ProjectDataTrusted().states) {
    Refused("field state words");
    return;
  }
  ProjectSegmentWrite(unit, kStatesSegment, &words, sizeof words);
}

void ProjectDrawSettingsRead(int unit) {
  ProjectDrawSettings& settings = ProjectDrawSettingsBlock();
  std::memset(&settings, 0, sizeof settings);
  ProjectDrawSettingsClear();
  ProjectDataTrusted().drawSettings = true;
  if (!ProjectState().projectOpen) return;
  std::vector<uint8_t> data;
  if (!SegmentBytes(unit, 1, kProjectElement, kDrawSettingsSegment, sizeof settings, data)) {
    ProjectDataTrusted().drawSettings = false;
    return;
  }
  if (data.empty()) return;
  // A block of another version is cleared and may be replaced; a short one of the
  // current version is kept on disk until the user saves settings of his own.
  if (!ProjectDrawSettingsUpgrade(settings, data.data(), data.size()) &&
      RecordVersionIs(data.data(), data.size(), "V8.40"))
    ProjectDataTrusted().drawSettings = false;
  ProjectSettingsApply(settings);
  ApplDllVezMu* host = ModuleHost();
  // Read for the translation only, as the base reloads it: the file is not held open.
  if (host && host->TranslationSettingsRecord && host->TranslationSettingsRecord->On != 0)
    ProjectServices().loadingDictionaryFile(GetDatabaseHwnd(), host->TranslationSettingsRecord->DictionaryName,
                                            host->TranslationSettingsRecord->DictionaryFolder, 1);
}

int ProjectDrawSettingsWrite(int unit) {
  if (!ProjectWritableOpen() || !ProjectDataTrusted().drawSettings) {
    Refused("project drawing settings");
    return 1;
  }
  ProjectDrawSettings& settings = ProjectDrawSettingsBlock();
  RecordTextSet(settings.version, "V8.40");
  return ProjectSegmentWrite(unit, kDrawSettingsSegment, &settings, sizeof settings);
}

const char* FieldDesignation(int field) {
  if (field < 1 || field > kFieldSlots) return "";
  return ProjectFieldNames().designation[field - 1];
}

}  // namespace modulekit
