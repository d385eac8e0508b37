/*
 * Dialog that evaluates clone files against one reference on a worker thread, compares two groups
 * when the second list holds clones, and saves the results afterwards. StartRun checks the inputs,
 * saves the settings, makes a fresh temporary run folder and fills a CloneBatchJob shared by the
 * dialog and the thread. The thread calls RunFolderBatch or RunFolderComparison and reports
 * progress through queued calls to OnProgress; its finished signal brings OnFinished, which reads
 * the job's outcome. m_pThread is non-null only while a run is going, and UpdateButtons, CancelRun
 * and SaveResultsTo depend on it. Run folders are kept until the dialog is destroyed, so
 * SaveResultsTo can copy from the latest one.
 */
#include "app/clone_batch_dlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QThread>
#include <QVBoxLayout>

#include <ctime>
#include <thread>

#include "analysis/result_report.h"
#include "app/clone_file_list.h"
#include "app/global.h"
#include "batch/batch_outputs.h"
#include "batch/comparison_outputs.h"
#include "batch/folder_batch.h"
#include "batch/folder_comparison.h"
#include "platform/encoding.h"
#include "platform/message_box.h"
#include "platform/user_name.h"

// What the worker thread reads and writes: set up before it starts, read after it ended.
struct CloneBatchJob {
    OptionenData options; // the reports' styles, a copy: the user may change the settings meanwhile
    FolderBatchRequest request;
    // With clones in both lists: the two groups and their comparison.
    bool bCompare = false;
    // Filled and used only when bCompare is true; request then serves as the template for both
    // groups.
    FolderComparisonRequest comparisonRequest;
    FolderComparisonResult comparisonResult;
    // Set on the dialog's thread by CancelRun or the destructor, and read by the worker while it
    // runs.
    std::atomic<bool> bCancel{false};
    // Written by the worker and read in OnFinished only after the thread has finished.
    bool bOk = false;
    BatchResult result;
    // Shown to the user when the run neither succeeded nor was cancelled.
    std::string strError;
};

