// Every CCharz operation that refuses while the object is in error state or locked: the
// result it refuses with, the one state message (none when the object is silenced), and an
// object left exactly as it was: text, block, flags, separators and search record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/message_recorder.h"
#include "tests/text/charz_test_support.h"
#include "text/charz.h"

namespace {

// ---- results as text, so that one column holds every kind of result ---------------------------

std::string Show(int n) { return std::to_string(n); }
// The overloads turn each result type into text, so one expected string per operation can cover
// ints, longs, time values, flags, floating values, pointers and objects alike.
std::string Show(long n) { return std::to_string(n); }
std::string Show(long long n) { return std::to_string(n); }
std::string Show(bool b) { return b ? "true" : "false"; }
// %g prints -1.0 as "-1" and 2.5 as "2.5", so refused floating results match the same "-1" text as
// integer ones; 32 bytes is enough for any %g output of a double.
std::string Show(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}
std::string Show(float f) { return Show(static_cast<double>(f)); }
// A null pointer prints as null and any text prints in quotes, so a refused GetString that
// returned "" instead of null would not match.
std::string Show(const char* psz) { return psz ? "'" + std::string(psz) + "'" : "null"; }
// The "text:" prefix keeps a returned object apart from a returned C string that holds the same
// characters.
std::string Show(const CCharz& z) { return "text:'" + Text(z) + "'"; }

// What an operation returning the object gave back.
std::string ShowSelf(const CCharz& z, const CCharz& returned)
{
    // Only the address counts: operators that return the object must return *this, refused or not,
    // and not a temporary or another object.
    return &returned == &z ? "*this" : "another object";
}

// Operations returning void report this marker, so only the box count and the snapshot check them.
const std::string kNothing = "nothing"; // the operation returns nothing

// Expected results that depend on the way the object is blocked.
const std::string kBoxAnswer = "<the box's answer>"; // the answer of the state message box, 0 when silent
const std::string kCopy = "<a copy>";                  // a new object with the object's text

// The recorder answers every box with IDCANCEL; operations that pass on the answer of the state
// box must return that value whenever boxes are shown.
constexpr int kAnswer = IDCANCEL; // what the recorder answers every box with

// ---- the operations -----------------------------------------------------------------------------

struct BlockedOperation {
    // Unique per operation; it becomes the first part of the generated test name and is all that
    // PrintTo shows.
    const char* name;
    std::function<std::string(CCharz&)> call;
    // Either a literal result text or one of the markers kBoxAnswer and kCopy, which Expected
    // resolves for each blocked state.
    std::string refused;            // the result of a refused call
    // When set, the state message must begin with exactly this file name followed by CRLF.
    const char* source = nullptr;   // the source file the message names, where it matters
};

const std::time_t kMoment = 1035612369; // 26.10.2002 06:06:09 UTC

// Builds the table anew for each call; each lambda runs one overload on the prepared object, whose
// text is "abc", and returns its result as text, including any output argument it was handed.
// Arguments such as 'b', "a" or "=" occur in "abc" or in the given sources, so a refusal cannot
// look like a plain miss.
std::vector<BlockedOperation> Operations()
{
    using Z = CCharz;
    // Refusal values vary by group: -1 for counts and positions, false for setters and
    // conversions, null for pointers, "" for returned objects, -2 for comparisons, *this for
    // operators and the box answer for the message calls; the text operations on paths still
    // refuse where their source is listed.
    return {
        // assignment and access
        {"AssignCharz", [](Z& z) { return ShowSelf(z, z = Z("x")); }, "*this"},
        {"AssignText", [](Z& z) { return ShowSelf(z, z = "x"); }, "*this"},
        {"AssignCString", [](Z& z) { return Show(z = CString("x")); }, "-1"},
        {"AssignChar", [](Z& z) { return ShowSelf(z, z = 'x'); }, "*this"},
        {"AssignNul", [](Z& z) { return ShowSelf(z, z = '\0'); }, "*this"},
        {"AssignInt", [](Z& z) { return ShowSelf(z, z = 5); }, "*this"},
        {"AssignLong", [](Z& z) { return ShowSelf(z, z = 5L); }, "*this"},
        {"AssignUnsignedLong", [](Z& z) { return ShowSelf(z, z = 5UL); }, "*this"},
        {"AssignBool", [](Z& z) { return ShowSelf(z, z = true); }, "*this"},
        {"AssignDouble", [](Z& z) { return ShowSelf(z, z = 2.5); }, "*this"},
        {"AssignFloat", [](Z& z) { return ShowSelf(z, z = 2.5f); }, "*this"},
        {"SetString", [](Z& z) { return Show(z.SetString("x")); }, "-1"},
        {"GetLength", [](Z& z) { return Show(z.GetLength()); }, "-1"},
        {"GetString", [](Z& z) { return Show(z.GetString()); }, "null"},
        {"Subscript",
         [](Z& z) {
             // The non-const subscript hands out a writable reference; the test checks whether it
             // points into the text block, its terminator included, or somewhere else.
             const char& ch = z[0];
             const bool bInText = z.m_str && &ch >= z.m_str && &ch <= z.m_str + z.m_len;
             // A refused subscript must yield a NUL that lies outside the text, so writing through
             // the reference cannot change the blocked object.
             return bInText ? "a character of the text" : "NUL " + Show(ch == '\0') + ", outside the text";
         },
         "NUL true, outside the text"},
        {"SubscriptConst", [](Z& z) { return Show(static_cast<int>(static_cast<const Z&>(z)[0])); }, "0"},
        {"GetAt", [](Z& z) { return Show(static_cast<int>(z.GetAt(0))); }, "0"},
        {"IsEmpty", [](Z& z) { return Show(z.IsEmpty()); }, "false"},
        {"SetNoCase", [](Z& z) { return Show(z.SetNoCase(true)); }, "false"},
        {"SetDigits", [](Z& z) { return Show(z.SetDigits(4)); }, "-1"},
        {"CopyToBuffer",
         [](Z& z) {
             // The buffer holds "kept" beforehand, so a refused CopyTo that wrote anything, even
             // an empty string, would show in the result.
             char buffer[8] = "kept";
             const std::string result = Show(z.CopyTo(buffer));
             return result + " " + Show(static_cast<const char*>(buffer));
         },
         "false 'kept'"},
        {"CopyToCharz",
         [](Z& z) {
             // A working destination object with its own text; a refused copy must leave its text
             // as it was.
             Z dest("kept");
             const std::string result = Show(z.CopyTo(dest));
             return result + " " + Show(dest);
         },
         "false text:'kept'"},
        {"CopyToCString",
         [](Z& z) {
             // Same check for a CString destination; its text is read back through GetString.
             CString dest("kept");
             const std::string result = Show(z.CopyTo(dest));
             return result + " " + Show(dest.GetString());
         },
         "false 'kept'"},
        {"CopyToChar",
         [](Z& z) {
             // A preset 'k' shows that the single-character CopyTo did not write a NUL or anything
             // else.
             char ch = 'k';
             const std::string result = Show(z.CopyTo(ch));
             return result + " " + std::string(1, ch);
         },
         "false k"},

        // searching
        {"FindChar", [](Z& z) { return Show(z.Find(0, 'b')); }, "-1"},
        {"FindOneOf", [](Z& z) { return Show(z.FindOneOf(0, "b")); }, "-1"},
        {"FindOneOfCharz", [](Z& z) { return Show(z.FindOneOf(0, Z("b"))); }, "-1"},
        {"FindNoneOf", [](Z& z) { return Show(z.FindNoneOf(0, "b")); }, "-1"},
        {"FindNoneOfCharz", [](Z& z) { return Show(z.FindNoneOf(0, Z("b"))); }, "-1"},
        {"FindText", [](Z& z) { return Show(z.Find(0, "b")); }, "-1"},
        {"FindCharz", [](Z& z) { return Show(z.Find(0, Z("b"))); }, "-1"},
        {"FindNullText", [](Z& z) { return Show(z.Find(0, static_cast<const char*>(nullptr))); }, "-1"},
        {"FindEnd", [](Z& z) { return Show(z.FindEnd(0, "b")); }, "-1"},
        {"FindEndCharz", [](Z& z) { return Show(z.FindEnd(0, Z("b"))); }, "-1"},
        {"FindPattern", [](Z& z) { return Show(z.FindPattern(0, "b*", true)); }, "-1"},
        {"FindPatternCharz", [](Z& z) { return Show(z.FindPattern(0, Z("b*"), false)); }, "-1"},
        {"ReverseFindChar", [](Z& z) { return Show(z.ReverseFind(0, 'b')); }, "-1"},
        {"ReverseFindOneOf", [](Z& z) { return Show(z.ReverseFindOneOf(0, "b")); }, "-1"},
        {"ReverseFindOneOfCharz", [](Z& z) { return Show(z.ReverseFindOneOf(0, Z("b"))); }, "-1"},
        {"ReverseFindNoneOf", [](Z& z) { return Show(z.ReverseFindNoneOf(0, "b")); }, "-1"},
        {"ReverseFindNoneOfCharz", [](Z& z) { return Show(z.ReverseFindNoneOf(0, Z("b"))); }, "-1"},
        {"ReverseFindText", [](Z& z) { return Show(z.ReverseFind(0, "b")); }, "-1"},
        {"ReverseFindCharz", [](Z& z) { return Show(z.ReverseFind(0, Z("b"))); }, "-1"},
        {"ReverseFindEnd", [](Z& z) { return Show(z.ReverseFindEnd(0, "b")); }, "-1"},
        {"ReverseFindEndCharz", [](Z& z) { return Show(z.ReverseFindEnd(0, Z("b"))); }, "-1"},
        {"ReverseFindPattern", [](Z& z) { return Show(z.ReverseFindPattern(0, "b*", true)); }, "-1"},
        {"ReverseFindPatternCharz", [](Z& z) { return Show(z.ReverseFindPattern(0, Z("b*"), false)); }, "-1"},
        {"FindWildcard", [](Z& z) { return Show(z.FindWildcard("b", true)); }, "-1"},
        {"FindWildcardCharz", [](Z& z) { return Show(z.FindWildcard(Z("b"), false)); }, "-1"},
        {"ContainsWildcard", [](Z& z) { return Show(z.ContainsWildcard("b", true)); }, "false"},
        {"ContainsWildcardCharz", [](Z& z) { return Show(z.ContainsWildcard(Z("b"), false)); }, "false"},
        {"FindBackChar", [](Z& z) { return Show(z.FindBack(2, 'b')); }, "-1"},
        {"FindBackOneOf", [](Z& z) { return Show(z.FindBackOneOf(2, "b")); }, "-1"},
        {"FindBackOneOfCharz", [](Z& z) { return Show(z.FindBackOneOf(2, Z("b"))); }, "-1"},
        {"FindBackNoneOf", [](Z& z) { return Show(z.FindBackNoneOf(2, "b")); }, "-1"},
        {"FindBackNoneOfCharz", [](Z& z) { return Show(z.FindBackNoneOf(2, Z("b"))); }, "-1"},
        {"FindBackText", [](Z& z) { return Show(z.FindBack(2, "b")); }, "-1"},
        {"FindBackCharz", [](Z& z) { return Show(z.FindBack(2, Z("b"))); }, "-1"},
        {"FindBackEnd", [](Z& z) { return Show(z.FindBackEnd(2, "b")); }, "-1"},
        {"FindBackEndCharz", [](Z& z) { return Show(z.FindBackEnd(2, Z("b"))); }, "-1"},
        {"FindNext", [](Z& z) { return Show(z.FindNext()); }, "-1"},
        {"Count", [](Z& z) { return Show(z.Count('b')); }, "-1"},

        // tables of cells
        {"SetTable", [](Z& z) { return Show(z.SetTable("a\tb\r")); }, "-1"},
        {"SetTableCharz", [](Z& z) { return Show(z.SetTable(Z("a\tb\r"))); }, "-1"},
        {"GetCell", [](Z& z) { return Show(z.GetCell(0, 0)); }, "text:''"},
        {"FindCell", [](Z& z) { return Show(z.FindCell("a")); }, "-1"},
        {"FindCellCharz", [](Z& z) { return Show(z.FindCell(Z("a"))); }, "-1"},
        {"CountTabs", [](Z& z) { return Show(z.CountTabs(0)); }, "-1"},

        // appending; even what would add nothing is refused
        {"AddCharz", [](Z& z) { return ShowSelf(z, z += Z("cd")); }, "*this"},
        {"AddCString", [](Z& z) { return ShowSelf(z, z += CString("cd")); }, "*this"},
        {"AddText", [](Z& z) { return ShowSelf(z, z += "cd"); }, "*this"},
        {"AddEmptyText", [](Z& z) { return ShowSelf(z, z += ""); }, "*this"},
        {"AddChar", [](Z& z) { return ShowSelf(z, z += 'c'); }, "*this"},
        {"AddNul", [](Z& z) { return ShowSelf(z, z += '\0'); }, "*this"},
        {"AddInt", [](Z& z) { return ShowSelf(z, z += 5); }, "*this"},
        {"AddLong", [](Z& z) { return ShowSelf(z, z += 5L); }, "*this"},
        {"AddUnsignedLong", [](Z& z) { return ShowSelf(z, z += 5UL); }, "*this"},
        {"AddDouble", [](Z& z) { return ShowSelf(z, z += 2.5); }, "*this"},
        {"AddFloat", [](Z& z) { return ShowSelf(z, z += 2.5f); }, "*this"},
        {"AddBool", [](Z& z) { return ShowSelf(z, z += true); }, "*this"},
        {"AppendText", [](Z& z) { z.Append("cd"); return kNothing; }, kNothing},
        {"AppendCharz", [](Z& z) { z.Append(Z("cd")); return kNothing; }, kNothing},
        {"AppendCString", [](Z& z) { z.Append(CString("cd")); return kNothing; }, kNothing},
        {"AppendInt", [](Z& z) { z.Append(5); return kNothing; }, kNothing},
        {"AppendLong", [](Z& z) { z.Append(5L); return kNothing; }, kNothing},
        {"AppendUnsignedLong", [](Z& z) { z.Append(5UL); return kNothing; }, kNothing},
        {"AppendCharacter", [](Z& z) { z.Append('c'); return kNothing; }, kNothing},
        {"AppendDouble", [](Z& z) { z.Append(2.5); return kNothing; }, kNothing},
        {"AppendFloat", [](Z& z) { z.Append(2.5f); return kNothing; }, kNothing},
        {"AppendBool", [](Z& z) { z.Append(false); return kNothing; }, kNothing},
        {"AppendChar", [](Z& z) { return Show(z.AppendChar('c')); }, "-1"},
        {"AppendCharNul", [](Z& z) { return Show(z.AppendChar('\0')); }, "-1"},

        // arithmetic-like operators; the set is checked only after the state
        {"DropLast", [](Z& z) { return ShowSelf(z, z -= 1); }, "*this"},
        {"Repeat", [](Z& z) { return ShowSelf(z, z *= 3); }, "*this"},
        {"KeepSet", [](Z& z) { return ShowSelf(z, z &= "a"); }, "*this"},
        {"KeepSetCharz", [](Z& z) { return ShowSelf(z, z &= Z("a")); }, "*this"},
        {"RemoveSet", [](Z& z) { return ShowSelf(z, z -= "a"); }, "*this"},
        {"RemoveNullSet", [](Z& z) { return ShowSelf(z, z -= static_cast<const char*>(nullptr)); }, "*this"},
        {"RemoveSetCharz", [](Z& z) { return ShowSelf(z, z -= Z("a")); }, "*this"},

        // comparison
        {"CompareCharz", [](Z& z) { return Show(z.Compare(Z("abc"))); }, "-2"},
        {"CompareText", [](Z& z) { return Show(z.Compare("abc")); }, "-2"},
        {"CompareCString", [](Z& z) { return Show(z.Compare(CString("abc"))); }, "-2"},

        // substrings by position
        {"SetMidText", [](Z& z) { return Show(z.SetMid("abcdef", 1, 3)); }, "-1"},
        {"SetMidCharz", [](Z& z) { return Show(z.SetMid(Z("abcdef"), 1, 3)); }, "-1"},
        {"SetMidCString", [](Z& z) { return Show(z.SetMid(CString("abcdef"), 1, 3)); }, "-1"},
        {"SetCharz", [](Z& z) { return Show(z.Set(Z("abc"))); }, "-1"},
        {"SetCString", [](Z& z) { return Show(z.Set(CString("abc"))); }, "-1"},
        {"SetLeftText", [](Z& z) { return Show(z.SetLeft("abc", 1)); }, "-1"},
        {"SetLeftCharz", [](Z& z) { return Show(z.SetLeft(Z("abc"), 1)); }, "-1"},
        {"SetRightText", [](Z& z) { return Show(z.SetRight("abc", 1)); }, "-1"},
        {"SetRightCharz", [](Z& z) { return Show(z.SetRight(Z("abc"), 1)); }, "-1"},
        {"SetMidCountText", [](Z& z) { return Show(z.SetMidCount("abc", 0, 1)); }, "-1"},
        {"SetMidCountCharz", [](Z& z) { return Show(z.SetMidCount(Z("abc"), 0, 1)); }, "-1"},
        {"RangeOperator", [](Z& z) { return Show(static_cast<const Z&>(z)(1.3)); }, kCopy},

        // cutting and folding
        {"Delete", [](Z& z) { return Show(z.Delete(0, 1)); }, "-1"},
        {"Truncate", [](Z& z) { return Show(z.Truncate(1)); }, "-1"},
        {"ShortenBy", [](Z& z) { return Show(z.ShortenBy(-1)); }, "-1"},
        {"KeepRange", [](Z& z) { return Show(z.KeepRange(0, 1)); }, "-1"},
        {"KeepFrom", [](Z& z) { return Show(z.KeepFrom(1)); }, "-1"},
        {"KeepMidCount", [](Z& z) { return Show(z.KeepMidCount(0, 1)); }, "-1"},
        {"MakeUpper", [](Z& z) { z.MakeUpper(); return kNothing; }, kNothing},
        {"MakeLower", [](Z& z) { z.MakeLower(0, 2); return kNothing; }, kNothing},
        {"MakeReverse", [](Z& z) { z.MakeReverse(); return kNothing; }, kNothing},

        // character sets
        {"KeepChars", [](Z& z) { return Show(z.KeepChars(0, "a")); }, "-1"},
        {"KeepCharsCharz", [](Z& z) { return Show(z.KeepChars(0, Z("a"))); }, "-1"},
        {"RemoveChars", [](Z& z) { return Show(z.RemoveChars(0, "a")); }, "-1"},
        {"RemoveCharsCharz", [](Z& z) { return Show(z.RemoveChars(0, Z("a"))); }, "-1"},
        {"KeepCharsInRange", [](Z& z) { return Show(z.KeepChars(0, -1, "a")); }, "-1"},
        {"RemoveCharsInRange", [](Z& z) { return Show(z.RemoveChars(0, -1, "a")); }, "-1"},
        {"SetKeepCharsText", [](Z& z) { return Show(z.SetKeepChars("abc", 0, -1, "a")); }, "-1"},
        {"SetKeepCharsCharz", [](Z& z) { return Show(z.SetKeepChars(Z("A C"), 0, -1, "A")); }, "-1"},
        {"SetKeepCharsCharzCharz", [](Z& z) { return Show(z.SetKeepChars(Z("A C"), 0, -1, Z(" "))); }, "-1"},
        {"SetRemoveCharsText", [](Z& z) { return Show(z.SetRemoveChars("abc", 0, -1, "a")); }, "-1"},
        {"SetRemoveCharsCharz", [](Z& z) { return Show(z.SetRemoveChars(Z("A C"), 0, -1, "A")); }, "-1"},
        {"SetRemoveCharsCharzCharz", [](Z& z) { return Show(z.SetRemoveChars(Z("A C"), 0, -1, Z(" "))); }, "-1"},

        // numbers out of the text; the value given back says "unreadable" too
        {"GetInt",
         [](Z& z) {
             // nEnd starts at 7, so a refused GetInt must leave the end position unwritten.
             int nEnd = 7;
             const std::string result = Show(z.GetInt(0, nEnd));
             return result + " end " + Show(nEnd);
         },
         "-1 end 7"},
        {"GetLong", [](Z& z) { return Show(z.GetLong(0)); }, "-1"},
        {"GetDouble", [](Z& z) { return Show(z.GetDouble(0)); }, "-1"},
        {"GetFloat", [](Z& z) { return Show(z.GetFloat(0)); }, "-1"},
        {"GetValueInt",
         [](Z& z) {
             // n starts at 7, and the expected " value -1" shows that the int GetValue writes -1
             // into its argument as well as returning -1.
             int n = 7;
             const std::string result = Show(z.GetValue(n));
             return result + " value " + Show(n);
         },
         "-1 value -1"},
        {"GetValueLong",
         [](Z& z) {
             // The long, unsigned long, double and float GetValue overloads return false but still
             // store -1 in their argument.
             long n = 0;
             const std::string result = Show(z.GetValue(n));
             return result + " value " + Show(n);
         },
         "false value -1"},
        {"GetValueUnsignedLong",
         [](Z& z) {
             unsigned long n = 0;
             const std::string result = Show(z.GetValue(n));
             // An unsigned long holding -1 is ULONG_MAX; converted to long it prints as -1 again,
             // so all the value cases share the same text.
             return result + " value " + Show(static_cast<long>(n));
         },
         "false value -1"},
        {"GetValueDouble",
         [](Z& z) {
             // The double starts at 0, so the " value -1" proves the overload wrote to it.
             double d = 0;
             const std::string result = Show(z.GetValue(d));
             return result + " value " + Show(d);
         },
         "false value -1"},
        {"GetValueFloat",
         [](Z& z) {
             float f = 0;
             const std::string result = Show(z.GetValue(f));
             return result + " value " + Show(f);
         },
         "false value -1"},
        {"GetValueBool",
         [](Z& z) {
             // b starts as true, so " value false" shows the refused call overwrote it with false.
             bool b = true;
             const std::string result = Show(z.GetValue(b));
             return result + " value " + Show(b);
         },
         "false value false"},

        // insertion
        {"InsertText", [](Z& z) { return Show(z.Insert("x", 0)); }, "-1"},
        {"InsertNullText", [](Z& z) { return Show(z.Insert(static_cast<const char*>(nullptr), 0)); }, "-1"},
        {"InsertCharz", [](Z& z) { return Show(z.Insert(Z("x"), 0)); }, "-1"},
        {"InsertCString", [](Z& z) { return Show(z.Insert(CString("x"), 0)); }, "-1"},
        {"InsertChar", [](Z& z) { return Show(z.InsertChar('x', 0)); }, "-1"},
        {"InsertInt", [](Z& z) { return Show(z.Insert(5, 0)); }, "-1"},
        {"InsertLong", [](Z& z) { return Show(z.Insert(5L, 0)); }, "-1"},
        {"InsertUnsignedLong", [](Z& z) { return Show(z.Insert(5UL, 0)); }, "-1"},
        {"InsertDouble", [](Z& z) { return Show(z.Insert(1.5, 0)); }, "-1"},
        {"InsertFloat", [](Z& z) { return Show(z.Insert(1.5f, 0)); }, "-1"},
        {"InsertBool", [](Z& z) { return Show(z.Insert(true, 0)); }, "-1"},

        // replacement
        {"ReplaceRangeText", [](Z& z) { return Show(z.ReplaceRange(0, 1, "x")); }, "-1"},
        {"ReplaceRangeCharz", [](Z& z) { return Show(z.ReplaceRange(0, 1, Z("XX"))); }, "-1"},
        {"ReplaceTextText", [](Z& z) { return Show(z.Replace(0, "a", "x")); }, "-1"},
        {"ReplaceTextCharz", [](Z& z) { return Show(z.Replace(0, "a", Z("x"))); }, "-1"},
        {"ReplaceCharzText", [](Z& z) { return Show(z.Replace(0, Z("a"), "x")); }, "-1"},
        {"ReplaceCharzCharz", [](Z& z) { return Show(z.Replace(0, Z("b"), Z("XX"))); }, "-1"},
        {"ReplaceChar", [](Z& z) { return Show(z.ReplaceChar('a', 'b')); }, "-1"},
        {"ReplaceAllText", [](Z& z) { return Show(z.ReplaceAll("a", "b")); }, "-1"},
        {"ReplaceAllCString", [](Z& z) { return Show(z.ReplaceAll(CString("a"), CString("b"))); }, "-1"},
        {"ReplaceAllCharz", [](Z& z) { return Show(z.ReplaceAll(Z("b"), Z("XX"))); }, "-1"},

        // removal, trimming, keeping up to a delimiter
        {"RemoveChar", [](Z& z) { return Show(z.Remove('a')); }, "-1"},
        {"RemoveText", [](Z& z) { return Show(z.Remove("a")); }, "-1"},
        {"RemoveNullText", [](Z& z) { return Show(z.Remove(static_cast<const char*>(nullptr))); }, "-1"},
        {"RemoveCString", [](Z& z) { return Show(z.Remove(CString("a"))); }, "-1"},
        {"RemoveCharz", [](Z& z) { return Show(z.Remove(Z("a"))); }, "-1"},
        {"TrimLeft", [](Z& z) { return Show(z.TrimLeft()); }, "-1"},
        {"TrimLeftTabs", [](Z& z) { return Show(z.TrimLeftTabs()); }, "-1"},
        {"TrimRight", [](Z& z) { return Show(z.TrimRight()); }, "-1"},
        {"TrimRightTabs", [](Z& z) { return Show(z.TrimRightTabs()); }, "-1"},
        {"KeepUpToChar", [](Z& z) { return Show(z.KeepUpTo(0, 'a')); }, "-1"},
        {"KeepUpToText", [](Z& z) { return Show(z.KeepUpTo(0, "a")); }, "-1"},
        {"KeepUpToCharz", [](Z& z) { return Show(z.KeepUpTo(0, Z("a"))); }, "-1"},

        // extraction; the state message comes before any check of the delimiter
        {"SetUpToChar", [](Z& z) { return Show(z.SetUpTo("a=b", 0, '=')); }, "-1"},
        {"SetUpToCharCharz", [](Z& z) { return Show(z.SetUpTo(Z("a=b"), 0, '=')); }, "-1"},
        {"SetUpToText", [](Z& z) { return Show(z.SetUpTo("a=b", 0, "=")); }, "-1"},
        {"SetUpToNullText", [](Z& z) { return Show(z.SetUpTo("a=b", 0, static_cast<const char*>(nullptr))); }, "-1"},
        {"SetUpToCharzText", [](Z& z) { return Show(z.SetUpTo(Z("a=b"), 0, "=")); }, "-1"},
        {"SetUpToCharzCharz", [](Z& z) { return Show(z.SetUpTo(Z("a=b"), 0, Z("="))); }, "-1"},
        {"SetUpToLast", [](Z& z) { return Show(z.SetUpToLast("a=b", 0, '=')); }, "-1"},
        {"SetUpToLastCharz", [](Z& z) { return Show(z.SetUpToLast(Z("a=b"), 0, '=')); }, "-1"},
        {"SetFromChar", [](Z& z) { return Show(z.SetFrom("a=b", 0, '=')); }, "-1"},
        {"SetFromCharCharz", [](Z& z) { return Show(z.SetFrom(Z("a=b"), 0, '=')); }, "-1"},
        {"SetFromText", [](Z& z) { return Show(z.SetFrom("a=b", 0, "=")); }, "-1"},
        {"SetFromTextCharzText", [](Z& z) { return Show(z.SetFrom("a=b", 0, Z("="))); }, "-1"},
        {"SetFromCharzText", [](Z& z) { return Show(z.SetFrom(Z("a=b"), 0, "=")); }, "-1"},
        {"SetFromCharzCharz", [](Z& z) { return Show(z.SetFrom(Z("a=b"), 0, Z("="))); }, "-1"},
        {"SetFromLastChar", [](Z& z) { return Show(z.SetFromLast("a=b", 0, '=')); }, "-1"},
        {"SetFromLastCharCharz", [](Z& z) { return Show(z.SetFromLast(Z("a=b"), 0, '=')); }, "-1"},
        {"SetFromLastText", [](Z& z) { return Show(z.SetFromLast("a=b", 0, "=")); }, "-1"},
        {"SetFromLastTextCharzText", [](Z& z) { return Show(z.SetFromLast("a=b", 0, Z("="))); }, "-1"},
        {"SetFromLastCharzText", [](Z& z) { return Show(z.SetFromLast(Z("a=b"), 0, "=")); }, "-1"},
        {"SetFromLastCharzCharz", [](Z& z) { return Show(z.SetFromLast(Z("a=b"), 0, Z("="))); }, "-1"},
        {"SetFromInChar", [](Z& z) { return Show(z.SetFromIn("a=b", 0, -1, '=')); }, "-1"},
        {"SetFromInCharCharz", [](Z& z) { return Show(z.SetFromIn(Z("a=b"), 0, -1, '=')); }, "-1"},
        {"SetFromInText", [](Z& z) { return Show(z.SetFromIn("a=b", 0, -1, "=")); }, "-1"},
        {"SetFromInTextCharzText", [](Z& z) { return Show(z.SetFromIn("a=b", 0, -1, Z("="))); }, "-1"},
        {"SetFromInCharzText", [](Z& z) { return Show(z.SetFromIn(Z("a=b"), 0, -1, "=")); }, "-1"},
        {"SetFromInCharzCharz", [](Z& z) { return Show(z.SetFromIn(Z("a=b"), 0, -1, Z("="))); }, "-1"},
        {"SetFromLastInChar", [](Z& z) { return Show(z.SetFromLastIn("a=b", 0, -1, '=')); }, "-1"},
        {"SetFromLastInCharCharz", [](Z& z) { return Show(z.SetFromLastIn(Z("a=b"), 0, -1, '=')); }, "-1"},
        {"SetFromLastInText", [](Z& z) { return Show(z.SetFromLastIn("a=b", 0, -1, "=")); }, "-1"},
        {"SetFromLastInTextCharzText", [](Z& z) { return Show(z.SetFromLastIn("a=b", 0, -1, Z("="))); }, "-1"},
        {"SetFromLastInCharzText", [](Z& z) { return Show(z.SetFromLastIn(Z("a=b"), 0, -1, "=")); }, "-1"},
        {"SetFromLastInCharzCharz", [](Z& z) { return Show(z.SetFromLastIn(Z("a=b"), 0, -1, Z("="))); }, "-1"},
        {"SetFromCountChar", [](Z& z) { return Show(z.SetFromCount("a=b", 0, 1, '=')); }, "-1"},
        {"SetFromCountCharCharz", [](Z& z) { return Show(z.SetFromCount(Z("a=b"), 0, 1, '=')); }, "-1"},
        {"SetFromCountText", [](Z& z) { return Show(z.SetFromCount("a=b", 0, 1, "=")); }, "-1"},
        {"SetFromCountTextCharzText", [](Z& z) { return Show(z.SetFromCount("a=b", 0, 1, Z("="))); }, "-1"},
        {"SetFromCountCharzText", [](Z& z) { return Show(z.SetFromCount(Z("a=b"), 0, 1, "=")); }, "-1"},
        {"SetFromCountCharzCharz", [](Z& z) { return Show(z.SetFromCount(Z("a=b"), 0, 1, Z("="))); }, "-1"},
        {"SetFromLastCountChar", [](Z& z) { return Show(z.SetFromLastCount("a=b", 0, 1, '=')); }, "-1"},
        {"SetFromLastCountCharCharz", [](Z& z) { return Show(z.SetFromLastCount(Z("a=b"), 0, 1, '=')); }, "-1"},
        {"SetFromLastCountText", [](Z& z) { return Show(z.SetFromLastCount("a=b", 0, 1, "=")); }, "-1"},
        {"SetFromLastCountTextCharzText", [](Z& z) { return Show(z.SetFromLastCount("a=b", 0, 1, Z("="))); },
         "-1"},
        {"SetFromLastCountCharzText", [](Z& z) { return Show(z.SetFromLastCount(Z("a=b"), 0, 1, "=")); }, "-1"},
        {"SetFromLastCountCharzCharz", [](Z& z) { return Show(z.SetFromLastCount(Z("a=b"), 0, 1, Z("="))); },
         "-1"},
        {"SetBetweenTTT", [](Z& z) { return Show(z.SetBetween("a=b", 0, "a", "b")); }, "-1"},
        {"SetBetweenTTZ", [](Z& z) { return Show(z.SetBetween("a=b", 0, "a", Z("b"))); }, "-1"},
        {"SetBetweenTZT", [](Z& z) { return Show(z.SetBetween("a=b", 0, Z("a"), "b")); }, "-1"},
        {"SetBetweenTZZ", [](Z& z) { return Show(z.SetBetween("a=b", 0, Z("a"), Z("b"))); }, "-1"},
        {"SetBetweenZTT", [](Z& z) { return Show(z.SetBetween(Z("a=b"), 0, "a", "b")); }, "-1"},
        {"SetBetweenZTZ", [](Z& z) { return Show(z.SetBetween(Z("a=b"), 0, "a", Z("b"))); }, "-1"},
        {"SetBetweenZZT", [](Z& z) { return Show(z.SetBetween(Z("a=b"), 0, Z("a"), "b")); }, "-1"},
        {"SetBetweenZZZ", [](Z& z) { return Show(z.SetBetween(Z("a=b"), 0, Z("a"), Z("b"))); }, "-1"},
        {"SetBetweenLastTTT", [](Z& z) { return Show(z.SetBetweenLast("a=b", 0, "a", "b")); }, "-1"},
        {"SetBetweenLastZTT", [](Z& z) { return Show(z.SetBetweenLast(Z("a=b"), 0, "a", "b")); }, "-1"},
        {"SetBetweenLastZZZ", [](Z& z) { return Show(z.SetBetweenLast(Z("a=b"), 0, Z("a"), Z("b"))); }, "-1"},
        {"SetBetweenChars", [](Z& z) { return Show(z.SetBetween("a=b", 0, 'a', 'b')); }, "-1"},
        {"SetBetweenCharsCharz", [](Z& z) { return Show(z.SetBetween(Z("a=b"), 0, 'a', 'b')); }, "-1"},

        // conversions and formatting
        {"SetHex", [](Z& z) { return Show(z.SetHex(1, true, true)); }, "false"},
        {"FormatHex", [](Z& z) { return Show(z.FormatHex(1, true, true)); }, "false"},
        {"SetRoman", [](Z& z) { return Show(z.SetRoman(1)); }, "false"},
        {"Format", [](Z& z) { return Show(z.Format("%d", 1)); }, "-1"},
        {"SetFourCC", [](Z& z) { return Show(z.SetFourCC(0x41)); }, "false"},
        {"GetFourCC", [](Z& z) { return Show(z.GetFourCC()); }, "0"},

        // dates, writing
        {"FormatTime", [](Z& z) { return Show(z.FormatTime("%d", kMoment)); }, "false"},
        {"FormatTimeNow", [](Z& z) { return Show(z.FormatTimeNow("%d")); }, "false"},
        {"SetDateNow", [](Z& z) { return Show(z.SetDateNow()); }, "false"},
        {"SetDateTimeNow", [](Z& z) { return Show(z.SetDateTimeNow()); }, "false"},
        {"SetDate", [](Z& z) { return Show(z.SetDate(1, 1, 2002)); }, "false"},
        {"SetDateTime", [](Z& z) { return Show(z.SetDateTime(1, 1, 2002, 0, 0, 0)); }, "false"},
        {"FormatDate", [](Z& z) { return Show(z.FormatDate("%d", 1, 1, 2002)); }, "false"},
        {"FormatDateTime", [](Z& z) { return Show(z.FormatDate("%d", 1, 1, 2002, 1, 2, 3)); }, "false"},
        {"FormatDateTm", [](Z& z) { return Show(z.FormatDate("%d", static_cast<const std::tm*>(nullptr))); },
         "false"},

        // dates, reading
        {"GetDay", [](Z& z) { return Show(z.GetDay()); }, "-1"},
        {"GetMonth", [](Z& z) { return Show(z.GetMonth()); }, "-1"},
        {"GetMonthName", [](Z& z) { return Show(z.GetMonthName(true)); }, "null"},
        {"GetYear", [](Z& z) { return Show(z.GetYear()); }, "-1"},
        {"GetHour", [](Z& z) { return Show(z.GetHour()); }, "-1"},
        {"GetMinute", [](Z& z) { return Show(z.GetMinute()); }, "-1"},
        {"GetSecond", [](Z& z) { return Show(z.GetSecond()); }, "-1"},
        {"GetWeekday", [](Z& z) { return Show(z.GetWeekday()); }, "-1"},
        {"GetWeekdayName", [](Z& z) { return Show(z.GetWeekdayName(false)); }, "null"},
        {"GetDayOfYear", [](Z& z) { return Show(z.GetDayOfYear()); }, "-1"},
        {"GetTime", [](Z& z) { return Show(static_cast<long long>(z.GetTime())); }, "-1"},

        // dates, changing
        {"SetDay", [](Z& z) { return Show(z.SetDay(1)); }, "false"},
        {"SetMonth", [](Z& z) { return Show(z.SetMonth(1)); }, "false"},
        {"SetYear", [](Z& z) { return Show(z.SetYear(1)); }, "false"},
        {"SetHour", [](Z& z) { return Show(z.SetHour(1)); }, "false"},
        {"SetMinute", [](Z& z) { return Show(z.SetMinute(1)); }, "false"},
        {"SetSecond", [](Z& z) { return Show(z.SetSecond(1)); }, "false"},

        // date arithmetic
        {"DiffSecondsTime", [](Z& z) { return Show(z.DiffSeconds(kMoment)); }, "-1"},
        {"DiffSecondsText", [](Z& z) { return Show(z.DiffSeconds("26.10.2002")); }, "-1"},
        {"DiffSecondsCharz", [](Z& z) { return Show(z.DiffSeconds(Z("26.10.2002"))); }, "-1"},
        {"DiffMinutesTime", [](Z& z) { return Show(z.DiffMinutes(kMoment)); }, "-1"},
        {"DiffMinutesText", [](Z& z) { return Show(z.DiffMinutes("26.10.2002")); }, "-1"},
        {"DiffMinutesCharz", [](Z& z) { return Show(z.DiffMinutes(Z("26.10.2002"))); }, "-1"},
        {"DiffHoursTime", [](Z& z) { return Show(z.DiffHours(kMoment)); }, "-1"},
        {"DiffHoursText", [](Z& z) { return Show(z.DiffHours("26.10.2002")); }, "-1"},
        {"DiffHoursCharz", [](Z& z) { return Show(z.DiffHours(Z("26.10.2002"))); }, "-1"},
        {"DiffDaysTime", [](Z& z) { return Show(z.DiffDays(kMoment)); }, "-1"},
        {"DiffDaysText", [](Z& z) { return Show(z.DiffDays("26.10.2002")); }, "-1"},
        {"DiffDaysCharz", [](Z& z) { return Show(z.DiffDays(Z("26.10.2002"))); }, "-1"},
        {"DiffYearsText", [](Z& z) { return Show(z.DiffYears("26.10.2002")); }, "-1"},
        {"DiffYearsCharz", [](Z& z) { return Show(z.DiffYears(Z("26.10.2002"))); }, "-1"},
        {"DiffMonthsText", [](Z& z) { return Show(z.DiffMonths("26.10.2002")); }, "-1"},
        {"DiffMonthsCharz", [](Z& z) { return Show(z.DiffMonths(Z("26.10.2002"))); }, "-1"},
        {"CompareDateTime", [](Z& z) { return Show(z.CompareDate(kMoment)); }, "-2"},
        {"CompareDateText", [](Z& z) { return Show(z.CompareDate("26.10.2002")); }, "-2"},
        {"CompareDateCharz", [](Z& z) { return Show(z.CompareDate(Z("26.10.2002"))); }, "-2"},

        // message boxes: the state message takes the place of the text
        {"ShowMessage", [](Z& z) { return Show(z.ShowMessage(MB_OK | MB_ICONINFORMATION)); }, kBoxAnswer},
        {"ShowWarning", [](Z& z) { return Show(z.ShowWarning()); }, kBoxAnswer},
        {"ShowInfo", [](Z& z) { return Show(z.ShowInfo()); }, kBoxAnswer},
        {"ShowError", [](Z& z) { return Show(z.ShowError()); }, kBoxAnswer},
        {"AskYesNo", [](Z& z) { return Show(z.AskYesNo()); }, "-1"},
        {"AskYesNoCancel", [](Z& z) { return Show(z.AskYesNoCancel()); }, "-1"},

        // paths: only the display operations refuse, the file operations work on the text
        {"ReduceToFolder", [](Z& z) { return Show(z.ReduceToFolder()); }, "false", "charz_path.cpp"},
        {"ShortenPath", [](Z& z) { return Show(z.ShortenPath(29)); }, "-1", "charz_path.cpp"},
        {"SetShortenedPath",
         [](Z& z) { return Show(z.SetShortenedPath(Z("/home/anna/sequenzen/bisulfit/ref_01.txt"), 29)); }, "-1",
         "charz_path.cpp"},

        // the value list
        {"SetSeparators", [](Z& z) { return Show(z.SetSeparators('}', '{')); }, "false", "charz_records.cpp"},
        {"GetRecordCount", [](Z& z) { return Show(z.GetRecordCount()); }, "-1", "charz_records.cpp"},
        {"AddRecord", [](Z& z) { return Show(z.AddRecord("X", 1)); }, "-1", "charz_records.cpp"},
        {"AddRecordCharz", [](Z& z) { return Show(z.AddRecord(Z("X"), 1)); }, "-1", "charz_records.cpp"},
        {"InsertRecord", [](Z& z) { return Show(z.InsertRecord(0, "X", 1)); }, "-1", "charz_records.cpp"},
        {"InsertRecordCharz", [](Z& z) { return Show(z.InsertRecord(0, Z("X"), 1)); }, "-1", "charz_records.cpp"},
        {"GetRecordValue", [](Z& z) { return Show(z.GetRecordValue(0)); }, "-1", "charz_records.cpp"},
        {"GetRecordLabel", [](Z& z) { return Show(z.GetRecordLabel(0)); }, "text:''", "charz_records.cpp"},
        {"SetRecordValue", [](Z& z) { return Show(z.SetRecordValue(0, 1)); }, "false", "charz_records.cpp"},
        {"SetRecordLabel", [](Z& z) { return Show(z.SetRecordLabel(0, "X")); }, "false", "charz_records.cpp"},
        {"SetRecordLabelCharz", [](Z& z) { return Show(z.SetRecordLabel(0, Z("X"))); }, "false",
         "charz_records.cpp"},
        {"FindRecord", [](Z& z) { return Show(z.FindRecord("X")); }, "-1", "charz_records.cpp"},
        {"FindRecordCharz", [](Z& z) { return Show(z.FindRecord(Z("X"))); }, "-1", "charz_records.cpp"},
        {"DeleteRecord", [](Z& z) { return Show(z.DeleteRecord(0)); }, "false", "charz_records.cpp"},
    };
}

// GoogleTest prints parameters with this in failure output and test listings; only the name is
// printed, since the std::function in the struct cannot be shown.
void PrintTo(const BlockedOperation& operation, std::ostream* os)
{
    *os << operation.name;
}

// ---- the blocked states ----------------------------------------------------------------------------

enum class Blocked {
    Error,        // an allocation failed: the text is gone
    Locked,       // GetBuffer handed the block out, and the caller wrote "abc" into it
    Silent,       // error state with m_bMsgBox 0: the same refusal without a box
    SilentLocked, // locked with m_bMsgBox 0
};

// Only the two states with boxes allowed; Prepare sets m_bMsgBox from this, and the test uses it
// to expect one box or none.
bool ShowsBoxes(Blocked state)
{
    return state == Blocked::Error || state == Blocked::Locked;
}

// Gives the suffix of the generated test names; the default branch covers SilentLocked, the last
// enumerator.
const char* StateName(Blocked state)
{
    switch (state) {
    case Blocked::Error: return "Error";
    case Blocked::Locked: return "Locked";
    case Blocked::Silent: return "Silent";
    default: return "SilentLocked";
    }
}

// Every member a refused operation must leave alone (the HTML builder state aside).
struct Snapshot {
    // Flags that steer search and sorting; a refused operation must not flip any of them.
    bool bError, bLocked, bSortRange, bNoCase;
    int nDigits, nLen;
    // The block address is compared as well, so a refused call that reallocated the block, even to
    // the same text, still fails.
    const void* pBlock;
    std::string text;
    // The record of the previous search that FindNext and similar calls rely on; Prepare fills it
    // through FindBack.
    int nLastFind, nLastStart;
    char chLastFind;
    // The search text is copied by value, so a refused call that freed or replaced it is seen by
    // content, not only by pointer.
    std::optional<std::string> lastFind;
    bool bLastFlag;
    int nLastPos;
    bool bMsgBox;
    char chRecSep, chFieldSep;

