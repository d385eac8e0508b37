#pragma once
// Where corvina-cli analyze writes its report when --report does not say.

#include <string>
#include <vector>

// The name of the report for the input the alignment came from (--read or --blast-page), in
// the current folder: the input's file name with ".htm" in place of its extension
// (reads/clone7.fa gives clone7.htm), "Bericht.htm" for standard input. When that names one
// of inputs (a page saved as clone7.htm in the current folder), the name ends in
// "-Bericht.htm" instead, so that no input is overwritten.
std::string DefaultReportPath(const std::string& strAlignmentInput, const std::vector<std::string>& inputs);

// True when both paths name the same existing file.
bool IsSameFile(const std::string& strFirst, const std::string& strSecond);
