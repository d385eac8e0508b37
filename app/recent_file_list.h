#pragma once
// The recent-file list of the File menu: the last four documents, newest first, kept in
// the program's QSettings under "Recent File List" (File1 to File4).

#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    explicit CRecentFileList(int nSize) : m_nSize(nSize) {}

    void ReadList();                       // from the settings
    void WriteList() const;                // to the settings
    void Add(const QString& path);         // to the front; an entry already there moves up
    void Remove(int nIndex);
    const QStringList& Files() const { return m_files; }
    int GetSize() const { return m_nSize; }

private:
    int m_nSize;
    QStringList m_files;
};
