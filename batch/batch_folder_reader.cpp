/*
 * Reads the three tab-separated tables a batch leaves in its result folder back into a
 * BatchResult. ReadBatchFolder resets the result and checks the folder and run.tsv. It then runs
 * ReadRun, ReadClones and ReadCalls in that order through one FolderReader, which loads each file
 * whole, splits it into a header and rows, and keeps the message of the failure. ReadRun comes
 * first because it sets the parameters and the sites that the calls are checked against.
 * ReadClones precedes ReadCalls, whose rows are dealt out to the clones by the call counts
 * ReadClones gathers.
 */
#include "batch/batch_folder_reader.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

#include "batch/batch_outputs.h"
#include "batch/clone_analysis.h"
#include "batch/run_table.h"
#include "platform/file_system.h"

namespace {

// The pair of marks that every message of this file puts around a quoted path or value: kOpen
// before it and kClose after it.
const std::string kOpen = "\xC2\xBB";
const std::string kClose = "\xC2\xAB";

// A result folder's tables are a few megabytes; anything far larger is no batch's table.
constexpr long long kMaxTableBytes = 1LL << 30;

using Row = std::vector<std::string>;

// A table read: its header line's names and the rows below it.
struct Table {
    // Each header name with its index, filled from the first line only; an empty map means the
    // header is still to come.
    std::map<std::string, std::size_t> columns;
    // Every data row, each already checked to have exactly one field per column.
    std::vector<Row> rows;

    // The column of a name, or npos.
    std::size_t Column(const std::string& strName) const
    {
        const auto it = columns.find(strName);
        return it == columns.end() ? std::string::npos : it->second;
    }
};

// Splits at every tab and keeps empty fields, so "a\t\tb" gives three fields and "" gives one
// empty field; a line's field count is always its tab count plus one.
Row SplitFields(const std::string& strLine)
{
    Row fields;
    std::size_t nStart = 0;
    for (std::size_t nTab; (nTab = strLine.find('\t', nStart)) != std::string::npos; nStart = nTab + 1)
        fields.push_back(strLine.substr(nStart, nTab - nStart));
    fields.push_back(strLine.substr(nStart));
    return fields;
}

// False for anything that is not a regular file, is larger than kMaxTableBytes, cannot be opened,
// or whose byte count differs from the size queried first.
bool ReadWholeFile(const std::string& strPath, std::string* pstrText)
{
    const PathInfo info = QueryPath(strPath.c_str());
    if (info.kind != PathKind::File || info.nSize > kMaxTableBytes)
        return false;
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    // The buffer is sized from the queried size, so a file of 0 bytes reads as empty text and
    // succeeds.
    pstrText->assign(static_cast<std::size_t>(info.nSize), '\0');
    const std::size_t nRead = std::fread(pstrText->data(), 1, pstrText->size(), pFile);
    // A short read fails, and so does any byte after the expected ones, which means the file grew
    // after QueryPath.
    const bool bOk = nRead == pstrText->size() && std::fgetc(pFile) == EOF && !std::ferror(pFile);
    std::fclose(pFile);
    return bOk;
}

// Reads the tables of one folder and holds the message of the last failure; every failing method
// returns false through Fail, so callers can return its result directly.
class FolderReader {
public:
    explicit FolderReader(const std::string& strFolder) : m_strFolder(strFolder) {}

    // The table of a file in the folder, every row as wide as the header and the named
    // columns present; false with the message set.
    bool ReadTable(const char* pszFile, std::initializer_list<const char*> needed, Table* pTable)
    {
        std::string strText;
        if (!ReadWholeFile(m_strFolder + "/" + pszFile, &strText))
            return Fail(std::string("Die Datei ") + kOpen + Path(pszFile) + kClose + " kann nicht gelesen werden.");
        std::size_t nStart = 0;
        // The first line fills the header, and every later line must have as many fields as the
        // header has names.
        for (std::size_t nEnd; (nEnd = strText.find('\n', nStart)) != std::string::npos; nStart = nEnd + 1) {
            Row fields = SplitFields(strText.substr(nStart, nEnd - nStart));
            if (pTable->columns.empty()) {
                // A name twice would leave the header wider than its columns.
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (!pTable->columns.emplace(fields[i], i).second)
                        return NotABatchTable(pszFile);
            } else if (fields.size() != pTable->columns.size()) {
                // A row of another width, such as four fields under a three-name header, rejects
                // the whole file rather than being skipped.
                return NotABatchTable(pszFile);
            } else {
                pTable->rows.push_back(std::move(fields));
            }
        }
        // Checked after all rows, so a file with no lines leaves no columns and fails here
        // whenever a name is needed; columns beyond the needed ones are kept.
        for (const char* pszColumn : needed)
            if (pTable->Column(pszColumn) == std::string::npos)
                return NotABatchTable(pszFile);
        return true;
    }

