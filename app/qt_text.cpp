/*
 * Converts between the core's Windows-1252 byte texts and QString through UTF-8, using
 * Cp1252ToUtf8 and Utf8ToCp1252, and converts line ends between CR LF and LF.
 */
#include "app/qt_text.h"

#include <QFile>
#include <string>

#include "analysis/settings.h"
#include "platform/encoding.h"

QString QStringFromCp1252(std::string_view cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString QStringFromCharz(const CCharz& cz)
{
    // A CCharz without storage gives a null QString, not an empty one.
    if (!cz.m_str)
        return QString();
    return QStringFromCp1252(std::string_view(cz.m_str, static_cast<std::size_t>(cz.m_len)));
}

QString SettingsFieldText(const char (&field)[kPathFieldSize])
{
    return QStringFromCp1252(SettingsText(field));
}

QString SettingsFieldPath(const char (&field)[kPathFieldSize])
{
    const std::string_view bytes = SettingsText(field);
    // Path fields are decoded with the file system's encoding rather than as Windows-1252, so they
    // match the names QFile works with.
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

CCharz CharzFromQString(const QString& text)
{
    const std::string bytes = Utf8ToCp1252(text.toStdString());
    return CCharz(bytes.data(), static_cast<int>(bytes.size()));
}

QString WithCrLf(const QString& text)
{
    // Normalising to LF first keeps an existing CR LF from becoming CR CR LF.
    QString result = WithLf(text);
    result.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return result;
}

QString WithLf(const QString& text)
{
    QString result = text;
    // CR LF is replaced before lone CR, so a pair becomes one LF and not two.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
