#include "analysis/reference_check.h"

namespace {

char LowerLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool CheckReferenceNotConverted(std::string_view strLetters, std::string* pstrError)
{
    bool bAfterC = false; // the letter before was a c
    for (const char c : strLetters) {
        if (!IsLetter(c))
            continue;
        const char cLower = LowerLetter(c);
        if (bAfterC && cLower != 'g')
            return true;
        bAfterC = cLower == 'c';
    }
    if (bAfterC) // a c at the very end has no g behind it
        return true;
    *pstrError = "Die Referenz enth\xC3\xA4lt kein c au\xC3\x9F" "erhalb von CpG: sie scheint bereits umgewandelt "
                 "zu sein. Bitte die unbehandelte Referenzsequenz angeben, Corvina wandelt sie selbst um.";
    return false;
}
