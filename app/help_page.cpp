/*
 * Builds the help page from an HTML resource, fills its two placeholders with the BLAST addresses
 * from the settings, writes it into the working folder and asks xdg-open to show it.
 */
#include "app/help_page.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <cstring>

#include "analysis/options_data.h"
#include "app/global.h"
#include "app/hand_over.h"
#include "app/qt_text.h"

QString HelpPageText(const QString& blastStart, const QString& blastOutput)
{
    QFile page(QStringLiteral(":/help/hilfe.htm"));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(page.readAll());
    // The addresses are escaped, so a query such as "a&b" is written as "a&amp;b" and cannot break
    // the markup.
    text.replace(QLatin1String("{{BLAST_START}}"), blastStart.toHtmlEscaped());
    text.replace(QLatin1String("{{BLAST_OUTPUT}}"), blastOutput.toHtmlEscaped());
    return text;
}

bool OpenHelpPage()
{
    const QString text = HelpPageText(SettingsFieldText(g_OptionenData.szBlastStart), SettingsFieldText(g_OptionenData.szBlastOutput));
    if (text.isEmpty())
        return false;
    const QString path = SettingsFieldPath(g_OptionenData.szWorkDir) + QStringLiteral("Hilfe.htm");
    QSaveFile file(path);
    // QSaveFile replaces Hilfe.htm only on commit, so a failed write leaves any earlier page as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return false;
    // xdg-open tells a browser that cannot be found or started only by its exit status.
    HandOver(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}, QString(),
             QStringLiteral("Die Hilfeseite konnte nicht im Browser geöffnet werden. Sie liegt im Arbeitsordner: %1")
                 .arg(path));
    // The result reports only the writing; a browser failure is told later in HandOver's own box.
    return true;
}