namespace {

// "Ergebnisse speichern..." copies every output of a run (kBatchOutputFiles) and draws the PNG.
const char kReportsFolder[] = "klone";
// The diagram's picture is drawn this wide at most, whatever the SVG says.
constexpr int kMaxPictureWidth = 4000;

// AfxMessageBox takes Windows-1252 text, so the UTF-8 bytes of the message are converted first;
// the icon is a warning unless another type is given.
void Tell(const QString& message, unsigned type = MB_ICONWARNING)
{
    AfxMessageBox(Utf8ToCp1252(message.toStdString()).c_str(), type);
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The diagram as a PNG beside it; false when it cannot be drawn or written.
bool WriteDiagramPicture(const QString& svgPath, const QString& pngPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return false;
    // An SVG without a usable width or height yields no picture.
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return false;
    // The height bound of a hundred widths keeps the width as the limiting side: an 8000 by 2000
    // SVG becomes 4000 by 1000.
    if (size.width() > kMaxPictureWidth)
        size = size.scaled(kMaxPictureWidth, kMaxPictureWidth * 100, Qt::KeepAspectRatio);
    QImage picture(size, QImage::Format_ARGB32);
    // The white fill keeps transparent parts of the SVG from staying transparent in the PNG.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    return picture.save(pngPath, "PNG");
}

// Copies a file over any file of the same name; false when it fails.
bool CopyReplacing(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first; a missing
    // target is no obstacle.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

// Copies one batch's outputs, its clones' reports and a PNG of its diagram from source into
// target (made when missing); what cannot be written goes into *pFailed, named after prefix.
// False when target or its reports folder cannot be made.
bool CopyBatchResults(const QString& source, const QString& target, const QString& prefix, QStringList* pFailed)
{
    const QDir from(source), to(target);
    // Only the two folders are fatal; every file that fails afterwards is collected instead, so
    // one save can list all failures together.
    if (!QDir().mkpath(target) || !to.mkpath(QLatin1String(kReportsFolder)))
        return false;
    for (const char* name : kBatchOutputFiles) {
        const QString fileName = QLatin1String(name);
        if (!CopyReplacing(from.filePath(fileName), to.filePath(fileName)))
            pFailed->append(prefix + fileName);
    }
    const QDir reports(from.filePath(QLatin1String(kReportsFolder)));
    // A missing reports folder in the source lists no entries, so nothing is copied from it.
    for (const QString& name : reports.entryList(QDir::Files, QDir::Name)) {
        const QString relative = QLatin1String(kReportsFolder) + QLatin1Char('/') + name;
        if (!CopyReplacing(reports.filePath(name), to.filePath(relative)))
            pFailed->append(prefix + relative);
    }
    // The PNG is drawn from the source's SVG instead of being copied.
    if (!WriteDiagramPicture(from.filePath(QStringLiteral("lollipop.svg")), to.filePath(QStringLiteral("lollipop.png"))))
        pFailed->append(prefix + QStringLiteral("lollipop.png"));
    // True even when some files went into *pFailed.
    return true;
}

} // namespace

CCloneBatchDlg::CCloneBatchDlg(const QString& workFolder, QWidget* pParent) : QDialog(pParent), m_workFolder(workFolder)
{
    setWindowTitle(QStringLiteral("Klone auswerten"));
    setObjectName(QStringLiteral("KloneAuswerten"));

    auto* pLayout = new QVBoxLayout(this);

    auto* pReferenceBox = new QGroupBox(QStringLiteral("Referenz (reiner Text oder FASTA)"), this);
    auto* pReferenceLayout = new QVBoxLayout(pReferenceBox);
    m_pReference = new QPlainTextEdit(pReferenceBox);
    m_pReference->setObjectName(QStringLiteral("Referenz"));
    m_pReference->setMinimumHeight(70);
    auto* pChooseReference = new QPushButton(QStringLiteral("Referenz aus &Datei..."), pReferenceBox);
    pReferenceLayout->addWidget(m_pReference);
    pReferenceLayout->addWidget(pChooseReference, 0, Qt::AlignLeft);
    pLayout->addWidget(pReferenceBox);

    // Group A is the list a run needs; its name box is used only when group B also holds clones.
    m_pFiles = AddFileBox(
        pLayout, QStringLiteral("Klone (ABI-Spuren, FASTA, FASTQ oder reiner Text; Dateien oder Ordner hierher ziehen)"),
        QStringLiteral("Klondateien"), &m_pNameA, QStringLiteral("Gruppe A"));
    m_pFilesB = AddFileBox(pLayout, QStringLiteral("Gruppe B (freiwillig: Klone zum Vergleich mit den obigen)"),
                           QStringLiteral("KlondateienB"), &m_pNameB, QStringLiteral("Gruppe B"));

    auto* pChecksBox = new QGroupBox(QStringLiteral("Qualitätsprüfung"), this);
    auto* pChecks = new QFormLayout(pChecksBox);
    m_pMinConversion = new QDoubleSpinBox(pChecksBox);
    m_pMinConversion->setRange(0.0, 100.0);
    m_pMinConversion->setDecimals(1);
    m_pMinConversion->setSuffix(QStringLiteral(" %"));
    m_pMinIdentity = new QDoubleSpinBox(pChecksBox);
    m_pMinIdentity->setRange(0.0, 100.0);
    m_pMinIdentity->setDecimals(1);
    m_pMinIdentity->setSuffix(QStringLiteral(" %"));
    m_pMaxEvalue = new QDoubleSpinBox(pChecksBox);
    m_pMaxEvalue->setRange(0.000001, 1000.0);
    m_pMaxEvalue->setDecimals(6);
    m_pMaxEvalue->setSingleStep(0.01);
    m_pKeepDuplicates = new QCheckBox(QStringLiteral("Duplikate in der Zusammenfassung mitzählen"), pChecksBox);
    m_pTrim = new QCheckBox(QStringLiteral("Lesungen mit Qualitäten kürzen (Mott) und schwache Basen maskieren"),
                            pChecksBox);
    m_pMinBaseQuality = new QSpinBox(pChecksBox);
    m_pMinBaseQuality->setRange(0, 93);
    pChecks->addRow(QStringLiteral("Umwandlung der einzelstehenden c mindestens:"), m_pMinConversion);
    pChecks->addRow(QStringLiteral("Übereinstimmung mit der Referenz mindestens:"), m_pMinIdentity);
    pChecks->addRow(QStringLiteral("Expect des Alignments höchstens:"), m_pMaxEvalue);
    pChecks->addRow(m_pKeepDuplicates);
    pChecks->addRow(m_pTrim);
    pChecks->addRow(QStringLiteral("Basen unter dieser Qualität werden N:"), m_pMinBaseQuality);
    m_pContext = new QComboBox(pChecksBox);
    m_pContext->setObjectName(QStringLiteral("Kontext"));
    // Each item carries its ContextMode as int data, which SetContext and Context convert back
    // through findData and currentData.
    m_pContext->addItem(QStringLiteral("CpG: Methylierung"), static_cast<int>(ContextMode::CpG));
    m_pContext->addItem(QStringLiteral("NOMe-seq: GCH Zugänglichkeit, HCG Methylierung"),
                        static_cast<int>(ContextMode::NOMe));
    pChecks->addRow(QStringLiteral("Stellen:"), m_pContext);
    pLayout->addWidget(pChecksBox);

    m_pProgress = new QProgressBar(this);
    // A range of 0 to 1 at value 0 shows an empty bar until a run sets the clone count.
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    m_pStatus = new QLabel(QStringLiteral("Referenz und Klone wählen, dann »Auswerten«."), this);
    m_pStatus->setObjectName(QStringLiteral("Status"));
    pLayout->addWidget(m_pProgress);
    pLayout->addWidget(m_pStatus);

    auto* pButtons = new QHBoxLayout;
    m_pRun = new QPushButton(QStringLiteral("&Auswerten"), this);
    m_pRun->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("Ab&brechen"), this);
    m_pSave = new QPushButton(QStringLiteral("Ergebnisse &speichern..."), this);
    auto* pClose = new QPushButton(QStringLiteral("Schlie&ßen"), this);
    pButtons->addWidget(m_pRun);
    pButtons->addWidget(m_pCancel);
    pButtons->addWidget(m_pSave);
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    pLayout->addLayout(pButtons);

    connect(pChooseReference, &QPushButton::clicked, this, &CCloneBatchDlg::OnChooseReference);
    // StartRun's result is dropped here; each of its failures has already told the user.
    connect(m_pRun, &QPushButton::clicked, this, [this] { StartRun(); });
    connect(m_pCancel, &QPushButton::clicked, this, &CCloneBatchDlg::CancelRun);
    connect(m_pSave, &QPushButton::clicked, this, &CCloneBatchDlg::OnSave);
    // Closing goes through closeEvent, which cancels a running evaluation.
    connect(pClose, &QPushButton::clicked, this, &QDialog::close);
    // toggled fires only on a change, so ShowSettings sets the initial enabled state of the
    // quality box itself.
    connect(m_pTrim, &QCheckBox::toggled, m_pMinBaseQuality, &QWidget::setEnabled);

    // The lists are still empty here, so UpdateButtons leaves Run disabled.
    ShowSettings(LoadCloneBatchSettings());
    resize(660, 760);
    UpdateButtons();
}

CCloneBatchDlg::~CCloneBatchDlg()
{
    // A running worker is asked to cancel and waited for before it is deleted, since its progress
    // callback posts calls to this dialog.
    if (m_pThread) {
        m_pJob->bCancel = true;
        m_pThread->wait();
        delete m_pThread;
    }
    // Removes every run folder this dialog made, including results that were never saved.
    for (const QString& folder : m_runFolders)
        QDir(folder).removeRecursively();
}

// Builds one titled group box holding a group-name line edit, returned through ppName, a clone
// list, and add, folder and remove buttons, then returns the list.
CCloneFileList* CCloneBatchDlg::AddFileBox(QVBoxLayout* pLayout, const QString& title, const QString& objectName,
                                           QLineEdit** ppName, const QString& defaultName)
{
    auto* pBox = new QGroupBox(title, this);
    auto* pBoxLayout = new QVBoxLayout(pBox);
    auto* pNameRow = new QHBoxLayout;
    *ppName = new QLineEdit(defaultName, pBox);
    (*ppName)->setObjectName(objectName + QStringLiteral("Name"));
    pNameRow->addWidget(new QLabel(QStringLiteral("Name der Gruppe:"), pBox));
    pNameRow->addWidget(*ppName, 1);
    pBoxLayout->addLayout(pNameRow);
    auto* pListRow = new QHBoxLayout;
    auto* pList = new CCloneFileList(pBox);
    pList->setObjectName(objectName);
    auto* pButtons = new QVBoxLayout;
    auto* pAddFiles = new QPushButton(QStringLiteral("Dateien hinzufügen..."), pBox);
    auto* pAddFolder = new QPushButton(QStringLiteral("Ordner hinzufügen..."), pBox);
    auto* pRemove = new QPushButton(QStringLiteral("Entfernen"), pBox);
    pButtons->addWidget(pAddFiles);
    pButtons->addWidget(pAddFolder);
    pButtons->addWidget(pRemove);
    pButtons->addStretch();
    pListRow->addWidget(pList, 1);
    pListRow->addLayout(pButtons);
    pBoxLayout->addLayout(pListRow, 1);
    pLayout->addWidget(pBox, 1);

    connect(pAddFiles, &QPushButton::clicked, this, [this, pList] {
        pList->AddPaths(QFileDialog::getOpenFileNames(
            this, QStringLiteral("Klondateien hinzufügen"), QString(),
            QStringLiteral("Klone (*.ab1 *.abi *.fa *.fasta *.fas *.fna *.fq *.fastq *.txt *.seq);;Alle Dateien (*)")));
    });
    connect(pAddFolder, &QPushButton::clicked, this, [this, pList] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner mit Klonen hinzufügen"));
        if (!folder.isEmpty())
            pList->AddPaths({folder});
    });
    connect(pRemove, &QPushButton::clicked, pList, &CCloneFileList::RemoveSelected);
    // Any change to either list re-evaluates which buttons are enabled.
    connect(pList, &CCloneFileList::FilesChanged, this, &CCloneBatchDlg::UpdateButtons);
    return pList;
}

