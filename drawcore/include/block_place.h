// Placement of a loaded block through the block-layer pairing: the one-time preparation
// of a fresh block, the placement loops, the layer reduction before a block is saved
// and the graphic type of a whole database element group.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Changes the target layer of one record: graphic type, address of the target layer.
typedef void (*BlockLayerCallback)(int32_t graphicType, int32_t* layer);

TARVO_EXPORT void SetNewBlokkFlag(void* flag);
// 1 when the drawing buffer refused a record (the rest is not placed), else 0.
TARVO_EXPORT int32_t PastePlaceDraw_BlockWithLayer(int32_t mask, int32_t mode, int32_t write);
TARVO_EXPORT int32_t LogicalPlaceDraw_BlockWithLayer(int32_t mask, int32_t mode, int32_t write,
                                                     BlockLayerCallback callback);
TARVO_EXPORT void SaveBlokk_RetegValogat(void);
TARVO_EXPORT void SetGroupElemType(int32_t kind, int32_t graphicType);
