/*
 * Checks whether the bytes read for the two settings files are intact, returning an empty string
 * when they are and a German reason when they are not. The block check demands the exact struct
 * size first, then walks every offset in kTextFields, takes that field's fixed-width slice,
 * requires a NUL inside it, and tests the text before the NUL for control bytes and, through
 * IsText, for bytes that are no text. The value-list check only scans for control bytes other than
 * tab, CR and LF.
 */
#include "analysis/settings_check.h"

#include <cstddef>
#include <cstring>

#include "analysis/options_data.h"
#include "platform/strings.h"

namespace {

// Where each text field lies in the block.
constexpr std::size_t kTextFields[] = {
    offsetof(OptionenData, szOptFile),   offsetof(OptionenData, szDatFile),    offsetof(OptionenData, szLastDir),
    offsetof(OptionenData, szProgDir),   offsetof(OptionenData, szWorkDir),    offsetof(OptionenData, szSeqFile),
    offsetof(OptionenData, szBlastStart), offsetof(OptionenData, szBlastOutput), offsetof(OptionenData, szResultFile),
};

// True for the C0 control bytes 0x00 to 0x1F and for DEL; bytes above 0x7F are left to IsText.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Windows-1252 leaves these five bytes without a character.
bool IsUnassignedInCp1252(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Well-formed UTF-8 passes at once; any other text is read as Windows-1252 and fails only on one
// of its unassigned bytes, so a lone 0xE4 passes while 0x81 fails.
bool IsText(std::string_view text)
{
    if (IsWellFormedUtf8(text))
        return true;
    for (const char c : text)
        if (IsUnassignedInCp1252(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string DamagedSettingsBlockReason(std::string_view bytes)
{
    // Checked first so that a short block never reaches the field slices below; the reason names
    // both lengths.
    if (bytes.size() != sizeof(OptionenData))
        return "sie ist " + std::to_string(bytes.size()) + " Bytes lang statt " + std::to_string(sizeof(OptionenData));
    for (const std::size_t nAt : kTextFields) {
        const std::string_view field = bytes.substr(nAt, kPathFieldSize);
        // An empty field, with its NUL at the first byte, passes; a field with no NUL within
        // kPathFieldSize bytes does not.
        const std::size_t nEnd = field.find('\0');
        if (nEnd == std::string_view::npos)
            return "ein Textfeld endet nicht in seinen " + std::to_string(kPathFieldSize) + " Bytes";
        const std::string_view text = field.substr(0, nEnd);
        for (const char c : text)
            if (IsControl(static_cast<unsigned char>(c)))
                return "ein Textfeld enth\xC3\xA4lt ein Steuerzeichen";
        if (!IsText(text))
            return "ein Textfeld enth\xC3\xA4lt Bytes, die kein Text sind";
    }
    // An empty string means the block is undamaged.
    return {};
}

std::string DamagedValueListReason(std::string_view bytes)
{
    for (const char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Tab, CR and LF are the only control bytes a value list may hold, so a NUL anywhere
        // fails; empty input passes.
        if (IsControl(u) && c != '\t' && c != '\r' && c != '\n')
            return "sie enth\xC3\xA4lt Steuerzeichen und ist kein Text";
    }
    return {};
}
