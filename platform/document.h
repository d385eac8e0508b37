#pragma once
// The document base of the framework, without windows: a title, the path of the file it
// came from, and new / open / save built on Serialize.

#include "platform/archive.h"
#include "platform/cstring.h"

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* pszTitle) { m_strTitle = pszTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the file name (without its folder) the title.
    virtual void SetPathName(const char* pszPathName);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // Empties the document: no path, not modified. false ends the new document.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; false (and the document as it was before the
    // call started to change it) when the file cannot be read.
    virtual bool OnOpenDocument(const char* pszPathName);
    // Writes the document through Serialize into a new file beside the target and puts it
    // in place only when every byte was written: a failed save keeps the old file.
    virtual bool OnSaveDocument(const char* pszPathName);
    virtual void Serialize(CArchive& ar) = 0;

protected:
    // Clears the contents; the framework calls it before new and open.
    virtual void DeleteContents() {}

private:
    CString m_strTitle;
    CString m_strPathName;
    bool m_bModified = false;
};
