/*
 * Builds by hand the small batches that the output tests write, and reads back the XML that the
 * diagram is written in. MadeClone turns a string of status letters into calls on consecutive site
 * numbers. SampleBatch uses it to make five clones that cover passed, failed, duplicate and
 * unaligned cases, and NomeSampleBatch gives those same sites and calls a context each. XmlReader
 * walks the text once by byte position and appends one XmlElement per start tag in document order,
 * each linked to its parent by index. ReadXml wraps the reader and hands back the first error it
 * met.
 */
#pragma once
// For the tests of the batch's outputs: a small batch made by hand and a strict reader of the
// XML the diagram is written in.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_result.h"

// Each status letter becomes a call on site nFirstCpG + i, and its position is taken from
// positions by that 1-based number. For example, "M?n" from site 2 with {5, 12, 14, 40} gives
// calls at 12, 14 and 40. positions must hold at least nFirstCpG + size − 1 entries.
inline CloneResult MadeClone(const char* pszName, const char* pszFile, CloneStrand strand, int nFrom, int nTo,
                             const std::string& strStatuses, int nFirstCpG, const std::vector<int>& positions)
{
    CloneResult clone;
    clone.strName = pszName;
    clone.strFile = pszFile;
    clone.bPassed = true;
    clone.strand = strand;
    clone.nFrom = nFrom;
    clone.nTo = nTo;
    for (std::size_t i = 0; i < strStatuses.size(); ++i) {
        const int nSite = nFirstCpG + static_cast<int>(i);
        clone.calls.push_back({nSite, positions[static_cast<std::size_t>(nSite - 1)], strStatuses[i]});
    }
    return clone;
}

// 60 letters, CpGs at 5, 12, 14 and 40. Five clones: klon1 passed (M n ? M); a passed clone
// whose name holds a TAB and markup, on the other strand, covering 10..45 (CpG 2 to 4:
// M ? n); klon3 failed for two reasons (n n n n); klon4 a passed duplicate of klon1; "leer"
// failed without alignment, a CR LF in its file name.
inline BatchResult SampleBatch()
{
    BatchResult result;
    result.parameters.strReferenceFile = "ref.fa";
    result.parameters.readsFiles = {"a.fa", "b.fa"};
    result.strReferenceName = "ref1";
    result.nReferenceLength = 60;
    const std::vector<int> positions = {5, 12, 14, 40};
    result.sites = CpGSites(positions);

    CloneResult klon1 = MadeClone("klon1", "a.fa", CloneStrand::Top, 1, 60, "Mn?M", 1, positions);
    klon1.nConverted = 39; // 97.5 %
    klon1.nNotConverted = 1;
    klon1.nColumns = 60; // 95 %
    klon1.nAgreeing = 57;
    result.clones.push_back(klon1);

    CloneResult klon2 = MadeClone("klon<2>\tx & 'y'", "b.fa", CloneStrand::Bottom, 10, 45, "M?n", 2, positions);
    klon2.nConverted = 19; // 95 %
    klon2.nNotConverted = 1;
    klon2.nColumns = 36; // 97.22 %
    klon2.nAgreeing = 35;
    result.clones.push_back(klon2);

    CloneResult klon3 = MadeClone("klon3", "c.fa", CloneStrand::Top, 1, 60, "nnnn", 1, positions);
    klon3.bPassed = false;
    klon3.reasons = {"Umwandlung 80,00 % unter 95 %", "Identit\xC3\xA4t 83,33 % unter 90 %"};
    klon3.nConverted = 8;
    klon3.nNotConverted = 2;
    klon3.nColumns = 60;
    klon3.nAgreeing = 50;
    result.clones.push_back(klon3);

    // klon4 is a copy of klon1, so it has the same calls and figures; only the name and the
    // duplicate link differ.
    CloneResult klon4 = klon1;
    klon4.strName = "klon4";
    klon4.strDuplicateOf = "klon1";
    result.clones.push_back(klon4);

    // An empty status string adds no calls, so leer has no calls at all.
    CloneResult leer = MadeClone("leer", "c\r\nd.fa", CloneStrand::None, 0, 0, "", 1, positions);
    leer.bPassed = false;
    leer.reasons = {"keine Ausrichtung"};
    result.clones.push_back(leer);
    return result;
}

// The sample batch read in NOMe mode: the sites at 5 and 14 HCG, at 12 and 40 GCH.
inline BatchResult NomeSampleBatch()
{
    BatchResult result = SampleBatch();
    result.parameters.context = ContextMode::NOMe;
    result.sites = {{5, SiteContext::HCG}, {12, SiteContext::GCH}, {14, SiteContext::HCG}, {40, SiteContext::GCH}};
    // Each call takes the context of its site, looked up by 1-based site number, so calls and
    // sites agree.
    for (CloneResult& clone : result.clones)
        for (CpGCall& call : clone.calls)
            call.context = result.sites[static_cast<std::size_t>(call.nSite - 1)].context;
    return result;
}

