#include "cli/analyze_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/protocol_holder.h"
#include "analysis/protocol_lists.h"
#include "analysis/settings.h"
#include "cli/input_text.h"
#include "cli/page_text.h"
#include "platform/ctime.h"
#include "platform/encoding.h"
#include "align/two_sequence_alignment.h"

namespace {

constexpr const char* kDescription =
    "Analyse a reference against a read, or against a BLAST two-sequence output page";

constexpr const char* kDetails =
    "Runs the analysis of the desktop program. With --read the converted reference is aligned\n"
    "with the read (plain or FASTA, either strand) by the local blastn, as the program's BLAST\n"
    "service does (low-complexity filter off unless --filter); with --blast-page the page is\n"
    "taken as it is (its text, or the page saved as HTML). The first alignment is mapped onto\n"
    "the reference, every\n"
    "CpG of the aligned section M (methylated), n (not methylated) or ? (not evaluable),\n"
    "counts the converted isolated c, writes the HTML report and prints the protocol.\n"
    "Both inputs are read as the program's sequence field holds them (letters lowered,\n"
    "line ends CR LF). The settings files ROVOZODU.INI and RIROZODE.INI are read from the\n"
    "settings folder when they exist; nothing is written there.\n"
    "\n"
    "Exit status: 0 the analysis ran, 1 an input not readable or an output not writable,\n"
    "2 wrong usage.";

struct AnalyzeOptions {
    std::string strReference;
    std::string strBlastPage;
    std::string strRead;
    bool bFilter = false;
    std::string strReport;
    std::string strProtocol;
    std::string strCellType;
    std::string strReferenceInfo;
    std::string strDate;
    std::string strSettingsDir;
};

void Fail(const std::string& strMessage)
{
    std::fprintf(stderr, "%s\n", strMessage.c_str());
}

// A form field's text: typed by the user in any case, so only the encoding changes.
CCharz FormFieldText(const std::string& strUtf8)
{
    const std::string text = Utf8ToCp1252(strUtf8);
    return CCharz(text.c_str(), static_cast<int>(text.size()));
}

// The date line of the report, "Samstag, der 26.10.2002"; today without --date.
CCharz ReportDate(const std::string& strDate)
{
    CCharz date;
    if (strDate.empty()) {
        date.FormatTimeNow("%T, der %d.%m.%y");
        return date;
    }
    const int nYear = std::atoi(strDate.substr(0, 4).c_str());
    const int nMonth = std::atoi(strDate.substr(5, 2).c_str());
    const int nDay = std::atoi(strDate.substr(8, 2).c_str());
    date.FormatDate("%T, der %d.%m.%y", nDay, nMonth, nYear);
    return date;
}

// Makes every missing folder of the path's folder part.
bool MakeFoldersFor(const std::string& strFile)
{
    const std::size_t slash = strFile.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = strFile.substr(0, slash);
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/')
            continue;
        const std::string part = folder.substr(0, pos);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The field text of a file given on the command line, or false with the message shown.
bool ReadFieldText(const std::string& strPath, bool bPage, CCharz& text)
{
    std::string strBytes;
    std::string strError;
    if (!ReadInputBytes(strPath, strBytes, strError)) {
        Fail(strError);
        return false;
    }
    if (bPage && LooksLikeHtml(strBytes))
        strBytes = HtmlToPageText(strBytes);
    text = SequenceFieldText(FieldLineEnds(strBytes));
    return true;
}

// The page the BLAST service gives for the converted reference (pasted first, as the user
// does) and the read, as the sequence field holds it; false with the message shown.
bool AlignWithRead(const CCharz& reference, const std::string& strReadPath, bool bFilter, CCharz& page)
{
    std::string strRead;
    std::string strError;
    if (!ReadInputBytes(strReadPath, strRead, strError)) {
        Fail(strError);
        return false;
    }
    const CCharz converted = ConvertReference(reference);
    const std::string query = Cp1252ToUtf8(std::string_view(converted.m_str, static_cast<std::size_t>(converted.m_len)));
    AlignmentParameters params;
    params.bFilter = bFilter;
    const AlignmentResult result = AlignTwoSequences(query, strRead, params);
    if (!result.Ok()) {
        Fail(result.strText);
        return false;
    }
    page = SequenceFieldText(FieldLineEnds(result.strText));
    return true;
}

int RunAnalyze(const AnalyzeOptions& options)
{
    CCharz reference;
    CCharz page;
    if (!ReadFieldText(options.strReference, false, reference))
        return 1;
    if (!options.strRead.empty()) {
        if (!AlignWithRead(reference, options.strRead, options.bFilter, page))
            return 1;
    } else if (!ReadFieldText(options.strBlastPage, true, page)) {
        return 1;
    }

    // The settings as the desktop program starts with them, but without its placeholder
    // files and without writing anything back.
    const std::string settingsDir = options.strSettingsDir.empty() ? CurrentFolder() : options.strSettingsDir;
    InitOptionDefaultsFrom(settingsDir.empty() ? nullptr : settingsDir.c_str(), HomeFolder().c_str());
    TryOpenOptions();

    std::string strReport = options.strReport;
    if (strReport.empty()) {
        strReport = std::string(SettingsText(g_OptionenData.szResultFile));
        if (strReport.empty() || !MakeFoldersFor(strReport)) {
            Fail("Der Ordner f\xC3\xBCr den Bericht \xC2\xBB" + strReport + "\xC2\xAB kann nicht angelegt werden.");
            return 1;
        }
    } else if (!SetSettingsText(g_OptionenData.szResultFile, strReport)) {
        Fail("Der Pfad des Berichts \xC2\xBB" + strReport + "\xC2\xAB ist zu lang (h\xC3\xB6" "chstens 259 Zeichen).");
        return 1;
    }

    g_Protokoll.m_czSeqA = reference;
    g_Protokoll.m_czSeqB = ConvertReference(reference);
    g_Protokoll.m_czBlastText = page;
    g_Protokoll.m_czZellart = FormFieldText(options.strCellType);
    g_Protokoll.m_czRefInfo = FormFieldText(options.strReferenceInfo);
    g_Protokoll.m_czDatum = ReportDate(options.strDate);

    CCorvinaDoc doc;
    doc.RunAnalysis();
    // The analysis does not look at its write; the tool must tell when the report is missing.
    if (doc.m_czHtml.SaveFile(strReport.c_str(), true, false) != 1) {
        Fail("Der Bericht \xC2\xBB" + strReport + "\xC2\xAB kann nicht geschrieben werden.");
        return 1;
    }

    const CCharz& protocol = g_dlgProtokoll.m_czProtokoll;
    if (options.strProtocol.empty() || options.strProtocol == "-") {
        if (!WriteUtf8(stdout, protocol)) {
            Fail("Das Protokoll kann nicht geschrieben werden.");
            return 1;
        }
    } else if (protocol.SaveFile(options.strProtocol.c_str(), true, false) != 1) {
        Fail("Das Protokoll \xC2\xBB" + options.strProtocol + "\xC2\xAB kann nicht geschrieben werden.");
        return 1;
    }
    Fail("Bericht: " + strReport);
    return 0;
}

// YYYY-MM-DD with a real day of the calendar.
std::string CheckDate(const std::string& text)
{
    const bool bShape = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        text.find_first_not_of("0123456789-") == std::string::npos;
    if (bShape) {
        const int y = std::atoi(text.substr(0, 4).c_str());
        const int m = std::atoi(text.substr(5, 2).c_str());
        const int d = std::atoi(text.substr(8, 2).c_str());
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1] && (m != 2 || d <= 28 || bLeap))
            return {};
    }
    return "not a date of the form YYYY-MM-DD: " + text;
}

} // namespace

