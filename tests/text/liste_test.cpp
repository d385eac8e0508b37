// CListe: entries, their values by position with the clamping rule, the analysis record.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "text/liste.h"

namespace {

// Tests CListe, a doubly linked list of CListeEntry items plus a record of text and number fields
// that is separate from the entries. Add appends entries numbered from 0, and RemoveAll clears the
// entries but keeps the record. Five value accessor pairs read and write one entry field each, by
// position. While m_bClamp is set, a position outside the list is clamped into it, and -1 means
// the last entry. IsWellLinked checks the chain after each change, and AllocationFailureScope
// makes Add fail partway through.
static_assert(!std::is_copy_constructible_v<CListe> && !std::is_copy_assignable_v<CListe>);
// Copying is rejected at compile time for both the list and its entries, so any test that copied
// one would not build.
static_assert(!std::is_copy_constructible_v<CListeEntry> && !std::is_copy_assignable_v<CListeEntry>);

std::string TextOf(const CCharz& z)
{
    // The length comes from m_len rather than a NUL. A null m_str gives "<null>", so a null text
    // never compares equal to the empty text "".
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : "<null>";
}

// Walks the list both ways and checks every link and position against m_nCount.
testing::AssertionResult IsWellLinked(const CListe& list)
{
    int n = 0;
    const CListeEntry* previous = nullptr;
    // Only m_pNext is followed. The back links are checked by matching each m_pPrev against the
    // entry visited just before it, so the head must have a null m_pPrev.
    for (const CListeEntry* entry = list.m_pHead; entry; entry = entry->m_pNext, ++n) {
        if (entry->m_nIndex != n)
            return testing::AssertionFailure() << "entry " << n << " has m_nIndex " << entry->m_nIndex;
        if (entry->m_pPrev != previous)
            return testing::AssertionFailure() << "entry " << n << " does not point back to its predecessor";
        previous = entry;
    }
    // This catches both a short chain and a stale count, for example three linked entries with
    // m_nCount 4.
    if (n != list.m_nCount)
        return testing::AssertionFailure() << n << " entries but m_nCount " << list.m_nCount;
    return testing::AssertionSuccess();
}

TEST(Liste, StartsEmptyWithAnEmptyRecord)
{
    const CListe list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_pHead, nullptr);
    EXPECT_TRUE(list.m_bClamp);
    // Every record text starts as an empty text and not a null one, since a null would read
    // "<null>".
    for (const CCharz* text : {&list.m_czSeqA, &list.m_czSeqB, &list.m_czZellart, &list.m_czRefInfo,
                               &list.m_czDatum, &list.m_czBlastText, &list.m_czSeqB1, &list.m_czSeqC1,
                               &list.m_czSeqB1Star, &list.m_czSeqA1, &list.m_czSeqA2, &list.m_czSeqC2})
        EXPECT_EQ(TextOf(*text), "");
    for (const int n : {list.m_nPosBlast, list.m_nPosProg, list.m_nCGesamt, list.m_nCNicht,
                        list.m_nCUmgewandelt, list.m_nCUnklar, list.m_nCpGGesamt, list.m_nCpGMeth,
                        list.m_nCpGUnmeth, list.m_nCpGUnklar})
        EXPECT_EQ(n, 0);
}

TEST(Liste, MembersKeepTheirOrder)
{
    const CListe list;
    const void* members[] = {
        &list.m_pHead, &list.m_nCount, &list.m_czSeqA, &list.m_czSeqB, &list.m_czZellart,
        &list.m_czRefInfo, &list.m_czDatum, &list.m_czBlastText, &list.m_czSeqB1, &list.m_czSeqC1,
        &list.m_nPosBlast, &list.m_nPosProg, &list.m_czSeqB1Star, &list.m_czSeqA1, &list.m_czSeqA2,
        &list.m_czSeqC2, &list.m_nCGesamt, &list.m_nCNicht, &list.m_nCUmgewandelt, &list.m_nCUnklar,
        &list.m_nCpGGesamt, &list.m_nCpGMeth, &list.m_nCpGUnmeth, &list.m_nCpGUnklar, &list.m_bClamp,
    };
    // m_pHead lies past the object's first address. The message ties those first bytes to a
    // virtual table.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(members[0]), reinterpret_cast<std::uintptr_t>(&list))
        << "the virtual table comes first";
    // Each member must lie above the one before it. Reordering the fields in the class declaration
    // fails this loop.
    for (std::size_t i = 1; i < std::size(members); ++i)
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(members[i - 1]), reinterpret_cast<std::uintptr_t>(members[i]))
            << "member " << i;
}

