#pragma once
// The quality verdict on one clone's analysis: whether it converted enough of its isolated
// c and agrees with the reference well enough to count, with the German reasons when not.

#include <string>
#include <vector>

#include "text/liste.h"

struct QualityThresholds {
    double dMinConversion = 95.0; // percent of the evaluable isolated c converted
    double dMinIdentity = 90.0;   // percent of the alignment columns agreeing
};

// What the verdict judges, measured on one analysis.
struct QualityFigures {
    bool bAligned = false;   // the page held an alignment
    bool bMisplaced = false; // the filter warning: the alignment is not where B first holds it
    int nConverted = 0;      // isolated c read as t, as c, as anything else
    int nNotConverted = 0;
    int nUnclearC = 0;
    // Alignment columns, and those where the read agrees with the reference once bisulfite
    // is allowed for (c or t against a c).
    int nColumns = 0;
    int nAgreeing = 0;

    // Percent converted of the evaluable isolated c; negative when there is none.
    double Conversion() const;
    // Percent agreeing columns; negative without alignment.
    double Identity() const;
};

struct QualityCheck {
    bool bPassed = false;
    std::vector<std::string> reasons; // German, UTF-8; empty when passed
};

// Percent converted of the evaluable isolated c; negative when there is none.
double ConversionPercent(int nConverted, int nNotConverted);
// Percent agreeing alignment columns; negative without alignment or columns.
double IdentityPercent(bool bAligned, int nAgreeing, int nColumns);

// The figures of the analysis in record (A' against C'); bMisplaced as the analysis found it.
QualityFigures MeasureQuality(const CListe& record, bool bMisplaced);

// The verdict on figures: no alignment, or too little conversion and identity, then a
// misplaced alignment.
QualityCheck JudgeQuality(const QualityFigures& figures, const QualityThresholds& thresholds);

// "Qualitätsprüfung: bestanden", or "... nicht bestanden (REASON; REASON)".
std::string QualityVerdict(const QualityCheck& check);

// A percentage as the reasons write it: "94,4 %".
std::string GermanPercentText(double dPercent);
