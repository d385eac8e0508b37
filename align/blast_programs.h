#pragma once
// Talking to the BLAST+ programs: the FASTA files they read, and what their runs mean in
// German words for the user.

#include <string>

#include "align/child_process.h"

// A FASTA record named pszId (a name of our own, never the user's text), 80 letters a line.
std::string FastaRecord(const char* pszId, const std::string& strLetters);

// An expect value as blastn's -evalue takes it, with all the digits it needs.
std::string BlastExpectArgument(double dExpect);

// Why a run of strProgram gave no usable output, in German; empty when it ran cleanly.
// nLimitSeconds is the time limit the run had.
std::string BlastRunProblem(const char* pszProgram, const ChildResult& run, int nLimitSeconds);

// True when blastn ran but refused the combination of scores and gap costs.
bool BlastRefusedSettings(const ChildResult& run);

// The German message for such a refusal, with blastn's own words behind it.
std::string BlastSettingsRefusal(const ChildResult& run);