TEST(Liste, AddAppendsNumberedEntries)
{
    CListe list;
    EXPECT_EQ(list.Add("CG"), 0);
    EXPECT_EQ(list.Add("second"), 1);
    // A null text is stored as an empty entry text, as texts[2] shows. Add returns the new entry's
    // position.
    EXPECT_EQ(list.Add(nullptr), 2);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(IsWellLinked(list));

    const char* texts[] = {"CG", "second", ""};
    for (int i = 0; i < 3; ++i) {
        const CListeEntry* entry = list.GetEntry(i);
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->m_nIndex, i);
        EXPECT_EQ(TextOf(entry->m_czText), texts[i]);
        EXPECT_EQ(entry->m_nNr, 0);
        EXPECT_EQ(entry->m_cStatus, '\0');
        EXPECT_EQ(entry->m_nRefPos, 0);
        EXPECT_EQ(entry->m_nSpalte, 0);
        EXPECT_EQ(entry->m_nRefCpGNr, 0);
    }
    // GetEntry does not clamp: positions below 0 or at the count give null.
    EXPECT_EQ(list.GetEntry(-1), nullptr);
    EXPECT_EQ(list.GetEntry(3), nullptr);
}

TEST(Liste, AddThatCannotAllocateLeavesTheListAsItWas)
{
    // 0: the entry itself fails; 1: the entry is made but its text is not.
    for (const int nSucceeding : {0, 1}) {
        CListe list;
        list.Add("CG");
        list.SetNr(0, 7);
        {
            // Going by the comment above, the scope lets nSucceeding allocations through and fails
            // the next one. It ends at the brace, so later calls allocate normally.
            AllocationFailureScope fail(nSucceeding);
            EXPECT_EQ(list.Add("CG"), -1) << nSucceeding;
        }
        EXPECT_EQ(list.GetCount(), 1) << nSucceeding;
        EXPECT_EQ(list.m_pHead->m_pNext, nullptr) << nSucceeding;
        EXPECT_TRUE(IsWellLinked(list));
        // The entry that existed before the failed Add keeps its value 7.
        EXPECT_EQ(list.GetNr(0), 7);
        EXPECT_EQ(list.Add("CG"), 1) << "the next Add carries on";
    }
}

TEST(Liste, RemoveAllEmptiesTheEntriesButNotTheRecord)
{
    CListe list;
    // Emptying a list that is already empty still reports success.
    EXPECT_TRUE(list.RemoveAll());
    list.SetSeqA("acgt");
    list.SetCpGMeth(4);
    for (int i = 0; i < 4; ++i)
        list.Add("CG");
    EXPECT_TRUE(list.RemoveAll());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_pHead, nullptr);
    // The record texts and numbers survive RemoveAll; only the entries go.
    EXPECT_EQ(TextOf(list.GetSeqA()), "acgt");
    EXPECT_EQ(list.GetCpGMeth(), 4);
    // Numbering restarts at 0 after emptying.
    EXPECT_EQ(list.Add("CG"), 0);
    EXPECT_TRUE(IsWellLinked(list));
}

// Entries reached in any order, before and after the list is emptied and filled again, are
// the ones at those positions: a lookup does not depend on the one before it.
TEST(Liste, EntriesAreFoundByPositionInAnyOrder)
{
    CListe list;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(list.Add("CG"), i);
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(list.SetNr(i, 10 * round + i));
        // Position -1 reads the last entry, so in round 1 GetNr(-1) gives 15 and GetNr(3) gives
        // 13. The repeated 3 checks that one lookup does not shift the next.
        for (const int i : {5, 0, 3, 3, 1, 4, 2, -1})
            EXPECT_EQ(list.GetNr(i), 10 * round + (i < 0 ? 5 : i)) << "round " << round << ", entry " << i;
        EXPECT_EQ(list.GetEntry(6), nullptr);
        EXPECT_TRUE(IsWellLinked(list));
        list.RemoveAll();
        EXPECT_EQ(list.GetEntry(0), nullptr);
        // An emptied list reads -1 from GetNr at any position.
        EXPECT_EQ(list.GetNr(2), -1);
    }
}

// One of the five value accessor pairs, and the entry field it stands for.
struct Accessor {
    const char* name;
    // Captureless lambdas convert to these plain function pointers, which lets kAccessors be a
    // constant table.
    int (*get)(const CListe&, int);
    bool (*set)(CListe&, int, int);
    int (*field)(const CListeEntry&);
};

