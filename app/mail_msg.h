#pragma once
// CMailMsg: one mail, prepared for the user's mail program through xdg-email, which stands
// in for the system's mail interface: found on the PATH when the object is made (missing:
// "no mail library", and every operation answers false).
//
// Recipient names, attachment paths, subject and text are the caller's texts (Windows-1252
// bytes; paths are file-name bytes), referenced and not copied: they must live until Send.

#include <memory>
#include <string>
#include <vector>

class CMailMsg {
public:
    // Room for nRecipients recipients and nAttachments attachments.
    CMailMsg(int nRecipients, int nAttachments);
    virtual ~CMailMsg();
    CMailMsg(const CMailMsg&) = delete;
    CMailMsg& operator=(const CMailMsg&) = delete;

    // The next recipient (the mail's "to"); false without the mail program, for null, or
    // when every recipient place is used.
    bool AddRecipient(const char* pszName);
    // The next attachment; false as above, or when the file does not exist (the mail then
    // expects one attachment fewer).
    bool AddAttachment(const char* pszPath);
    // Hands the mail to the user's mail program, which shows it for editing before it is
    // sent; true when xdg-email reports success.
    bool Send(const char* pszSubject, const char* pszText);

    // The program that sends, "" when there is none.
    const std::string& GetMailProgram() const { return m_strMailProgram; }
    int GetExpectedAttachments() const { return m_nExpectedAttachments; }

private:
    struct FileRecord {
        const char* pszPathName = nullptr;  // the caller's path
        std::unique_ptr<char[]> pszFileName; // the name part, a copy of our own
    };

    int m_nExpectedRecipients;
    int m_nExpectedAttachments;
    int m_nRecipientsAdded = 0;
    int m_nAttachmentsAdded = 0;
    std::vector<const char*> m_recipients;
    std::vector<FileRecord> m_files;
    std::string m_strMailProgram;
    bool m_bSendFound = false;
};
