#pragma once
// The two lists of the analysis, alive for the whole run: g_Protokoll holds the record of
// the analysis and the CpG sites of the examined section, g_RefCpG the CpG sites of the
// whole reference (its record is not used). Only New and closing the main window empty
// them, and then only their entries.

#include "text/liste.h"

extern CListe g_Protokoll;
extern CListe g_RefCpG;
