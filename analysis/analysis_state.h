#pragma once
// CAnalysisState: everything an analysis reads and leaves behind. The record keeps every
// value until its next writer and collects the CpG sites of the examined section until
// they are removed, so what an analysis gives also depends on what earlier ones left here
// (the kept BLAST position, CpG entries appended without "Neu", a B stored apart from A).
// The desktop program has one for its whole run; the command line and each clone of a
// batch make a fresh one.

#include "analysis/options_data.h"
#include "analysis/protocol_holder.h"
#include "text/charz.h"
#include "text/liste.h"

class CAnalysisState {
public:
    // A state whose reports are styled by options; options must outlive it.
    explicit CAnalysisState(const OptionenData& options) : m_pOptionen(&options) {}
    CAnalysisState(const CAnalysisState&) = delete;
    CAnalysisState& operator=(const CAnalysisState&) = delete;

    const OptionenData& Optionen() const { return *m_pOptionen; }

    // A and B: the reference as the sequence field holds it and its conversion.
    void StoreReference(const CCharz& czSeqA);
    // "Neu" and closing: both CpG lists emptied; the record keeps its values.
    void RemoveCpGEntries();

    CListe m_Protokoll;           // the record and the CpG sites of the examined section
    CListe m_RefCpG;              // the CpG sites of the whole reference
    CProtokollHolder m_dlgProtokoll; // the protocol text

private:
    const OptionenData* m_pOptionen;
};