void AddAnalyzeCommand(CLI::App& app, int& nExitStatus)
{
    CLI::App* analyze = app.add_subcommand("analyze", kDescription);
    analyze->footer(kDetails);
    auto options = std::make_shared<AnalyzeOptions>();
    analyze->add_option("--reference", options->strReference, "reference sequence file (plain or FASTA)")
        ->required();
    CLI::Option* page = analyze->add_option("--blast-page", options->strBlastPage,
                                            "text of the BLAST two-sequence output page, or the page saved as HTML");
    CLI::Option* read = analyze->add_option("--read", options->strRead,
                                            "the read of the bisulfite-treated sample (plain or FASTA, either strand)");
    page->excludes(read);
    read->excludes(page);
    analyze->add_flag("--filter", options->bFilter,
                      "with --read: mask low-complexity stretches of the reference (BLAST's filter)")
        ->needs(read);
    analyze->add_option("--report", options->strReport,
                        "HTML report file (default: the result file of the settings, Unbenannt.htm in the working folder)");
    analyze->add_option("--protocol", options->strProtocol,
                        "protocol file, written as the program saves it (Windows-1252, CR LF); default: standard output in UTF-8");
    analyze->add_option("--cell-type", options->strCellType, "cell type, tissue or patient name for the report");
    analyze->add_option("--reference-info", options->strReferenceInfo, "details of the reference for the report");
    analyze->add_option("--date", options->strDate, "date of the report, YYYY-MM-DD (default: today)")
        ->check(CLI::Validator(CheckDate, "YYYY-MM-DD"));
    analyze->add_option("--settings-dir", options->strSettingsDir,
                        "folder with ROVOZODU.INI and RIROZODE.INI (default: the current directory)");
    analyze->callback([options, &nExitStatus] {
        if (options->strBlastPage.empty() && options->strRead.empty())
            throw CLI::RequiredError("--read or --blast-page");
        nExitStatus = RunAnalyze(*options);
    });
}
