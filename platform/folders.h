#pragma once
// The two folders a program starts from: the current directory and the user's home.

#include <string>

// The process's current directory; "" when it cannot be read.
std::string CurrentFolder();
// $HOME, else the account's home folder, else "/" (the nearest thing to a drive's root).
std::string HomeFolder();
