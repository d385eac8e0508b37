/*
 * Keeps an owned, doubly linked list of entries that are addressed by position. Each entry is
 * allocated with CorvinaCalloc, built in place, and appended at the tail. Lookups walk forward
 * from the head, or from the entry the previous lookup found. Every per-entry accessor goes
 * through AccessedEntry, which resolves -1 and clamping before GetEntry checks the range. m_pTail
 * and m_pLastFound are caches that RemoveAll resets; the destructor calls RemoveAll.
 */
#include "text/liste.h"

#include <new>

#include "platform/allocation.h"

// ---- CListeEntry -------------------------------------------------------------------------------

CListeEntry::CListeEntry(const char* text)
    : m_czText(text)
    , m_nIndex(0)
    , m_pNext(nullptr)
    , m_pPrev(nullptr)
    , m_nNr(0)
    , m_cStatus(0)
    , m_nRefPos(0)
    , m_nSpalte(0)
    , m_nRefCpGNr(0)
{
}

namespace {

// Entries live in blocks of the same allocator as every text, so that a test can make
// their allocation fail like any other.
CListeEntry* NewEntry(const char* text)
{
    void* block = CorvinaCalloc(1, sizeof(CListeEntry));
    if (!block)
        return nullptr;
    // The block comes zeroed from CorvinaCalloc rather than from new, so the entry is constructed
    // in place here. It must later be destroyed explicitly and returned with CorvinaFree, never
    // with delete.
    CListeEntry* entry = new (block) CListeEntry(text);
    // An entry whose text could not be made is no entry either.
    if (entry->m_czText.m_bError) {
        // The destructor runs before the block is freed so that the CCharz member can release
        // whatever it holds.
        entry->~CListeEntry();
        CorvinaFree(block);
        return nullptr;
    }
    return entry;
}

void DeleteEntry(CListeEntry* entry)
{
    entry->~CListeEntry();
    CorvinaFree(entry);
}

} // namespace

// ---- CListe ------------------------------------------------------------------------------------

CListe::CListe()
    : m_pHead(nullptr)
    , m_nCount(0)
    , m_nPosBlast(0)
    , m_nPosProg(0)
    , m_nCGesamt(0)
    , m_nCNicht(0)
    , m_nCUmgewandelt(0)
    , m_nCUnklar(0)
    , m_nCpGGesamt(0)
    , m_nCpGMeth(0)
    , m_nCpGUnmeth(0)
    , m_nCpGUnklar(0)
    , m_bClamp(true)
{
}

CListe::~CListe()
{
    RemoveAll();
}

int CListe::Add(const char* text)
{
    CListeEntry* entry = NewEntry(text);
    if (!entry)
        return -1;
    if (!m_pHead) {
        m_pHead = entry;
    } else {
        // Starting from the cached tail usually makes the loop below take no steps; the head is
        // used only when no tail is cached.
        CListeEntry* last = m_pTail ? m_pTail : m_pHead;
        while (last->m_pNext)
            last = last->m_pNext;
        last->m_pNext = entry;
        entry->m_pPrev = last;
    }
    // The index is the count before the increment, so the third entry added gets 2.
    entry->m_nIndex = m_nCount;
    ++m_nCount;
    m_pTail = entry;
    return entry->m_nIndex;
}

int CListe::GetCount() const
{
    return m_nCount;
}

CListeEntry* CListe::GetEntry(int index) const
{
    // On an empty list the upper bound is -1, so every index is rejected.
    if (index < 0 || index > m_nCount - 1)
        return nullptr;
    // Entries are numbered in list order, so the walk may start at the last one found.
    CListeEntry* const last = m_pLastFound.load(std::memory_order_relaxed);
    // The cached entry is used only when it lies at or before the target. For example, if the last
    // find was 5, asking for 7 walks two links, while asking for 3 restarts at the head.
    CListeEntry* from = last && last->m_nIndex <= index ? last : m_pHead;
    for (CListeEntry* entry = from; entry; entry = entry->m_pNext)
        if (entry->m_nIndex == index) {
            m_pLastFound.store(entry, std::memory_order_relaxed);
            return entry;
        }
    return nullptr;
}

bool CListe::RemoveAll()
{
    while (m_pHead) {
        CListeEntry* first = m_pHead;
        // The head moves past the entry before that entry is freed, so m_pHead never points at
        // freed memory.
        m_pHead = first->m_pNext;
        if (m_pHead)
            m_pHead->m_pPrev = nullptr;
        DeleteEntry(first);
    }
    m_pTail = nullptr;
    m_pLastFound.store(nullptr, std::memory_order_relaxed);
    m_nCount = 0;
    return true;
}

CListeEntry* CListe::AccessedEntry(int index) const
{
    // -1 means the last entry; with 4 entries it becomes 3. With clamping on, -5 becomes 0 and 9
    // becomes 3. With clamping off, out-of-range positions reach GetEntry and yield null.
    if (index == -1)
        index = m_nCount - 1;
    else if (m_bClamp && index < 0)
        index = 0;
    if (m_bClamp && index > m_nCount - 1)
        index = m_nCount - 1; // -1 on an empty list: no entry
    return GetEntry(index);
}

int CListe::GetNr(int index) const
{
    const CListeEntry* entry = AccessedEntry(index);
    // A stored value of -1 reads the same as a missing entry.
    return entry ? entry->m_nNr : -1;
}

bool CListe::SetNr(int index, int n)
{
    CListeEntry* entry = AccessedEntry(index);
    if (entry)
        entry->m_nNr = n;
    return entry != nullptr;
}

char CListe::GetStatus(int index) const
{
    const CListeEntry* entry = AccessedEntry(index);
    return entry ? entry->m_cStatus : '\0';
}

bool CListe::SetStatus(int index, char c)
{
    CListeEntry* entry = AccessedEntry(index);
    if (entry)
        entry->m_cStatus = c;
    return entry != nullptr;
}

int CListe::GetRefPos(int index) const
{
    const CListeEntry* entry = AccessedEntry(index);
    return entry ? entry->m_nRefPos : -1;
}

bool CListe::SetRefPos(int index, int n)
{
    CListeEntry* entry = AccessedEntry(index);
    if (entry)
        entry->m_nRefPos = n;
    return entry != nullptr;
}

int CListe::GetSpalte(int index) const
{
    const CListeEntry* entry = AccessedEntry(index);
    return entry ? entry->m_nSpalte : -1;
}

bool CListe::SetSpalte(int index, int n)
{
    CListeEntry* entry = AccessedEntry(index);
    if (entry)
        entry->m_nSpalte = n;
    return entry != nullptr;
}

int CListe::GetRefCpGNr(int index) const
{
    const CListeEntry* entry = AccessedEntry(index);
    return entry ? entry->m_nRefCpGNr : -1;
}

bool CListe::SetRefCpGNr(int index, int n)
{
    CListeEntry* entry = AccessedEntry(index);
    if (entry)
        entry->m_nRefCpGNr = n;
    return entry != nullptr;
}