// One element as read; a root element has nParent −1.
struct XmlElement {
    std::string strName;
    std::map<std::string, std::string> attributes; // values with references resolved
    std::string strText;                            // its own character data, resolved
    int nParent = -1;                               // index in the document order
};

// Reads a document as strictly as an XML parser: an optional declaration, one root element,
// names, attribute values in quotes, every tag closed in order, '<' only as markup, '&' only
// in the five entities or a character reference, no control characters. Comments, CDATA and
// DOCTYPE are not expected and refused. The elements come in document order. xml must outlive
// the reader; ReadXml below is the way to call it.
class XmlReader {
public:
    explicit XmlReader(std::string_view xml) : m_xml(xml) {}

    bool Read(std::vector<XmlElement>* pElements)
    {
        // Every byte is checked before any parsing, so a control character other than tab, LF or
        // CR fails wherever it stands. The declaration is then skipped whole, up to its "?>".
        for (const char c : m_xml)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return Fail("control character");
        if (m_xml.starts_with("<?xml")) {
            const std::size_t nEnd = m_xml.find("?>");
            if (nEnd == std::string_view::npos)
                return Fail("unclosed declaration");
            m_nPos = nEnd + 2;
        }
        // Indices into *pElements of the elements still waiting for their end tag. The top one
        // receives character data and becomes the parent of the next start tag.
        std::vector<int> open;
        bool bRootSeen = false;
        while (m_nPos < m_xml.size()) {
            // A text run reaches up to the next '<' or the end of the input. Outside the root,
            // only blanks may remain after resolving, so a newline after the root is accepted.
            if (m_xml[m_nPos] != '<') {
                const std::size_t nEnd = std::min(m_xml.find('<', m_nPos), m_xml.size());
                std::string text;
                if (!Resolve(m_xml.substr(m_nPos, nEnd - m_nPos), &text))
                    return false;
                if (open.empty() && text.find_first_not_of(" \t\r\n") != std::string::npos)
                    return Fail("text outside the root");
                if (!open.empty())
                    (*pElements)[static_cast<std::size_t>(open.back())].strText += text;
                m_nPos = nEnd;
                continue;
            }
            // After '<', a '/' starts an end tag and anything else starts a start tag. Because "!"
            // and "?" end a name at once, "<!--", "<![CDATA[" and "<?" read an empty name and fail
            // here.
            ++m_nPos;
            if (Peek('/')) {
                ++m_nPos;
                const std::string strName = ReadName();
                SkipBlanks();
                if (!Peek('>'))
                    return Fail("end tag without '>'");
                ++m_nPos;
                // The name must match the innermost open element; an empty name such as "</>"
                // never matches one.
                if (open.empty() || (*pElements)[static_cast<std::size_t>(open.back())].strName != strName)
                    return Fail("end tag </" + strName + "> does not close the open element");
                open.pop_back();
                continue;
            }
            // A start tag with nothing open, once the root has been seen, is a second root.
            if (open.empty() && bRootSeen)
                return Fail("second root element");
            bRootSeen = true;
            XmlElement element;
            element.strName = ReadName();
            element.nParent = open.empty() ? -1 : open.back();
            if (element.strName.empty())
                return Fail("'<' without a name");
            bool bSelfClosing = false;
            for (;;) {
                // Each pass notes its position first, so an attribute name that follows the tag
                // name or a closing quote with no blank in between is refused. For example,
                // <ab="1"> and <a b="1"c="2"> both fail.
                const std::size_t nBefore = m_nPos;
                SkipBlanks();
                if (Peek('>')) {
                    ++m_nPos;
                    break;
                }
                if (m_xml.substr(m_nPos).starts_with("/>")) {
                    m_nPos += 2;
                    bSelfClosing = true;
                    break;
                }
                if (m_nPos == nBefore)
                    return Fail("attribute not set apart by a blank");
                const std::string strAttribute = ReadName();
                SkipBlanks();
                if (strAttribute.empty() || !Peek('='))
                    return Fail("attribute without '='");
                ++m_nPos;
                SkipBlanks();
                if (!Peek('"') && !Peek('\''))
                    return Fail("attribute value without quotes");
                // The value runs to the next matching quote, so the other quote character may
                // appear inside; 'a"b' gives a"b.
                const char cQuote = m_xml[m_nPos++];
                const std::size_t nEnd = m_xml.find(cQuote, m_nPos);
                if (nEnd == std::string_view::npos)
                    return Fail("unclosed attribute value");
                const std::string_view raw = m_xml.substr(m_nPos, nEnd - m_nPos);
                if (raw.find('<') != std::string_view::npos)
                    return Fail("'<' in an attribute value");
                std::string value;
                if (!Resolve(raw, &value))
                    return false;
                // emplace keeps the first value and reports false for a repeated name.
                if (!element.attributes.emplace(strAttribute, value).second)
                    return Fail("attribute " + strAttribute + " twice");
                m_nPos = nEnd + 1;
            }
            // Self-closing elements are stored but never pushed, so later text goes to their
            // parent.
            pElements->push_back(element);
            if (!bSelfClosing)
                open.push_back(static_cast<int>(pElements->size()) - 1);
        }
        if (!open.empty())
            return Fail("unclosed element <" + (*pElements)[static_cast<std::size_t>(open.back())].strName + ">");
        // Returns true when a root was seen; otherwise Fail records the error and returns false.
        return bRootSeen || Fail("no root element");
    }

