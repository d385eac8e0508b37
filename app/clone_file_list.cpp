/*
 * Keeps one group's clone files as list items whose text is the file's absolute path. Paths arrive
 * through AddPaths, from the dialog's buttons or from a drop of local files. Files() reads the
 * texts back in list order, and RemoveSelected deletes the chosen items. Each of these changes
 * ends with FilesChanged.
 */
#include "app/clone_file_list.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

CCloneFileList::CCloneFileList(QWidget* pParent) : QListWidget(pParent)
{
    setAcceptDrops(true);
    // DropOnly takes drops but lets no item be dragged out or moved. ExtendedSelection lets
    // RemoveSelected act on several items at once.
    setDragDropMode(QAbstractItemView::DropOnly);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool CCloneFileList::HasCloneFileName(const QString& fileName)
{
    static const QStringList endings = {QStringLiteral("ab1"), QStringLiteral("abi"), QStringLiteral("scf"),
                                        QStringLiteral("ztr"), QStringLiteral("fa"),  QStringLiteral("fasta"),
                                        QStringLiteral("fas"), QStringLiteral("fna"), QStringLiteral("seq"),
                                        QStringLiteral("fq"),  QStringLiteral("fastq"), QStringLiteral("txt")};
    // The suffix is the text after the last dot, compared in lower case. So "A.AB1" passes, a name
    // with no dot has an empty suffix and fails, and hidden names that start with a dot are
    // refused.
    return !fileName.startsWith(QLatin1Char('.')) && endings.contains(QFileInfo(fileName).suffix().toLower());
}

void CCloneFileList::AddPaths(const QStringList& paths)
{
    // Duplicates are caught both against the items already listed and against paths added earlier
    // in this same call.
    QStringList present = Files();
    const auto add = [this, &present](const QString& path) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (present.contains(absolute))
            return;
        present.append(absolute);
        addItem(absolute);
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir folder(path);
            // Only readable files directly inside the folder are taken, sorted by name; subfolders
            // are not entered.
            for (const QString& name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name))
                if (HasCloneFileName(name))
                    add(folder.filePath(name));
        } else if (info.exists()) {
            // A file given by itself skips the ending check. A path that does not exist is dropped
            // without notice, yet FilesChanged is still emitted below.
            add(path);
        }
    }
    emit FilesChanged();
}

QStringList CCloneFileList::Files() const
{
    QStringList files;
    for (int i = 0; i < count(); ++i)
        files.append(item(i)->text());
    return files;
}

void CCloneFileList::RemoveSelected()
{
    qDeleteAll(selectedItems());
    emit FilesChanged();
}

void CCloneFileList::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Any URL is accepted while dragging; dropEvent keeps only the local files.
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CCloneFileList::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CCloneFileList::dropEvent(QDropEvent* pEvent)
{
    QStringList paths;
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // With no local file, the drop stays unaccepted and the list is unchanged.
    if (paths.isEmpty())
        return;
    pEvent->acceptProposedAction();
    AddPaths(paths);
}
