#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// The page HtmlNew starts from, and the markers the HTML operations work with.
// (Not part of the public interface.)

// Seventeen lines, each ending in CR LF; line 14 is empty. "content type" is written with a
// blank, and the style sheet marker shares its line with "</style>".
inline constexpr char kHtmlPageTemplate[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<meta http-equiv=\"content type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    "<meta name=\"author\" content=\"[$AUTOR$]\">\r\n"
    "<meta name=\"keywords\" content=\"[$KEYWORDS$]\">\r\n"
    "<meta name=\"date\" content=\"[$DATUM$]\">\r\n"
    "<TITLE>[$TITEL$]</TITLE>\r\n"
    "<!--StyleSheet Definitionen-->\r\n"
    "<style type=\"text/css\">\r\n"
    "[$STYLESHEET$]</style>\r\n"
    "</HEAD>\r\n"
    "<BODY text=\"#000000\" bgcolor=\"#FFFFFF\">\r\n"
    "\r\n"
    "[$INSERT$]\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n";

static_assert(sizeof kHtmlPageTemplate - 1 == 458, "the page template is 458 bytes");

inline constexpr const char* kHtmlInsertMarker = "[$INSERT$]";
inline constexpr const char* kHtmlStyleSheetMarker = "[$STYLESHEET$]";
inline constexpr const char* kHtmlTitlePlaceholder = "[$TITEL$]";
inline constexpr const char* kHtmlAuthorPlaceholder = "[$AUTOR$]";
inline constexpr const char* kHtmlKeywordsPlaceholder = "[$KEYWORDS$]";
inline constexpr const char* kHtmlDatePlaceholder = "[$DATUM$]";
inline constexpr const char* kHtmlDefaultFontFace = "Arial";
