// The columns and slots of the communication plan page.
#include "plan_layout.h"

#include <cmath>
#include <cstring>

#include "baydevices/refresh_devices.h"
#include "frame/worker.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace baydevices {

namespace {

constexpr double kFirstColumnX = 10.0, kColumnStep = 130.0, kRowStep = 20.0;
constexpr double kFirstRowY = 20.0, kFirstRowYFollowing = -2.5;
constexpr double kSameColumn = 0.5;

}  // namespace

char CommunicationEntryLetter(const CommunicationDeviceEntry& entry) {
  const int field = entry.place.field;
  if (field < 1 || field > kFieldSlots) return 0;
  return FieldDesignation(field)[0];
}

void NextCommunicationSlot(double* x, double* y, int32_t page) {
  if (*x <= kSlotUnset) *x = kFirstColumnX;
  else if (*y <= kSlotUnset) *x += kColumnStep;
  if (*y > kSlotUnset) *y += kRowStep;
  else *y = page == 1 ? kFirstRowY : kFirstRowYFollowing;
}

double CommunicationColumnX(char letter) {
  double r = kSlotUnset, v = 0;
  int k = 0, n = 0;
  bool first = true;
  RefreshDeviceRewind();
  CommunicationDeviceEntry entry;
  while (WorkerKeepRunning() && RefreshDeviceNext(&entry)) {
    if (!entry.positioned || CommunicationEntryLetter(entry) != letter) continue;
    const double c = entry.x;
    if (first) {
      r = v = c;
      first = false;
    }
    const double before = r;
    if (std::fabs(v - c) <= kSameColumn) {
      ++k;
    } else {
      v = c;
      k = 1;
    }
    if (std::fabs(before - c) <= kSameColumn) ++n;
    if (n < k) {
      r = v;
      n = k;
    }
  }
  return r;
}

void CommunicationPlanLayout(int32_t page, void (*place)(const CommunicationDeviceEntry& entry)) {
  double x = kSlotUnset, y = kSlotUnset;
  for (const char* letter = kCommunicationColumnLetters; *letter && WorkerKeepRunning(); ++letter) {
    const double columnX = CommunicationColumnX(*letter);
    bool firstNew = true;
    RefreshDeviceRewind();
    CommunicationDeviceEntry entry;
    while (WorkerKeepRunning() && RefreshDeviceNext(&entry)) {
      if (CommunicationEntryLetter(entry) != *letter) continue;
      if (!entry.positioned) {
        if (firstNew) y = kSlotUnset;
        firstNew = false;
        do {
          NextCommunicationSlot(&x, &y, page);
          if (columnX > kSlotUnset) x = columnX;
        } while (RefreshBoxOverlaps(x, y, kTinyApparatBoxWidth, kTinyApparatBoxHeight));
        RefreshDeviceSetPosition(1, x, y);
        entry.positioned = 1;
        entry.x = x;
        entry.y = y;
      }
      if (place) place(entry);
    }
  }
}

}  // namespace baydevices
