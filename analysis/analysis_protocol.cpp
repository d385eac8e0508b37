// The protocol: a plain-text account of every step of the last analysis.

#include <string>

#include "analysis/analysis_protocol.h"
#include "platform/encoding.h"

namespace {

// The alignment lines of the page: from the first "query:" to the end of the line of the
// last "sbjct:". A side whose label is missing stays uncut.
CCharz AlignmentLines(const CCharz& page)
{
    CCharz lines(page);
    const int nFirstQuery = lines.Find(0, "query:");
    if (nFirstQuery != -1)
        lines.Delete(0, nFirstQuery);
    const int nLastSbjct = lines.ReverseFind(0, "sbjct:");
    if (nLastSbjct != -1) {
        int nLineEnd = lines.Find(nLastSbjct, "<br>");
        if (nLineEnd == -1)
            nLineEnd = lines.Find(nLastSbjct, "\r\n");
        if (nLineEnd != -1)
            lines.Delete(nLineEnd, -1);
    }
    return lines;
}

CCharz Banner()
{
    const std::string stars(131, '*');
    std::string title = "*" + std::string(53, ' ') + "Corvina Protokolldatei";
    title.append(130 - title.size(), ' ');
    title += '*';
    return CCharz((stars + "\r\n" + title + "\r\n" + stars + "\r\n").c_str());
}

} // namespace

void WriteAnalysisProtocol(const CListe& record, std::time_t tMoment, const std::string& strUserName,
                           CProtokollHolder& out)
{
    out.ResetProtokoll();
    out.AppendProtokoll(Banner());

    CCharz date;
    date.FormatTime("%d.%m.%y %h:%i:%s", tMoment);
    out.AppendProtokoll("Datum : ");
    out.AppendProtokoll(date);

    // The login name is a UTF-8 text of the system; the protocol is Windows-1252.
    std::string user = Utf8ToCp1252(strUserName);
    if (user.empty())
        user = "Standard";
    out.AppendProtokoll("\r\nUsername : ");
    out.AppendProtokoll(user.c_str());

    out.AppendProtokoll("\r\n\r\nAusgabe von Blast :\r\n");
    out.AppendProtokoll(AlignmentLines(record.m_czBlastText));
    out.AppendProtokoll("\r\n");

    out.AppendProtokoll("\r\nSequenz A :\r\n");
    out.AppendProtokoll(record.m_czSeqA);
    out.AppendProtokoll("\r\n\r\nUmgewandelt in Sequenz B (Schritt 1) :\r\n");
    out.AppendProtokoll(record.m_czSeqB);
    out.AppendProtokoll("\r\n\r\nExtrahiert aus dem Ergebnis von Blast (Query) - Sequenz B' :\r\n");
    out.AppendProtokoll(record.m_czSeqB1);
    out.AppendProtokoll("\r\n\r\nExtrahiert aus dem Ergebnis von Blast (Sbjct) - Sequenz C' :\r\n");
    out.AppendProtokoll(record.m_czSeqC1);
    out.AppendProtokoll("\r\n\r\nErrechnete Position von B' in B von Blast : ");
    out.AppendProtokoll(CCharz(record.m_nPosBlast));
    out.AppendProtokoll("\r\n\r\nSequenz B'* aus Sequenz B' :\r\n");
    out.AppendProtokoll(record.m_czSeqB1Star);
    out.AppendProtokoll("\r\n\r\nErrechnete Position von B' in B vom Programm : ");
    out.AppendProtokoll(CCharz(record.m_nPosProg + 1));
    out.AppendProtokoll("\r\n\r\nSequenz A' aus Sequenz A :\r\n");
    out.AppendProtokoll(record.m_czSeqA1);
    out.AppendProtokoll("\r\n\r\nSequenz A'' aus Sequenz A' :\r\n");
    out.AppendProtokoll(record.m_czSeqA2);
    out.AppendProtokoll("\r\n\r\nSequenz C'' aus Sequenz C' :\r\n");
    out.AppendProtokoll(record.m_czSeqC2);

    const int a = record.m_nCGesamt;
    const int b = record.m_nCUmgewandelt;
    const int d = record.m_nCUnklar;
    out.AppendProtokoll("\r\n\r\nEs wurden von insgesamt ");
    out.AppendProtokoll(CCharz(a));
    out.AppendProtokoll(" alleinstehende 'c' umgewandelt in 't' : ");
    out.AppendProtokoll(CCharz(b));
    // Whole percent, truncated; a - d is the number of evaluable isolated c.
    const int nEvaluable = a - d;
    // In integers: 29 of 100 must read 29, which b / n * 100 in floating point misses.
    const int nEfficiency = nEvaluable == 0 ? 0 : static_cast<int>(static_cast<long long>(b) * 100 / nEvaluable);
    out.AppendProtokoll("\r\nDie Effizienz der Methode betr\xE4gt : ");
    out.AppendProtokoll(CCharz(nEfficiency));
    out.AppendProtokoll("\r\nNicht ausgewertete 'c' : ");
    out.AppendProtokoll(CCharz(d));

    out.AppendProtokoll("\r\n\r\nTabelle der CG :\r\n\r\n");
    for (const CListeEntry* entry = record.m_pHead; entry; entry = entry->m_pNext) {
        CCharz line(entry->m_nNr);
        line += "\t\t";
        line += entry->m_nSpalte;
        line += "\t\t";
        line += entry->m_nRefPos;
        line += "\t\t";
        line += entry->m_cStatus;
        line += "\r\n";
        out.AppendProtokoll(line);
    }
}
