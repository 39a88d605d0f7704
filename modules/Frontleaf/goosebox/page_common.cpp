// The shared steps of the GOOSE boxes' pages.
#include "goosebox/page_common.h"

#include <cstring>

#include "frame/module_shell.h"
#include "goose/goose_place.h"
#include "goose/goose_positions.h"
#include "goosebox/goose_boxes.h"
#include "goosebox/publisher_work.h"
#include "gooseconfig/goose_selection.h"
#include "iec/device_trees.h"
#include "iec/goose_work.h"

using namespace modulekit;
using namespace modulelib;

HINSTANCE GooseBoxResources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

void GooseMessageDataShow(bool built, bool pickDisables) {
  const GooseSelection& s = GooseSelected();
  HWND host = GooseBoxes().hostingBox;
  HWND ok = host ? GetDlgItem(host, IDOK) : nullptr;
  if (s.pickMode && pickDisables) {
    if (ok) EnableWindow(ok, FALSE);
    return;
  }
  if (s.browseMode) return;
  if (ok) EnableWindow(ok, built ? TRUE : FALSE);
  if (!host || !IsWindow(host)) return;
  double size[2] = {0, 0};
  GooseMessagePreviewBuild(size, true, GooseBoxes().inputPage != 0);
  GooseMessagePreviewDraw(0);
  GooseCreationStatusShow(host);
}

void GooseTreeSelectionRemember(bool subscriptionTree) {
  const GooseSelection& s = GooseSelected();
  GooseTreeSelection& remembered = GooseTreeSelected();
  if (subscriptionTree) {
    remembered.subscriberLogicalDevice = s.logicalDeviceId;
    remembered.subscriberNode = s.subscriberLln0Id;
    return;
  }
  remembered.device = s.deviceId;
  remembered.logicalDevice = s.logicalDeviceId;
  remembered.node = s.nodeId;
  remembered.controlBlock = s.controlBlockId;
  remembered.dataSet = s.dataSetId;
  remembered.data = s.dataId;
}

static_assert(sizeof(GooseWorkRecords::inputList) == kGooseWorkRows * sizeof(PublisherWorkEntry));

void PublisherWorkEntrySet(int32_t n, const PublisherWorkEntry& entry) {
  if (n < 0 || n >= kGooseWorkRows) return;
  std::memcpy(GooseWork().inputList + static_cast<size_t>(n) * sizeof entry, &entry, sizeof entry);
}

PublisherWorkEntry PublisherWorkEntryOf(int32_t n) {
  PublisherWorkEntry entry{};
  if (n >= 0 && n < kGooseWorkRows)
    std::memcpy(&entry, GooseWork().inputList + static_cast<size_t>(n) * sizeof entry, sizeof entry);
  return entry;
}
