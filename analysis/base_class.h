#pragma once
// What the read shows at a base of the examined section: the one classification behind
// both the counters of the calling and the colours of the report.

#include "text/charz.h"

// The classes of a base of A'' against C''. A CpG is classed as a pair (its c and its g);
// every base that is no c is Normal.
enum class BaseClass {
    Normal, // no c
    CinC,   // isolated c, read as c: not converted
    CinT,   // isolated c, read as t: converted
    CMism,  // isolated c, read as neither: not evaluable
    CGinCG, // CpG read as cg: methylated
    CGinCT, // CpG read as tg: not methylated
    CGMism, // CpG read as anything else: not evaluable
};

// The class of position i of section (A'') against read (C''). An isolated c is one not
// followed by g inside the section. Past the end of either text its terminating NUL
// stands for every position, so a read shorter than the section shows nothing there.
BaseClass ClassifyBase(const CCharz& section, const CCharz& read, int i);

// True for the three CpG classes, which take the base at i and the g at i + 1.
bool IsCpGClass(BaseClass cls);

// The id of the class's style rule and spans in the report ("Normal", "CinC", ...).
const char* BaseClassId(BaseClass cls);
