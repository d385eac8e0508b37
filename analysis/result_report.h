#pragma once
// The result report: one HTML page with the statistics, the CpG table, the coloured
// examined section and the sequences of the analysis in a record.

#include <ctime>

#include "analysis/options_data.h"
#include "text/charz.h"
#include "text/liste.h"

// The report's date line, as the form's date control gives it: "Samstag, der 26.10.2002".
inline constexpr const char kReportDateFormat[] = "%T, der %d.%m.%y";

// The page of record and its CpG entries, styled by options, dated tMoment.
CCharz BuildResultReport(const CListe& record, const OptionenData& options, std::time_t tMoment);
