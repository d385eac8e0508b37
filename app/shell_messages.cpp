/*
 * Formats the shell's messages and passes them to AfxMessageBox as Windows-1252 text.
 */
#include "app/shell_messages.h"

#include <string>

#include "app/qt_text.h"
#include "platform/message_box.h"

void ShowArgumentMessage(const char* pszCondition)
{
    // A null condition shows as an empty line between "Argument :" and "falsch".
    const std::string text = std::string("Argument :\n") + (pszCondition ? pszCondition : "") + "\nfalsch";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

int ShowShellMessage(const QString& text, unsigned nType)
{
    const CCharz cp1252 = CharzFromQString(text);
    // A text whose conversion has no storage is shown as an empty message.
    return AfxMessageBox(cp1252.m_str ? cp1252.m_str : "", nType);
}
