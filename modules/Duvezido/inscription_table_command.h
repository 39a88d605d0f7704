// The device inscription table command (14651), with its settings dialog
// "KeszulekFeliratiTabla".
#pragma once

void PlaceDeviceInscriptionTable();
