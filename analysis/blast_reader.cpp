#include "analysis/blast_reader.h"

CCharz ReadAlignmentLetters(const CCharz& page, const char* label, int* pnFirstNumber)
{
    CCharz work(page);
    work.SetNoCase(true);
    CCharz result;

    // Only the first alignment block: everything from the score line of the next one on
    // belongs to another alignment.
    const int nFirstQuery = work.FindEnd(0, "query:");
    if (nFirstQuery != -1) {
        const int nNextScore = work.Find(nFirstQuery, "score");
        if (nNextScore != -1)
            work.Delete(nNextScore, -1);
    }
    // The lines are cut from a copy, so that searching them leaves the label search of
    // work to FindNext.
    CCharz lines(work);

    bool bFirst = true;
    for (int p = work.FindEnd(0, label); p != -1; p = work.FindNext()) {
        CCharz line;
        line.m_bMsgBox = false;
        if (bFirst && pnFirstNumber) {
            int nEnd = 0;
            *pnFirstNumber = lines.GetInt(p, nEnd);
        }
        bFirst = false;
        line.SetMid(lines, p, lines.Find(p, "<br>"));
        if (line.Find(0, '\n') != -1)
            line.SetMid(lines, p, lines.Find(p, '\n'));
        line.RemoveChars(0, "\r\n 1234567890\t");
        result += line;
    }
    return result;
}
