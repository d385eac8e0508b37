/*
 * Connects the desktop document to the analysis. RunAnalysis fills the inputs from the fields the
 * record already holds and runs AnalyseBlastPage on the document's state. It keeps the report as
 * m_czHtml and saves it to the result file named in the options. WriteReport and WriteProtocol
 * rebuild the report or the protocol from the record alone, stamped with the current time.
 * Serialize writes m_czHtml as it is, or reads a whole file into it.
 */
#include "analysis/corvina_doc.h"

#include <cstring>
#include <ctime>

#include "analysis/analysis_protocol.h"
#include "analysis/blast_reader.h"
#include "analysis/result_report.h"
#include "platform/user_name.h"

namespace {

// A settings text field, which need not hold its terminating NUL.
template <std::size_t N>
CCharz FieldText(const char (&field)[N])
{
    // strnlen stops at N, so a field filled to its last byte reads as all N characters.
    return CCharz(field, static_cast<int>(strnlen(field, N)));
}

} // namespace

AnalysisResult CCorvinaDoc::RunAnalysis(const QualityThresholds& thresholds)
{
    const CListe& record = m_state.m_Protokoll;
    AnalysisInputs inputs;
    // The record's own fields are fed back in, so the run stores them again unchanged.
    inputs.czBlastText = record.m_czBlastText;
    inputs.czZellart = record.m_czZellart;
    inputs.czRefInfo = record.m_czRefInfo;
    inputs.czDatum = record.m_czDatum;
    // A single moment, which stamps both the report and the protocol.
    inputs.tMoment = std::time(nullptr);
    inputs.strUserName = CurrentUserName();
    inputs.thresholds = thresholds;
    AnalysisResult result = AnalyseBlastPage(m_state, inputs);
    m_czHtml = result.czReport;
    SaveResultFile();
    return result;
}

CCharz CCorvinaDoc::ExtractQuery(CCharz czText)
{
    // The start number goes straight into the record's BLAST position, which is left alone when
    // the page has no query line.
    return ReadQueryLetters(czText, &m_state.m_Protokoll.m_nPosBlast);
}

CCharz CCorvinaDoc::ExtractSbjct(CCharz czText)
{
    return ReadSbjctLetters(czText);
}

void CCorvinaDoc::WriteReport()
{
    m_czHtml = BuildResultReport(m_state.m_Protokoll, m_state.Optionen(), std::time(nullptr));
    SaveResultFile();
}

void CCorvinaDoc::WriteProtocol()
{
    WriteAnalysisProtocol(m_state.m_Protokoll, std::time(nullptr), CurrentUserName(), m_state.m_dlgProtokoll);
}

void CCorvinaDoc::SaveResultFile()
{
    m_czHtml.SaveFile(FieldText(m_state.Optionen().szResultFile), true, false);
}

bool CCorvinaDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    m_czUrl = FieldText(m_state.Optionen().szBlastStart);
    // The lists are emptied before the protocol is rewritten, so its CpG table comes out empty.
    m_state.RemoveCpGEntries();
    WriteProtocol();
    return true;
}

bool CCorvinaDoc::OnOpenDocument(const char* pszPathName)
{
    if (!CDocument::OnOpenDocument(pszPathName))
        return false;
    m_czUrl = pszPathName;
    return true;
}

void CCorvinaDoc::OnOpenProtocol()
{
    WriteProtocol();
    if (m_pShowProtocol)
        m_pShowProtocol();
}

void CCorvinaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_czHtml.m_str || m_czHtml.m_bError)
            ar.SetFailed(); // a lost text must not replace the file with nothing
        else
            ar.Write(m_czHtml.m_str, static_cast<std::size_t>(m_czHtml.m_len));
        return;
    }
    const long nLength = ar.GetFileLength();
    CCharz text;
    // Lengths that are negative or do not fit an int get no buffer; ReleaseBuffer is still called
    // before the archive is marked failed.
    char* buffer = nLength >= 0 && nLength < 0x7FFFFFFF ? text.GetBuffer(static_cast<int>(nLength)) : nullptr;
    if (!buffer) {
        text.ReleaseBuffer();
        ar.SetFailed();
        return;
    }
    const std::size_t nRead = ar.Read(buffer, static_cast<std::size_t>(nLength));
    text.ReleaseBuffer();
    // Cut to the bytes actually read, since the read may return fewer than the file length.
    text.Truncate(static_cast<int>(nRead));
    m_czHtml = text;
}
