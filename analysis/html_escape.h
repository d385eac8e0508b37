#pragma once
// Text from outside (form fields, sequences, the BLAST page) on its way into the report.

#include "text/charz.h"

// & < > " and [ as character references, so that no such text can open markup or pose as
// a placeholder of the page template.
CCharz HtmlEscape(const CCharz& text);

// The same, with "<br>" after every nWrap characters of the original text (after
// character nWrap, 2 nWrap, ... the last one included); nWrap <= 0 breaks nothing.
CCharz HtmlEscapeWrapped(const CCharz& text, int nWrap);
