// The settings loader: the input's first 2444 bytes are ROVOZODU.INI, the settings block,
// and the rest is RIROZODE.INI, the value list. Each input starts from the defaults, loads
// both files as the program does at start (TryOpenOptions), reads the value list the way the
// windows read it, writes both back (WriteOptions) and loads them again: what was loaded must
// survive the round trip unchanged. Then a small analysis writes its report with the loaded
// colours, styles, font size and line length.
//
// The block names the files that are read and written after it; the value list's file and
// the settings file are held to this process's folder, so that an input names no other
// file, as the result file is (the command-line tool sets it after loading, too).

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/protocol_holder.h"
#include "analysis/protocol_lists.h"
#include "analysis/settings.h"
#include "fuzz/fuzz_support.h"

namespace {

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file fields of the loaded block pointed at this process's folder.
void HoldFilesToFolder()
{
    SetSettingsText(g_OptionenData.szOptFile, ProcessFolder() / "ROVOZODU.INI");
    SetSettingsText(g_OptionenData.szDatFile, ProcessFolder() / "RIROZODE.INI");
    SetSettingsText(g_OptionenData.szResultFile, ProcessFolder() / "report.htm");
}

std::string BlockImage()
{
    return std::string(reinterpret_cast<const char*>(&g_OptionenData), sizeof g_OptionenData);
}

std::string ListText()
{
    return g_DatListe.m_str ? std::string(g_DatListe.m_str, static_cast<std::size_t>(g_DatListe.m_len)) : "<error>";
}

// The worked example: a ten-letter reference with two CpGs and its page.
void AnalyseSmallExample()
{
    g_Protokoll.RemoveAll();
    g_RefCpG.RemoveAll();
    g_Protokoll.m_nPosBlast = 0;
    g_Protokoll.m_czSeqA = "ttcgacgcat\r\n";
    g_Protokoll.m_czSeqB = ConvertReference(g_Protokoll.m_czSeqA);
    g_Protokoll.m_czBlastText = " score = 14.4 bits (7), expect = 0.001\r\n"
                                " identities = 8/10 (80%), gaps = 1/10 (10%)\r\n"
                                " strand = plus / plus\r\n\r\n"
                                "query: 2 tcgac-gtat 10\r\n"
                                "         || || ||||\r\n"
                                "sbjct: 1 ttgacagtat 10\r\n";
    g_Protokoll.m_czZellart = "Leber";
    g_Protokoll.m_czRefInfo = "Promotor";
    g_Protokoll.m_czDatum = "Samstag, der 26.10.2002";
    CCorvinaDoc doc;
    doc.RunAnalysis();
    CheckCharz(doc.m_czHtml);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string block(input.substr(0, sizeof(OptionenData)));
    const std::string_view list = input.substr(block.size());
    if (block.size() == sizeof(OptionenData)) {
        // The value list's file named by the block is this process's.
        const std::string datFile = ProcessFolder() / "RIROZODE.INI";
        char field[kPathFieldSize] = {};
        std::memcpy(field, datFile.data(), datFile.size());
        std::memcpy(block.data() + offsetof(OptionenData, szDatFile), field, sizeof field);
    }
    WriteFile(ProcessFolder() / "ROVOZODU.INI", block);
    WriteFile(ProcessFolder() / "RIROZODE.INI", list);

    InitOptionDefaultsFrom(ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    const bool bWhole = TryOpenOptions();
    FUZZ_CHECK(bWhole == (block.size() == sizeof(OptionenData)));
    for (const char* field : {g_OptionenData.szOptFile, g_OptionenData.szDatFile, g_OptionenData.szLastDir,
                              g_OptionenData.szProgDir, g_OptionenData.szWorkDir, g_OptionenData.szSeqFile,
                              g_OptionenData.szBlastStart, g_OptionenData.szBlastOutput, g_OptionenData.szResultFile})
        FUZZ_CHECK(field[kPathFieldSize - 1] == '\0');
    CheckCharz(g_DatListe);
    for (int i = kDatFormViewX; i <= kDatShortMailPage; ++i) {
        g_DatListe.GetRecordValue(i);
        CheckCharz(g_DatListe.GetRecordLabel(i));
    }

    // Written and read again, the settings are what they were.
    HoldFilesToFolder();
    const std::string strBlock = BlockImage();
    const std::string strList = ListText();
    FUZZ_CHECK(WriteOptions());
    InitOptionDefaultsFrom(ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    FUZZ_CHECK(TryOpenOptions());
    FUZZ_CHECK(BlockImage() == strBlock);
    FUZZ_CHECK(ListText() == strList);

    HoldFilesToFolder();
    AnalyseSmallExample();
    return 0;
}
