#include "analysis/convert_reference.h"

CCharz ConvertReference(const CCharz& czSeqA)
{
    CCharz czSeqB(czSeqA);
    const int nLength = czSeqA.GetLength();
    // The neighbour is read from the unconverted text, so "ccg" keeps the c of its CpG.
    // Past the last character GetAt yields the terminating NUL, which is not 'g'.
    for (int i = 0; i < nLength; ++i) {
        if (czSeqA.GetAt(i) == 'c' && czSeqA.GetAt(i + 1) != 'g')
            czSeqB[i] = 't';
    }
    return czSeqB;
}
