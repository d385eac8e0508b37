#pragma once
// CCorvinaDoc: the program's only document. It hosts the analysis of one BLAST output page
// against the reference in the analysis record (g_Protokoll), the result report built in
// m_czHtml and the protocol text, and holds the address the browser pane shows.

#include <functional>

#include "platform/document.h"
#include "text/charz.h"

class CCorvinaDoc : public CDocument {
public:
    CCorvinaDoc() = default;

    // The whole analysis of the page text stored in the record: reading the alignment,
    // mapping and calling, the report file and the protocol.
    void RunAnalysis();
    // B', the query letters of the first alignment; sets the record's BLAST position.
    CCharz ExtractQuery(CCharz czText);
    // C', the subject letters of the first alignment.
    CCharz ExtractSbjct(CCharz czText);
    // Builds the result page in m_czHtml and writes it to the result file.
    void WriteReport();
    // Rebuilds the protocol text in g_dlgProtokoll from the record and its CpG entries.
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
};