    // For a file that was read but whose content is not shaped as a batch table; always returns
    // false.
    bool NotABatchTable(const char* pszFile)
    {
        return Fail(std::string("Die Datei ") + kOpen + Path(pszFile) + kClose +
                    " ist keine Tabelle, wie corvina-cli batch sie schreibt.");
    }

    // Replaces any earlier message.
    bool Fail(const std::string& strMessage)
    {
        m_strError = strMessage;
        return false;
    }

    std::string Path(const char* pszFile) const { return m_strFolder + "/" + pszFile; }
    const std::string& Error() const { return m_strError; }

private:
    std::string m_strFolder;
    std::string m_strError;
};

// True only when the whole text is one number: "95.0" parses, while "95 %", " 95" and "" fail,
// because from_chars accepts no leading space and the end must be reached.
bool ParseNumber(const std::string& strText, double* pd)
{
    const auto [pEnd, ec] = std::from_chars(strText.data(), strText.data() + strText.size(), *pd);
    return ec == std::errc() && pEnd == strText.data() + strText.size();
}

// The same for an int; "3.0" fails because parsing stops at the dot, while "-1" parses and is left
// to the caller.
bool ParseInt(const std::string& strText, int* pn)
{
    const auto [pEnd, ec] = std::from_chars(strText.data(), strText.data() + strText.size(), *pn);
    return ec == std::errc() && pEnd == strText.data() + strText.size();
}

bool ReadRun(FolderReader& reader, BatchResult* pResult)
{
    Table table;
    if (!reader.ReadTable("run.tsv", {"key", "value"}, &table))
        return false;
    std::map<std::string, std::string> values;
    for (const Row& row : table.rows)
        values[row[table.Column("key")]] = row[table.Column("value")];
    // All seven keys must be present; any other keys are ignored.
    for (const char* pszKey : {kRunReferenceKey, kRunReferenceLettersKey, kRunContextKey, kRunMinConversionKey,
                               kRunMinIdentityKey, kRunMaxEvalueKey, kRunKeepDuplicatesKey})
        if (values.find(pszKey) == values.end())
            return reader.NotABatchTable("run.tsv");
    BatchParameters& parameters = pResult->parameters;
    // The duplicates flag must be exactly "yes" or "no"; any other spelling rejects the file like
    // an unparseable number.
    const std::string& strKeep = values[kRunKeepDuplicatesKey];
    if (!ParseNumber(values[kRunMinConversionKey], &parameters.dMinConversion) ||
        !ParseNumber(values[kRunMinIdentityKey], &parameters.dMinIdentity) ||
        !ParseNumber(values[kRunMaxEvalueKey], &parameters.dMaxEvalue) || (strKeep != "yes" && strKeep != "no"))
        return reader.NotABatchTable("run.tsv");
    parameters.bKeepDuplicates = strKeep == "yes";
    // An unknown context gets its own message quoting the value, unlike the other malformed
    // entries of run.tsv.
    if (!ParseContextMode(values[kRunContextKey], &parameters.context))
        return reader.Fail("Die Datei " + kOpen + reader.Path("run.tsv") + kClose + " nennt den Kontext " + kOpen +
                           values[kRunContextKey] + kClose + ", den diese Version von Corvina nicht kennt.");
    pResult->strReferenceName = values[kRunReferenceKey];
    pResult->strReferenceLetters = values[kRunReferenceLettersKey];
    // The length is the count of the stored letters, not a key of its own.
    pResult->nReferenceLength = static_cast<int>(pResult->strReferenceLetters.size());
    // The sites as the batch found them: the same reference, read the same way.
    BatchReference reference;
    std::string strIgnored;
    // Empty letters are rejected before MakeBatchReference, and that call's own message is dropped
    // for the general one naming run.tsv.
    if (pResult->strReferenceLetters.empty() ||
        !MakeBatchReference(CCharz(pResult->strReferenceLetters.c_str()), &reference, &strIgnored))
        return reader.NotABatchTable("run.tsv");
    // Described from the rebuilt reference and the context just read, as RunBatch does for a fresh
    // run; ReadCalls then checks each call's site number and position against pResult->sites.
    DescribeSites(reference, parameters.context, pResult);
    return true;
}

// Every clone of clones.tsv with the number of calls it has in calls.tsv: the sum of its
// counts of each status (in NOMe mode also those of the GCH sites).
bool ReadClones(FolderReader& reader, BatchResult* pResult, std::vector<int>* pCallCounts)
{
    Table table;
    // The three status counts are required; the GCH counts are looked up per row and count as 0
    // where their column is absent.
    if (!reader.ReadTable("clones.tsv", {"clone", "file", "qc", "duplicate_of", "M", "n", "?"}, &table))
        return false;
    for (const Row& row : table.rows) {
        CloneResult clone;
        clone.strName = row[table.Column("clone")];
        clone.strFile = row[table.Column("file")];
        // Any verdict but "pass" reads as failed; the reasons are not in this table and stay
        // empty.
        clone.bPassed = row[table.Column("qc")] == "pass";
        clone.strDuplicateOf = row[table.Column("duplicate_of")];
        int nCalls = 0;
        for (const char* pszCount : {"M", "n", "?", "gch_M", "gch_n", "gch_?"}) {
            const std::size_t nColumn = table.Column(pszCount);
            int nCount = 0;
            // Each count present must be a non-negative integer; a row with M 3, n 1, ? 0 and no
            // GCH columns gives 4 calls.
            if (nColumn != std::string::npos && (!ParseInt(row[nColumn], &nCount) || nCount < 0))
                return reader.NotABatchTable("clones.tsv");
            nCalls += nCount;
        }
        // One entry per clone, in the same order as pResult->clones, which ReadCalls relies on.
        pCallCounts->push_back(nCalls);
        pResult->clones.push_back(std::move(clone));
    }
    return true;
}

// The calls follow the clones in input order; clones.tsv tells how many each clone has, so
// that two clones of the same name keep theirs apart.
bool ReadCalls(FolderReader& reader, const std::vector<int>& callCounts, BatchResult* pResult)
{
    Table table;
    if (!reader.ReadTable("calls.tsv", {"clone", "cpg", "position", "status"}, &table))
        return false;
    std::vector<CloneResult>& clones = pResult->clones;
    // Index of the clone that receives the next call; it only moves forward.
    std::size_t nClone = 0;
    const int nSites = static_cast<int>(pResult->sites.size());
    const std::size_t nContextColumn = table.Column("context");
    for (const Row& row : table.rows) {
        CpGCall call;
        const std::string& strStatus = row[table.Column("status")];
        // Site numbers must run from 1 to the number of sites, so a calls.tsv made for other sites
        // fails here instead of indexing out of range.
        if (!ParseInt(row[table.Column("cpg")], &call.nSite) ||
            !ParseInt(row[table.Column("position")], &call.nPosition) || call.nSite < 1 || call.nSite > nSites ||
            strStatus.size() != 1 || (strStatus[0] != 'M' && strStatus[0] != 'n' && strStatus[0] != '?'))
            return reader.NotABatchTable("calls.tsv");
        call.cStatus = strStatus[0];
        // The site's number names its context; the column, where present, must agree.
        const Site& site = pResult->sites[static_cast<std::size_t>(call.nSite - 1)];
        call.context = site.context;
        // The position must equal the site's own, and the context text must match the site's.
        if (site.nPosition != call.nPosition ||
            (nContextColumn != std::string::npos && row[nContextColumn] != SiteContextName(site.context)))
            return reader.NotABatchTable("calls.tsv");
        // Passes over every clone whose calls are complete, including clones with 0 calls. With
        // counts 2, 0 and 1 for clones A, B and C, rows one and two go to A, and the third row
        // passes A (full) and B (0 of 0) to reach C.
        while (nClone < clones.size() && static_cast<int>(clones[nClone].calls.size()) == callCounts[nClone])
            ++nClone;
        // A row beyond the last clone's count, or one naming a clone other than the one due,
        // rejects the file.
        if (nClone == clones.size() || clones[nClone].strName != row[table.Column("clone")])
            return reader.NotABatchTable("calls.tsv");
        clones[nClone].calls.push_back(call);
    }
    // Catches clones left short when calls.tsv ends early, because the counts must match exactly.
    for (std::size_t i = 0; i < clones.size(); ++i)
        if (static_cast<int>(clones[i].calls.size()) != callCounts[i])
            return reader.NotABatchTable("calls.tsv");
    return true;
}

} // namespace

