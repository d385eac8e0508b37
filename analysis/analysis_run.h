#pragma once
// One analysis as one call: the BLAST page and the descriptive fields of this run, on the
// state that A, B and every earlier analysis left, give the figures, the calls, the report
// and protocol texts, the messages and the quality verdict. The window, the command line
// and every clone of a batch take this road; none of them reaches into another's state,
// so analyses on different states may run at the same time on different threads.

#include <ctime>
#include <string>
#include <vector>

#include "analysis/analysis_messages.h"
#include "analysis/analysis_state.h"
#include "analysis/quality_check.h"
#include "analysis/site_context.h"
#include "text/charz.h"

struct AnalysisInputs {
    CCharz czBlastText; // the output page's text as the sequence field holds it
    CCharz czZellart;   // cell type, tissue or patient
    CCharz czRefInfo;   // details of the reference
    CCharz czDatum;     // the date line of the report
    std::time_t tMoment = 0;  // when the run happens (0: now): the report's date, the protocol's time
    std::string strUserName;  // the login name for the protocol ("" shows "Standard")
    bool bReport = true;      // build the report text
    bool bProtocol = true;    // rebuild the protocol text
    QualityThresholds thresholds;
    // Reasons against the clone its caller found before the analysis (German, UTF-8, with
    // their kinds), added to the verdict behind the judged ones when the page holds an
    // alignment.
    std::vector<std::string> callerReasons;
    std::vector<std::string> callerKinds;
    // The report's link back to the page that lists it; empty: none.
    std::string strBackLink;
    // What the sites report. In NOMe mode the sites are read by context as well (nome), and
    // the verdict measures the conversion at the HCH c and counts the HCG and GCH sites
    // covered; the record, its CpG entries, the report and the protocol are the same in both.
    ContextMode context = ContextMode::CpG;
};

// The record's figures after the run.
struct AnalysisFigures {
    int nPosBlast = 0; // 1-based start of the alignment in B, as BLAST gives it
    int nPosProg = -1; // 0-based index at which the program finds B'* in B; -1 nowhere
    int nCGesamt = 0;  // a: isolated c of the examined section
    int nCUmgewandelt = 0; // b
    int nCNicht = 0;       // c
    int nCUnklar = 0;      // d
    int nCpGGesamt = 0;    // f
    int nCpGMeth = 0;      // g
    int nCpGUnmeth = 0;    // h
    int nCpGUnklar = 0;    // '?'
};

// One CpG entry this run added to the record.
struct AnalysisCall {
    int nNr = 0;       // running number within the section, from 1
    char cStatus = 0;  // 'M', 'n' or '?'
    int nRefPos = 0;   // 1-based position of its c in the reference
    int nSpalte = 0;   // 0-based column in A'' and C''
    int nRefCpGNr = 0; // its number among the reference's CpGs; 0 when none stands there
};

struct AnalysisResult {
    AnalysisFigures figures;
    std::vector<AnalysisCall> calls;
    CCharz czReport;   // the HTML page; empty unless asked for
    CCharz czProtocol; // the protocol text; empty unless asked for
    std::vector<AnalysisMessage> messages; // in the order they arose
    bool bFilterWarning = false;
    QualityFigures qualityFigures;
    QualityCheck quality;
    NomeReading nome; // NOMe mode only
};

// Stores the page and the descriptive fields in state's record, reads the first alignment,
// maps and calls it (appending to the CpG lists), judges the clone (the Expect read from the
// page) and builds the report (a failing clone's reasons above its results) and the protocol
// as asked (the protocol also into state's protocol holder). Writes no
// file and shows no box: the boxes the run raises on this thread come back as messages.
AnalysisResult AnalyseBlastPage(CAnalysisState& state, const AnalysisInputs& inputs);
