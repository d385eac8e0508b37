#pragma once
// The program's settings: their defaults, and the two files that carry them from one run
// to the next. ROVOZODU.INI is the raw 2444-byte image of the settings block; RIROZODE.INI
// is the value list as text. The desktop program and the command-line tool read and write
// the same files through these functions, each on its own settings object. Nothing here
// shows a message.

#include <string>
#include <string_view>

#include "analysis/options_data.h"
#include "text/charz.h"

// What a program runs with: the settings block, and the value list (records label '{'
// value '}', read by position with GetRecordValue).
struct CorvinaSettings {
    OptionenData optionen{};
    CCharz datListe;
};

// The positions of the value list (a position the list does not hold reads as 0).
enum DatListePosition {
    kDatFormViewX = 0,     // splitter width of the input-form pane
    kDatFormViewY = 1,     // height of the input-form pane, the upper row
    kDatHtmlViewX = 2,     // splitter width of the browser pane
    kDatHtmlViewY = 3,     // splitter height of the browser pane, the lower row
    kDatShortVbs = 4,      // 1: the word-processor script goes by its short path
    kDatShortMailLog = 5,  // 1: the protocol copy of a problem report goes by its short path
    kDatShortMailPage = 6, // 1: the result copy of a problem report goes by its short path
};

// Fills settings with the defaults, registers the default extensions with
// g_HandleRegistry and creates the working folder with its placeholder files. The program
// folder is the process's current directory; see InitOptionsFrom.
bool InitOptions(CorvinaSettings& settings);

// InitOptions with the process's state handed in: InitOptionDefaultsFrom, then the
// registry and the placeholder files in the working folder (none without one).
bool InitOptionsFrom(CorvinaSettings& settings, const char* pszCurrentDir, const char* pszHomeDir);

// The defaults alone, in settings; no file is touched. pszCurrentDir
// is the current directory (null when it cannot be read), pszHomeDir the user's home
// folder; either may end in '/'. The program folder is the current directory + '/', or the
// home folder + '/' when the current directory is unreadable or too long for every path
// formed from it (working folder, files, placeholders) to fit its field. When neither
// fits, the five path fields stay empty. szLastDir and szSeqFile are the home folder + '/'
// (empty when that does not fit). False when the current directory could not be used, so
// that a front end may say where the settings are kept instead.
bool InitOptionDefaultsFrom(CorvinaSettings& settings, const char* pszCurrentDir, const char* pszHomeDir);

// ResetExtensions and the 48 default extensions on g_HandleRegistry; false, nothing
// registered, when the table cannot be made.
bool InitDefaultRegistry();

// Replaces the defaults by szOptFile, then the value list by szDatFile, where they exist.
// A whole block replaces every field, the stored paths included (szDatFile is then the
// stored one). False when szOptFile holds fewer than 2444 bytes: the bytes read replace
// the start of the block, the rest keeps its value and the value list is not read. Every
// text field is terminated inside its field afterwards, whatever the file held.
bool TryOpenOptions(CorvinaSettings& settings);

// Writes the settings block to szOptFile, then the value list to szDatFile, each file as a whole or
// not at all. False when szOptFile could not be written: the old file stays and szDatFile
// is not written either. A failure to write szDatFile leaves that file as it was.
bool WriteOptions(CorvinaSettings& settings);

// The text of a settings field, up to its first NUL and never past the field.
std::string_view SettingsText(const char (&field)[kPathFieldSize]);
// Puts text into a settings field, the rest of the field zeroed. False, field unchanged,
// when the text does not fit with its NUL or holds a NUL.
bool SetSettingsText(char (&field)[kPathFieldSize], std::string_view text);
// Ends every text field of data with a NUL inside its field.
void TerminateSettingsTexts(OptionenData& data);
