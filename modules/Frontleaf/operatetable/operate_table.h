// The cover page's operation-connection table (command 14642, `ConnectionTableCommand`): the
// connection table of the
// field's function wires drawn on its pages, element 630010 "OperateTable"; its rows
// are the used kinds of the function wire list in slot order.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "connectiontables/connection_table.h"

constexpr int32_t kOperateTableType = 630010;
constexpr int32_t kOperateTableCommand = IDM_FRONTLEAF_OPERATE_TABLE;

// The cover page's kind, which the module sets at its start.
connectiontables::ConnectionTableKind OperateTableKind();
// The rows of the marked slots of the field's function wire list, in slot order.
connectiontables::ConnectionTableRows OperateTableRowsOf(const uint8_t* marks);
