/*
 * Checks the two settings files at start and moves a damaged one aside, renamed with
 * ".beschaedigt" appended, with a message. The block file named by the defaults is checked first;
 * when it is sound, the value-list path stored in it replaces the defaults' path. The value list
 * found that way is checked next.
 */
#include "app/settings_repair.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/settings.h"
#include "analysis/settings_check.h"
#include "app/shell_messages.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace {

const char kDamagedSuffix[] = ".beschaedigt";

// The bytes of a regular file; false for none (a missing file is no damaged one).
bool ReadRegularFile(const std::string& path, std::string* pBytes)
{
    // Only a regular file counts; a missing path, a directory or a failed open gives false. Bytes
    // are appended to *pBytes, which is not cleared.
    if (path.empty() || QueryPath(path.c_str()).kind != PathKind::File)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        pBytes->append(buffer, n);
    std::fclose(file);
    return true;
}

void SetAside(const std::string& path, const std::string& reason)
{
    const std::string aside = path + kDamagedSuffix;
    // A failed rename still tells the user, with the second message saying the file could not be
    // set aside; the file then stays in place.
    const bool bKept = std::rename(path.c_str(), aside.c_str()) == 0;
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    ShowShellMessage(
        bKept ? QStringLiteral("Die Einstellungen in „%1“ waren beschädigt (%2) und wurden zurückgesetzt. Die "
                               "beschädigte Datei liegt als „%3“ daneben.")
                    .arg(shown, QString::fromStdString(reason), QFile::decodeName(QByteArray::fromStdString(aside)))
              : QStringLiteral("Die Einstellungen in „%1“ waren beschädigt (%2) und werden zurückgesetzt; die Datei "
                               "ließ sich nicht beiseitelegen.")
                    .arg(shown, QString::fromStdString(reason)),
        MB_OK | MB_ICONWARNING);
}

} // namespace

int SetAsideDamagedSettings(const OptionenData& defaults)
{
    int nSetAside = 0;
    const std::string optFile(SettingsText(defaults.szOptFile));
    // Starts as the defaults' list path and stays so when the block file is missing or damaged.
    std::string datFile(SettingsText(defaults.szDatFile));
    std::string block;
    if (ReadRegularFile(optFile, &block)) {
        const std::string reason = DamagedSettingsBlockReason(block);
        if (!reason.empty()) {
            SetAside(optFile, reason);
            ++nSetAside;
        } else {
            // A whole block names the value list that goes with it.
            OptionenData stored;
            // Reads the value-list path from the sound block, so the list it names is checked
            // rather than the defaults' one.
            std::memcpy(&stored, block.data(), sizeof stored);
            datFile = std::string(SettingsText(stored.szDatFile));
        }
    }
    std::string list;
    if (ReadRegularFile(datFile, &list)) {
        const std::string reason = DamagedValueListReason(list);
        if (!reason.empty()) {
            SetAside(datFile, reason);
            ++nSetAside;
        }
    }
    // Zero, one or two, one for each file set aside.
    return nSetAside;
}
