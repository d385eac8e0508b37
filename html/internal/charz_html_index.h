#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// The index of a page's markers that spares the HTML operations a search from the start of
// the page for every insertion and every cell. (Not part of the public interface.)
//
// It holds the place of every "[$INSERT$]", every "<!--[$TABELLE" and every "<!--ZEILE:" in
// the page (letters in either case, as the marker searches match them), in ascending order.
// The edits below keep it exact: they drop the places an edit overlaps, shift those after it
// and look for new ones only around the new text. Any other change of the text moves the
// page's edit count on, and the next use builds the index anew from the whole page. Each
// query answers exactly as the search it stands for; where it cannot be sure it says so, and
// the caller searches the page.

#include <vector>

#include "text/charz.h"

enum HtmlIndexedMarker { kIndexedInsert, kIndexedTable, kIndexedRow, kIndexedMarkerCount };

struct HtmlPageIndexData {
    unsigned nEdits = 0;        // the page's edit count the places describe
    const char* pText = nullptr;
    int nLength = -1;
    std::vector<int> places[kIndexedMarkerCount];
    // Counts up whenever a row marker comes or goes or an edit touches one, so the first
    // entry of each row number found for one table stays good until then.
    unsigned nRowsVersion = 0;
    unsigned nRowMapVersion = ~0u;
    std::size_t nRowMapFrom = 0;
    std::size_t nRowMapTo = 0;
    std::vector<int> rowMap; // row number -> entry in places[kIndexedRow], -1 when unknown
};

class HtmlPageIndex {
public:
    // The first "[$INSERT$]" from the start of the page, searched and recorded as Find(0, ...).
    static int FindInsertMarker(CCharz& page);
    // FindEnd(0, find) for a table's marker text (which begins "<!--[$TABELLE"), recorded so.
    static int FindTableMarkerEnd(CCharz& page, const char* find);
    // Find(nFrom, "<!--[$TABELLE") and Find(nFrom, "<!--ZEILE:") without recording.
    static int NextTableMarker(CCharz& page, int nFrom);
    static int NextRowMarker(CCharz& page, int nFrom);
    // Where FindEnd(nTable, "<!--ZEILE:" row ";-->") ends when that marker lies before
    // nTableEnd; -1 when the index cannot tell (the caller then searches itself).
    static int RowMarkerEnd(CCharz& page, int nTable, int nTableEnd, int row);

    // The edits of the HTML operations, with the page's own results; the index follows them.
    static int Insert(CCharz& page, const CCharz& text, int nPos);
    static int Insert(CCharz& page, const char* text, int nPos);
    static int ReplaceRange(CCharz& page, int nStart, int nEnd, const CCharz& text);

private:
    static HtmlPageIndexData* Current(CCharz& page);
    static void Rebuild(CCharz& page, HtmlPageIndexData& data);
    static void Follow(CCharz& page, HtmlPageIndexData& data, int nStart, int nEnd, int nNew);
    template <typename Text>
    static int InsertText(CCharz& page, const Text& text, int nPos);
};
