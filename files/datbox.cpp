#include "files/datbox.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>
#include <cstring>

#include "platform/folders.h"
#include "platform/encoding.h"

namespace {

// The list ends with the literal's own NUL, after the last pattern's.
constexpr char kDefaultFilter[] = "Alle Dateien (*.*)\0*.*\0";

QString UserText(const char* cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Qt separates patterns by blanks, not ';'. Windows' "*.*" is every file; to Qt it would
// be only the names with a dot, hiding sequence files without an extension.
QString QtPatterns(const char* pattern)
{
    QStringList patterns = QFile::decodeName(pattern).split(u';', Qt::SkipEmptyParts);
    for (QString& one : patterns) {
        one = one.trimmed();
        if (one == QLatin1String("*.*"))
            one = QStringLiteral("*");
    }
    return patterns.join(u' ');
}

// Qt takes a filter's patterns from the parentheses at its end, so each pair becomes
// "description (patterns)"; a description that already ends with its pattern in
// parentheses, as the program's own do, gets Qt's form of it in the same place.
QStringList NameFilters(const char* list)
{
    QStringList filters;
    for (const char* description = list; *description;) {
        const char* pattern = description + std::strlen(description) + 1;
        if (!*pattern)
            break;
        QString text = UserText(description);
        const QString written = QLatin1Char('(') + QFile::decodeName(pattern) + QLatin1Char(')');
        if (text.endsWith(written))
            text.chop(written.size());
        else
            text += QLatin1Char(' ');
        filters << text + QLatin1Char('(') + QtPatterns(pattern) + QLatin1Char(')');
        description = pattern + std::strlen(pattern) + 1;
    }
    return filters;
}

} // namespace

CDatBox::CDatBox(QWidget* pParent, bool bOpen)
    : m_bOpen(bOpen)
    , m_pszFile(std::make_unique<char[]>(kDatBoxNameBufferSize))
    , m_pszFileTitle(std::make_unique<char[]>(kDatBoxNameBufferSize))
    , m_strHomeFolder(HomeFolder())
{
    // The home folder stands in for "C:\", and folders end in '/'.
    if (m_strHomeFolder.empty() || m_strHomeFolder.back() != '/')
        m_strHomeFolder += '/';
    m_ofn.hwndOwner = pParent;
    m_ofn.lpstrFilter = kDefaultFilter;
    m_ofn.nFilterIndex = 0;
    m_ofn.lpstrFile = m_pszFile.get();
    m_ofn.nMaxFile = kDatBoxNameBufferSize;
    m_ofn.lpstrFileTitle = m_pszFileTitle.get();
    m_ofn.nMaxFileTitle = kDatBoxNameBufferSize;
    m_ofn.lpstrInitialDir = m_strHomeFolder.c_str();
    m_ofn.lpstrTitle = "Open/Save";
    m_ofn.Flags = bOpen ? kDatBoxOpenFlags : kDatBoxSaveFlags;
    m_ofn.lpstrDefExt = nullptr;
}

CDatBox::~CDatBox() = default;

bool CDatBox::SetTitle(const char* title)
{
    if (!title)
        return false;
    m_ofn.lpstrTitle = title;
    return true;
}

bool CDatBox::SetInitialDir(const char* folder)
{
    if (!folder)
        return false;
    m_ofn.lpstrInitialDir = folder;
    return true;
}

bool CDatBox::SetFilter(const char* filter)
{
    if (!filter)
        return false;
    m_ofn.lpstrFilter = filter;
    return true;
}

bool CDatBox::SetFilterIndex(int index)
{
    if (index < 0)
        return false;
    m_ofn.nFilterIndex = index;
    return true;
}

bool CDatBox::SetFileName(const char* name)
{
    if (!name)
        return false;
    const std::size_t length = strnlen(name, m_ofn.nMaxFile - 1);
    std::memcpy(m_ofn.lpstrFile, name, length);
    m_ofn.lpstrFile[length] = '\0';
    return true;
}

bool CDatBox::SetDefExt(const char* ext)
{
    if (!ext)
        return false;
    m_ofn.lpstrDefExt = ext;
    return true;
}

bool CDatBox::EnableSizing(bool bEnable)
{
    // Qt's box can always be resized; the flag stays for whoever reads the description.
    if (bEnable)
        m_ofn.Flags |= OFN_ENABLESIZING;
    return true;
}

bool CDatBox::SetMultiSelect(bool bMulti)
{
    if (bMulti)
        m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    else
        m_ofn.Flags &= ~OFN_ALLOWMULTISELECT;
    return true;
}

bool CDatBox::DoModal()
{
    m_pOfn = &m_ofn;
    QFileDialog dialog(m_ofn.hwndOwner, UserText(m_ofn.lpstrTitle), QFile::decodeName(m_ofn.lpstrInitialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog);

    const QStringList filters = NameFilters(m_ofn.lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const bool bInRange = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= filters.size();
        dialog.selectNameFilter(filters[bInRange ? m_ofn.nFilterIndex - 1 : 0]);
    }

    if (m_bOpen) {
        // Every user of the open box reads the file, so only an existing one will do.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        const bool bMulti = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
        dialog.setFileMode(bMulti ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0);
    }

    // Qt drops the leading dot itself.
    if (m_ofn.lpstrDefExt)
        dialog.setDefaultSuffix(QFile::decodeName(m_ofn.lpstrDefExt));
    // A bare name is offered in the start folder; a path opens its own folder.
    if (m_ofn.lpstrFile[0])
        dialog.selectFile(QFile::decodeName(m_ofn.lpstrFile));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(chosen.first());
    if (path.isEmpty() || static_cast<unsigned>(path.size()) >= m_ofn.nMaxFile)
        return false;

    std::memcpy(m_ofn.lpstrFile, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    std::memcpy(m_ofn.lpstrFileTitle, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    if (const qsizetype chosenFilter = filters.indexOf(dialog.selectedNameFilter()); chosenFilter >= 0)
        m_ofn.nFilterIndex = static_cast<int>(chosenFilter) + 1;
    return true;
}

const char* CDatBox::GetFileName() const
{
    if (!m_pOfn || (m_pOfn->Flags & OFN_ALLOWMULTISELECT))
        return nullptr;
    return m_pOfn->lpstrFile;
}

const char* CDatBox::GetFolder()
{
    const char* path = m_ofn.lpstrFile;
    const std::size_t length = std::strlen(path);
    // The scan ends before the first character: a '/' there is the root, not the end of a
    // folder name.
    std::size_t folderLength = length;
    bool bFound = false;
    for (std::size_t i = length; i-- > 1;) {
        if (path[i] == '/') {
            folderLength = i + 1;
            bFound = true;
            break;
        }
    }
    // Deliberately unlike the plain rule, which would give back the whole path: a file
    // directly under "/" is in the folder "/".
    if (!bFound && path[0] == '/')
        folderLength = 1;

    const std::size_t copied = folderLength < kDatBoxMaxFolderLength ? folderLength : kDatBoxMaxFolderLength;
    std::memcpy(m_szFolder, path, copied);
    m_szFolder[copied] = '\0';
    return m_szFolder;
}