// Starts from a default BatchResult; on failure, pResult keeps whatever the tables before the
// failing one filled in.
bool ReadBatchFolder(const std::string& strFolder, BatchResult* pResult, std::string* pstrError)
{
    *pResult = BatchResult();
    FolderReader reader(strFolder);
    // Anything but a folder, whether missing or a file, gets this message.
    if (QueryPath(strFolder.c_str()).kind != PathKind::Folder) {
        *pstrError = "Den Ordner " + kOpen + strFolder + kClose + " gibt es nicht.";
        return false;
    }
    // Only a missing run.tsv gets the older-version message; a run.tsv that is a folder or cannot
    // be read fails later in ReadTable.
    if (QueryPath(reader.Path("run.tsv").c_str()).kind == PathKind::Missing) {
        *pstrError = "Der Ordner " + kOpen + strFolder + kClose +
                     " enth\xC3\xA4lt keine run.tsv: er stammt von einer \xC3\xA4lteren Version von corvina-cli "
                     "batch. Bitte die Klone noch einmal mit corvina-cli batch auswerten.";
        return false;
    }
    std::vector<int> callCounts;
    // Short-circuiting keeps the order, so each step runs only after the one before it succeeded,
    // and the reader's message is that of the failing step.
    if (ReadRun(reader, pResult) && ReadClones(reader, pResult, &callCounts) && ReadCalls(reader, callCounts, pResult))
        return true;
    *pstrError = reader.Error();
    return false;
}
