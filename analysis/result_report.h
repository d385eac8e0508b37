#pragma once
// The result report: one HTML page with the statistics, the CpG table, the coloured
// examined section and the sequences of the analysis in a record.

#include <ctime>
#include <string>

#include "analysis/options_data.h"
#include "analysis/quality_check.h"
#include "analysis/site_context.h"
#include "text/charz.h"
#include "text/liste.h"

// The report's date line, as the form's date control gives it: "Samstag, der 26.10.2002".
inline constexpr const char kReportDateFormat[] = "%T, der %d.%m.%y";

// What a report may carry beyond the analysis in its record. Without any, it is the page as
// the program has always written it.
struct ReportAdditions {
    // The clone's quality verdict: when it fails, a warning with its reasons stands above the
    // results (not on a page without alignment, which keeps its notice alone).
    const QualityCheck* pVerdict = nullptr;
    // A link at the end of the page back to the page that lists this report; empty: none.
    std::string strBackLink;
    // NOMe mode: the sites read by context, in a section of their own after the CpG figures.
    const NomeReading* pNome = nullptr;
};

// The page of record and its CpG entries, styled by options, dated tMoment.
CCharz BuildResultReport(const CListe& record, const OptionenData& options, std::time_t tMoment,
                         const ReportAdditions& additions = ReportAdditions());
