// The TERONIS exports of the PELO/SORAN sample project: dBASE III tables as the
// utility's asset data system writes them (installation files in code page 1250,
// catalogue files and code tables in code page 852), for the sample's facility "ALBE".
#pragma once

// Writes the tables into folder + "Teronis\" (a Windows path ending with '\'), the
// folder made when missing. 0 when done.
int TeronisSampleWrite(const char* folder);
