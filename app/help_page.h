#pragma once
// The program's help: a short German page of our own, with the two BLAST addresses in
// force, written into the working folder and opened in the user's browser.

#include <QString>

// The page with the two addresses filled in (escaped); "" when the built-in page is missing.
QString HelpPageText(const QString& blastStart, const QString& blastOutput);
// Writes the page as "Hilfe.htm" into the working folder and hands it to the desktop's
// browser (xdg-open), which tells its own failure; false when the page could not be written.
bool OpenHelpPage();
