#pragma once
// Mapping the first BLAST alignment back onto the reference and calling every CpG of the
// aligned section methylated ('M'), not methylated ('n') or not evaluable ('?').

#include "analysis/analysis_messages.h"
#include "text/charz.h"
#include "text/liste.h"

// The warning shown when the program finds the aligned query elsewhere than BLAST says,
// most likely because BLAST's low-complexity filter masked part of it.
extern const char* const kFilterWarning;

// Works on record's m_czSeqA, m_czSeqB and m_nPosBlast with B' = czQuery and
// C' = czSbjct as read from the page: stores B', C', B'*, the program's position, A', A''
// and C'' and the eight counters in record, appends one entry per CpG of the whole
// reference to refCpG and one per CpG of the examined section to record. Positions count
// the letters of the reference only (see SequenceLetters), as BLAST does. True when the
// program finds B'* elsewhere than BLAST says; the filter warning then goes to messages.
bool MapAndCall(CListe& record, CListe& refCpG, CCharz czQuery, CCharz czSbjct, AnalysisMessageCollector& messages);
