/*
 * Collects message boxes raised while a collector lives, recording each as a value for later
 * display with ShowAnalysisMessages.
 */
#include "analysis/analysis_messages.h"

AnalysisMessageCollector::AnalysisMessageCollector()
    : m_scope([this](const char* pszText, unsigned nType) {
          Add(AnalysisMessageKind::Box, pszText, nType);
          return FirstButton(nType);
      })
{
}

void AnalysisMessageCollector::Add(AnalysisMessageKind kind, const char* pszText, unsigned nType)
{
    m_messages.push_back({kind, pszText ? pszText : "", nType});
}

void ShowAnalysisMessages(const std::vector<AnalysisMessage>& messages)
{
    for (const AnalysisMessage& message : messages)
        AfxMessageBox(message.strText.c_str(), message.nType);
}