void CCloneBatchDlg::SetReferenceText(const QString& text)
{
    m_pReference->setPlainText(text);
}

void CCloneBatchDlg::SetReferenceFile(const QString& path, const QString& text)
{
    SetReferenceText(text);
    m_referenceFile = path;
    // The text is read back from the editor rather than stored as given, so the equality test in
    // StartRun compares like with like.
    m_referenceFromFile = ReferenceText();
}

QString CCloneBatchDlg::ReferenceText() const
{
    return m_pReference->toPlainText();
}

void CCloneBatchDlg::AddCloneFiles(const QStringList& paths)
{
    m_pFiles->AddPaths(paths);
}

QStringList CCloneBatchDlg::CloneFiles() const
{
    return m_pFiles->Files();
}

void CCloneBatchDlg::AddCloneFilesB(const QStringList& paths)
{
    m_pFilesB->AddPaths(paths);
}

QStringList CCloneBatchDlg::CloneFilesB() const
{
    return m_pFilesB->Files();
}

void CCloneBatchDlg::SetGroupNames(const QString& nameA, const QString& nameB)
{
    m_pNameA->setText(nameA);
    m_pNameB->setText(nameB);
}

void CCloneBatchDlg::SetContext(ContextMode context)
{
    // findData gives -1 for an unknown mode, leaving the combo with no current item; Context then
    // reads 0, the first enumerator CpG.
    m_pContext->setCurrentIndex(m_pContext->findData(static_cast<int>(context)));
}

