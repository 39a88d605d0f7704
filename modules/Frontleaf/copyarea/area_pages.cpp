// The copy areas' page memory and the counting pass.
#include "copyarea/area_pages.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "copyarea/area_settings.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

CopyAreaPages g_pages;

// The areas counted: the area table's room, and the identifier a new area goes beyond.
void AreaMet(const CopyAreaData& item) {
  CopyAreaSettings& s = CopyAreaSettingsRecord();
  ++s.tableCapacity;
  s.highestIdentifier = std::max(s.highestIdentifier, item.identifier);
}

void CountUp(uint8_t& counter) {
  if (counter < 255) ++counter;
}

}  // namespace

CopyAreaPages& AreaPages() { return g_pages; }

const char* AreaPageWord() {
  // The electrical string table's word, read once; a short buffer as its lists keep it.
  static char word[6] = "";
  if (!word[0]) {
    std::memcpy(word, "lap..", sizeof word);
    ElSysString(101, word, sizeof word);
    if (!word[0]) std::memcpy(word, "lap..", sizeof word);
  }
  return word;
}

int32_t AllocPageMemoryBlock(AreaPageBlock* block, const char* name, int32_t number, int32_t capacity) {
  if (!block) return 1;
  *block = AreaPageBlock{};
  return LockPageMemoryAll(&block->buffer, name ? name : "", number, capacity, 0) != 0 ? 1 : 0;
}

void AreaPageBlockFree(AreaPageBlock* block) {
  if (!block) return;
  if (block->buffer.memoryHandle) UnLockPageMemoryAll(&block->buffer);
  *block = AreaPageBlock{};
}

void CopyAreasOfDrawingWalk(void (*visit)(const CopyAreaData& item, int32_t address, void* context), void* context) {
  ApplDllVezMu* host = ModuleHost();
  if (!host || !visit) return;
  const CopyAreaCuts cuts = CopyAreaCurrentCuts();
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != REC_TERMINATOR; type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    char name[51] = {}, code1[51] = {}, code2[51] = {};
    DbElemNamesGet(name, code1, code2);
    CopyAreaData item{};
    const bool area = CopyAreaDataOfGroup(name, &item, cuts);
    set_record_adress(address);
    if (area) visit(item, address, context);
    set_record_adress(address);
  }
}

void CountAreaBlocksOnCoverPage(int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= kAreaPages) return;
  AreaPageBlock& block = g_pages.cover[pageIndex];
  CopyAreasOfDrawing([&](const CopyAreaData& item, int32_t) {
    CountUp(block.ofThisCover);
    AreaMet(item);
  });
}

void CountAreaMarkersOnSingleLinePage(int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= kAreaPages) return;
  AreaPageBlock& block = g_pages.singleLine[pageIndex];
  CopyAreasOfDrawing([&](const CopyAreaData& item, int32_t) {
    if (item.field != g_pages.currentField)
      CountUp(block.ofOtherField);
    else if (item.coverPage != g_pages.currentCoverPage || g_pages.refreshDialog)
      CountUp(block.ofOtherCover);
    else
      CountUp(block.ofThisCover);
    AreaMet(item);
  });
}
