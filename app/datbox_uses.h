#pragma once
// The program's uses of the file box, each set up in the same order of calls: title, start
// folder (szLastDir), sizing on, filter list, preselected filter, single selection, then
// the proposed name and default extension where the use has them.

class CDatBox;

struct DatBoxUse {
    const char* pszTitle;   // Windows-1252
    const char* pszFilter;  // "description\0pattern\0...\0"
    int nFilterIndex;       // 1-based
    const char* pszFileName; // null: none proposed
    const char* pszDefExt;   // null: none
};

// Sets box up for use, starting in g_OptionenData.szLastDir.
void PrepareDatBox(CDatBox& box, const DatBoxUse& use);
