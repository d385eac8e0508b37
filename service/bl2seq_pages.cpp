/*
 * Builds the service's HTML pages as whole strings: the shared head from PageStart, a body, then
 * kPageEnd. FormPage fills its number fields from a default-constructed AlignmentParameters, so
 * the form opens with the defaults and its reset button returns to them. ResultPage and ErrorPage
 * put the given text through EscapeHtml and link back to kFormPath.
 */
#include "service/bl2seq_pages.h"

#include <cstdio>

#include "align/alignment_parameters.h"
#include "platform/strings.h"

namespace {

std::string PageStart(const std::string& strTitle)
{
    // The title is escaped here because ErrorPage passes titles through.
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeHtml(strTitle) +
           "</title>\n</head>\n<body>\n";
}

const char kPageEnd[] = "</body>\n</html>\n";

// %g drops trailing zeros and keeps the decimal point, unlike the German messages: 10.0 gives "10"
// and 1e-10 gives "1e-10".
std::string ExpectText(double d)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", d);
    return sz;
}

std::string NumberField(const char* pszLabel, const char* pszName, const std::string& strValue)
{
    // Only the value is escaped, so a quote in it cannot end the attribute; label and name are
    // written as given, and every caller here passes literals.
    return std::string("<label>") + pszLabel + " <input type=\"text\" name=\"" + pszName + "\" value=\"" +
           EscapeHtml(strValue) + "\" size=\"6\"></label>\n";
}

} // namespace

std::string FormPage()
{
    // Only the defaults' own initial values reach the page; nothing the user posted is shown back
    // in the form.
    const AlignmentParameters defaults;
    std::string page = PageStart("BLAST 2 Sequenzen");
    page += "<h1>BLAST: zwei Sequenzen vergleichen</h1>\n";
    // The "?" stays in the address the browser shows after posting; the desktop program
    // compares that address with its setting, question mark included.
    page += std::string("<form method=\"post\" action=\"") + kOutputPath +
            "?\" enctype=\"application/x-www-form-urlencoded\" accept-charset=\"utf-8\">\n";
    // blastn is the only choice, so every post carries program=blastn.
    page += "<p><label>Programm <select name=\"program\"><option value=\"blastn\" selected>blastn</option>"
            "</select></label></p>\n";
    page += "<p><label for=\"seq1\">Erste Sequenz (die umgewandelte Referenz):</label><br>\n"
            "<textarea id=\"seq1\" name=\"seq1\" rows=\"8\" cols=\"80\"></textarea></p>\n";
    page += "<p><label for=\"seq2\">Zweite Sequenz (die eigene Sequenz):</label><br>\n"
            "<textarea id=\"seq2\" name=\"seq2\" rows=\"8\" cols=\"80\"></textarea></p>\n";
    // The literal is split after the escape because 'b' is a hex digit: "\x9Cb" would be read as
    // one escape. The same holds for the 'c' and 'f' after the escapes below.
    page += "<p>Punkte:\n" + NumberField("\xC3\x9C" "bereinstimmung (Match)", "reward", std::to_string(defaults.nReward)) +
            NumberField("Fehlpaarung (Mismatch)", "penalty", std::to_string(defaults.nPenalty)) + "</p>\n";
    page += "<p>L\xC3\xBC" "ckenkosten:\n" +
            NumberField("\xC3\xB6" "ffnen", "gapopen", std::to_string(defaults.nGapOpen)) +
            NumberField("verl\xC3\xA4ngern", "gapextend", std::to_string(defaults.nGapExtend)) + "</p>\n";
    page += "<p>\n" + NumberField("Erwartungswert (Expect)", "evalue", ExpectText(defaults.dExpect)) +
            NumberField("Wortl\xC3\xA4nge", "word_size", std::to_string(defaults.nWordSize)) + "</p>\n";
    // A browser sends filter=on only when the box is checked and leaves the field out otherwise.
    page += std::string("<p><label><input type=\"checkbox\" name=\"filter\" value=\"on\"") +
            (defaults.bFilter ? " checked" : "") +
            "> Filter</label> (Bereiche geringer Komplexit\xC3\xA4t der ersten Sequenz als N maskieren)</p>\n";
    page += "<p><input type=\"submit\" value=\"Align\"> <input type=\"reset\" value=\"Zur\xC3\xBC" "cksetzen\"></p>\n";
    page += "</form>\n";
    page += kPageEnd;
    return page;
}

std::string ResultPage(const std::string& strPageText)
{
    // The text in pre keeps BLAST's own layout and words: the analysis reads it.
    return PageStart("BLAST 2 Sequenzen: Ergebnis") + "<h1>BLAST: Ergebnis des Vergleichs</h1>\n<pre>\n" +
           EscapeHtml(strPageText) + "</pre>\n<p><a href=\"" + kFormPath + "\">Zwei neue Sequenzen vergleichen</a></p>\n" +
           kPageEnd;
}

// The title is escaped twice over: once in the head by PageStart and once here in the heading.
std::string ErrorPage(const std::string& strTitle, const std::string& strMessage)
{
    return PageStart("BLAST 2 Sequenzen: " + strTitle) + "<h1>" + EscapeHtml(strTitle) + "</h1>\n<p>" +
           EscapeHtml(strMessage) + "</p>\n<p><a href=\"" + kFormPath + "\">Zur\xC3\xBC" "ck zum Formular</a></p>\n" +
           kPageEnd;
}
