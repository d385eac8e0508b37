#pragma once
// The desktop program's one analysis state and its settings, alive for the whole run. The
// program reaches them under the names it always had: the settings block and the value
// list, the record with its CpG list, the reference's CpG list and the protocol text.

#include "analysis/analysis_state.h"
#include "analysis/options_data.h"
#include "analysis/protocol_holder.h"
#include "analysis/settings.h"
#include "text/charz.h"
#include "text/liste.h"

// Everything of the program that lives as long as it runs.
struct CCorvinaGlobals {
    CorvinaSettings settings;
    CAnalysisState analysis{settings.optionen};
};

extern CCorvinaGlobals g_Corvina;

extern OptionenData& g_OptionenData;     // the settings in force (ROVOZODU.INI)
extern CCharz& g_DatListe;               // the value list (RIROZODE.INI)
extern CListe& g_Protokoll;              // the record and the CpG sites of the examined section
extern CListe& g_RefCpG;                 // the CpG sites of the whole reference
extern CProtokollHolder& g_dlgProtokoll; // the protocol of the last analysis (or of the last New)
