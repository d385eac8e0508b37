#pragma once
// run.tsv: what a batch was run on and with, so that its folder can be read back and compared
// with another one.

#include <string>

#include "batch/batch_result.h"

// Two columns key and value after a header line, '\n' after every line, UTF-8: reference (its
// name), reference_letters (lower case), context ("cpg" or "nome"), min_conversion,
// min_identity, max_evalue (numbers with a point, read back exactly) and keep_duplicates
// ("yes" or "no").
std::string RunTable(const BatchResult& result);

// The keys of run.tsv.
inline constexpr char kRunReferenceKey[] = "reference";
inline constexpr char kRunReferenceLettersKey[] = "reference_letters";
inline constexpr char kRunContextKey[] = "context";
inline constexpr char kRunMinConversionKey[] = "min_conversion";
inline constexpr char kRunMinIdentityKey[] = "min_identity";
inline constexpr char kRunMaxEvalueKey[] = "max_evalue";
inline constexpr char kRunKeepDuplicatesKey[] = "keep_duplicates";
