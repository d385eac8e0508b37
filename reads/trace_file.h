#pragma once
// Sequencer trace files (ABI, SCF, ZTR): the base calls and the quality of each call, as the
// sequencing facility delivers a clone.

#include <string>
#include <string_view>
#include <vector>

enum class TraceFormat { None, Abi, Scf, Ztr };

// The format the bytes begin with (ABIF, ".scf" or ZTR's magic number; an ABI file may carry
// a MacBinary header of 128 bytes before its own); None for anything else, whatever the
// file is called.
TraceFormat DetectTraceFormat(std::string_view bytes);

// "ABI", "SCF" or "ZTR".
const char* TraceFormatName(TraceFormat format);

// True when the file name ends like a trace file's (.ab1, .abi, .scf, .ztr; any case).
bool HasTraceFileName(std::string_view strPath);

struct TraceRead {
    TraceFormat format = TraceFormat::None;
    std::string strBases;               // the calls as the trace gives them; an unknown base as 'N'
    std::vector<unsigned char> qualities; // Phred quality of each call; empty when the trace has none
};

// Reads the calls and qualities of an ABI trace (SCF and ZTR are recognised, and refused
// with a reason that says so). False with a German reason (UTF-8, no file name, no full
// stop) when the trace cannot be read or holds no call. Qualities above 93, more than
// FASTQ can write, are taken as 93; a trace without qualities gives none.
bool ReadTrace(std::string_view bytes, TraceRead* pRead, std::string* pstrReason);
