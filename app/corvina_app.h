#pragma once
// CCorvinaApp: the application. Its start-up fixes the folders and the settings, starts
// the local BLAST service where the settings point at this machine, creates the document
// and the main window and opens the document of the command line or a new one.

#include <QObject>
#include <QStringList>
#include <memory>

#include "analysis/corvina_doc.h"
#include "app/frame_host.h"
#include "app/local_service.h"
#include "app/recent_file_list.h"

class CMainFrame;
class QPrinter;

class CCorvinaApp : public QObject, public CFrameHost {
    Q_OBJECT
public:
    CCorvinaApp();
    ~CCorvinaApp() override;

    // The start-up; false ends the program. args: the command line after the program name
    // (a file to open, or nothing).
    bool InitInstance(const QStringList& args);
    // Stops the service and keeps the recent-file list; the program's last step.
    void ExitInstance();

    bool InitOptions();
    bool InitDefaultRegistry();
    bool TryOpenOptions();
    // Starts the local BLAST service when szBlastStart is on the loopback and nothing
    // answers; a failure is told in a message box, the program goes on without it.
    void StartLocalService();

    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFilePrintSetup() override;
    void OnAppAbout() override;
    void OnOpenRecentFile(int nIndex) override;
    bool OpenDocumentFile(const QString& path, bool bRemember = true) override;
    void OnDocumentPathChanged() override;

    CCorvinaDoc& GetDocument() override { return m_doc; }
    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CRecentFileList& GetRecentFileList() override { return m_recentFiles; }
    CLocalService& GetLocalService() { return m_service; }
    QPrinter* GetPrinter() const override { return m_pPrinter.get(); }

private:
    // Every pane starts again from the document: the form's and the browser's initial update.
    void InitialUpdateFrame();

    CCorvinaDoc m_doc;
    CRecentFileList m_recentFiles;
    CLocalService m_service;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
