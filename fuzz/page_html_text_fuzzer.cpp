// A BLAST output page saved as HTML, turned into the text a browser shows of it
// (HtmlToPageText), with the two looks the tool takes at its inputs. UTF-8 in gives UTF-8
// out: the conversion removes tags and decodes references, it never cuts a character, and
// the text is never longer than the page.

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/page_text.h"
#include "fuzz/fuzz_support.h"

namespace {

// Whether text is well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= text.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        if ((n == 2 && code < 0x800) || (n == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    LooksLikeHtml(html);
    const std::string text = HtmlToPageText(html);
    // A tag gives at most a line break, a reference at most as many bytes as it is written with.
    FUZZ_CHECK(text.size() <= html.size());
    if (IsUtf8(html))
        FUZZ_CHECK(IsUtf8(text));
    LooksLikeBlastOutput(text);
    return 0;
}
