/*
 * Measures one analysis, judges the figures against thresholds, and writes the German reasons.
 * MeasureQuality takes the counters and the aligned texts A' and C' from the record. JudgeQuality
 * turns the figures into a QualityCheck, and Fail keeps its reasons and kinds growing in step.
 * QualityVerdict joins everything into one line. A negative percentage or Expect means "not
 * measurable" throughout.
 */
#include "analysis/quality_check.h"

#include <algorithm>
#include <cstdio>
#include <utility>

double ConversionPercent(int nConverted, int nNotConverted)
{
    const int nEvaluable = nConverted + nNotConverted;
    // With 19 converted and 1 not converted the result is 95.0; with neither it is -1, which tells
    // the caller that nothing was evaluable.
    return nEvaluable > 0 ? 100.0 * nConverted / nEvaluable : -1.0;
}

double IdentityPercent(bool bAligned, int nAgreeing, int nColumns)
{
    return bAligned && nColumns > 0 ? 100.0 * nAgreeing / nColumns : -1.0;
}

double QualityFigures::Conversion() const
{
    return ConversionPercent(nConverted, nNotConverted);
}

double QualityFigures::Identity() const
{
    return IdentityPercent(bAligned, nAgreeing, nColumns);
}

void QualityCheck::Fail(std::string strReason, std::string strKind)
{
    reasons.push_back(std::move(strReason));
    kinds.push_back(std::move(strKind));
    bPassed = false;
}

QualityFigures MeasureQuality(const CListe& record, bool bMisplaced, double dExpect)
{
    QualityFigures figures;
    figures.bAligned = !record.m_czSeqB1Star.IsEmpty();
    figures.bMisplaced = bMisplaced;
    figures.dExpect = dExpect;
    figures.nCpGCovered = record.m_nCpGGesamt;
    figures.nConverted = record.m_nCUmgewandelt;
    figures.nNotConverted = record.m_nCNicht;
    figures.nUnclearC = record.m_nCUnklar;

    const CCharz& reference = record.m_czSeqA1;
    const CCharz& read = record.m_czSeqC1;
    // The columns span the longer of A' and C'. A column where either side holds a gap or a zero
    // character counts as a column but never as agreeing.
    const int nColumns = std::max(reference.m_len, read.m_len);
    int nAgreeing = 0;
    for (int i = 0; i < nColumns; ++i) {
        const char x = reference.GetAt(i);
        const char y = read.GetAt(i);
        if (x == '-' || y == '-' || x == '\0' || y == '\0')
            continue;
        // A t read against a c agrees, because conversion turns c into t. With A' "acg-t" and C'
        // "atgct", four of the five columns agree, which is 80 %.
        if (x == y || (x == 'c' && y == 't'))
            ++nAgreeing;
    }
    figures.nColumns = nColumns;
    figures.nAgreeing = nAgreeing;
    return figures;
}

std::string GermanPercentText(double dPercent)
{
    char sz[32];
    // "%.1f" rounds 94.44 to "94.4", and the comma swap then gives "94,4 %".
    std::snprintf(sz, sizeof sz, "%.1f", dPercent);
    std::string s = sz;
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " %";
}

std::string GermanExpectText(double dExpect)
{
    char sz[32];
    // "%.2g" writes 0.34 as "0,34" and keeps exponent forms such as "3e-07".
    std::snprintf(sz, sizeof sz, "%.2g", dExpect);
    std::string s = sz;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

QualityCheck JudgeQuality(const QualityFigures& figures, const QualityThresholds& thresholds)
{
    QualityCheck check;
    // Without an alignment this is the only reason, and no other check runs.
    if (!figures.bAligned) {
        const char* pszNone = "keine Ausrichtung mit der Referenz (auf keinem der beiden Str\xC3\xA4nge)";
        check.Fail(pszNone, "keine Ausrichtung");
    } else {
        // The Expect is judged only when the page gave a value, which is non-negative.
        if (figures.dExpect >= 0 && figures.dExpect > thresholds.dMaxEvalue) {
            const std::string strLimit = GermanExpectText(thresholds.dMaxEvalue);
            check.Fail("Expect " + GermanExpectText(figures.dExpect) + " \xC3\xBC" "ber " + strLimit,
                       "Expect \xC3\xBC" "ber " + strLimit);
        }
        if (figures.nCpGCovered < 1)
            check.Fail("kein CpG der Referenz im Alignment", "kein CpG der Referenz im Alignment");
        const double dConversion = figures.Conversion();
        // An unmeasurable conversion gets its own reason and is not compared with the threshold.
        if (dConversion < 0) {
            check.Fail("Umwandlung nicht messbar: kein einzelstehendes c auswertbar", "Umwandlung nicht messbar");
        } else if (dConversion < thresholds.dMinConversion) {
            const std::string strLimit = GermanPercentText(thresholds.dMinConversion);
            check.Fail("Umwandlung " + GermanPercentText(dConversion) + " unter " + strLimit,
                       "Umwandlung unter " + strLimit);
        }
        const double dIdentity = figures.Identity();
        if (dIdentity < thresholds.dMinIdentity) {
            const std::string strLimit = GermanPercentText(thresholds.dMinIdentity);
            check.Fail("Identit\xC3\xA4t " + GermanPercentText(dIdentity) + " unter " + strLimit,
                       "Identit\xC3\xA4t unter " + strLimit);
        }
        if (figures.bMisplaced)
            check.Fail("Die Ausrichtung liegt nicht dort, wo die umgewandelte Referenz sie zuerst enth\xC3\xA4lt "
                       "(Wiederholung in der Referenz?)",
                       "Ausrichtung nicht dort, wo die Referenz sie zuerst enth\xC3\xA4lt");
    }
    // Passing means that no reason was added; Fail has already cleared the flag for every failure.
    check.bPassed = check.reasons.empty();
    return check;
}

std::string QualityVerdict(const QualityCheck& check)
{
    std::string s = "Qualit\xC3\xA4tspr\xC3\xBC" "fung: ";
    if (check.bPassed) {
        s += "bestanden";
    } else {
        s += "nicht bestanden (";
        for (std::size_t i = 0; i < check.reasons.size(); ++i)
            s += (i ? "; " : "") + check.reasons[i];
        s += ")";
    }
    // Notes are appended whether or not the check passed.
    for (const std::string& note : check.notes)
        s += " \xE2\x80\x93 Hinweis: " + note;
    return s;
}
