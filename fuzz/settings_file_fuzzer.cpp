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
#include "analysis/settings.h"
#include "fuzz/fuzz_support.h"

namespace {

// The settings and the analysis state every input runs on, as a program owns them.
CorvinaSettings s_settings;
CAnalysisState s_state{s_settings.optionen};

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file fields of the loaded block pointed at this process's folder.
void HoldFilesToFolder()
{
    SetSettingsText(s_settings.optionen.szOptFile, ProcessFolder() / "ROVOZODU.INI");
    SetSettingsText(s_settings.optionen.szDatFile, ProcessFolder() / "RIROZODE.INI");
    SetSettingsText(s_settings.optionen.szResultFile, ProcessFolder() / "report.htm");
}

std::string BlockImage()
{
    return std::string(reinterpret_cast<const char*>(&s_settings.optionen), sizeof s_settings.optionen);
}

std::string ListText()
{
    return s_settings.datListe.m_str ? std::string(s_settings.datListe.m_str, static_cast<std::size_t>(s_settings.datListe.m_len)) : "<error>";
}

// The worked example: a ten-letter reference with two CpGs and its page.
void AnalyseSmallExample()
{
    s_state.m_Protokoll.RemoveAll();
    s_state.m_RefCpG.RemoveAll();
    s_state.m_Protokoll.m_nPosBlast = 0;
    s_state.m_Protokoll.m_czSeqA = "ttcgacgcat\r\n";
    s_state.m_Protokoll.m_czSeqB = ConvertReference(s_state.m_Protokoll.m_czSeqA);
    s_state.m_Protokoll.m_czBlastText = " score = 14.4 bits (7), expect = 0.001\r\n"
                                " identities = 8/10 (80%), gaps = 1/10 (10%)\r\n"
                                " strand = plus / plus\r\n\r\n"
                                "query: 2 tcgac-gtat 10\r\n"
                                "         || || ||||\r\n"
                                "sbjct: 1 ttgacagtat 10\r\n";
    s_state.m_Protokoll.m_czZellart = "Leber";
    s_state.m_Protokoll.m_czRefInfo = "Promotor";
    s_state.m_Protokoll.m_czDatum = "Samstag, der 26.10.2002";
    CCorvinaDoc doc(s_state);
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

    InitOptionDefaultsFrom(s_settings, ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    const bool bWhole = TryOpenOptions(s_settings);
    FUZZ_CHECK(bWhole == (block.size() == sizeof(OptionenData)));
    for (const char* field : {s_settings.optionen.szOptFile, s_settings.optionen.szDatFile, s_settings.optionen.szLastDir,
                              s_settings.optionen.szProgDir, s_settings.optionen.szWorkDir, s_settings.optionen.szSeqFile,
                              s_settings.optionen.szBlastStart, s_settings.optionen.szBlastOutput, s_settings.optionen.szResultFile})
        FUZZ_CHECK(field[kPathFieldSize - 1] == '\0');
    CheckCharz(s_settings.datListe);
    for (int i = kDatFormViewX; i <= kDatShortMailPage; ++i) {
        s_settings.datListe.GetRecordValue(i);
        CheckCharz(s_settings.datListe.GetRecordLabel(i));
    }

    // Written and read again, the settings are what they were.
    HoldFilesToFolder();
    const std::string strBlock = BlockImage();
    const std::string strList = ListText();
    FUZZ_CHECK(WriteOptions(s_settings));
    InitOptionDefaultsFrom(s_settings, ProcessFolder().Path().c_str(), ProcessFolder().Path().c_str());
    FUZZ_CHECK(TryOpenOptions(s_settings));
    FUZZ_CHECK(BlockImage() == strBlock);
    FUZZ_CHECK(ListText() == strList);

    HoldFilesToFolder();
    AnalyseSmallExample();
    return 0;
}
