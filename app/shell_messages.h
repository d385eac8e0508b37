#pragma once
// Message boxes of the desktop program, through the core's message-box handler.

#include <QString>

// The shell's warning for a failed argument check: "Argument :\n<condition>\nfalsch".
void ShowArgumentMessage(const char* pszCondition);

// Shows a text of the shell (Unicode) with the given MB_ style; returns the answer.
int ShowShellMessage(const QString& text, unsigned nType);