ContextMode CCloneBatchDlg::Context() const
{
    return static_cast<ContextMode>(m_pContext->currentData().toInt());
}

bool CCloneBatchDlg::IsRunning() const
{
    // True from thread creation in StartRun until OnFinished clears the pointer.
    return m_pThread != nullptr;
}

CloneBatchSettings CCloneBatchDlg::SettingsFromControls() const
{
    CloneBatchSettings settings;
    settings.thresholds.dMinConversion = m_pMinConversion->value();
    settings.thresholds.dMinIdentity = m_pMinIdentity->value();
    settings.thresholds.dMaxEvalue = m_pMaxEvalue->value();
    settings.bKeepDuplicates = m_pKeepDuplicates->isChecked();
    settings.trimming = LoadCloneBatchSettings().trimming; // the error limit has no control here
    settings.trimming.bTrim = m_pTrim->isChecked();
    settings.trimming.nMinBaseQuality = m_pMinBaseQuality->value();
    settings.context = Context();
    return settings;
}

void CCloneBatchDlg::ShowSettings(const CloneBatchSettings& settings)
{
    m_pMinConversion->setValue(settings.thresholds.dMinConversion);
    m_pMinIdentity->setValue(settings.thresholds.dMinIdentity);
    m_pMaxEvalue->setValue(settings.thresholds.dMaxEvalue);
    m_pKeepDuplicates->setChecked(settings.bKeepDuplicates);
    m_pTrim->setChecked(settings.trimming.bTrim);
    m_pMinBaseQuality->setValue(settings.trimming.nMinBaseQuality);
    m_pMinBaseQuality->setEnabled(settings.trimming.bTrim);
    SetContext(settings.context);
}

