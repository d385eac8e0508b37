#include "analysis/corvina_doc.h"

#include <cstring>

#include "analysis/blast_reader.h"
#include "analysis/methylation_calling.h"
#include "analysis/options_data.h"
#include "analysis/protocol_lists.h"

void CCorvinaDoc::RunAnalysis()
{
    const CCharz query = ExtractQuery(g_Protokoll.m_czBlastText);
    const CCharz sbjct = ExtractSbjct(g_Protokoll.m_czBlastText);
    MapAndCall(g_Protokoll, g_RefCpG, query, sbjct);
    WriteReport();
    WriteProtocol();
}

CCharz CCorvinaDoc::ExtractQuery(CCharz czText)
{
    return ReadAlignmentLetters(czText, "query:", &g_Protokoll.m_nPosBlast);
}

CCharz CCorvinaDoc::ExtractSbjct(CCharz czText)
{
    return ReadAlignmentLetters(czText, "sbjct:", nullptr);
}

bool CCorvinaDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    // The settings field need not hold its terminating NUL.
    const char* start = g_OptionenData.szBlastStart;
    m_czUrl = CCharz(start, static_cast<int>(strnlen(start, sizeof g_OptionenData.szBlastStart)));
    g_Protokoll.RemoveAll();
    g_RefCpG.RemoveAll();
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
    char* buffer = nLength >= 0 && nLength < 0x7FFFFFFF ? text.GetBuffer(static_cast<int>(nLength)) : nullptr;
    if (!buffer) {
        text.ReleaseBuffer();
        ar.SetFailed();
        return;
    }
    const std::size_t nRead = ar.Read(buffer, static_cast<std::size_t>(nLength));
    text.ReleaseBuffer();
    text.Truncate(static_cast<int>(nRead));
    m_czHtml = text;
}
