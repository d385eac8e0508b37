#pragma once
// The posted two-sequence form: its fields decoded from an
// application/x-www-form-urlencoded body, and read into the alignment's parameters.

#include <map>
#include <string>
#include <string_view>

#include "align/alignment_parameters.h"

// '+' is a blank, %XY a byte; a '%' without two hex digits stays as it is.
std::string DecodeFormText(std::string_view text);

// The fields of a posted form; of a name given twice, the first value counts.
std::map<std::string, std::string> ReadFormFields(std::string_view body);

// The form's program and parameters: only blastn (or none) is accepted; a parameter that is
// empty or blank keeps its default; the filter check box counts when it is present. False
// with a German message in *pstrError when a value is refused.
bool ReadFormParameters(const std::map<std::string, std::string>& fields, AlignmentParameters& params,
                        std::string* pstrError);
