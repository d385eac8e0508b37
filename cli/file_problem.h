#pragma once
// Why a file cannot be read or written, in German words for corvina-cli's messages (UTF-8).

#include <string>

// The reason behind an errno value of a file operation, e.g. "nicht vorhanden" for ENOENT
// or "keine Berechtigung" for EACCES; a number no file operation gives is named as such.
std::string ReasonText(int nErrno);

// Empty when a file can be written at strPath as FileReplacement writes it (a new file in
// the same folder that takes the target's place); otherwise why not: the folder is missing
// or no folder, no permission to write in it, the target is a folder, no ordinary file or
// read-only.
std::string WhyNotWritable(const std::string& strPath);

// Makes the folder strPath with every missing folder above it. True when it exists as a
// folder afterwards; false with the reason in strReason.
bool MakeFolders(const std::string& strPath, std::string& strReason);