// Status holds a char, so its lambdas cast to and from int. This lets one test body compare all
// five fields as ints.
const Accessor kAccessors[] = {
    {"Nr", [](const CListe& l, int i) { return l.GetNr(i); },
     [](CListe& l, int i, int n) { return l.SetNr(i, n); }, [](const CListeEntry& e) { return e.m_nNr; }},
    {"Status", [](const CListe& l, int i) { return static_cast<int>(l.GetStatus(i)); },
     [](CListe& l, int i, int n) { return l.SetStatus(i, static_cast<char>(n)); },
     [](const CListeEntry& e) { return static_cast<int>(e.m_cStatus); }},
    {"RefPos", [](const CListe& l, int i) { return l.GetRefPos(i); },
     [](CListe& l, int i, int n) { return l.SetRefPos(i, n); }, [](const CListeEntry& e) { return e.m_nRefPos; }},
    {"Spalte", [](const CListe& l, int i) { return l.GetSpalte(i); },
     [](CListe& l, int i, int n) { return l.SetSpalte(i, n); }, [](const CListeEntry& e) { return e.m_nSpalte; }},
    {"RefCpGNr", [](const CListe& l, int i) { return l.GetRefCpGNr(i); },
     [](CListe& l, int i, int n) { return l.SetRefCpGNr(i, n); },
     [](const CListeEntry& e) { return e.m_nRefCpGNr; }},
};

class ListeAccessorTest : public testing::TestWithParam<Accessor> {};

// The name lambda turns each accessor's name into the test suffix, for example
// AllFive/ListeAccessorTest.MissingEntryReadsAsMissingAndCannotBeSet/Status.
INSTANTIATE_TEST_SUITE_P(AllFive, ListeAccessorTest, testing::ValuesIn(kAccessors),
                         [](const testing::TestParamInfo<Accessor>& info) { return std::string(info.param.name); });

TEST_P(ListeAccessorTest, MissingEntryReadsAsMissingAndCannotBeSet)
{
    const Accessor& a = GetParam();
    CListe list;
    // A missing entry reads as '\0' through GetStatus and as -1 through the four int getters.
    const int nMissing = std::string(a.name) == "Status" ? 0 : -1;
    // With no entries, clamping has nothing to reach, so 0, -1 and 5 all miss.
    for (const int index : {0, -1, 5}) {
        EXPECT_EQ(a.get(list, index), nMissing) << index;
        EXPECT_FALSE(a.set(list, index, 77)) << index;
    }
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_P(ListeAccessorTest, WritesOnlyItsOwnFieldOfTheClampedEntry)
{
    const Accessor& a = GetParam();
    // The entry each position reaches in a list of three: -1 is the last, the others are
    // clamped into the list.
    const struct {
        int index;
        int entry;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 2}, {7, 2}, {-4, 0}};
    for (const auto& row : rows) {
        CListe list;
        for (int i = 0; i < 3; ++i)
            list.Add("CG");
        // 'M' is 77, which fits both the char Status field and the int fields.
        ASSERT_TRUE(a.set(list, row.index, 'M')) << row.index;
        EXPECT_EQ(a.get(list, row.index), 'M') << row.index;
        for (int i = 0; i < 3; ++i) {
            const CListeEntry& entry = *list.GetEntry(i);
            // Only the entry the position reaches holds 'M'; the other two keep 0.
            EXPECT_EQ(a.field(entry), i == row.entry ? 'M' : 0) << row.index << " entry " << i;
            // No setter may change another accessor's field on any entry.
            for (const Accessor& other : kAccessors) {
                if (std::string(other.name) != a.name) {
                    EXPECT_EQ(other.field(entry), 0) << other.name << " touched by " << a.name;
                }
            }
        }
    }
}

TEST_P(ListeAccessorTest, WithoutClampingOnlyTheLastEntryHasAnAlias)
{
    const Accessor& a = GetParam();
    CListe list;
    for (int i = 0; i < 3; ++i) {
        list.Add("CG");
        // The three entries get 'a', 'b' and 'c', all set at in-range positions.
        a.set(list, i, 'a' + i);
    }
    // m_bClamp is a public field, so the test switches clamping off directly.
    list.m_bClamp = false;
    const int nMissing = std::string(a.name) == "Status" ? 0 : -1;
    // Even without clamping, -1 still names the last entry, while 7 and -4 now miss.
    EXPECT_EQ(a.get(list, -1), 'c');
    EXPECT_EQ(a.get(list, 7), nMissing);
    EXPECT_EQ(a.get(list, -4), nMissing);
    // A set past the end fails, and entry 1 still reads 'b' afterwards.
    EXPECT_FALSE(a.set(list, 3, 'x'));
    EXPECT_EQ(a.get(list, 1), 'b');
}

