#pragma once
// The settings block: one plain structure whose byte image is the settings file
// ROVOZODU.INI (2444 bytes, integers little-endian, texts zero-terminated in fixed fields).

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/colorref.h"

constexpr int kPathFieldSize = 260;

struct OptionenData {
    std::uint8_t bToolTips;                // show tool tips
    char szOptFile[kPathFieldSize];        // the settings file
    char szDatFile[kPathFieldSize];        // the value-list file
    char szLastDir[kPathFieldSize];        // folder in which the file boxes open
    char szProgDir[kPathFieldSize];        // program folder, ends in '/'
    char szWorkDir[kPathFieldSize];        // working folder, ends in '/'
    std::int32_t nReserved1;
    std::int32_t nReserved2;
    std::int32_t nReserved3;
    std::uint8_t bReserved4;
    std::uint8_t bMaximize;                // main window maximised at start
    std::uint8_t bReserved5;
    std::uint8_t bReserved6;
    std::uint8_t bSeqFromFile;             // the form loads the reference from szSeqFile
    char szSeqFile[kPathFieldSize];        // file of the reference sequence
    COLORREF clrTextCinC;                  // text colours of the report's classes
    COLORREF clrTextCinT;
    COLORREF clrTextCMism;
    COLORREF clrTextCGinCG;
    COLORREF clrTextCGinCT;
    COLORREF clrTextCGMism;
    COLORREF clrBackCinC;                  // background colours of the same classes
    COLORREF clrBackCinT;
    COLORREF clrBackCMism;
    COLORREF clrBackCGinCG;
    COLORREF clrBackCGinCT;
    COLORREF clrBackCGMism;
    std::int32_t nAttrCinC;                // style codes: 0, 1 bold, 2, 4, 0x1000 frame
    std::int32_t nAttrCinT;
    std::int32_t nAttrCMism;
    std::int32_t nAttrCGinCG;
    std::int32_t nAttrCGinCT;
    std::int32_t nAttrCGMism;
    char szBlastStart[kPathFieldSize];     // the BLAST two-sequence form page
    char szBlastOutput[kPathFieldSize];    // the address whose arrival starts the analysis
    char szResultFile[kPathFieldSize];     // the result report
    std::int32_t nSeqFontSize;             // point size of the sequence in the report
    std::int32_t nSeqWrap;                 // sequence characters per report line; <= 0: no breaks
};

// The file format is this exact image; these hold it to it.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(OptionenData) == 2444);
static_assert(offsetof(OptionenData, szOptFile) == 1);
static_assert(offsetof(OptionenData, szWorkDir) == 1041);
static_assert(offsetof(OptionenData, nReserved1) == 1304);
static_assert(offsetof(OptionenData, bReserved4) == 1316);
static_assert(offsetof(OptionenData, bSeqFromFile) == 1320);
static_assert(offsetof(OptionenData, szSeqFile) == 1321);
static_assert(offsetof(OptionenData, clrTextCinC) == 1584);
static_assert(offsetof(OptionenData, clrBackCinC) == 1608);
static_assert(offsetof(OptionenData, nAttrCinC) == 1632);
static_assert(offsetof(OptionenData, szBlastStart) == 1656);
static_assert(offsetof(OptionenData, szBlastOutput) == 1916);
static_assert(offsetof(OptionenData, szResultFile) == 2176);
static_assert(offsetof(OptionenData, nSeqFontSize) == 2436);
static_assert(offsetof(OptionenData, nSeqWrap) == 2440);

