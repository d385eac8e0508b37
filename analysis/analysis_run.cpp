/*
 * Runs one analysis on a CAnalysisState. AnalyseBlastPage stores the page and the descriptive
 * fields in the state's record, reads the query and subject letters, and maps and calls them,
 * which appends to both CpG lists. It then measures and judges the clone and builds the report and
 * protocol texts on request. The record outlives the run, so the BLAST position and the CpG
 * entries of earlier runs stay in it. The helpers only read the record after the run: into
 * figures, into the calls this run added, and into the lower-case reference strand used for the
 * context readings.
 */
#include "analysis/analysis_run.h"

#include <ctime>

#include "analysis/analysis_protocol.h"
#include "analysis/blast_reader.h"
#include "analysis/expect_reader.h"
#include "analysis/methylation_calling.h"
#include "analysis/result_report.h"
#include "analysis/sequence_letters.h"
#include "platform/strings.h"

namespace {

// Copies the record's counters as they stand once every step of the run has finished.
AnalysisFigures Figures(const CListe& record)
{
    AnalysisFigures figures;
    figures.nPosBlast = record.m_nPosBlast;
    figures.nPosProg = record.m_nPosProg;
    figures.nCGesamt = record.m_nCGesamt;
    figures.nCUmgewandelt = record.m_nCUmgewandelt;
    figures.nCNicht = record.m_nCNicht;
    figures.nCUnklar = record.m_nCUnklar;
    figures.nCpGGesamt = record.m_nCpGGesamt;
    figures.nCpGMeth = record.m_nCpGMeth;
    figures.nCpGUnmeth = record.m_nCpGUnmeth;
    figures.nCpGUnklar = record.m_nCpGUnklar;
    return figures;
}

// The entries of record from index nFirst on: those this run appended.
std::vector<AnalysisCall> CallsFrom(const CListe& record, int nFirst)
{
    std::vector<AnalysisCall> calls;
    for (const CListeEntry* entry = record.GetEntry(nFirst); entry; entry = entry->m_pNext)
        calls.push_back({entry->m_nNr, entry->m_cStatus, entry->m_nRefPos, entry->m_nSpalte, entry->m_nRefCpGNr});
    return calls;
}

// The strand the record's reference holds, as letters in lower case.
std::string StrandLetters(const CListe& record)
{
    const CCharz letters = SequenceLetters(record.m_czSeqA);
    // A letters text without storage gives the empty strand instead of a string built from a null
    // pointer.
    return AsciiLowered(letters.m_str ? std::string(letters.m_str, static_cast<std::size_t>(letters.m_len)) : "");
}

// NOMe mode: the conversion is that of the HCH c, and the sites covered are HCG and GCH.
void MeasureByContext(const NomeReading& reading, QualityFigures* pFigures)
{
    // Overwrites the conversion figures MeasureQuality took from the record; this must happen
    // before JudgeQuality reads them.
    pFigures->nConverted = reading.nConverted;
    pFigures->nNotConverted = reading.nNotConverted;
    pFigures->nUnclearC = reading.nUnclearC;
    pFigures->nCpGCovered = static_cast<int>(reading.calls.size());
}

} // namespace

AnalysisResult AnalyseBlastPage(CAnalysisState& state, const AnalysisInputs& inputs)
{
    AnalysisResult result;
    AnalysisMessageCollector messages;
    CListe& record = state.m_Protokoll;
    record.m_czBlastText = inputs.czBlastText;
    record.m_czZellart = inputs.czZellart;
    record.m_czRefInfo = inputs.czRefInfo;
    record.m_czDatum = inputs.czDatum;

    // A page without a query line leaves the position of the last analysis in the record.
    int nPosBlast = record.m_nPosBlast;
    const CCharz query = ReadQueryLetters(record.m_czBlastText, &nPosBlast);
    // ReadQueryLetters changes nPosBlast only when the page has a query line.
    record.m_nPosBlast = nPosBlast;
    const CCharz sbjct = ReadSbjctLetters(record.m_czBlastText);

    // Taken before MapAndCall appends, so CallsFrom can skip the entries that earlier runs left in
    // the record.
    const int nEntriesBefore = record.GetCount();
    // Report and protocol bear the same moment.
    const std::time_t tMoment = inputs.tMoment != 0 ? inputs.tMoment : std::time(nullptr);
    // Appends this alignment's CpG entries to the record and the reference list; boxes raised on
    // the way are collected in messages.
    result.bFilterWarning = MapAndCall(record, state.m_RefCpG, query, sbjct, messages);

    // The Expect value comes from the stored page itself.
    result.qualityFigures = MeasureQuality(record, result.bFilterWarning, ReadFirstExpect(record.m_czBlastText));
    const bool bAligned = result.qualityFigures.bAligned;
    // The context reading needs an alignment; without one the nome reading stays empty and the
    // CpG-mode figures stand.
    if (bAligned && inputs.context == ContextMode::NOMe) {
        result.nome = ReadNomeSites(StrandLetters(record), record.m_czSeqA2, record.m_czSeqC2, record.m_nPosBlast);
        MeasureByContext(result.nome, &result.qualityFigures);
    }
    // Judged only after the NOMe override, so in NOMe mode the verdict rests on the HCH
    // conversion.
    result.quality = JudgeQuality(result.qualityFigures, inputs.thresholds);
    // In CpG mode, many unconverted c only add a note; they do not make the clone fail.
    if (bAligned && inputs.context == ContextMode::CpG &&
        LooksLikeGpcMethylation(
            CountUnconvertedC(StrandLetters(record), record.m_czSeqA2, record.m_czSeqC2, record.m_nPosBlast)))
        result.quality.notes.push_back(kGpcMethylationNote);
    if (bAligned) {
        // Reasons and kinds are paired by index; with 2 reasons and 1 kind, the second reason gets
        // the kind "".
        for (std::size_t i = 0; i < inputs.callerReasons.size(); ++i)
            result.quality.Fail(inputs.callerReasons[i], i < inputs.callerKinds.size() ? inputs.callerKinds[i] : "");
    }

    if (inputs.bReport) {
        ReportAdditions additions;
        // These pointers refer to members of result, which stay in place until BuildResultReport
        // has read them.
        additions.pVerdict = &result.quality;
        additions.strBackLink = inputs.strBackLink;
        if (bAligned && inputs.context == ContextMode::NOMe)
            additions.pNome = &result.nome;
        result.czReport = BuildResultReport(record, state.Optionen(), tMoment, additions);
    }
    if (inputs.bProtocol) {
        // The protocol is written into the state's holder and then copied out, so the holder also
        // shows this run.
        WriteAnalysisProtocol(record, tMoment, inputs.strUserName, state.m_dlgProtokoll);
        result.czProtocol = state.m_dlgProtokoll.m_czProtokoll;
    }

    result.figures = Figures(record);
    result.calls = CallsFrom(record, nEntriesBefore);
    result.messages = messages.Messages();
    return result;
}
