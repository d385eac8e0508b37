#pragma once
// One file of clones read from the file system, as the desktop program takes the files the
// user adds: a trace or a file named like one by its content, any other file as text.

#include <string>
#include <vector>

#include "reads/clone_reads.h"

// Appends the clones of the file at strPath to *pClones. False with a German message naming
// the file (UTF-8) when it cannot be read, is too large, is no text (a NUL byte) or holds no
// clone; a clone that cannot be used is kept with its problem.
bool ReadCloneFileAt(const std::string& strPath, std::vector<CloneRecord>* pClones, std::string* pstrError);

// True when the file's content makes it clones rather than a document: a trace, FASTQ
// ('@' first), or FASTA ('>' first). Only its first bytes are read; false when unreadable.
bool LooksLikeCloneFile(const std::string& strPath);

