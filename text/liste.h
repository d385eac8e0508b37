#pragma once
// CListe: a doubly linked list of numbered entries, each with a text and five values for
// the caller (a CpG site of the analysis), that also carries the record of one analysis.
//
// Entries are addressed by position, which always equals their m_nIndex (0 for the
// first). The list owns its entries; neither the list nor an entry can be copied.

#include <atomic>

#include "text/charz.h"

class CListeEntry {
public:
    explicit CListeEntry(const char* text); // links null, the five values 0
    CListeEntry(const CListeEntry&) = delete;
    CListeEntry& operator=(const CListeEntry&) = delete;

    CCharz m_czText;       // "CG" in every entry the analysis makes
    int m_nIndex;          // position in the list, 0-based
    CListeEntry* m_pNext;  // null at the end
    CListeEntry* m_pPrev;  // null at the start

    // The caller's values; the list sets them to 0 and never touches them again.
    int m_nNr;
    char m_cStatus;
    int m_nRefPos;
    int m_nSpalte;
    int m_nRefCpGNr;
};

class CListe {
public:
    CListe();
    virtual ~CListe(); // RemoveAll
    CListe(const CListe&) = delete;
    CListe& operator=(const CListe&) = delete;

    // ---- entries -------------------------------------------------------------------------------
    int Add(const char* text);          // appends an entry; its position, or -1 (list unchanged)
    int GetCount() const;               // m_nCount
    CListeEntry* GetEntry(int index) const; // null outside 0 .. m_nCount - 1
    bool RemoveAll();                   // deletes every entry; always true

    // The caller's values by entry position. -1 means the last entry; while m_bClamp is set
    // other positions are clamped to the entries there are. A missing entry reads -1
    // (GetStatus: NUL), and setting it changes nothing and returns false.
    int GetNr(int index) const;
    bool SetNr(int index, int n);
    char GetStatus(int index) const;
    bool SetStatus(int index, char c);
    int GetRefPos(int index) const;
    bool SetRefPos(int index, int n);
    int GetSpalte(int index) const;
    bool SetSpalte(int index, int n);
    int GetRefCpGNr(int index) const;
    bool SetRefCpGNr(int index, int n);

    // ---- the analysis record: a copy out, a new value in, nothing else --------------------------
    CCharz GetSeqA() const { return m_czSeqA; }
    void SetSeqA(CCharz cz) { m_czSeqA = cz; }
    CCharz GetSeqB() const { return m_czSeqB; }
    void SetSeqB(CCharz cz) { m_czSeqB = cz; }
    CCharz GetZellart() const { return m_czZellart; }
    void SetZellart(CCharz cz) { m_czZellart = cz; }
    CCharz GetRefInfo() const { return m_czRefInfo; }
    void SetRefInfo(CCharz cz) { m_czRefInfo = cz; }
    CCharz GetDatum() const { return m_czDatum; }
    void SetDatum(CCharz cz) { m_czDatum = cz; }
    CCharz GetBlastText() const { return m_czBlastText; }
    void SetBlastText(CCharz cz) { m_czBlastText = cz; }
    CCharz GetSeqB1() const { return m_czSeqB1; }
    void SetSeqB1(CCharz cz) { m_czSeqB1 = cz; }
    CCharz GetSeqC1() const { return m_czSeqC1; }
    void SetSeqC1(CCharz cz) { m_czSeqC1 = cz; }
    int GetPosBlast() const { return m_nPosBlast; }
    void SetPosBlast(int n) { m_nPosBlast = n; }
    int GetPosProg() const { return m_nPosProg; }
    void SetPosProg(int n) { m_nPosProg = n; }
    CCharz GetSeqB1Star() const { return m_czSeqB1Star; }
    void SetSeqB1Star(CCharz cz) { m_czSeqB1Star = cz; }
    CCharz GetSeqA1() const { return m_czSeqA1; }
    void SetSeqA1(CCharz cz) { m_czSeqA1 = cz; }
    CCharz GetSeqA2() const { return m_czSeqA2; }
    void SetSeqA2(CCharz cz) { m_czSeqA2 = cz; }
    CCharz GetSeqC2() const { return m_czSeqC2; }
    void SetSeqC2(CCharz cz) { m_czSeqC2 = cz; }
    int GetCGesamt() const { return m_nCGesamt; }
    void SetCGesamt(int n) { m_nCGesamt = n; }
    int GetCNicht() const { return m_nCNicht; }
    void SetCNicht(int n) { m_nCNicht = n; }
    int GetCUmgewandelt() const { return m_nCUmgewandelt; }
    void SetCUmgewandelt(int n) { m_nCUmgewandelt = n; }
    int GetCUnklar() const { return m_nCUnklar; }
    void SetCUnklar(int n) { m_nCUnklar = n; }
    int GetCpGGesamt() const { return m_nCpGGesamt; }
    void SetCpGGesamt(int n) { m_nCpGGesamt = n; }
    int GetCpGMeth() const { return m_nCpGMeth; }
    void SetCpGMeth(int n) { m_nCpGMeth = n; }
    int GetCpGUnmeth() const { return m_nCpGUnmeth; }
    void SetCpGUnmeth(int n) { m_nCpGUnmeth = n; }
    int GetCpGUnklar() const { return m_nCpGUnklar; }
    void SetCpGUnklar(int n) { m_nCpGUnklar = n; }

    // ---- state, in this order ------------------------------------------------------------------
    CListeEntry* m_pHead; // first entry, null when empty
    int m_nCount;         // number of entries

    // The record of one analysis (sequence names A, B, B', C', ... and counters a to h of the
    // analysis); empty texts and 0 until the analysis writes them.
    CCharz m_czSeqA;      // A, the reference as entered
    CCharz m_czSeqB;      // B, the converted reference
    CCharz m_czZellart;   // cell type, tissue or patient
    CCharz m_czRefInfo;   // details of the reference
    CCharz m_czDatum;     // date shown in the report
    CCharz m_czBlastText; // the BLAST output page text
    CCharz m_czSeqB1;     // B', query letters of the first alignment
    CCharz m_czSeqC1;     // C', subject letters of the first alignment
    int m_nPosBlast;      // 1-based start of B' in B according to BLAST
    int m_nPosProg;       // 0-based start of B'* in B found by the program, -1 if none
    CCharz m_czSeqB1Star; // B'*, B' without gaps
    CCharz m_czSeqA1;     // A', the reference section aligned to B'
    CCharz m_czSeqA2;     // A'', the examined section
    CCharz m_czSeqC2;     // C''
    int m_nCGesamt;       // a, isolated c in A''
    int m_nCNicht;        // c, isolated c read as c
    int m_nCUmgewandelt;  // b, isolated c read as t
    int m_nCUnklar;       // d, isolated c not evaluable
    int m_nCpGGesamt;     // f, CpG in A''
    int m_nCpGMeth;       // g, CpG read as cg
    int m_nCpGUnmeth;     // h, CpG read as tg
    int m_nCpGUnklar;     // CpG not evaluable

    bool m_bClamp;        // clamp entry positions in the accessors

private:
    // The entry an accessor addresses, after the clamping rule; null when there is none.
    CListeEntry* AccessedEntry(int index) const;

    // The last entry, and the entry the last lookup found: appending, and reading or writing
    // the entries in order, take no walk from the head. Both go with RemoveAll. Readers on
    // several threads may share a list, so the lookups leave their entry atomically.
    CListeEntry* m_pTail = nullptr;
    mutable std::atomic<CListeEntry*> m_pLastFound{nullptr};
};
