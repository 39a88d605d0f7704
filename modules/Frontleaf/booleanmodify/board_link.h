// The link of an in-board input with its output: the partner picked on the page the
// modify command chose, both elements told where the other lies, the device shared
// when only one has one, and the input given the output's signal texts.
#pragma once

#include <cstdint>
#include <string>

// 1 a suitable partner at the identified point, -2 an element that is none or cannot be
// read, 0 no element; the partner's blocks are left in `partner`.
struct BooleanElementRecord;
int32_t BoardLinkPartnerCheck(int32_t wanted, BooleanElementRecord& partner);
int32_t BoardLinkPartnerStep();
// The device question's text of a block: field, place and plan sign with their prefixes.
struct BooleanBlock;
std::string BooleanDeviceDesignationText(const BooleanBlock& block);
// The device exchange of a link: 0 nothing to exchange or exchanged, 1 the two devices
// differ (the question decides).
int32_t BoardLinkDeviceExchange(BooleanBlock& partner, BooleanBlock& edited);
