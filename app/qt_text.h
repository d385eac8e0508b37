#pragma once
// The crossing between the core's texts (Windows-1252 bytes, CR LF line ends) and Qt's
// (Unicode, LF line ends in the text controls).

#include <QString>
#include <string_view>

#include "analysis/options_data.h"
#include "text/charz.h"

// The Unicode form of Windows-1252 bytes.
QString QStringFromCp1252(std::string_view cp1252);
QString QStringFromCharz(const CCharz& cz);
// The Windows-1252 form; characters outside it become '?'.
CCharz CharzFromQString(const QString& text);

// A text field of the settings (Windows-1252 bytes), never read past its field.
QString SettingsFieldText(const char (&field)[kPathFieldSize]);
// A path field of the settings (the file system's bytes), never read past its field.
QString SettingsFieldPath(const char (&field)[kPathFieldSize]);

// A control's text as the core keeps it: every line break CR LF.
QString WithCrLf(const QString& text);
// A core text as a text control shows it: CR LF and lone CR become LF.
QString WithLf(const QString& text);
