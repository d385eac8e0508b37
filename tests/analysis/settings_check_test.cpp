// Damaged settings files told apart from whole ones: the block's size, its text fields'
// ends and contents, and the value list's text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "analysis/settings_check.h"

namespace {

std::string Block(const OptionenData& data)
{
    // The struct's raw bytes, sizeof of them, the form the settings file holds.
    return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

OptionenData Defaults()
{
    CorvinaSettings settings;
    // Defaults only: fixed program and home folders, no folder or file made.
    InitOptionDefaultsFrom(settings, "/home/nutzer/projekt/", "/home/nutzer/");
    return settings.optionen;
}

TEST(SettingsCheck, TellsADamagedBlockFromAWholeOne)
{
    struct Case {
        const char* description;
        std::string bytes;
        const char* reasonPart; // "" for a whole block
    };
    OptionenData umlautUtf8 = Defaults();
    // A path encoded as UTF-8 and the same path in single-byte encoding must both count as text.
    ASSERT_TRUE(SetSettingsText(umlautUtf8.szLastDir, "/home/j\xC3\xBCrgen/Klone/"));
    OptionenData umlautCp1252 = Defaults();
    ASSERT_TRUE(SetSettingsText(umlautCp1252.szLastDir, "/home/j\xFCrgen/Klone/"));
    OptionenData unterminated = Defaults();
    // Fills the whole field, leaving no NUL to end it.
    std::memset(unterminated.szBlastStart, 'a', kPathFieldSize);
    OptionenData control = Defaults();
    ASSERT_TRUE(SetSettingsText(control.szBlastOutput, "http://127.0.0.1:8642/\x1B[2J"));
    OptionenData unassigned = Defaults();
    // Two high bytes that the check refuses as text, where the single-byte umlaut above is
    // accepted.
    ASSERT_TRUE(SetSettingsText(unassigned.szWorkDir, "/tmp/\x81\x8D/"));
    std::string garbage(sizeof(OptionenData), '\0');
    // A fixed formula, so the "random" block is the same on every run and the test stays
    // repeatable.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    const Case cases[] = {
        {"the defaults", Block(Defaults()), ""},
        {"a path with an umlaut in UTF-8", Block(umlautUtf8), ""},
        {"a path with an umlaut in Windows-1252", Block(umlautCp1252), ""},
        {"too short", Block(Defaults()).substr(0, 100), "100 Bytes lang statt 2444"},
        {"too long", Block(Defaults()) + "x", "2445 Bytes"},
        {"empty", "", "0 Bytes"},
        {"a field without its end", Block(unterminated), "endet nicht"},
        {"a control byte in an address", Block(control), "Steuerzeichen"},
        {"bytes that are no text", Block(unassigned), "kein Text"},
        {"random bytes", garbage, "Textfeld"},
    };
    for (const Case& c : cases) {
        const std::string reason = DamagedSettingsBlockReason(c.bytes);
        // An empty reasonPart means the block must be judged whole, with an empty reason;
        // otherwise the reason must contain the part.
        if (*c.reasonPart == '\0')
            EXPECT_EQ(reason, "") << c.description;
        else
            EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.description << ": " << reason;
    }
}

TEST(SettingsCheck, TellsADamagedValueListFromText)
{
    // CR LF, a bare LF and a tab are allowed in the value list, and an empty list counts as whole.
    EXPECT_EQ(DamagedValueListReason("FormView (x) : {100}\r\nZeile\t2\n"), "");
    EXPECT_EQ(DamagedValueListReason(""), "");
    // The length 9 keeps the NUL inside the string; a NUL byte or a control byte such as 0x01
    // marks the list as damaged.
    EXPECT_NE(DamagedValueListReason(std::string("Form\0View", 9)), "");
    EXPECT_NE(DamagedValueListReason("Form\x01View"), "");
}

} // namespace