    // The defaulted comparison compares every member in order, so a new member added here is
    // checked without further code.
    bool operator==(const Snapshot&) const = default;
};

// Reads the members straight from the object, without calling any of its operations, so taking the
// snapshot cannot alter or unblock it.
Snapshot Snap(const CCharz& z)
{
    return {z.m_bError,      z.m_bLocked,
            z.m_bSortRange,  z.m_bNoCase,
            z.m_nDigits,     z.m_len,
            z.m_str,         Text(z),
            z.m_nLastFind,   z.m_nLastStart,
            z.m_chLastFind,  z.m_pszLastFind ? std::optional<std::string>(z.m_pszLastFind) : std::nullopt,
            z.m_bLastFlag,   z.m_nLastPos,
            z.m_bMsgBox,     z.m_chRecSep,
            z.m_chFieldSep};
}

// Gives a readable diff when the snapshots differ; characters are printed as numbers, since
// separators such as '\n' or '\r' would break the output line.
void PrintTo(const Snapshot& s, std::ostream* os)
{
    *os << "{error " << s.bError << ", locked " << s.bLocked << ", sort " << s.bSortRange << ", nocase "
        << s.bNoCase << ", digits " << s.nDigits << ", len " << s.nLen << ", block " << s.pBlock << ", text '"
        << s.text << "', search " << s.nLastFind << "/" << s.nLastStart << "/" << int(s.chLastFind) << "/"
        << (s.lastFind ? *s.lastFind : "null") << "/" << s.bLastFlag << "/" << s.nLastPos << ", msgbox "
        << s.bMsgBox << ", separators " << int(s.chRecSep) << " " << int(s.chFieldSep) << "}";
}

// An object with a record of an earlier search, separators of its own and a few flags set,
// so that a refused operation that touched any of them shows.
void Prepare(CCharz& z, Blocked state)
{
    // Searching backwards from position 2 for "bc" finds it at 1 and leaves a search record a
    // refused call must not overwrite; ASSERT here returns only from Prepare, so the caller wraps
    // it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(z.FindBack(2, "bc"), 1);
    // Separators differ from the defaults '\n' and '\r', so a refused call that reset them would
    // show in the snapshot.
    z.SetSeparators('#', ':');
    z.m_bSortRange = true;
    // Six digits instead of the default, for the same reason as the other preset values.
    z.SetDigits(6);
    // Both error states go through ForceErrorState, which drops the text; the locked states keep
    // their text.
    if (state == Blocked::Error || state == Blocked::Silent) {
        ForceErrorState(z);
        ASSERT_TRUE(z.m_bError);
    } else {
        // GetBuffer without ReleaseBuffer leaves the object locked; the caller then writes into
        // the block it was handed, as a real caller would.
        char* buffer = z.GetBuffer(3);
        ASSERT_NE(buffer, nullptr);
        // Three bytes without a terminator; the block already held "abc", and after ReleaseBuffer
        // the text must still read "abc".
        std::memcpy(buffer, "abc", 3);
    }
    // Set as the last step, so that the silent states differ from the boxed ones in this flag
    // alone and the prepared members are the same for both.
    z.m_bMsgBox = ShowsBoxes(state);
}

// Resolves the markers against the prepared object before the call runs: the recorder's answer or
// 0 for the box calls, and for the range operator a copy of the current text.
std::string Expected(const BlockedOperation& operation, Blocked state, const CCharz& z)
{
    if (operation.refused == kBoxAnswer)
        return Show(ShowsBoxes(state) ? kAnswer : 0);
    // Error states have no block, so their copy has empty text; the locked states copy "abc".
    if (operation.refused == kCopy)
        return "text:'" + (z.m_str ? Text(z) : std::string()) + "'"; // an object without a block copies as ""
    return operation.refused;
}

class CharzBlocked : public testing::TestWithParam<std::tuple<BlockedOperation, Blocked>> {};

TEST_P(CharzBlocked, RefusesWithTheStateMessageAndChangesNothing)
{
    // The operation and the state come from the cross product built by INSTANTIATE_TEST_SUITE_P
    // below.
    const auto& [operation, state] = GetParam();
    CCharz z("abc");
    ASSERT_NO_FATAL_FAILURE(Prepare(z, state));
    // Taken after Prepare and before the call, so the comparison covers only what the operation
    // itself did.
    const Snapshot before = Snap(z);
    const std::string expected = Expected(operation, state, z);

    // The recorder is installed after Prepare, so only boxes shown by the operation itself are
    // counted.
    MessageRecorder boxes(kAnswer);
    EXPECT_EQ(operation.call(z), expected);

    if (ShowsBoxes(state)) {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_THAT(boxes.last(), IsStateMessage());
        // rfind at position 0 is a starts-with test: every state message must begin with this
        // prefix followed by the name of a charz_ source file.
        EXPECT_EQ(boxes.last().rfind("Fehler : charz_", 0), 0u) << boxes.last();
        // Only the first recorded message is checked for its type; the count assertion above
        // already ensures there is exactly one.
        EXPECT_EQ(boxes.messages()[0].type, static_cast<unsigned>(MB_ICONWARNING));
        if (operation.source) {
            // Operations on paths and value lists must name their own source file, the name
            // followed directly by CRLF.
            EXPECT_EQ(boxes.last().rfind(std::string("Fehler : ") + operation.source + "\r\n", 0), 0u)
                << boxes.last();
        }
    } else {
        EXPECT_EQ(boxes.count(), 0u) << "a silenced object shows no box";
    }
    // Equality covers text, block, flags, digits, search record, message setting and separators in
    // one comparison.
    EXPECT_EQ(Snap(z), before);

    // Locked states only; ReleaseBuffer ends the lock, and the text written through the block at
    // Prepare must survive every refused call.
    if (z.m_bLocked) {
        z.ReleaseBuffer();
        EXPECT_EQ(Text(z), "abc") << "the caller's text in the block survives";
    }
}

// Combine pairs every operation with each of the four states, so each operation runs once per
// state as a test of its own.
INSTANTIATE_TEST_SUITE_P(
    All, CharzBlocked,
    testing::Combine(testing::ValuesIn(Operations()),
                     testing::Values(Blocked::Error, Blocked::Locked, Blocked::Silent, Blocked::SilentLocked)),
    [](const testing::TestParamInfo<std::tuple<BlockedOperation, Blocked>>& info) {
        // Names join the operation and the state, as in AssignText_Locked; they stay unique as
        // long as the operation names do.
        return std::string(std::get<0>(info.param).name) + "_" + StateName(std::get<1>(info.param));
    });

// ---- the ways out ---------------------------------------------------------------------------------

TEST(CharzBlockedWayOut, EmptyEndsTheErrorStateButNotTheLock)
{
    // Default answer; the first object below must show no box at all, and the locked one exactly
    // one.
    MessageRecorder boxes;
    CCharz broken("abc");
    ForceErrorState(broken);
    // On an error-state object Empty returns false but ends the error state without a box; the
    // following += then starts from empty text and gives "cd".
    EXPECT_FALSE(broken.Empty());
    EXPECT_FALSE(broken.m_bError);
    EXPECT_EQ(boxes.count(), 0u);
    broken += "cd";
    EXPECT_EQ(Text(broken), "cd");

    CCharz locked("abc");
    // GetBuffer(2) locks the object, and "xy" is written into the block handed out.
    std::memcpy(locked.GetBuffer(2), "xy", 2);
    // While locked, Empty is refused with the state message and the lock stays; only ReleaseBuffer
    // ends it.
    EXPECT_FALSE(locked.Empty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_THAT(boxes.last(), IsStateMessage());
    EXPECT_TRUE(locked.m_bLocked);
    locked.ReleaseBuffer();
    // After release the text is what the caller wrote, "xy", and ordinary edits work again.
    EXPECT_EQ(Text(locked), "xy");
    EXPECT_EQ(locked.Insert("z", 0), 1);
    EXPECT_EQ(Text(locked), "zxy");
}

TEST(CharzBlockedWayOut, SeparatorsSetAgainAfterEmpty)
{
    // "A{1}" is lost by ForceErrorState and Empty, so the list ends up empty before the first
    // record is added.
    CCharz list("A{1}");
    ForceErrorState(list);
    list.m_bMsgBox = false;
    // In the silent error state SetSeparators is refused without a box, and the default separators
    // '\n' and '\r' stay in place.
    EXPECT_FALSE(list.SetSeparators('}', '{'));
    EXPECT_EQ(list.m_chRecSep, '\n');
    EXPECT_EQ(list.m_chFieldSep, '\r');
    EXPECT_FALSE(list.Empty());
    // Once Empty has ended the error state, the same call succeeds and sets '}' as the record
    // separator and '{' as the field separator.
    EXPECT_TRUE(list.SetSeparators('}', '{'));
    EXPECT_EQ(list.m_chRecSep, '}');
    EXPECT_EQ(list.m_chFieldSep, '{');
    // The record is written as label, field separator, value and record separator, so "X" with
    // value 1 gives "X{1}".
    EXPECT_EQ(list.AddRecord("X", 1), 4);
    EXPECT_EQ(Text(list), "X{1}");
}

} // namespace
