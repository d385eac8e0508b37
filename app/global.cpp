/*
 * Defines the single global state object and binds the program's global reference names to its
 * members.
 */
#include "app/global.h"

CCorvinaGlobals g_Corvina;

OptionenData& g_OptionenData = g_Corvina.settings.optionen;
CCharz& g_DatListe = g_Corvina.settings.datListe;
CListe& g_Protokoll = g_Corvina.analysis.m_Protokoll;
CListe& g_RefCpG = g_Corvina.analysis.m_RefCpG;
CProtokollHolder& g_dlgProtokoll = g_Corvina.analysis.m_dlgProtokoll;
