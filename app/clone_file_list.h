#pragma once
// The list of clone files in "Klone auswerten": files and folders are added by the buttons
// or dropped onto it; each file is listed once.

#include <QListWidget>
#include <QStringList>

class CCloneFileList : public QListWidget {
    Q_OBJECT
public:
    explicit CCloneFileList(QWidget* pParent = nullptr);

    // Adds files, and the clone files directly inside folders (by their ending: traces,
    // FASTA, FASTQ, text), each once, in the order given (a folder's files by name).
    void AddPaths(const QStringList& paths);
    QStringList Files() const;
    void RemoveSelected();

    // True for a file name a folder's clone files have.
    static bool HasCloneFileName(const QString& fileName);

signals:
    void FilesChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
};
