#pragma once
// The files a batch leaves in its folder, written from its result.

#include <initializer_list>
#include <string>
#include <string_view>

#include "batch/batch_result.h"

// The files WriteBatchOutputs writes, in the order it writes them.
inline constexpr const char* kBatchOutputFiles[] = {"run.tsv",    "calls.tsv",    "clones.tsv",
                                                    "matrix.tsv", "lollipop.svg", "summary.htm"};

// Writes run.tsv, calls.tsv, clones.tsv, matrix.tsv, lollipop.svg and summary.htm of result
// into the existing folder strFolder, each whole in the place of an older one. False with a German
// message naming the file (UTF-8) at the first that cannot be written.
bool WriteBatchOutputs(const BatchResult& result, const std::string& strFolder, std::string* pstrError);

// Writes one file whole in the place of an older one, or leaves the older one. False with a
// German message naming the file (UTF-8).
bool WriteOutputFile(const std::string& strPath, const std::string& strBytes, std::string* pstrError);

// The same for a file made of pieces, written one after the other.
bool WriteOutputFile(const std::string& strPath, std::initializer_list<std::string_view> pieces,
                     std::string* pstrError);
