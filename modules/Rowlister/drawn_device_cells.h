// The device list: one full-width cell per device type of the device catalogue, its head
// (type, device, plan mark, identifier, terminal property, the table of its material
// entries) on the left and, one below the other on the right, its function diagram, its
// rows of element symbols and its layout pictures; every cell adds a line to the device
// table of contents, drawn after the last cell on pages of its own.
#pragma once

// The cell of the walk's current type; -1 (a device without types) only steps the bar.
void DeviceTypeCell(int index);

// The table of contents' work file "Context.Tmp" in the host's work folder: created
// before the walk (1 when it cannot be, and the list has no contents), a line per cell,
// read back and drawn after the walk, closed.
int ContentsFileCreate();
void ContentsLineWrite();
void DeviceContentsDraw();
void ContentsFileClose();

// The step of the device list (list 7).
void DeviceListStep();
