#pragma once
// A clone's read as the analysis takes it: quality-trimmed and masked where the read has
// qualities, as given where it has none.

#include "reads/clone_reads.h"
#include "reads/quality_trimming.h"

// Trims and masks a clone with qualities (settings.bTrim) or records it as taken whole: the
// letters and qualities become the kept stretch, nKeptFrom, nKeptTo and dMeanQuality are
// set. A read without a usable stretch gets a German problem naming its file. Clones
// without qualities, or with a problem already, stay as they are.
void TrimCloneRead(CloneRecord* pClone, const TrimmingSettings& settings);

// "0,05": the error limit as the German messages and the summary write it.
std::string ErrorLimitText(double dErrorLimit);
