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
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "cli/input_text.h"
#include "cli/page_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/encoding.h"

namespace {

// The settings and the analysis state every input runs on, as a program owns them.
CorvinaSettings s_settings;
CAnalysisState s_state{s_settings.optionen};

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
    strPage = TextAsUtf8(bytes);
    if (LooksLikeHtml(strPage))
        strPage = HtmlToPageText(strPage);
    return LooksLikeBlastOutput(strPage);
}

// The reference the way the tool reads it, in strReference; false when the tool refuses it.
bool ToolReference(std::string_view bytes, std::string& strReference)
{
    std::string strError;
    SequenceInput sequence;
    if (!CheckPlainText(bytes, InputSource{"reference.txt", "--reference"}, strError))
        return false;
    strReference = TextAsUtf8(bytes);
    return ReadSequenceInput(strReference, "Die Referenz", &sequence, &strError);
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
    InitOptionDefaultsFrom(s_settings, ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    SetSettingsText(s_settings.optionen.szResultFile, ProcessFolder() / "report.htm");
    ClearRecord(s_state.m_Protokoll);
    ClearRecord(s_state.m_RefCpG);
    s_state.m_dlgProtokoll.ResetProtokoll();

    std::string strReference;
    std::string strPage;
    if (ToolReference(referenceBytes, strReference) && ToolPage(pageBytes, strPage)) {
        s_state.m_Protokoll.m_czSeqA = SequenceFieldText(FieldLineEnds(strReference));
        s_state.m_Protokoll.m_czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    } else {
        s_state.m_Protokoll.m_czSeqA = DesktopField(referenceBytes, false);
        s_state.m_Protokoll.m_czBlastText = DesktopField(pageBytes, true);
    }
    s_state.m_Protokoll.m_czSeqB = ConvertReference(s_state.m_Protokoll.m_czSeqA);
    s_state.m_Protokoll.m_czZellart = "Klon";
    s_state.m_Protokoll.m_czRefInfo = "Referenz";
    s_state.m_Protokoll.m_czDatum = "Samstag, der 26.10.2002";

    CCorvinaDoc doc(s_state);
    const AnalysisResult result = doc.RunAnalysis();
    CheckCharz(doc.m_czHtml);
    CheckCharz(s_state.m_dlgProtokoll.m_czProtokoll);
    FUZZ_CHECK(result.czProtocol.m_len == s_state.m_dlgProtokoll.m_czProtokoll.m_len);

    CheckCalls(s_state.m_Protokoll, s_state.m_RefCpG);
    FUZZ_CHECK(static_cast<int>(result.calls.size()) == s_state.m_Protokoll.GetCount());
    FUZZ_CHECK(result.bFilterWarning == (!result.messages.empty() &&
                                         result.messages[0].kind == AnalysisMessageKind::FilterWarning));

    // The quality verdict the tool tells after the protocol.
    FUZZ_CHECK(result.quality.bPassed == result.quality.reasons.empty());
    FUZZ_CHECK(!QualityVerdict(result.quality).empty());
    return 0;
}