TEST(Liste, RecordTextsAreCopiesInAndOut)
{
    struct TextField {
        // Member pointers let one loop drive all twelve text fields through their getter, setter
        // and stored member.
        CCharz (CListe::*get)() const;
        void (CListe::*set)(CCharz);
        CCharz CListe::*member;
    };
    const TextField fields[] = {
        {&CListe::GetSeqA, &CListe::SetSeqA, &CListe::m_czSeqA},
        {&CListe::GetSeqB, &CListe::SetSeqB, &CListe::m_czSeqB},
        {&CListe::GetZellart, &CListe::SetZellart, &CListe::m_czZellart},
        {&CListe::GetRefInfo, &CListe::SetRefInfo, &CListe::m_czRefInfo},
        {&CListe::GetDatum, &CListe::SetDatum, &CListe::m_czDatum},
        {&CListe::GetBlastText, &CListe::SetBlastText, &CListe::m_czBlastText},
        {&CListe::GetSeqB1, &CListe::SetSeqB1, &CListe::m_czSeqB1},
        {&CListe::GetSeqC1, &CListe::SetSeqC1, &CListe::m_czSeqC1},
        {&CListe::GetSeqB1Star, &CListe::SetSeqB1Star, &CListe::m_czSeqB1Star},
        {&CListe::GetSeqA1, &CListe::SetSeqA1, &CListe::m_czSeqA1},
        {&CListe::GetSeqA2, &CListe::SetSeqA2, &CListe::m_czSeqA2},
        {&CListe::GetSeqC2, &CListe::SetSeqC2, &CListe::m_czSeqC2},
    };
    CListe list;
    for (std::size_t i = 0; i < std::size(fields); ++i)
        (list.*fields[i].set)(CCharz(("value " + std::to_string(i)).c_str()));
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const std::string expected = "value " + std::to_string(i);
        EXPECT_EQ(TextOf(list.*fields[i].member), expected) << "the setter writes its own field";
        CCharz copy = (list.*fields[i].get)();
        EXPECT_EQ(TextOf(copy), expected);
        // The getter returns a CCharz with its own block, so its pointer differs from the field's.
        EXPECT_NE(copy.m_str, (list.*fields[i].member).m_str) << "a copy, not the field's block";
    }
}

TEST(Liste, RecordNumbersGoInAndOut)
{
    struct NumberField {
        int (CListe::*get)() const;
        void (CListe::*set)(int);
        int CListe::*member;
    };
    const NumberField fields[] = {
        {&CListe::GetPosBlast, &CListe::SetPosBlast, &CListe::m_nPosBlast},
        {&CListe::GetPosProg, &CListe::SetPosProg, &CListe::m_nPosProg},
        {&CListe::GetCGesamt, &CListe::SetCGesamt, &CListe::m_nCGesamt},
        {&CListe::GetCNicht, &CListe::SetCNicht, &CListe::m_nCNicht},
        {&CListe::GetCUmgewandelt, &CListe::SetCUmgewandelt, &CListe::m_nCUmgewandelt},
        {&CListe::GetCUnklar, &CListe::SetCUnklar, &CListe::m_nCUnklar},
        {&CListe::GetCpGGesamt, &CListe::SetCpGGesamt, &CListe::m_nCpGGesamt},
        {&CListe::GetCpGMeth, &CListe::SetCpGMeth, &CListe::m_nCpGMeth},
        {&CListe::GetCpGUnmeth, &CListe::SetCpGUnmeth, &CListe::m_nCpGUnmeth},
        {&CListe::GetCpGUnklar, &CListe::SetCpGUnklar, &CListe::m_nCpGUnklar},
    };
    CListe list;
    for (std::size_t i = 0; i < std::size(fields); ++i)
        (list.*fields[i].set)(static_cast<int>(i) * 10 - 1);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(list.*fields[i].member, static_cast<int>(i) * 10 - 1) << i;
        EXPECT_EQ((list.*fields[i].get)(), static_cast<int>(i) * 10 - 1) << i;
    }
}

} // namespace