    const std::string& Error() const { return m_strError; }

private:
    // Records the message with the byte offset where reading stopped, and always returns false so
    // callers can write return Fail(...).
    bool Fail(const std::string& strWhat)
    {
        m_strError = strWhat + " at byte " + std::to_string(m_nPos);
        return false;
    }

    bool Peek(char c) const { return m_nPos < m_xml.size() && m_xml[m_nPos] == c; }

    void SkipBlanks()
    {
        while (m_nPos < m_xml.size() && std::string_view(" \t\r\n").find(m_xml[m_nPos]) != std::string_view::npos)
            ++m_nPos;
    }

    // The first character must be a letter, '_' or ':', and later ones may also be a digit, '-' or
    // '.'. Any other byte, non-ASCII included, ends the name. The result may be empty, and callers
    // check for that.
    std::string ReadName()
    {
        const std::size_t nStart = m_nPos;
        while (m_nPos < m_xml.size()) {
            const char c = m_xml[m_nPos];
            const bool bFirst = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
            if (!bFirst && !(m_nPos > nStart && ((c >= '0' && c <= '9') || c == '-' || c == '.')))
                break;
            ++m_nPos;
        }
        return std::string(m_xml.substr(nStart, m_nPos - nStart));
    }

    // Encodes the code point n in one to four UTF-8 bytes; for example, 0xE9 gives 0xC0|3 = 0xC3
    // and 0x80|0x29 = 0xA9.
    static void AppendUtf8(unsigned long n, std::string* pOut)
    {
        if (n < 0x80) {
            *pOut += static_cast<char>(n);
        } else if (n < 0x800) {
            *pOut += static_cast<char>(0xC0 | (n >> 6));
            *pOut += static_cast<char>(0x80 | (n & 0x3F));
        } else if (n < 0x10000) {
            *pOut += static_cast<char>(0xE0 | (n >> 12));
            *pOut += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
            *pOut += static_cast<char>(0x80 | (n & 0x3F));
        } else {
            *pOut += static_cast<char>(0xF0 | (n >> 18));
            *pOut += static_cast<char>(0x80 | ((n >> 12) & 0x3F));
            *pOut += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
            *pOut += static_cast<char>(0x80 | (n & 0x3F));
        }
    }

    // Copies raw while replacing each &name; with one of the five entities or with a character
    // reference. A missing ';' or any other name fails. For example, "&#x41;" gives 'A'.
    bool Resolve(std::string_view raw, std::string* pOut)
    {
        static const std::map<std::string_view, char> kEntities = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                *pOut += raw[i];
                continue;
            }
            const std::size_t nEnd = raw.find(';', i);
            if (nEnd == std::string_view::npos)
                return Fail("'&' without ';'");
            const std::string_view name = raw.substr(i + 1, nEnd - i - 1);
            if (const auto it = kEntities.find(name); it != kEntities.end()) {
                *pOut += it->second;
            } else if (name.size() > 1 && name[0] == '#') {
                // name.size() > 1 makes name[1] valid. Only a lowercase x marks hexadecimal, so
                // &#X41; is refused as a bad reference.
                const bool bHex = name[1] == 'x';
                const std::string digits(name.substr(bHex ? 2 : 1));
                if (digits.empty() || digits.find_first_not_of(bHex ? "0123456789abcdefABCDEF" : "0123456789") !=
                                          std::string::npos)
                    return Fail("bad character reference &" + std::string(name) + ";");
                AppendUtf8(std::stoul(digits, nullptr, bHex ? 16 : 10), pOut);
            } else {
                return Fail("unknown entity &" + std::string(name) + ";");
            }
            // Jumps to the ';', and the loop's ++i then moves past it.
            i = nEnd;
        }
        return true;
    }

    // A view only; the text it refers to must outlive the reader.
    std::string_view m_xml;
    std::size_t m_nPos = 0;
    std::string m_strError;
};

// The elements of xml in document order; false, with *pError naming the first fault, when xml
// is not well formed.
inline bool ReadXml(std::string_view xml, std::vector<XmlElement>* pElements, std::string* pError)
{
    XmlReader reader(xml);
    const bool bRead = reader.Read(pElements);
    *pError = reader.Error();
    return bRead;
}
