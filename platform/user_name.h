#pragma once

#include <string>

// The login name of the user running the program; empty when it cannot be found.
std::string CurrentUserName();
