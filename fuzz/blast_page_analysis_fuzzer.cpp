// The whole analysis of a BLAST output page against a reference, as `corvina-cli analyze
// --blast-page` runs it: the page's text (or the page saved as HTML) and the reference are
// checked the way the tool checks its inputs, the first alignment is read, mapped and called,
// the report is written and the protocol made, and the clone's quality verdict follows. The
// counts must add up, and each call must be one of the reference's CpGs.
// Inputs the tool would refuse go in as the desktop program takes them instead: the bytes as
// they are, in the program's sequence field.
//
// The input: reference, a NUL byte, page. Without a NUL the whole input is the page and the
// reference is a short one with two CpGs.

#include <cstdint>
#include <string>
#include <string_view>

#include "align/sequence_input.h"
#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/protocol_holder.h"
#include "analysis/protocol_lists.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "batch/batch_result.h"
#include "batch/clone_analysis.h"
#include "batch/clone_reads.h"
#include "cli/input_text.h"
#include "cli/page_text.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::string_view kDefaultReference = "ttcgacgcat\n";

// The record of the analysis as a new process holds it.
void ClearRecord(CListe& record)
{
    record.RemoveAll();
    for (CCharz* text : {&record.m_czSeqA, &record.m_czSeqB, &record.m_czZellart, &record.m_czRefInfo,
                         &record.m_czDatum, &record.m_czBlastText, &record.m_czSeqB1, &record.m_czSeqC1,
                         &record.m_czSeqB1Star, &record.m_czSeqA1, &record.m_czSeqA2, &record.m_czSeqC2})
        text->Empty();
    record.m_nPosBlast = 0;
    record.m_nPosProg = 0;
    record.m_nCGesamt = record.m_nCNicht = record.m_nCUmgewandelt = record.m_nCUnklar = 0;
    record.m_nCpGGesamt = record.m_nCpGMeth = record.m_nCpGUnmeth = record.m_nCpGUnklar = 0;
}

// The page's text the way the tool reads it; false when the tool refuses the page.
bool ToolPage(std::string_view bytes, std::string& strPage)
{
    std::string strError;
    if (!CheckPlainText(bytes, InputSource{"page.txt", "--blast-page"}, strError))
        return false;
    strPage = std::string(bytes);
    if (LooksLikeHtml(strPage))
        strPage = HtmlToPageText(strPage);
    return LooksLikeBlastOutput(strPage);
}

// The reference the way the tool reads it; false when the tool refuses it.
bool ToolReference(std::string_view bytes)
{
    std::string strError;
    SequenceInput sequence;
    return CheckPlainText(bytes, InputSource{"reference.txt", "--reference"}, strError) &&
           ReadSequenceInput(bytes, "Die Referenz", &sequence, &strError);
}

// Text as the desktop program's sequence field holds what was pasted into it.
CCharz DesktopField(std::string_view bytes, bool bLower)
{
    const std::string text = FieldLineEnds(bytes);
    CCharz field(text.c_str(), static_cast<int>(text.size()));
    if (bLower)
        field.MakeLower();
    return field;
}

// The counts add up, and every call is one of the reference's CpGs, with its number, where
// the page gives a position in the reference (from 1 on).
void CheckCalls(const CListe& record, const CListe& refCpG)
{
    FUZZ_CHECK(record.m_nCGesamt == record.m_nCNicht + record.m_nCUmgewandelt + record.m_nCUnklar);
    FUZZ_CHECK(record.m_nCpGGesamt == record.m_nCpGMeth + record.m_nCpGUnmeth + record.m_nCpGUnklar);
    FUZZ_CHECK(record.m_nCpGGesamt == record.GetCount());
    for (const CListeEntry* entry = record.m_pHead; entry; entry = entry->m_pNext) {
        FUZZ_CHECK(entry->m_cStatus == 'M' || entry->m_cStatus == 'n' || entry->m_cStatus == '?');
        if (record.m_nPosBlast < 1)
            continue;
        FUZZ_CHECK(entry->m_nRefCpGNr >= 1 && entry->m_nRefCpGNr <= refCpG.GetCount());
        FUZZ_CHECK(refCpG.GetRefPos(entry->m_nRefCpGNr - 1) == entry->m_nRefPos);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nSplit = input.find('\0');
    const std::string_view referenceBytes = nSplit == std::string_view::npos ? kDefaultReference : input.substr(0, nSplit);
    const std::string_view pageBytes = nSplit == std::string_view::npos ? input : input.substr(nSplit + 1);

    // Every input starts from the settings and the record of a fresh start.
    InitOptionDefaultsFrom(ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    SetSettingsText(g_OptionenData.szResultFile, ProcessFolder() / "report.htm");
    ClearRecord(g_Protokoll);
    ClearRecord(g_RefCpG);
    g_dlgProtokoll.ResetProtokoll();

    std::string strPage;
    if (ToolReference(referenceBytes) && ToolPage(pageBytes, strPage)) {
        g_Protokoll.m_czSeqA = SequenceFieldText(FieldLineEnds(referenceBytes));
        g_Protokoll.m_czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    } else {
        g_Protokoll.m_czSeqA = DesktopField(referenceBytes, false);
        g_Protokoll.m_czBlastText = DesktopField(pageBytes, true);
    }
    g_Protokoll.m_czSeqB = ConvertReference(g_Protokoll.m_czSeqA);
    g_Protokoll.m_czZellart = "Klon";
    g_Protokoll.m_czRefInfo = "Referenz";
    g_Protokoll.m_czDatum = "Samstag, der 26.10.2002";

    CCorvinaDoc doc;
    doc.RunAnalysis();
    CheckCharz(doc.m_czHtml);
    CheckCharz(g_dlgProtokoll.m_czProtokoll);

    CheckCalls(g_Protokoll, g_RefCpG);

    // The quality verdict the tool tells after the protocol.
    BatchReference reference;
    std::string strError;
    if (MakeBatchReference(g_Protokoll.m_czSeqA, &reference, &strError)) {
        CloneResult result;
        if (!g_Protokoll.m_czSeqB1Star.IsEmpty())
            ReadCloneAnalysis(g_Protokoll, reference, CloneStrand::Top, &result);
        CheckCloneQuality(CloneRecord(), BatchParameters(), &result);
        FUZZ_CHECK(!QualityVerdict(result).empty());
    }
    return 0;
}
