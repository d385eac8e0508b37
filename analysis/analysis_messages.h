#pragma once
// The messages of one analysis as values: the filter warning and every box the text
// operations raise while the analysis runs. The desktop program shows them afterwards as
// the boxes they would have been, in the same order; the command line and the batch read
// them.

#include <string>
#include <vector>

#include "platform/message_box.h"

enum class AnalysisMessageKind {
    FilterWarning, // the aligned query is not where the program finds it in B
    Box,           // any other box raised during the analysis
};

struct AnalysisMessage {
    AnalysisMessageKind kind = AnalysisMessageKind::Box;
    std::string strText; // Windows-1252, as the box would show it
    unsigned nType = MB_OK;
};

// Collects, for as long as it lives, every box the calling thread raises, answering each
// with its first button as a box nobody is there to click would be answered.
class AnalysisMessageCollector {
public:
    AnalysisMessageCollector();
    AnalysisMessageCollector(const AnalysisMessageCollector&) = delete;
    AnalysisMessageCollector& operator=(const AnalysisMessageCollector&) = delete;

    void Add(AnalysisMessageKind kind, const char* pszText, unsigned nType);
    const std::vector<AnalysisMessage>& Messages() const { return m_messages; }

private:
    std::vector<AnalysisMessage> m_messages; // before m_scope: its handler writes here
    ThreadMessageBoxScope m_scope;
};

// Shows each message through AfxMessageBox, in order.
void ShowAnalysisMessages(const std::vector<AnalysisMessage>& messages);
