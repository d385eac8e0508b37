// CCharz: showing the text in a message box and asking yes/no questions with it.

#include <cstdio>

#include "platform/message_box.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// The state message, as ShowStateMessage words it, but handing back the box's answer:
// ShowMessage returns it. 0 when the object keeps its errors quiet.
int StateMessageAnswer(const CCharz& z, const char* file, int line)
{
    if (!z.m_bMsgBox)
        return 0;
    char text[512];
    std::snprintf(text, sizeof text, "Fehler : %s\r\n%d", file, line);
    return AfxMessageBox(text, MB_ICONWARNING);
}

} // namespace

int CCharz::ShowMessage(unsigned nType) const
{
    if (IsBlocked())
        return StateMessageAnswer(*this, CHARZ_HERE);
    return AfxMessageBox(m_str, nType);
}

int CCharz::ShowWarning() const
{
    return ShowMessage(MB_ICONWARNING);
}

int CCharz::ShowInfo() const
{
    return ShowMessage(MB_ICONINFORMATION);
}

int CCharz::ShowError() const
{
    return ShowMessage(MB_ICONERROR);
}

int CCharz::AskYesNo() const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    switch (AfxMessageBox(m_str, MB_ICONQUESTION | MB_YESNO)) {
    case IDYES: return 1;
    case IDNO: return 2;
    default: return -1;
    }
}

int CCharz::AskYesNoCancel() const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    switch (AfxMessageBox(m_str, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: return 1;
    case IDNO: return 2;
    case IDCANCEL: return 3;
    default: return -1;
    }
}
