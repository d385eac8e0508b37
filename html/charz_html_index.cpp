// The index of a page's markers (see html/internal/charz_html_index.h).

#include "html/internal/charz_html_index.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "text/internal/charz_search_core.h"

namespace {

struct IndexedText {
    const char* text;
    int length;
    int reach; // how far after its place an edit may change what the marker stands for
};

// A table marker runs on with its number and "$]-->\r\n<table", a row marker with its
// number and ";-->": an edit within that many bytes may turn one into another.
constexpr IndexedText kIndexed[kIndexedMarkerCount] = {
    {"[$INSERT$]", 10, 10},
    {"<!--[$TABELLE", 13, 40},
    {"<!--ZEILE:", 10, 26},
};

int MatchStart(const CCharz& page, int nFrom, int nTo, const IndexedText& marker)
{
    const CharzSearchView view{page.m_str, nTo, true};
    return CharzScanFirstText(view, nFrom, marker.text, marker.length);
}

// The first place at or after nFrom, or -1.
int FirstFrom(const std::vector<int>& places, int nFrom)
{
    const auto it = std::lower_bound(places.begin(), places.end(), nFrom);
    return it == places.end() ? -1 : *it;
}

bool MatchesAt(const CCharz& page, int nPos, const char* find)
{
    return CharzMatchesAt(CharzSearchView{page.m_str, page.m_len, true}, nPos, find,
                          static_cast<int>(std::strlen(find)));
}

// The row number a row marker at nPos stands for: the decimal digits after "<!--ZEILE:"
// (as "%d" writes them, so no leading zero) and then ";-->"; -1 for anything else.
int RowNumberAt(const CCharz& page, int nPos)
{
    int i = nPos + kIndexed[kIndexedRow].length;
    const int nDigits = i;
    long long n = 0;
    while (i < page.m_len && page.m_str[i] >= '0' && page.m_str[i] <= '9' && i - nDigits < 10) {
        n = n * 10 + (page.m_str[i] - '0');
        ++i;
    }
    const int nCount = i - nDigits;
    if (nCount == 0 || n > INT_MAX || (nCount > 1 && page.m_str[nDigits] == '0'))
        return -1;
    if (page.m_len - i < 4 || std::memcmp(page.m_str + i, ";-->", 4) != 0)
        return -1;
    return static_cast<int>(n);
}

} // namespace

void CCharz::HtmlUseMarkerIndex(bool bOn)
{
    m_bHtmlMarkerIndex = bOn;
    // Turned on again, the index is built anew from the page.
    if (!bOn)
        m_pHtmlIndex.reset();
}

// ---- keeping the index ----------------------------------------------------------------------

HtmlPageIndexData* HtmlPageIndex::Current(CCharz& page)
{
    if (!page.m_bHtmlMarkerIndex || !page.m_str || page.m_bError || page.m_bLocked)
        return nullptr;
    if (!page.m_pHtmlIndex)
        page.m_pHtmlIndex = std::make_shared<HtmlPageIndexData>();
    HtmlPageIndexData& data = *page.m_pHtmlIndex;
    if (data.nEdits != page.m_nEdits || data.pText != page.m_str || data.nLength != page.m_len)
        Rebuild(page, data);
    return &data;
}

void HtmlPageIndex::Rebuild(CCharz& page, HtmlPageIndexData& data)
{
    for (int m = 0; m < kIndexedMarkerCount; ++m) {
        std::vector<int>& places = data.places[m];
        places.clear();
        for (int p = MatchStart(page, 0, page.m_len, kIndexed[m]); p >= 0;
             p = MatchStart(page, p + 1, page.m_len, kIndexed[m]))
            places.push_back(p);
    }
    ++data.nRowsVersion;
    data.nEdits = page.m_nEdits;
    data.pText = page.m_str;
    data.nLength = page.m_len;
}

// [nStart, nEnd) of the old text is now nNew bytes of new text.
void HtmlPageIndex::Follow(CCharz& page, HtmlPageIndexData& data, int nStart, int nEnd, int nNew)
{
    const int nShift = nNew - (nEnd - nStart);
    for (int m = 0; m < kIndexedMarkerCount; ++m) {
        const IndexedText& marker = kIndexed[m];
        std::vector<int>& places = data.places[m];
        bool bChanged = false;
        // Places whose marker the edit reached: the ones it overlapped are gone.
        auto first = std::lower_bound(places.begin(), places.end(), nStart - marker.reach + 1);
        auto kept = first;
        auto it = first;
        for (; it != places.end() && *it < nEnd; ++it) {
            if (*it + marker.length > nStart)
                bChanged = true;
            else {
                bChanged |= *it + marker.reach > nStart;
                *kept++ = *it;
            }
        }
        // The rest moves with the text behind the edit.
        const auto rest = kept;
        for (; it != places.end(); ++it)
            *kept++ = *it + nShift;
        places.erase(kept, places.end());
        // New markers can only stand where the new text is, or run into it.
        const int nFrom = std::max(0, nStart - marker.length + 1);
        const int nTo = std::min(page.m_len, nStart + nNew + marker.length - 1);
        std::vector<int> found;
        for (int p = MatchStart(page, nFrom, nTo, marker); p >= 0; p = MatchStart(page, p + 1, nTo, marker))
            found.push_back(p);
        if (!found.empty()) {
            bChanged = true;
            places.insert(rest, found.begin(), found.end()); // between the places before and after
        }
        if (m == kIndexedRow && bChanged)
            ++data.nRowsVersion;
    }
    data.nEdits = page.m_nEdits;
    data.pText = page.m_str;
    data.nLength = page.m_len;
}

