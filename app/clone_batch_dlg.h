#pragma once
// "Klone auswerten": a folder of clones analysed against one reference in the desktop
// program. The batch runs on a worker thread into a folder of its own inside the working
// folder; its summary is shown in the browser pane, and "Ergebnisse speichern..." copies
// the folder where the user wants it. The single-clone workflow's record is not touched.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

#include "app/clone_batch_settings.h"

class CCloneFileList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QThread;
struct CloneBatchJob;

class CCloneBatchDlg : public QDialog {
    Q_OBJECT
public:
    // workFolder: where the runs' folders are made; each is removed with the dialog.
    CCloneBatchDlg(const QString& workFolder, QWidget* pParent = nullptr);
    ~CCloneBatchDlg() override;

    void SetReferenceText(const QString& text);
    // The reference as read from a file: the summary names the file.
    void SetReferenceFile(const QString& path, const QString& text);
    QString ReferenceText() const;
    void AddCloneFiles(const QStringList& paths);
    QStringList CloneFiles() const;
    // The second group: with clones in both lists a run compares group A with group B.
    void AddCloneFilesB(const QStringList& paths);
    QStringList CloneFilesB() const;
    void SetGroupNames(const QString& nameA, const QString& nameB);
    // What the sites report: CpG or NOMe-seq.
    void SetContext(ContextMode context);
    ContextMode Context() const;

    bool IsRunning() const;
    // The result page of the last finished run: its summary, or with two groups the
    // comparison (which links to each group's summary); empty before one.
    QString SummaryPath() const { return m_summaryPath; }
    // Starts the run as "Auswerten" does; false (with the reason shown) when it cannot start.
    bool StartRun();
    // Stops a running batch as "Abbrechen" does; it ends soon after, without results.
    void CancelRun();
    // Copies the last run's results into folder (made when missing): the summary, the diagram
    // as SVG and PNG, the tables and the clones' reports; after a comparison the comparison's
    // page, tables and diagram (SVG and PNG) with each group's results in its own folder.
    // False with the reason shown.
    bool SaveResultsTo(const QString& folder);

    QPushButton* RunButton() const { return m_pRun; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QPushButton* SaveButton() const { return m_pSave; }
    QProgressBar* ProgressBar() const { return m_pProgress; }
    QLabel* StatusLabel() const { return m_pStatus; }

signals:
    // A run ended: bOk with its summary at SummaryPath(); otherwise cancelled or failed.
    void RunFinished(bool bOk);
    // The summary of a finished run, for the browser pane.
    void ShowSummary(const QString& summaryPath);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void OnChooseReference();
    // A group box added to pLayout with a list of clone files, its buttons and a name for the group.
    CCloneFileList* AddFileBox(QVBoxLayout* pLayout, const QString& title, const QString& objectName,
                               QLineEdit** ppName, const QString& defaultName);
    void OnSave();
    // nGroup: -1 for a single batch, else a ComparisonGroupStep.
    void OnProgress(int nGroup, int nStep, qulonglong nDone, qulonglong nTotal);
    void OnFinished();
    void UpdateButtons();
    CloneBatchSettings SettingsFromControls() const;
    void ShowSettings(const CloneBatchSettings& settings);
    // A new folder for one run inside the working folder; empty (reason shown) when none.
    QString MakeRunFolder();

    QString m_workFolder;
    QString m_referenceFile; // the file the reference was chosen from, while its text is unchanged
    QString m_referenceFromFile;
    QPlainTextEdit* m_pReference = nullptr;
    CCloneFileList* m_pFiles = nullptr;
    CCloneFileList* m_pFilesB = nullptr;
    QLineEdit* m_pNameA = nullptr;
    QLineEdit* m_pNameB = nullptr;
    QComboBox* m_pContext = nullptr;
    QDoubleSpinBox* m_pMinConversion = nullptr;
    QDoubleSpinBox* m_pMinIdentity = nullptr;
    QDoubleSpinBox* m_pMaxEvalue = nullptr;
    QCheckBox* m_pKeepDuplicates = nullptr;
    QCheckBox* m_pTrim = nullptr;
    QSpinBox* m_pMinBaseQuality = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pRun = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pSave = nullptr;

    QThread* m_pThread = nullptr;
    std::shared_ptr<CloneBatchJob> m_pJob;
    QStringList m_runFolders; // every run's folder, removed with the dialog
    QString m_resultFolder;   // the last finished run's
    bool m_bCompared = false; // the last finished run compared two groups
    QString m_summaryPath;
};
