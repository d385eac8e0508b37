#pragma once
// What a batch of clones gives: every clone's calls, its quality check and the run's
// parameters. The tables, the diagram and the summary page are written from it.

#include <string>
#include <vector>

#include "analysis/site_context.h"

// The strand of the reference a clone was read from: the reference's own strand (read either
// way round) or the opposite one, whose bisulfite conversion is a different sequence.
enum class CloneStrand { None, Top, Bottom };

// "top", "bottom" or "" for a clone without alignment.
const char* StrandName(CloneStrand strand);

// A site the batch calls: a CpG (default mode), or in NOMe mode an HCG or a GCH. Its
// position is that of its c on the reference as given; a site read on the opposite strand is
// named by the c of the same dinucleotide on the reference's strand.
struct Site {
    int nPosition = 0;
    SiteContext context = SiteContext::CpG;
};

// The CpG sites at the given positions, in order.
std::vector<Site> CpGSites(const std::vector<int>& positions);
// The positions of sites, in order.
std::vector<int> SitePositions(const std::vector<Site>& sites);

// One site of the reference as a clone shows it.
struct CpGCall {
    int nSite = 0;     // number of the site in the batch's sites, from 1
    int nPosition = 0; // position of its c among the reference letters, from 1
    char cStatus = '?'; // 'M', 'n' or '?' ('M': the c stayed c: methylated, or accessible at a GCH)
    SiteContext context = SiteContext::CpG;
};

struct CloneResult {
    std::string strName; // the record's first word; a plain file: its file name
    std::string strFile; // the reads file it came from

    bool bPassed = false;
    std::vector<std::string> reasons;     // German, UTF-8; empty when passed
    std::vector<std::string> reasonKinds; // one per reason: what failed, without the clone's figure
    std::vector<std::string> notes;       // what the user should know beyond the verdict (German, UTF-8)
    std::string strDuplicateOf;           // the earlier clone with the same letters, or ""
    std::string strReport; // its report's file name in the reports folder (kCloneReportsFolder); "" for none

    CloneStrand strand = CloneStrand::None;
    int nFrom = 0; // first and last reference position (1-based) the alignment covers; 0 without
    int nTo = 0;
    // The isolated c of the aligned stretch: converted, not converted, not evaluable.
    int nConverted = 0;
    int nNotConverted = 0;
    int nUnclearC = 0;
    // Alignment columns, and those where the read agrees with the reference once bisulfite
    // is allowed for (c or t against a c).
    int nColumns = 0;
    int nAgreeing = 0;
    std::vector<CpGCall> calls; // in reference order
    // A read with qualities: the stretch trimming kept (1-based, in the read as given) and its
    // mean quality; 0 and negative for a read without qualities.
    int nKeptFrom = 0;
    int nKeptTo = 0;
    double dMeanQuality = -1.0;

    bool HasAlignment() const { return strand != CloneStrand::None; }
    // Percent converted of the evaluable isolated c; negative when there is none.
    double Conversion() const;
    // Percent agreeing columns; negative without alignment.
    double Identity() const;
    // The calls of a status at the sites that report methylation (CpG, HCG), or with
    // bAccessibility at those that report accessibility (GCH).
    int Count(char cStatus, bool bAccessibility = false) const;
    // The evaluable calls, M and n.
    int Evaluated(bool bAccessibility = false) const { return Count('M', bAccessibility) + Count('n', bAccessibility); }
    // Percent M of the evaluable calls, M / (M + n): methylated, or with bAccessibility
    // accessible; negative when none is.
    double Methylation(bool bAccessibility = false) const;
    // Counted in the summary figures: passed, and no duplicate unless duplicates are kept.
    bool InSummary(bool bKeepDuplicates) const { return bPassed && (bKeepDuplicates || strDuplicateOf.empty()); }
};

struct BatchParameters {
    std::string strReferenceFile;
    std::vector<std::string> readsFiles;
    double dMinConversion = 95.0; // percent
    double dMinIdentity = 90.0;   // percent
    double dMaxEvalue = 0.01;     // the first alignment's Expect, the clone against the reference alone
    bool bKeepDuplicates = false;
    bool bReports = false;
    ContextMode context = ContextMode::CpG;
};

// A GCG of the reference, left out in NOMe mode, with the strands that read it so.
struct ExcludedSite {
    int nPosition = 0; // its CpG's c on the reference's strand
    bool bTop = false;
    bool bBottom = false;
};

struct BatchResult {
    BatchParameters parameters;
    std::string strReferenceName; // the reference's FASTA name, else its file name
    int nReferenceLength = 0;     // letters
    std::string strReferenceLetters; // the reference's letters, lower case
    std::vector<Site> sites;       // the sites called, by position (HCG before GCH at the same one)
    std::vector<ExcludedSite> excludedSites; // NOMe mode: the GCG, by position
    std::vector<CloneResult> clones; // in input order
};

// The folder beside the summary page that holds the clones' reports.
inline constexpr char kCloneReportsFolder[] = "klone";

// The kind of reason of a clone whose read cannot be used at all (no DNA, no usable stretch,
// a trace that cannot be read).
inline constexpr char kUnusableReadKind[] = "Lesung nicht verwertbar";

// The figures of one site over the clones in the summary.
struct SiteSummary {
    int nM = 0;
    int nN = 0;
    int nUnclear = 0;
    // Percent methylated of the evaluable calls; negative when none is.
    double Methylation() const { return nM + nN > 0 ? 100.0 * nM / (nM + nN) : -1.0; }
};

// One entry per site of the batch, in order.
std::vector<SiteSummary> SummariseSites(const BatchResult& result);

// The methylation (with bAccessibility: the accessibility) over the clones in the summary: the mean of their percentages (of those
// with an evaluable call) and the percentage of all their evaluable calls together; negative
// where nothing is evaluable.
struct MethylationSummary {
    int nClones = 0;    // clones with an evaluable call
    double dMeanOfClones = -1.0;
    int nM = 0;         // M over all the clones
    int nEvaluated = 0; // M and n over all the clones
    double dOfCalls = -1.0;
};
MethylationSummary SummariseMethylation(const BatchResult& result, bool bAccessibility = false);

// How many failing clones name each kind of reason, the most frequent first (ties in the
// order they first occur); a clone with two reasons counts for both.
struct ReasonCount {
    std::string strKind;
    int nClones = 0;
};
std::vector<ReasonCount> CountReasons(const BatchResult& result);

// "3 × Umwandlung unter 95,0 %, 2 × keine Ausrichtung" (UTF-8); "" when no clone failed.
std::string ReasonCountsText(const BatchResult& result);
