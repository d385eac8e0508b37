#pragma once
// CHandleRegistry: a table of file-name extensions and, for each, an empty placeholder
// file in the working folder, so that the desktop has a real file of that type whose
// icon it can look up. Start-up fills the table and creates the files; closing the main
// window deletes them.
//
// Paths are built by plain concatenation: folder + prefix + extension, so a folder must
// end in '/'. A path of 260 characters or more (the limit of the settings' path fields,
// NUL included) is refused: nothing is created, listed or deleted under it.

#include <cstddef>
#include <string>

// The name start of the placeholder files: "ZUVERURU~1." + extension.
inline constexpr const char* kDummyFilePrefix = "ZUVERURU~1.";

// The longest path the registry touches, in characters without the terminating NUL.
inline constexpr std::size_t kRegistryMaxPathLength = 259;

class CHandleRegistry {
public:
    CHandleRegistry();
    virtual ~CHandleRegistry();
    CHandleRegistry(const CHandleRegistry&) = delete;
    CHandleRegistry& operator=(const CHandleRegistry&) = delete;

    // Discards the table and starts an empty one of 512 entries; the new array, or null
    // when no memory was left (the table is then empty, with room for none).
    int* ResetExtensions();
    // Appends ext (without the dot, A-Z lowered, packed). False, table unchanged, for a
    // null ext, an ext holding '/', or when the table could not be enlarged.
    bool AddExtension(const char* ext);
    // The first four bytes of text, the first in the lowest byte; 0 for missing ones.
    static int PackExtension(const char* text);
    // The four bytes of code, lowest first, up to the first zero byte.
    static std::string UnpackExtension(int code);

    // Creates folder (an existing one is fine), then one empty file folder + prefix +
    // extension per entry, in table order, replacing a file of that name. Stops at the
    // first file that cannot be created or whose path is too long; the ones before stay.
    // A link of that name is not followed: its target is never truncated.
    void CreateDummyFiles(const char* prefix, const char* folder) const;
    // Whether any name in the folder begins with the name part of folder + prefix
    // (folders count too). False when the folder cannot be listed.
    bool DummyFilesExist(const char* prefix, const char* folder) const;
    // Deletes every entry matched as above that is not a folder (failures ignored);
    // false when nothing matched.
    bool DeleteDummyFiles(const char* prefix, const char* folder) const;

    int* m_pExt;         // the packed extensions
    int m_nExtCapacity;  // entries the array can hold
    int m_nExtCount;     // entries in use
};

// The one registry of the program.
extern CHandleRegistry g_HandleRegistry;
