// The protocol: a plain-text account of every step of the last analysis.

#include <string>
#include <string_view>

#include "analysis/analysis_protocol.h"
#include "analysis/blast_reader.h"
#include "platform/encoding.h"

namespace {

// The alignment lines of a copy of the page: from the first query label, which findFirst
// finds in the whole text, to the end of the line of the last subject label, which findLast
// finds in what is left from there on (each -1 for none). Without a query label the lines
// begin with the page, without a subject label they reach its end.
template <typename FindFirst, typename FindLast>
CCharz AlignmentStretch(const CCharz& page, FindFirst findFirst, FindLast findLast)
{
    CCharz lines(page);
    const int nFirstQuery = findFirst(lines);
    if (nFirstQuery != -1)
        lines.Delete(0, nFirstQuery);
    const int nLastSbjct = findLast(lines);
    if (nLastSbjct != -1) {
        int nLineEnd = lines.Find(nLastSbjct, "<br>");
        if (nLineEnd == -1)
            nLineEnd = lines.Find(nLastSbjct, "\r\n");
        if (nLineEnd != -1)
            lines.Delete(nLineEnd, -1);
    }
    return lines;
}

std::string_view TextOf(const CCharz& text)
{
    const char* psz = text.GetString();
    return psz ? std::string_view(psz, static_cast<std::size_t>(text.GetLength())) : std::string_view();
}

// A position in the text of a CCharz as CCharz gives positions: -1 for none.
int CharzPosition(std::size_t n)
{
    return n == std::string_view::npos ? -1 : static_cast<int>(n);
}

// The alignment lines of the page: from the first query line to the end of the last subject
// line. In the classic layout they are found by the first "query:" and the last "sbjct:", in
// today's layout by the alignment lines the BLAST reader takes.
CCharz AlignmentLines(const CCharz& page)
{
    if (!HasBlastPlusLayout(page))
        return AlignmentStretch(
            page, [](const CCharz& lines) { return lines.Find(0, "query:"); },
            [](const CCharz& lines) { return lines.ReverseFind(0, "sbjct:"); });
    return AlignmentStretch(
        page, [](const CCharz& lines) { return CharzPosition(FindAlignmentLine(TextOf(lines), "query", 0)); },
        [](const CCharz& lines) { return CharzPosition(FindLastAlignmentLine(TextOf(lines), "sbjct")); });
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
