#pragma once
// The text a browser shows of a page: what the desktop program copies from its browser
// pane, made here from a page saved as HTML.

#include <string>
#include <string_view>

// True when the bytes look like an HTML document rather than copied page text.
bool LooksLikeHtml(std::string_view text);

// The page's text: tags removed, line breaks for <br>, <p>, </tr> and block ends, the
// common character references decoded (&lt; &gt; &amp; &quot; &nbsp; &#N; &#xN;; others
// stay as written), a no-break space as a blank. Comments, scripts and styles are left
// out. Input and output are UTF-8.
std::string HtmlToPageText(std::string_view html);

// True when the page text holds what the analysis reads of a BLAST output page, in any case:
// an alignment (classic "Query:" lines, or the "Query  1  ..." lines of today's BLAST+) or
// the notice that none was found ("No significant similarity was found", or BLAST+'s "No hits
// found").
bool LooksLikeBlastOutput(std::string_view text);

