#pragma once
// The quality verdict on one clone's analysis: whether its alignment is significant and
// covers a CpG, whether it converted enough of its isolated c and agrees with the reference
// well enough to count, with the German reasons when not.

#include <string>
#include <vector>

#include "text/liste.h"

struct QualityThresholds {
    double dMinConversion = 95.0; // percent of the evaluable isolated c converted
    double dMinIdentity = 90.0;   // percent of the alignment columns agreeing
    // The highest Expect of the first alignment, counted in the search space of this clone
    // against the reference alone: above it a hit is as likely to be chance.
    double dMaxEvalue = 0.01;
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
    double dExpect = -1.0; // the Expect of the first alignment; negative when the page gives none
    int nCpGCovered = 0;   // CpG of the reference inside the aligned stretch

    // Percent converted of the evaluable isolated c; negative when there is none.
    double Conversion() const;
    // Percent agreeing columns; negative without alignment.
    double Identity() const;
};

struct QualityCheck {
    bool bPassed = false;
    std::vector<std::string> reasons; // German, UTF-8; empty when passed
    // One per reason: what failed, without the clone's own figure ("Umwandlung unter 95,0 %"
    // for "Umwandlung 80,0 % unter 95,0 %"), so that clones can be counted by it.
    std::vector<std::string> kinds;
    // What the user should know about the clone that is no reason against it (German, UTF-8).
    std::vector<std::string> notes;

    // Adds a reason and its kind.
    void Fail(std::string strReason, std::string strKind);
};

// Percent converted of the evaluable isolated c; negative when there is none.
double ConversionPercent(int nConverted, int nNotConverted);
// Percent agreeing alignment columns; negative without alignment or columns.
double IdentityPercent(bool bAligned, int nAgreeing, int nColumns);

// The figures of the analysis in record (A' against C'); bMisplaced as the analysis found it,
// dExpect as the page gives it (negative: none).
QualityFigures MeasureQuality(const CListe& record, bool bMisplaced, double dExpect);

// The verdict on figures: no alignment; or an Expect above the highest (when the page gives
// one), no CpG covered, too little conversion and identity; then a misplaced alignment.
QualityCheck JudgeQuality(const QualityFigures& figures, const QualityThresholds& thresholds);

// "Qualitätsprüfung: bestanden", or "... nicht bestanden (REASON; REASON)"; each note
// follows as " – Hinweis: NOTE".
std::string QualityVerdict(const QualityCheck& check);

// A percentage as the reasons write it: "94,4 %".
std::string GermanPercentText(double dPercent);

// An Expect as the reasons write it, two significant digits and a comma: "0,34", "3e-07".
std::string GermanExpectText(double dExpect);
