#pragma once
// The protocol: a plain-text account of every step of the analysis in a record.

#include <ctime>
#include <string>

#include "analysis/protocol_holder.h"
#include "text/liste.h"

// Rebuilds out's text from record and its CpG entries, dated tMoment, for the user
// strUserName (UTF-8; "" shows "Standard").
void WriteAnalysisProtocol(const CListe& record, std::time_t tMoment, const std::string& strUserName,
                           CProtokollHolder& out);
