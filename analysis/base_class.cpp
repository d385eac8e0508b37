/*
 * Classifies one base of A'' against C'' by its own c and the g that follows. The same
 * classification marks which classes span a CpG pair and names each class for the report's styles.
 */
#include "analysis/base_class.h"

BaseClass ClassifyBase(const CCharz& section, const CCharz& read, int i)
{
    // GetAt clamps to the terminating NUL, which compares unequal to every letter.
    const char x = section.GetAt(i);
    const char x1 = section.GetAt(i + 1);
    const char y = read.GetAt(i);
    const char y1 = read.GetAt(i + 1);
    if (x != 'c')
        return BaseClass::Normal;
    // For example, section "ca" against read "ta" at 0: x1 is 'a' and y is 't', which gives CinT.
    if (x1 != 'g')
        return y == 'c' ? BaseClass::CinC : y == 't' ? BaseClass::CinT : BaseClass::CMism;
    if (y == 'c' && y1 == 'g')
        return BaseClass::CGinCG;
    if (y == 't' && y1 == 'g')
        return BaseClass::CGinCT;
    // A CpG read as "ca", "tt" or any gap falls here.
    return BaseClass::CGMism;
}

bool IsCpGClass(BaseClass cls)
{
    return cls == BaseClass::CGinCG || cls == BaseClass::CGinCT || cls == BaseClass::CGMism;
}

const char* BaseClassId(BaseClass cls)
{
    switch (cls) {
    case BaseClass::CinC:
        return "CinC";
    case BaseClass::CinT:
        return "CinT";
    case BaseClass::CMism:
        return "CMism";
    case BaseClass::CGinCG:
        return "CGinCG";
    case BaseClass::CGinCT:
        return "CGinCT";
    case BaseClass::CGMism:
        return "CGMism";
    case BaseClass::Normal:
        break;
    }
    // Normal and any value outside the listed cases both give "Normal".
    return "Normal";
}
