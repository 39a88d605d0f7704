// Channels already on the page changed as one edit: each changed copy kept once by its
// group address until every change is known, and only then the old groups deleted and
// the copies written, so that an edit the joining refuses leaves the page as it was.
// Beside it the small changes the edits share: an end's outline made fresh or free, a
// joint refitted among the channels at it, a branch entry removed, a value along a channel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/channel_element.h"
#include "channels/channel_geometry.h"

class ChannelEditBatch {
 public:
  // The batch's copy of the channel of group `address`: `record` the first time, the
  // copy as already changed after that.
  ChanelElement& Take(int32_t address, const ChanelElement& record);
  ChanelElement* Find(int32_t address);
  bool Holds(int32_t address) const { return Find(address) != nullptr; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  // Inside the caller's undo step: every old group deleted, then the copies written in
  // the order they were taken, the one of `lastAddress` last.
  void Write(int32_t lastAddress = 0);
  template <typename Fn>
  void Each(Fn each) const {
    for (const Entry& e : entries_) each(static_cast<const ChanelElement&>(*e.channel));
  }

 private:
  const ChanelElement* Find(int32_t address) const;
  struct Entry {
    int32_t address;
    std::unique_ptr<ChanelElement> channel;
  };
  std::vector<Entry> entries_;
};

// The end's outline as that of a fresh channel (caps on both side lines).
void ChanelEndOutlineReset(ChanelElement& channel, bool far);
// The end lost its joint: style 19 and its outline squared, all four points or only the
// side lines' ends.
void ChanelStartFree(ChanelElement& channel, bool allFour);
void ChanelEndFree(ChanelElement& channel, bool allFour);
// The branch entry of `channel` nearest to the world point, when nearer than
// `tolerance`, removed with every entry at its distance.
void ChanelBranchRemoveNear(ChanelElement& channel, const double point[2], double tolerance);
// The channel's value at distance `d` from its start, along its axis.
double ChanelValueAt(const ChanelElement& channel, double d);
// The joint at the channel's start (far false) or end refitted to `count` channels whose
// start or end lies at that point; with none the end is left fresh. 1 when the joining
// refused (a branch list full), else 0.
int32_t ChanelJointRefitAmong(ChanelElement& channel, bool far, const ChanelElement* const* others, int32_t count);
