#pragma once
// The pages of corvina-bl2seq: UTF-8 HTML without scripts. Everything they show that came
// from outside is escaped.

#include <string>
#include <string_view>

#include "analysis/local_service_address.h"



// The two-sequence form. It posts to kOutputPath with a trailing "?", the address the desktop
// program waits for; field names: seq1, seq2, program, reward, penalty, gapopen, gapextend,
// evalue, word_size, filter (check box, present when checked).
std::string FormPage();

// The output page: strPageText (see AlignTwoSequences) in a pre element.
std::string ResultPage(const std::string& strPageText);

// A German error page with a title, the message and a way back to the form.
std::string ErrorPage(const std::string& strTitle, const std::string& strMessage);
