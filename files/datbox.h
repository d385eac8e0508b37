#pragma once
// CDatBox: the file open and save box. The caller fills a description (title, start
// folder, filter list, default name and extension), shows it, and reads back the chosen
// path or its folder. The box is Qt's own file dialog, so it looks and behaves the same
// on every desktop and tests can drive it.
//
// Texts for the user (title, filter descriptions) are Windows-1252 bytes; paths, patterns
// and the default extension are file-name bytes in the local 8-bit encoding.

#include <cstddef>
#include <memory>
#include <string>

class QWidget;

// The flags of the description, with the values the Windows common dialog gives them.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr unsigned OFN_CREATEPROMPT = 0x00002000;
inline constexpr unsigned OFN_SHAREAWARE = 0x00004000;
inline constexpr unsigned OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;
inline constexpr unsigned OFN_LONGNAMES = 0x00200000;
inline constexpr unsigned OFN_ENABLESIZING = 0x00800000;

inline constexpr unsigned kDatBoxOpenFlags =
    OFN_HIDEREADONLY | OFN_SHAREAWARE | OFN_NOTESTFILECREATE | OFN_EXPLORER | OFN_LONGNAMES;
inline constexpr unsigned kDatBoxSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_CREATEPROMPT |
                                             OFN_SHAREAWARE | OFN_EXPLORER | OFN_LONGNAMES;
static_assert(kDatBoxOpenFlags == 0x294004 && kDatBoxSaveFlags == 0x286006);

// Size of the file name and file title buffers, NUL included.
inline constexpr unsigned kDatBoxNameBufferSize = 5200;
// Longest folder GetFolder returns, NUL not counted.
inline constexpr std::size_t kDatBoxMaxFolderLength = 260;

// What the box is shown with; the Windows OPENFILENAME fields the program uses.
struct DatBoxDescription {
    QWidget* hwndOwner = nullptr;
    const char* lpstrFilter = nullptr;    // "desc\0pattern\0...\0\0"; patterns separated by ';'
    int nFilterIndex = 0;                 // 1-based; 0 or out of range: the first pair
    char* lpstrFile = nullptr;            // the chosen full path
    unsigned nMaxFile = 0;
    char* lpstrFileTitle = nullptr;       // the name part of the chosen path
    unsigned nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    unsigned Flags = 0;
    const char* lpstrDefExt = nullptr;    // with or without its leading dot; null: none
};

class CDatBox {
public:
    // An open box (bOpen) or a save box, owned by pParent (may be null), starting in the
    // user's home folder with the filter "Alle Dateien" and the title "Open/Save".
    CDatBox(QWidget* pParent, bool bOpen);
    virtual ~CDatBox();
    CDatBox(const CDatBox&) = delete;
    CDatBox& operator=(const CDatBox&) = delete;

    // The setters keep the caller's pointer (the text must live until DoModal returns);
    // each returns false and changes nothing for null.
    bool SetTitle(const char* title);
    bool SetInitialDir(const char* folder);
    bool SetFilter(const char* filter);
    // 1-based index of the preselected pair; false, index unchanged, for a negative one.
    bool SetFilterIndex(int index);
    // Copies name (at most 5199 bytes) into the file name buffer; false for null.
    bool SetFileName(const char* name);
    // Appended (with a dot) to a typed name without extension; false for null.
    bool SetDefExt(const char* ext);
    // True adds OFN_ENABLESIZING, false leaves the flags; returns true.
    bool EnableSizing(bool bEnable);
    // Sets or clears OFN_ALLOWMULTISELECT; returns true.
    bool SetMultiSelect(bool bMulti);

    // Shows the box; true when the user confirmed a name, which is then in the file name
    // buffer (with multi-select: the first chosen file). False for cancel or a path of 5200
    // bytes or more; the buffers then keep what they held.
    bool DoModal();

    // The file name buffer; null before DoModal and while multi-select is on.
    const char* GetFileName() const;
    // The folder of the file name buffer, ending in '/': the text up to its last '/' after
    // the first character; "/" for a name directly under "/"; the whole text when it has
    // no '/'. A folder longer than 260 characters comes back cut to its first 260.
    const char* GetFolder();

    DatBoxDescription m_ofn;
    DatBoxDescription* m_pOfn = nullptr; // the description in use, from DoModal on
    bool m_bOpen;
    char m_szFolder[kDatBoxMaxFolderLength + 1] = {};

private:
    std::unique_ptr<char[]> m_pszFile;
    std::unique_ptr<char[]> m_pszFileTitle;
    std::string m_strHomeFolder; // the default start folder, owned here
};
