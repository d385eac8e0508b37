/*
 * Turns a posted urlencoded body into a name-to-value map and then into AlignmentParameters:
 * ReadFormFields splits on '&' and '=' and decodes both sides with DecodeFormText, and
 * ReadFormParameters checks the program and passes each non-blank parameter to
 * SetAlignmentParameter.
 */
#include "service/form_fields.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string DecodeFormText(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            s += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            s += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            s += text[i];
        }
    }
    return s;
}

std::map<std::string, std::string> ReadFormFields(std::string_view body)
{
    std::map<std::string, std::string> fields;
    std::size_t nPos = 0;
    // Using <= lets the pair after the last '&' be read; empty pairs as in "a=1&&b" add nothing,
    // while "b" alone becomes a field with an empty value.
    while (nPos <= body.size()) {
        std::size_t nEnd = body.find('&', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = body.size();
        const std::string_view pair = body.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (pair.empty())
            continue;
        const std::size_t nEqual = pair.find('=');
        const std::string strName = DecodeFormText(pair.substr(0, nEqual));
        const std::string strValue =
            nEqual == std::string_view::npos ? std::string() : DecodeFormText(pair.substr(nEqual + 1));
        // emplace leaves an existing name untouched, which is how the first value wins.
        fields.emplace(strName, strValue);
    }
    return fields;
}

bool ReadFormParameters(const std::map<std::string, std::string>& fields, AlignmentParameters& params,
                        std::string* pstrError)
{
    const auto field = [&fields](const char* pszName) {
        const auto it = fields.find(pszName);
        return it == fields.end() ? std::string() : it->second;
    };
    const std::string strProgram = field("program");
    if (!strProgram.empty() && strProgram != "blastn") {
        *pstrError = "Dieser Dienst bietet nur das Programm blastn an.";
        return false;
    }
    for (const char* pszName : {"reward", "penalty", "gapopen", "gapextend", "evalue", "word_size"}) {
        const std::string strValue = field(pszName);
        // A value of only blanks and tabs is skipped; the first refused value stops the loop,
        // leaving earlier parameters already set in params.
        if (strValue.find_first_not_of(" \t") != std::string::npos &&
            !SetAlignmentParameter(params, pszName, strValue, pstrError))
            return false;
    }
    // A check box that is not ticked is not sent at all.
    params.bFilter = fields.count("filter") != 0;
    return true;
}
