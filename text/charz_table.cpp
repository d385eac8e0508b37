// CCharz: texts as tables of cells, TAB between cells and CR between rows.

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

int CountIn(const char* text, int nFrom, int nTo, char ch)
{
    int nCount = 0;
    for (int i = nFrom; i < nTo; ++i)
        if (text[i] == ch)
            ++nCount;
    return nCount;
}

int TableShape(const char* text, int nLength)
{
    const int nRows = CountIn(text, 0, nLength, '\r');
    const int nTabs = CountIn(text, 0, nLength, '\t');
    // Without a CR there is nothing to divide by: the TABs alone describe the table.
    return nRows == 0 ? nTabs : nRows * 65536 + nTabs / nRows;
}

} // namespace

int CCharz::SetTable(const char* src)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    *this = src;
    return m_bError ? -1 : TableShape(m_str, m_len);
}

int CCharz::SetTable(const CCharz& src)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    *this = src;
    return m_bError ? -1 : TableShape(m_str, m_len);
}

CCharz CCharz::GetCell(int nRow, int nCol)
{
    CHARZ_REFUSE_IF_BLOCKED(CCharz());
    // Each skip goes one past the next separator; a missing one starts again at 0.
    int nPos = 0;
    for (int r = 0; r < nRow; ++r)
        nPos = Find(nPos, '\r') + 1;
    for (int c = 0; c < nCol; ++c)
        nPos = Find(nPos, '\t') + 1;
    int nEnd = Find(nPos, '\t');
    if (nEnd < 0)
        nEnd = m_len;
    return CCharz(m_str + nPos, nEnd - nPos);
}

int CCharz::FindCell(const char* find)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(find != nullptr, "find != NULL", -1);
    const int n = TextLength(find);
    for (int p = Find(0, find); p >= 0; p = Find(p + 1, find)) {
        const bool bCellStart = p == 0 || m_str[p - 1] == '\t' || m_str[p - 1] == '\r';
        if (!bCellStart || m_str[p + n] != '\t')
            continue;
        int nRowStart = p;
        while (nRowStart > 0 && m_str[nRowStart - 1] != '\r')
            --nRowStart;
        return CountIn(m_str, 0, p, '\r') * 65536 + CountIn(m_str, nRowStart, p, '\t');
    }
    return -1;
}

int CCharz::FindCell(const CCharz& zfind)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CHARZ_CHECK_ARGUMENT(zfind.m_str && zfind.m_str[0] != '\0', "zfind[0] != '\\0'", -1);
    return FindCell(zfind.m_str);
}

int CCharz::CountTabs(int nRow)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nStart = 0;
    for (int r = 0; r < nRow; ++r) {
        const int nCr = Find(nStart, '\r');
        if (nCr < 0)
            return 0; // no such row
        nStart = nCr + 1;
    }
    const int nEnd = Find(nStart, '\r');
    return nEnd < 0 ? 0 : CountIn(m_str, nStart, nEnd, '\t');
}