void CCloneBatchDlg::UpdateButtons()
{
    const bool bRunning = IsRunning();
    // Run needs clones in list A and no run going; Save needs a successful finished run, which a
    // non-empty m_summaryPath marks.
    m_pRun->setEnabled(!bRunning && m_pFiles->count() > 0);
    m_pCancel->setEnabled(bRunning);
    m_pSave->setEnabled(!bRunning && !m_summaryPath.isEmpty());
}

void CCloneBatchDlg::OnChooseReference()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Referenz wählen"), QString(),
                                                      QStringLiteral("Sequenzen (*.fa *.fasta *.fas *.txt *.seq);;"
                                                                     "Alle Dateien (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QStringLiteral("Die Datei »%1« kann nicht gelesen werden: %2.").arg(path, file.errorString()));
        return;
    }
    // At most 4 MiB of the file are read and a longer file is cut off; the bytes pass through
    // TextAsUtf8 before they are read as UTF-8.
    const QByteArray bytes = file.read(4 * 1024 * 1024);
    SetReferenceFile(path,
                     FromUtf8(TextAsUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))));
}

QString CCloneBatchDlg::MakeRunFolder()
{
    QString pattern = m_workFolder;
    // An empty work folder leaves the pattern relative to the current directory.
    if (!pattern.isEmpty() && !pattern.endsWith(QLatin1Char('/')))
        pattern += QLatin1Char('/');
    QByteArray path = QFile::encodeName(pattern + QStringLiteral("Klone-XXXXXX"));
    // mkdtemp replaces the six X in place with a unique suffix and creates the directory, so path
    // holds the real name afterwards.
    if (!mkdtemp(path.data())) {
        Tell(QStringLiteral("Im Arbeitsordner »%1« kann kein Ordner für die Auswertung angelegt werden.")
                 .arg(m_workFolder));
        return {};
    }
    const QString folder = QFile::decodeName(path);
    // Recorded so the destructor removes it.
    m_runFolders.append(folder);
    return folder;
}

