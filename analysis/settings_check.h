#pragma once
// Whether the bytes of a settings file are what the program wrote: a settings block of its
// exact size whose text fields end inside their width and hold text, or a value list of
// text. A damaged file is reset by the desktop program rather than loaded half or as garbage.

#include <string>
#include <string_view>

// "" when the bytes are a whole settings block (ROVOZODU.INI) whose nine text fields each end
// inside their field and hold no control byte and no byte that is no text (well-formed UTF-8,
// or Windows-1252 without its five unassigned bytes). Else the German reason, e.g.
// "sie ist 100 Bytes lang statt 2444".
std::string DamagedSettingsBlockReason(std::string_view bytes);

// "" when the bytes can be the value list (RIROZODE.INI): text without NUL or other control
// bytes than tab and line ends. Else the German reason.
std::string DamagedValueListReason(std::string_view bytes);
