#include "analysis/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/local_service_address.h"
#include "files/handle_registry.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

const char kWorkFolderName[] = "~CORVI000/";
const char kOptFileName[] = "ROVOZODU.INI";
const char kDatFileName[] = "RIROZODE.INI";
const char kResultFileName[] = "Unbenannt.htm";


// Each label but the first begins with CR LF, so the file reads one record a line.
struct DatDefault {
    const char* label;
    long value;
};
const DatDefault kDatDefaults[] = {
    {"FormView (x) : ", 100},
    {"\r\nFormView (y) : ", 175},
    {"\r\nHTMLView (x) : ", 100},
    {"\r\nHTMLView (y) : ", 100},
    {"\r\nVBS-ShortDateiname f\xFCr Corvi.vbs : ", 1},
    {"\r\nMail-ShortDateiname f\xFCr TempProtokoll.txt : ", 1},
    {"\r\nMail-ShortDateiname f\xFCr TempAusgabe.htm : ", 1},
};

const char* const kDefaultExtensions[] = {
    "txt", "rtf", "wri", "doc", "dot", "xls", "csv", "ppt", "pot", "opt", "ini", "inf",
    "hlp", "sys", "bat", "log", "dat", "dll", "ttf", "wav", "mp2", "mp3", "cda", "m3u",
    "bmp", "tif", "tiff", "gif", "png", "psd", "img", "iso", "avi", "asf", "mpg", "mpeg",
    "mov", "htm", "html", "vbs", "js", "pdf", "pdx", "h", "c", "cpp", "rc", "exe",
};
static_assert(std::size(kDefaultExtensions) == 48);

// A folder text ending in '/'; "" for a missing or empty one.
std::string FolderText(const char* folder)
{
    if (!folder || !*folder)
        return std::string();
    std::string text = folder;
    if (text.back() != '/')
        text += '/';
    return text;
}

bool FitsField(const std::string& text)
{
    return text.size() < static_cast<std::size_t>(kPathFieldSize);
}

// Whether every path formed from this program folder fits its field: the working folder,
// the files in the program folder, the result file and the longest placeholder file
// (prefix and a four-letter extension). A folder that fails here is refused as a whole, so
// that no path is ever cut short or left out one by one.
bool ProgramFolderFits(const std::string& progDir)
{
    if (progDir.empty())
        return false;
    const std::string workDir = progDir + kWorkFolderName;
    const std::size_t nLongestName =
        std::max(std::strlen(kResultFileName), std::strlen(kDummyFilePrefix) + 4);
    return FitsField(workDir + std::string(nLongestName, 'x')) && FitsField(progDir + kOptFileName) &&
           FitsField(progDir + kDatFileName);
}

void SetDefaultDatListe(CCharz& datListe)
{
    datListe.Empty();
    datListe.SetSeparators('}', '{');
    for (const DatDefault& record : kDatDefaults)
        datListe.AddRecord(record.label, record.value);
}

} // namespace

std::string_view SettingsText(const char (&field)[kPathFieldSize])
{
    return std::string_view(field, strnlen(field, kPathFieldSize));
}

bool SetSettingsText(char (&field)[kPathFieldSize], std::string_view text)
{
    if (text.size() >= static_cast<std::size_t>(kPathFieldSize) || text.find('\0') != std::string_view::npos)
        return false;
    std::memset(field, 0, kPathFieldSize);
    std::memcpy(field, text.data(), text.size());
    return true;
}

void TerminateSettingsTexts(OptionenData& data)
{
    char* const fields[] = {
        data.szOptFile, data.szDatFile,    data.szLastDir,     data.szProgDir,    data.szWorkDir,
        data.szSeqFile, data.szBlastStart, data.szBlastOutput, data.szResultFile,
    };
    for (char* field : fields)
        field[kPathFieldSize - 1] = '\0';
}

bool InitDefaultRegistry()
{
    if (!g_HandleRegistry.ResetExtensions())
        return false;
    bool bResult = false;
    for (const char* ext : kDefaultExtensions)
        bResult = g_HandleRegistry.AddExtension(ext);
    return bResult;
}

bool InitOptions(CorvinaSettings& settings)
{
    const std::string current = CurrentFolder();
    return InitOptionsFrom(settings, current.empty() ? nullptr : current.c_str(), HomeFolder().c_str());
}

bool InitOptionsFrom(CorvinaSettings& settings, const char* pszCurrentDir, const char* pszHomeDir)
{
    const bool bCurrentUsed = InitOptionDefaultsFrom(settings, pszCurrentDir, pszHomeDir);
    InitDefaultRegistry();
    // Without a working folder the placeholders would land in the current directory.
    const OptionenData& o = settings.optionen;
    if (o.szWorkDir[0]) {
        g_HandleRegistry.CreateDummyFiles(kDummyFilePrefix, o.szWorkDir);
        if (!g_HandleRegistry.DummyFilesExist(kDummyFilePrefix, o.szWorkDir))
            g_HandleRegistry.CreateDummyFiles(kDummyFilePrefix, o.szWorkDir);
    }
    return bCurrentUsed;
}

