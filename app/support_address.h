#pragma once
// The mailbox that problem reports go to: a setting of the program's own in its QSettings
// ("Problembericht/Supportadresse"), so that a site can point it at its own support. The
// first reading stores the project's default there, where the user can see and change it.

#include <QString>

inline constexpr const char* kSupportAddressKey = "Problembericht/Supportadresse";

// The address in force.
QString SupportAddress();
