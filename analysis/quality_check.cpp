#include "analysis/quality_check.h"

#include <algorithm>
#include <cstdio>

double ConversionPercent(int nConverted, int nNotConverted)
{
    const int nEvaluable = nConverted + nNotConverted;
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

QualityFigures MeasureQuality(const CListe& record, bool bMisplaced)
{
    QualityFigures figures;
    figures.bAligned = !record.m_czSeqB1Star.IsEmpty();
    figures.bMisplaced = bMisplaced;
    figures.nConverted = record.m_nCUmgewandelt;
    figures.nNotConverted = record.m_nCNicht;
    figures.nUnclearC = record.m_nCUnklar;

    const CCharz& reference = record.m_czSeqA1;
    const CCharz& read = record.m_czSeqC1;
    const int nColumns = std::max(reference.m_len, read.m_len);
    int nAgreeing = 0;
    for (int i = 0; i < nColumns; ++i) {
        const char x = reference.GetAt(i);
        const char y = read.GetAt(i);
        if (x == '-' || y == '-' || x == '\0' || y == '\0')
            continue;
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
    std::snprintf(sz, sizeof sz, "%.1f", dPercent);
    std::string s = sz;
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " %";
}

QualityCheck JudgeQuality(const QualityFigures& figures, const QualityThresholds& thresholds)
{
    QualityCheck check;
    std::vector<std::string>& reasons = check.reasons;
    if (!figures.bAligned) {
        reasons.push_back("keine Ausrichtung mit der Referenz (auf keinem der beiden Str\xC3\xA4nge)");
    } else {
        const double dConversion = figures.Conversion();
        if (dConversion < 0)
            reasons.push_back("Umwandlung nicht messbar: kein einzelstehendes c auswertbar");
        else if (dConversion < thresholds.dMinConversion)
            reasons.push_back("Umwandlung " + GermanPercentText(dConversion) + " unter " +
                              GermanPercentText(thresholds.dMinConversion));
        const double dIdentity = figures.Identity();
        if (dIdentity < thresholds.dMinIdentity)
            reasons.push_back("Identit\xC3\xA4t " + GermanPercentText(dIdentity) + " unter " +
                              GermanPercentText(thresholds.dMinIdentity));
    }
    if (figures.bAligned && figures.bMisplaced)
        reasons.push_back("Die Ausrichtung liegt nicht dort, wo die umgewandelte Referenz sie zuerst enth\xC3\xA4lt "
                          "(Wiederholung in der Referenz?)");
    check.bPassed = reasons.empty();
    return check;
}

std::string QualityVerdict(const QualityCheck& check)
{
    if (check.bPassed)
        return "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden";
    std::string s = "Qualit\xC3\xA4tspr\xC3\xBC" "fung: nicht bestanden (";
    for (std::size_t i = 0; i < check.reasons.size(); ++i)
        s += (i ? "; " : "") + check.reasons[i];
    return s + ")";
}