bool InitOptionDefaultsFrom(CorvinaSettings& settings, const char* pszCurrentDir, const char* pszHomeDir)
{
    OptionenData& o = settings.optionen;
    // A clean image: gaps and the bytes after each text's NUL are written to the file too.
    std::memset(&o, 0, sizeof o);

    const std::string home = FolderText(pszHomeDir);
    o.bToolTips = 1;
    SetSettingsText(o.szLastDir, home);

    std::string progDir = FolderText(pszCurrentDir);
    const bool bCurrentUsed = ProgramFolderFits(progDir);
    if (!bCurrentUsed)
        progDir = ProgramFolderFits(home) ? home : std::string();
    if (!progDir.empty()) {
        const std::string workDir = progDir + kWorkFolderName;
        SetSettingsText(o.szProgDir, progDir);
        SetSettingsText(o.szWorkDir, workDir);
        SetSettingsText(o.szDatFile, progDir + kDatFileName);
        SetSettingsText(o.szOptFile, progDir + kOptFileName);
        SetSettingsText(o.szResultFile, workDir + kResultFileName);
    }

    o.nReserved1 = 0;
    o.nReserved2 = 0;
    o.nReserved3 = 0;
    o.bReserved4 = 0;
    o.bMaximize = 1;
    o.bSeqFromFile = 0;
    SetSettingsText(o.szSeqFile, home);

    o.nAttrCinC = 0;
    o.nAttrCinT = 0;
    o.nAttrCMism = 0;
    o.nAttrCGinCG = 1;
    o.nAttrCGinCT = 1;
    o.nAttrCGMism = 1;
    o.clrTextCinC = 0xCC33CC;
    o.clrTextCinT = 0xFF0000;
    o.clrTextCMism = 0x0000FF;
    o.clrTextCGinCG = 0x0000FF;
    o.clrTextCGinCT = 0x66FF99;
    o.clrTextCGMism = 0x0000FF;
    o.clrBackCinC = 0xFFFFFF;
    o.clrBackCinT = 0xFFFFFF;
    o.clrBackCMism = 0xFFFFFF;
    o.clrBackCGinCG = 0xFFFFFF;
    o.clrBackCGinCT = 0xFFFFFF;
    o.clrBackCGMism = 0xFFFFFF;
    o.nSeqFontSize = 12;
    o.nSeqWrap = 60;
    // The output address ends in '?', as the form posts it.
    SetSettingsText(o.szBlastStart, LocalServiceBase() + kFormPath);
    SetSettingsText(o.szBlastOutput, LocalServiceBase() + kOutputPath + "?");

    SetDefaultDatListe(settings.datListe);
    return bCurrentUsed;
}

bool TryOpenOptions(CorvinaSettings& settings)
{
    OptionenData& options = settings.optionen;
    // Copied out first: the block read replaces the field.
    const std::string optFile(SettingsText(options.szOptFile));
    // Only a regular file is opened: a pipe would wait for a writer, a folder holds no block.
    std::FILE* file = nullptr;
    if (QueryPath(optFile.c_str()).kind == PathKind::File)
        file = std::fopen(optFile.c_str(), "rb");
    if (file) {
        unsigned char block[sizeof(OptionenData)];
        const std::size_t nRead = std::fread(block, 1, sizeof block, file);
        std::fclose(file);
        std::memcpy(&options, block, nRead);
        // The file may have been written by anybody: no field is trusted to end.
        TerminateSettingsTexts(options);
        if (nRead < sizeof block)
            return false;
    }
    TerminateSettingsTexts(options);

    const std::string datFile(SettingsText(options.szDatFile));
    // Missing or unopenable: the list as it was. Out of memory leaves the list in its error
    // state, which would read and write nothing: the defaults take its place.
    if (settings.datListe.LoadFile(datFile.c_str(), true) == -2)
        SetDefaultDatListe(settings.datListe);
    return true;
}

bool WriteOptions(CorvinaSettings& settings)
{
    const OptionenData& options = settings.optionen;
    const std::string optFile(SettingsText(options.szOptFile));
    FileReplacement out;
    if (!out.Begin(optFile.c_str()))
        return false;
    if (std::fwrite(&options, 1, sizeof options, out.Stream()) != sizeof options)
        return false; // out removes its unfinished file; the old settings stay
    if (!out.Commit())
        return false;
    const std::string datFile(SettingsText(options.szDatFile));
    settings.datListe.SaveFile(datFile.c_str(), true, false);
    return true;
}
