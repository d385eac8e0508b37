#include "reads/clone_reads.h"

#include "platform/strings.h"
#include "reads/trace_file.h"

namespace {

const char kOpen[] = "\xC2\xBB";  // »
const char kClose[] = "\xC2\xAB"; // «

struct Line {
    std::string_view text; // without its line end
    int nNumber = 0;       // from 1
};

// The lines of bytes; LF, CR LF and CR each end one.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t nPos = 0;
    int nNumber = 0;
    while (nPos < bytes.size()) {
        std::size_t nEnd = bytes.find_first_of("\r\n", nPos);
        if (nEnd == std::string_view::npos)
            nEnd = bytes.size();
        lines.push_back({bytes.substr(nPos, nEnd - nPos), ++nNumber});
        nPos = nEnd;
        if (nPos < bytes.size())
            nPos += (bytes[nPos] == '\r' && nPos + 1 < bytes.size() && bytes[nPos + 1] == '\n') ? 2 : 1;
    }
    return lines;
}

std::string FirstWord(std::string_view header)
{
    header = Trimmed(header);
    const std::size_t nEnd = header.find_first_of(" \t");
    return std::string(header.substr(0, nEnd));
}

std::string FileName(const std::string& strPath)
{
    const std::size_t nSlash = strPath.find_last_of('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

// Reads one record's text (header line first, if any) into a clone named strName.
CloneRecord ReadRecord(std::string_view text, int nFirstLine, std::string strName, const std::string& strFile)
{
    CloneRecord clone;
    clone.strName = std::move(strName);
    clone.strFile = strFile;
    const std::string strWhich = "Die Sequenz des Klons " + std::string(kOpen) + clone.strName + kClose + " in " +
                                 kOpen + strFile + kClose;
    std::string strError;
    if (!ReadSequenceInput(text, strWhich.c_str(), &clone.sequence, &strError, nFirstLine)) {
        clone.sequence = SequenceInput();
        clone.strProblem = strError;
    }
    return clone;
}

// The records of a FASTA file: each begins with a line whose first character is '>'.
bool ReadFasta(std::string_view bytes, const std::vector<Line>& lines, const std::string& strFile,
               std::vector<CloneRecord>* pClones)
{
    bool bAny = false;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string_view content = Trimmed(lines[i].text);
        if (content.empty() || content.front() != '>') {
            ++i;
            continue;
        }
        std::size_t nNext = i + 1;
        while (nNext < lines.size() && Trimmed(lines[nNext].text).substr(0, 1) != ">")
            ++nNext;
        const std::size_t nBegin = static_cast<std::size_t>(lines[i].text.data() - bytes.data());
        const std::size_t nEnd = nNext < lines.size() ? static_cast<std::size_t>(lines[nNext].text.data() - bytes.data())
                                                      : bytes.size();
        std::string strName = FirstWord(content.substr(1));
        if (strName.empty())
            strName = FileName(strFile) + ":" + std::to_string(lines[i].nNumber);
        pClones->push_back(ReadRecord(bytes.substr(nBegin, nEnd - nBegin), lines[i].nNumber, strName, strFile));
        bAny = true;
        i = nNext;
    }
    return bAny;
}

// The qualities (Phred+33) of the letters of a FASTQ sequence line; those of the characters
// that are no letters (digits, '-', '*') are passed over as the letters are. A character
// outside '!' to '~' makes the record a problem.
void TakeQualities(std::string_view sequenceLine, std::string_view qualityLine, int nQualityLine, CloneRecord* pClone)
{
    std::vector<unsigned char> qualities;
    qualities.reserve(pClone->sequence.strLetters.size());
    for (std::size_t i = 0; i < sequenceLine.size() && i < qualityLine.size(); ++i) {
        const unsigned char q = static_cast<unsigned char>(qualityLine[i]);
        if (q < '!' || q > '~') {
            pClone->strProblem = "Die Qualit\xC3\xA4ten des Klons " + std::string(kOpen) + pClone->strName + kClose +
                                 " in " + kOpen + pClone->strFile + kClose + " (Zeile " + std::to_string(nQualityLine) +
                                 ", Stelle " + std::to_string(i + 1) + ") enthalten ein Zeichen au\xC3\x9F" "erhalb von " +
                                 kOpen + "!" + kClose + " bis " + kOpen + "~" + kClose + " (Phred+33).";
            pClone->sequence = SequenceInput();
            return;
        }
        const char c = sequenceLine[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            qualities.push_back(static_cast<unsigned char>(q - '!'));
    }
    pClone->qualities = std::move(qualities);
}

// A trace: one clone named by its file. A trace that cannot be read stays a clone, with the
// reason as its problem.
void ReadTraceClone(std::string_view bytes, const std::string& strFile, std::vector<CloneRecord>* pClones)
{
    CloneRecord clone;
    clone.strName = FileName(strFile);
    clone.strFile = strFile;
    clone.bTrace = true;
    TraceRead trace;
    std::string strReason;
    if (!ReadTrace(bytes, &trace, &strReason)) {
        clone.strProblem = "Die Spurdatei " + std::string(kOpen) + strFile + kClose + " ist nicht lesbar: " +
                           strReason + ".";
    } else {
        clone.sequence.strName = clone.strName;
        clone.sequence.strLetters = std::move(trace.strBases);
        clone.qualities = std::move(trace.qualities);
    }
    pClones->push_back(std::move(clone));
}

// A file named like a trace whose content is none: the problem says so, whatever the text
// in it would have given.
CloneRecord NoTraceClone(const std::string& strFile)
{
    CloneRecord clone;
    clone.strName = FileName(strFile);
    clone.strFile = strFile;
    clone.strProblem = "Die Datei " + std::string(kOpen) + strFile + kClose +
                       " hei\xC3\x9Ft wie eine Spurdatei, ist aber keine: sie beginnt nicht mit der Kennung von "
                       "ABI, SCF oder ZTR und ist auch keine lesbare Sequenz.";
    return clone;
}

// The records of a FASTQ file: "@name", the sequence, "+" (optionally the name again) and the
// qualities, one line each; blank lines between records are allowed.
bool ReadFastq(const std::vector<Line>& lines, const std::string& strFile, std::vector<CloneRecord>* pClones,
               std::string* pstrError)
{
    const std::string strFileShown = kOpen + strFile + kClose;
    bool bAny = false;
    for (std::size_t i = 0; i < lines.size();) {
        if (Trimmed(lines[i].text).empty()) {
            ++i;
            continue;
        }
        const Line& head = lines[i];
        if (Trimmed(head.text).front() != '@') {
            *pstrError = "Die FASTQ-Datei " + strFileShown + " hat in Zeile " + std::to_string(head.nNumber) +
                         " keinen neuen Datensatz: er muss mit " + kOpen + "@" + kClose + " beginnen.";
            return false;
        }
        if (i + 3 >= lines.size()) {
            *pstrError = "Der letzte Datensatz der FASTQ-Datei " + strFileShown + " (ab Zeile " +
                         std::to_string(head.nNumber) + ") ist unvollst\xC3\xA4ndig: zu ihm geh\xC3\xB6ren vier "
                         "Zeilen (Name, Sequenz, " + kOpen + "+" + kClose + ", Qualit\xC3\xA4ten).";
            return false;
        }
        const Line& sequence = lines[i + 1];
        const Line& plus = lines[i + 2];
        const Line& quality = lines[i + 3];
        if (plus.text.empty() || plus.text.front() != '+') {
            *pstrError = "Die FASTQ-Datei " + strFileShown + " hat in Zeile " + std::to_string(plus.nNumber) +
                         " nicht die Zeile " + kOpen + "+" + kClose + " hinter der Sequenz (nur eine Zeile Sequenz "
                         "je Datensatz wird gelesen).";
            return false;
        }
        if (Trimmed(quality.text).size() != Trimmed(sequence.text).size()) {
            *pstrError = "Die FASTQ-Datei " + strFileShown + " hat in Zeile " + std::to_string(quality.nNumber) +
                         " nicht so viele Qualit\xC3\xA4ten wie die Sequenz in Zeile " +
                         std::to_string(sequence.nNumber) + " Basen hat.";
            return false;
        }
        const std::string_view header = Trimmed(head.text).substr(1);
        std::string strName = FirstWord(header);
        if (strName.empty())
            strName = FileName(strFile) + ":" + std::to_string(head.nNumber);
        // Read as a FASTA record, so that a clone from FASTQ is taken exactly as one from FASTA.
        const std::string strRecord = ">" + std::string(header) + "\n" + std::string(sequence.text) + "\n";
        CloneRecord clone = ReadRecord(strRecord, head.nNumber, strName, strFile);
        if (clone.strProblem.empty())
            TakeQualities(Trimmed(sequence.text), Trimmed(quality.text), quality.nNumber, &clone);
        pClones->push_back(std::move(clone));
        bAny = true;
        i += 4;
    }
    return bAny;
}

// The records of a text file: FASTQ when it begins with '@', FASTA with '>', else one plain
// clone.
bool ReadTextCloneRecords(std::string_view bytes, const std::string& strFile, std::vector<CloneRecord>* pClones,
                          std::string* pstrError)
{
    const std::vector<Line> lines = SplitLines(bytes);
    char cFirst = '\0';
    for (const Line& line : lines) {
        const std::string_view content = Trimmed(line.text);
        if (!content.empty()) {
            cFirst = content.front();
            break;
        }
    }
    bool bAny = false;
    if (cFirst == '@') {
        if (!ReadFastq(lines, strFile, pClones, pstrError))
            return false;
        bAny = true;
    } else if (cFirst == '>') {
        bAny = ReadFasta(bytes, lines, strFile, pClones);
    } else if (cFirst != '\0') {
        pClones->push_back(ReadRecord(bytes, 1, FileName(strFile), strFile));
        bAny = true;
    }
    if (!bAny) {
        *pstrError = "In " + std::string(kOpen) + strFile + kClose + " steht kein Klon: die Datei ist leer.";
        return false;
    }
    return true;
}

} // namespace

bool ReadCloneRecords(std::string_view bytes, const std::string& strFile, std::vector<CloneRecord>* pClones,
                      std::string* pstrError)
{
    if (DetectTraceFormat(bytes) != TraceFormat::None) {
        ReadTraceClone(bytes, strFile, pClones);
        return true;
    }
    if (HasTraceFileName(strFile)) {
        // Told by content: a sequence file that happens to carry a trace's name is read as
        // what it is; anything else is named for what it claims to be.
        std::vector<CloneRecord> asText;
        std::string strTextError;
        const bool bText = bytes.find('\0') == std::string_view::npos &&
                           ReadTextCloneRecords(bytes, strFile, &asText, &strTextError);
        bool bAnyReadable = false;
        for (const CloneRecord& clone : asText)
            bAnyReadable = bAnyReadable || clone.strProblem.empty();
        if (bText && bAnyReadable)
            pClones->insert(pClones->end(), asText.begin(), asText.end());
        else
            pClones->push_back(NoTraceClone(strFile));
        return true;
    }
    return ReadTextCloneRecords(bytes, strFile, pClones, pstrError);
}
