#pragma once
// What the main frame asks of the application that owns it: the document, the recent
// files, the printer and the application's own commands. The application implements it, so
// the frame knows nothing more of the application and the application alone knows both.

#include <QString>

#include "analysis/corvina_doc.h"
#include "app/recent_file_list.h"

class QPrinter;

// The framework's registry key: the program's QSettings live under this organisation.
inline constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
inline constexpr const char* kAppTitle = "Corvina";
// The title of a new document.
inline constexpr const char* kUntitled = "Unbenannt";

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    virtual CCorvinaDoc& GetDocument() = 0;
    virtual CRecentFileList& GetRecentFileList() = 0;
    virtual QPrinter* GetPrinter() const = 0;

    virtual void OnFileNew() = 0;        // 57600
    virtual void OnFileOpen() = 0;       // 57601
    virtual void OnFilePrintSetup() = 0; // 57606
    virtual void OnAppAbout() = 0;       // 57664
    virtual void OnOpenRecentFile(int nIndex) = 0;
    // Opens a file as the document and shows it; false when it cannot be read. bRemember:
    // the file goes into the recent-file list (not the analysis's own result file, which the
    // user never chose).
    virtual bool OpenDocumentFile(const QString& path, bool bRemember = true) = 0;
    // After the document got a new path: the recent-file list and the window title.
    virtual void OnDocumentPathChanged() = 0;
};