int HtmlPageIndex::Insert(CCharz& page, const CCharz& text, int nPos)
{
    return InsertText(page, text, nPos);
}

int HtmlPageIndex::Insert(CCharz& page, const char* text, int nPos)
{
    return InsertText(page, text, nPos);
}

template <typename Text>
int HtmlPageIndex::InsertText(CCharz& page, const Text& text, int nPos)
{
    HtmlPageIndexData* data = Current(page);
    const bool bKnown = data && nPos >= 0 && nPos <= page.m_len;
    const int nInserted = page.Insert(text, nPos);
    if (bKnown && nInserted >= 0)
        Follow(page, *data, nPos, nPos, nInserted);
    return nInserted;
}

int HtmlPageIndex::ReplaceRange(CCharz& page, int nStart, int nEnd, const CCharz& text)
{
    HtmlPageIndexData* data = Current(page);
    const bool bKnown = data && nStart >= 0 && nStart <= nEnd && nEnd <= page.m_len;
    const int nInserted = page.ReplaceRange(nStart, nEnd, text);
    if (bKnown && nInserted >= 0)
        Follow(page, *data, nStart, nEnd, nInserted);
    return nInserted;
}

// ---- queries -------------------------------------------------------------------------------------

int HtmlPageIndex::FindInsertMarker(CCharz& page)
{
    const char* const marker = kIndexed[kIndexedInsert].text;
    const HtmlPageIndexData* data = Current(page);
    if (!data || data->places[kIndexedInsert].empty())
        return page.Find(0, marker);
    // Searched from where it stands, recorded as the search from the start.
    const int nPos = data->places[kIndexedInsert].front();
    if (page.Find(nPos, marker) != nPos)
        return page.Find(0, marker);
    page.m_nLastStart = 0;
    return nPos;
}

int HtmlPageIndex::FindTableMarkerEnd(CCharz& page, const char* find)
{
    const HtmlPageIndexData* data = Current(page);
    if (data)
        for (const int nPos : data->places[kIndexedTable])
            if (MatchesAt(page, nPos, find)) {
                const int nEnd = page.FindEnd(nPos, find);
                if (nEnd < 0)
                    break;
                page.m_nLastStart = 0;
                return nEnd;
            }
    return page.FindEnd(0, find);
}

int HtmlPageIndex::NextTableMarker(CCharz& page, int nFrom)
{
    const HtmlPageIndexData* data = Current(page);
    if (!data)
        return page.Find(nFrom, kIndexed[kIndexedTable].text);
    return FirstFrom(data->places[kIndexedTable], nFrom);
}

int HtmlPageIndex::NextRowMarker(CCharz& page, int nFrom)
{
    const HtmlPageIndexData* data = Current(page);
    if (!data)
        return page.Find(nFrom, kIndexed[kIndexedRow].text);
    return FirstFrom(data->places[kIndexedRow], nFrom);
}

int HtmlPageIndex::RowMarkerEnd(CCharz& page, int nTable, int nTableEnd, int row)
{
    HtmlPageIndexData* data = Current(page);
    if (!data || row < 0)
        return -1;
    const std::vector<int>& rows = data->places[kIndexedRow];
    const std::size_t nFrom = static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), nTable) - rows.begin());
    const std::size_t nTo = static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), nTableEnd) - rows.begin());
    // The first marker of each row number between the table's marker and the next table's,
    // found once for as long as no row marker comes, goes or is touched.
    if (data->nRowMapVersion != data->nRowsVersion || data->nRowMapFrom != nFrom || data->nRowMapTo != nTo) {
        data->rowMap.assign(nTo - nFrom, -1);
        for (std::size_t k = nFrom; k < nTo; ++k) {
            const int n = RowNumberAt(page, rows[k]);
            if (n >= 0 && static_cast<std::size_t>(n) < data->rowMap.size() && data->rowMap[n] < 0)
                data->rowMap[n] = static_cast<int>(k);
        }
        data->nRowMapVersion = data->nRowsVersion;
        data->nRowMapFrom = nFrom;
        data->nRowMapTo = nTo;
    }
    if (static_cast<std::size_t>(row) >= data->rowMap.size() || data->rowMap[row] < 0)
        return -1;
    const int nPos = rows[static_cast<std::size_t>(data->rowMap[row])];
    char find[32];
    const int nLength = std::snprintf(find, sizeof find, "<!--ZEILE:%d;-->", row);
    return nPos + nLength;
}
