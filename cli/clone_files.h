#pragma once
// The files of reads corvina-cli takes: plain text, FASTA, FASTQ and ABI traces, told by their
// content, and the options that say how reads with qualities are trimmed.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "align/sequence_input.h"
#include "cli/input_text.h"
#include "reads/clone_reads.h"
#include "reads/quality_trimming.h"

// How a command switches trimming: analyze and batch trim unless told --no-trim, reads only
// when told --trim.
enum class TrimSwitch { OnUnlessNoTrim, OffUnlessTrim };

// Adds --trim-limit, --min-base-quality and --no-trim or --trim to command, into *pSettings
// (which must outlive the parse).
void AddTrimmingOptions(CLI::App* command, TrimmingSettings* pSettings, TrimSwitch trimSwitch);

// Appends the clones of one file, as the batch reads them, to *pClones; a trace and a file
// named like one are taken by their content, any other file must be text (TextAsUtf8).
// False after writing the German message to standard error when the file cannot be read or
// holds no clone; a clone that is no DNA sequence is kept with its problem.
bool ReadCloneFile(const InputSource& source, std::vector<CloneRecord>* pClones);

// The read of analyze --read: a trace or a FASTQ record is read as the batch reads a clone
// and trimmed (*pClone keeps what trimming kept), strText becomes its FASTA text; plain text
// and FASTA are read as ReadSequenceTextInput reads them. False after writing the German
// message to standard error; a read without a usable stretch is told as a failed quality check.
bool ReadAnalysisRead(const InputSource& source, const TrimmingSettings& trimming, std::string& strText,
                      SequenceInput& sequence, CloneRecord* pClone);
