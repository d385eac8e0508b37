#pragma once
// Handing a file to another program of the desktop (the word processor, the browser, the mail
// program) without waiting for it: when it cannot be started or ends with a failure status,
// the user is told what did not happen and what to do instead.

#include <QString>
#include <QStringList>

// Starts the program found on the PATH under strProgram with args in strWorkDir (empty: the
// current folder). When there is none, says so at once; when it fails to start or ends with
// a failure status, says so once it is known, in a box with strFailure (what did not happen
// and what the user can do instead) and the reason. Returns false when it could not start.
bool HandOver(const QString& strProgram, const QStringList& args, const QString& strWorkDir, const QString& strFailure);
