/*
 * Holds the recent-file list in memory as at most m_nSize absolute paths. It reads and writes the
 * list under the QSettings group "Recent File List", one key per entry.
 */
#include "app/recent_file_list.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char kSection[] = "Recent File List";

QString EntryKey(int nIndex)
{
    // Keys count from one, so index 0 is "File1".
    return QStringLiteral("File%1").arg(nIndex + 1);
}

} // namespace

void CRecentFileList::ReadList()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    m_files.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        // Empty and repeated stored entries are skipped, so of two equal paths the earlier key
        // keeps its place.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::WriteList() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    for (int i = 0; i < m_nSize; ++i) {
        // Keys past the list's end are removed, so a shortened list leaves no stale entries
        // behind.
        if (i < m_files.size())
            settings.setValue(EntryKey(i), m_files.at(i));
        else
            settings.remove(EntryKey(i));
    }
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // The path is stored absolute, so two spellings of one file meet. Removing it before
    // prepending moves an existing entry to the front, and trimming from the back drops the
    // oldest.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_files.size())
        m_files.removeAt(nIndex);
}
