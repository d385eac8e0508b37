#pragma once
// CCorvinaDoc: the program's only document. It hosts the analysis of one BLAST output page
// against the reference in the analysis state it is given, the result report built in
// m_czHtml and the protocol text, and holds the address the browser pane shows.

#include <functional>

#include "analysis/analysis_run.h"
#include "analysis/analysis_state.h"
#include "platform/document.h"
#include "text/charz.h"

class CCorvinaDoc : public CDocument {
public:
    // A document working on state, which must outlive it.
    explicit CCorvinaDoc(CAnalysisState& state) : m_state(state) {}

    // The whole analysis of the page text and the fields stored in the record, now and for
    // the user logged in: reading the alignment, mapping and calling, the report in m_czHtml
    // and in the result file of the settings, and the protocol. The messages of the run come
    // back in the result, for the caller to show. The clone is judged by thresholds; when it
    // fails, the report names the reasons above its results.
    AnalysisResult RunAnalysis(const QualityThresholds& thresholds = QualityThresholds());
    // B', the query letters of the first alignment; sets the record's BLAST position.
    CCharz ExtractQuery(CCharz czText);
    // C', the subject letters of the first alignment.
    CCharz ExtractSbjct(CCharz czText);
    // Builds the result page in m_czHtml and writes it to the result file.
    void WriteReport();
    // Rebuilds the protocol text of the state from the record and its CpG entries.
    void WriteProtocol();

    // The BLAST start page; empties both CpG lists (not the record) and rebuilds the protocol.
    bool OnNewDocument() override;
    // The display address becomes the file's path.
    bool OnOpenDocument(const char* pszPathName) override;
    // Loads the whole file into m_czHtml, or stores m_czHtml whole.
    void Serialize(CArchive& ar) override;
    CCharz GetUrl() const { return m_czUrl; }
    // "Protokoll öffnen": rebuilds the protocol, then shows it in the protocol viewer.
    void OnOpenProtocol();

    // Shows the protocol viewer; the desktop program sets it (without it nothing is shown).
    std::function<void()> m_pShowProtocol;

    CCharz m_czHtml; // the result report
    CCharz m_czUrl;  // the address the browser pane shows for this document

private:
    // Writes m_czHtml to the result file of the settings; the write's result is not looked at.
    void SaveResultFile();

    CAnalysisState& m_state;
};
