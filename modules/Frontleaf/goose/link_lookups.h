// The GOOSE link of a Boolean logic element refilled from the project database: the
// "Goose" item with the objects of a published data attribute or of an Input, and the
// "Connect" item with the place where that object is drawn on a cover page. Both keep
// the link text of "Connect"; message boxes appear only over an owner.
#pragma once

#include <cstdint>

#include "goose/goose_records.h"
#include "win32.h"

// True on a failure (a control block below 1 touches nothing); the version texts are
// left to the caller.
bool GooseObjectPositionGet(HWND owner, int32_t controlBlockId, int32_t dataAttributeId, BooleanGooseRecord* goose,
                            BooleanConnectRecord* connect);
// True on a failure; an Input ID of 0 or less touches nothing and is no failure.
bool GooseInputPositionGet(HWND owner, int32_t inputId, BooleanGooseRecord* goose, BooleanConnectRecord* connect);