bool CCloneBatchDlg::StartRun()
{
    if (IsRunning())
        return false;
    if (m_pFiles->count() == 0) {
        Tell(QStringLiteral("Es ist kein Klon ausgewählt: bitte Dateien oder einen Ordner hinzufügen."));
        return false;
    }
    // Whitespace alone counts as no reference.
    if (ReferenceText().trimmed().isEmpty()) {
        Tell(QStringLiteral("Es fehlt die Referenz: bitte eingeben oder aus einer Datei wählen."));
        return false;
    }
    const CloneBatchSettings settings = SettingsFromControls();
    // The settings are saved before the folder is made, so they are kept even when the run cannot
    // start.
    SaveCloneBatchSettings(settings);
    const QString folder = MakeRunFolder();
    if (folder.isEmpty())
        return false;

    // Each run gets a fresh job; the thread's lambda holds a second reference to it, so the job
    // lives as long as either side needs it.
    m_pJob = std::make_shared<CloneBatchJob>();
    CloneBatchJob& job = *m_pJob;
    job.options = g_OptionenData;
    FolderBatchRequest& request = job.request;
    request.strReferenceText = ReferenceText().toStdString();
    // The summary names the reference's file while the text is the file's; a reference typed or
    // taken from the form goes by its FASTA name, else as this.
    const bool bFromFile = !m_referenceFile.isEmpty() && ReferenceText() == m_referenceFromFile;
    request.parameters.strReferenceFile = bFromFile ? QFile::encodeName(m_referenceFile).toStdString() : "";
    request.strReferenceName = bFromFile ? QFileInfo(m_referenceFile).fileName().toStdString()
                                         : "Referenz aus dem Fenster \xC2\xBBKlone auswerten\xC2\xAB";
    for (const QString& file : CloneFiles())
        request.cloneFiles.push_back(QFile::encodeName(file).toStdString());
    request.parameters.dMinConversion = settings.thresholds.dMinConversion;
    request.parameters.dMinIdentity = settings.thresholds.dMinIdentity;
    request.parameters.dMaxEvalue = settings.thresholds.dMaxEvalue;
    request.parameters.bKeepDuplicates = settings.bKeepDuplicates;
    request.parameters.context = settings.context;
    request.trimming = settings.trimming;
    // Points into the job, which the worker's reference keeps alive for the whole run.
    request.cloneSettings.pOptions = &job.options;
    request.cloneSettings.tMoment = std::time(nullptr);
    request.cloneSettings.czDatum.FormatTime(kReportDateFormat, request.cloneSettings.tMoment);
    request.cloneSettings.strUserName = CurrentUserName();
    request.strFolder = QFile::encodeName(folder).toStdString();
    // hardware_concurrency may report 0, so at least one job runs.
    request.nJobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    job.bCompare = m_pFilesB->count() > 0;
    if (job.bCompare) {
        FolderComparisonRequest& comparison = job.comparisonRequest;
        // Group B starts as a copy of group A's request and only its clone files are replaced, so
        // both share the reference, thresholds, trimming and folder.
        comparison.a = request;
        comparison.b = request;
        comparison.b.cloneFiles.clear();
        for (const QString& file : CloneFilesB())
            comparison.b.cloneFiles.push_back(QFile::encodeName(file).toStdString());
        const QString nameA = m_pNameA->text().trimmed(), nameB = m_pNameB->text().trimmed();
        // Empty or blank names fall back to the default labels.
        comparison.strNameA = nameA.isEmpty() ? "Gruppe A" : nameA.toStdString();
        comparison.strNameB = nameB.isEmpty() ? "Gruppe B" : nameB.toStdString();
        comparison.strFolder = request.strFolder;
    }

    m_resultFolder = folder;
    // Cleared so that Save stays disabled until this run ends successfully.
    m_bCompared = false;
    m_summaryPath.clear();
    // The first range counts group A's clones; OnProgress resets it for each step.
    m_pProgress->setRange(0, static_cast<int>(request.cloneFiles.size()));
    m_pProgress->setValue(0);
    m_pStatus->setText(QStringLiteral("Die Klondateien werden gelesen ..."));

    std::shared_ptr<CloneBatchJob> pJob = m_pJob;
    // Called on the worker thread; the queued invokeMethod hands each report to OnProgress on the
    // dialog's thread, where a group of -1 means a single batch.
    const auto tell = [this](int nGroup, FolderBatchStep step, std::size_t nDone, std::size_t nTotal) {
        QMetaObject::invokeMethod(
            this, [this, nGroup, step, nDone, nTotal] { OnProgress(nGroup, static_cast<int>(step), nDone, nTotal); },
            Qt::QueuedConnection);
    };
    if (job.bCompare) {
        const FolderComparisonProgress progress = [tell](ComparisonGroupStep group, FolderBatchStep step,
                                                         std::size_t nDone, std::size_t nTotal) {
            // The group step is passed as int, and OnProgress compares it with the
            // ComparisonGroupStep values.
            tell(static_cast<int>(group), step, nDone, nTotal);
        };
        m_pThread = QThread::create([pJob, progress] {
            pJob->bOk = RunFolderComparison(pJob->comparisonRequest, progress, &pJob->bCancel, &pJob->comparisonResult,
                                            &pJob->strError);
        });
    } else {
        const FolderBatchProgress progress = [tell](FolderBatchStep step, std::size_t nDone, std::size_t nTotal) {
            tell(-1, step, nDone, nTotal);
        };
        m_pThread = QThread::create([pJob, progress] {
            pJob->bOk = RunFolderBatch(pJob->request, progress, &pJob->bCancel, &pJob->result, &pJob->strError);
        });
    }
    // finished is emitted from the worker thread, so the connection is queued and OnFinished runs
    // on the dialog's thread.
    connect(m_pThread, &QThread::finished, this, &CCloneBatchDlg::OnFinished);
    m_pThread->start();
    UpdateButtons();
    return true;
}

