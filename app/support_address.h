#pragma once
// The mailbox that problem reports go to: a setting of the program's own in its QSettings
// ("Problembericht/Supportadresse"), so that a site can point it at its own support. The
// first reading stores the project's default there, where the user can see and change it.

#include <QString>

inline constexpr const char* kSupportAddressKey = "Problembericht/Supportadresse";

// The address in force: the setting when it is a plain mail address (name@host, nothing
// that the mail program could take as an option or a mailto link), else the default.
QString SupportAddress();
// Whether text is such a plain address.
bool IsPlainMailAddress(const QString& text);
