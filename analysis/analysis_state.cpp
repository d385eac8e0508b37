/*
 * Keeps the reference and its conversion in the record together, and empties both CpG lists
 * together.
 */
#include "analysis/analysis_state.h"

#include "analysis/convert_reference.h"

void CAnalysisState::StoreReference(const CCharz& czSeqA)
{
    m_Protokoll.m_czSeqA = czSeqA;
    m_Protokoll.m_czSeqB = ConvertReference(czSeqA);
}

void CAnalysisState::RemoveCpGEntries()
{
    m_Protokoll.RemoveAll();
    m_RefCpG.RemoveAll();
}