void CCloneBatchDlg::CancelRun()
{
    if (!IsRunning())
        return;
    // Only the flag is set; the worker stops on its own and OnFinished still runs to tidy up.
    m_pJob->bCancel = true;
    m_pStatus->setText(QStringLiteral("Wird abgebrochen ..."));
    m_pCancel->setEnabled(false);
}

void CCloneBatchDlg::OnProgress(int nGroup, int nStep, qulonglong nDone, qulonglong nTotal)
{
    // Reports still queued after a cancel or after the run's end are dropped.
    if (!IsRunning() || m_pJob->bCancel)
        return;
    // The comparison step has no count, so the bar switches to busy.
    if (nGroup == static_cast<int>(ComparisonGroupStep::Comparing)) {
        m_pStatus->setText(QStringLiteral("Die Gruppen werden verglichen ..."));
        m_pProgress->setRange(0, 0);
        return;
    }
    // With two groups each step names its group.
    const QString group = nGroup < 0 ? QString()
                          : QString::fromStdString(nGroup == static_cast<int>(ComparisonGroupStep::A)
                                                       ? m_pJob->comparisonRequest.strNameA
                                                       : m_pJob->comparisonRequest.strNameB) +
                                QStringLiteral(": ");
    switch (static_cast<FolderBatchStep>(nStep)) {
    case FolderBatchStep::Reading:
        // nDone counts files already read, so nDone 0 of 5 shows "Datei 1 von 5".
        m_pStatus->setText(group + QStringLiteral("Datei %1 von %2 wird gelesen ...").arg(nDone + 1).arg(nTotal));
        m_pProgress->setRange(0, static_cast<int>(nTotal));
        m_pProgress->setValue(static_cast<int>(nDone));
        break;
    case FolderBatchStep::Aligning:
        m_pStatus->setText(group + QStringLiteral("blastn vergleicht %1 Klone mit der Referenz ...").arg(nTotal));
        m_pProgress->setRange(0, 0); // busy: blastn tells no progress
        break;
    case FolderBatchStep::Analysing:
        m_pStatus->setText(group + QStringLiteral("Klon %1 von %2").arg(nDone).arg(nTotal));
        m_pProgress->setRange(0, static_cast<int>(nTotal));
        m_pProgress->setValue(static_cast<int>(nDone));
        break;
    }
}

namespace {

// "5 Klone, 4 bestanden, 1 nicht bestanden"
QString PassedText(const BatchResult& result)
{
    std::size_t nPassed = 0;
    for (const CloneResult& clone : result.clones)
        nPassed += clone.bPassed;
    const std::size_t nClones = result.clones.size();
    return QStringLiteral("%1 %2, %3 bestanden, %4 nicht bestanden")
        .arg(nClones)
        .arg(nClones == 1 ? QStringLiteral("Klon") : QStringLiteral("Klone"))
        .arg(nPassed)
        .arg(nClones - nPassed);
}

} // namespace

void CCloneBatchDlg::OnFinished()
{
    QThread* pThread = m_pThread;
    // Cleared first so IsRunning is false for UpdateButtons and for progress calls still queued;
    // deleteLater because this slot is reached from the thread's own finished signal.
    m_pThread = nullptr;
    pThread->deleteLater();
    const std::shared_ptr<CloneBatchJob> pJob = m_pJob;
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(pJob->bOk ? 1 : 0);
    // Checked in order: successful comparison, successful batch, cancel, and otherwise an error to
    // show.
    if (pJob->bOk && pJob->bCompare) {
        const FolderComparisonRequest& request = pJob->comparisonRequest;
        m_pStatus->setText(QStringLiteral("Fertig: %1 %2; %3 %4.")
                               .arg(QString::fromStdString(request.strNameA), PassedText(pJob->comparisonResult.a),
                                    QString::fromStdString(request.strNameB), PassedText(pJob->comparisonResult.b)));
        m_summaryPath = m_resultFolder + QStringLiteral("/compare.htm");
        m_bCompared = true;
    } else if (pJob->bOk) {
        m_pStatus->setText(QStringLiteral("Fertig: %1.").arg(PassedText(pJob->result)));
        m_summaryPath = m_resultFolder + QStringLiteral("/summary.htm");
    } else if (pJob->bCancel) {
        m_pStatus->setText(QStringLiteral("Abgebrochen."));
    } else {
        m_pStatus->setText(QStringLiteral("Nicht ausgewertet."));
        Tell(FromUtf8(pJob->strError));
    }
    UpdateButtons();
    // ShowSummary is sent only on success, with the path set above.
    if (pJob->bOk)
        emit ShowSummary(m_summaryPath);
    emit RunFinished(pJob->bOk);
}

void CCloneBatchDlg::OnSave()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Ergebnisse speichern in"));
    if (!folder.isEmpty())
        SaveResultsTo(folder);
}

bool CCloneBatchDlg::SaveResultsTo(const QString& folder)
{
    // Nothing can be saved before a successful run or while one is going.
    if (m_summaryPath.isEmpty() || IsRunning())
        return false;
    QStringList failed;
    bool bMade = QDir().mkpath(folder);
    // A comparison saves its own outputs and picture, then each group's results in its own
    // subfolder.
    if (bMade && m_bCompared) {
        const QDir source(m_resultFolder), target(folder);
        for (const char* name : kComparisonOutputFiles) {
            const QString fileName = QLatin1String(name);
            if (!CopyReplacing(source.filePath(fileName), target.filePath(fileName)))
                failed.append(fileName);
        }
        if (!WriteDiagramPicture(source.filePath(QStringLiteral("compare.svg")),
                                 target.filePath(QStringLiteral("compare.png"))))
            failed.append(QStringLiteral("compare.png"));
        for (const char* group : {kGroupAFolder, kGroupBFolder}) {
            const QString groupFolder = QLatin1String(group);
            // Once a group folder cannot be made, bMade stays false and the && skips the remaining
            // group.
            bMade = bMade && CopyBatchResults(source.filePath(groupFolder), target.filePath(groupFolder),
                                              groupFolder + QLatin1Char('/'), &failed);
        }
    } else if (bMade) {
        bMade = CopyBatchResults(m_resultFolder, folder, QString(), &failed);
    }
    // Failing to make a folder is reported on its own; otherwise every file that could not be
    // written is listed in one message.
    if (!bMade) {
        Tell(QStringLiteral("Der Ordner »%1« kann nicht angelegt werden.").arg(folder));
        return false;
    }
    if (!failed.isEmpty()) {
        Tell(QStringLiteral("In »%1« konnten nicht geschrieben werden: %2.").arg(folder, failed.join(QStringLiteral(", "))));
        return false;
    }
    m_pStatus->setText(QStringLiteral("Ergebnisse gespeichert in %1").arg(folder));
    return true;
}

void CCloneBatchDlg::closeEvent(QCloseEvent* pEvent)
{
    // A closed window keeps its run going no longer: nobody would see its end.
    CancelRun();
    // CancelRun does nothing when no run is going, so closing an idle dialog just closes it.
    QDialog::closeEvent(pEvent);
}
