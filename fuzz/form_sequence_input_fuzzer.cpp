// The two-sequence service's input: the posted form body decoded into its fields, the
// program and parameters read from them, and both sequences read as the service reads them
// before it would start blastn (which is not run here). What the service would answer then
// is written: the error page with the message, or the output page for no alignment. The
// fields, posted again with every byte encoded, read back the same.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "align/alignment_parameters.h"
#include "align/sequence_input.h"
#include "align/two_sequence_page.h"
#include "fuzz/fuzz_support.h"
#include "service/bl2seq_pages.h"
#include "service/form_fields.h"

namespace {

std::string Field(const std::map<std::string, std::string>& fields, const char* pszName)
{
    const auto it = fields.find(pszName);
    return it == fields.end() ? std::string() : it->second;
}

// Every byte as %XY, as a browser may send it.
std::string Encoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const unsigned char uc = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHex[uc >> 4];
        encoded += kHex[uc & 15];
    }
    return encoded;
}

// A sequence read without complaint holds letters only, and no more than its text.
void CheckSequence(const SequenceInput& sequence, std::string_view text)
{
    FUZZ_CHECK(!sequence.strLetters.empty());
    FUZZ_CHECK(sequence.strLetters.size() <= text.size());
    for (const char c : sequence.strLetters)
        FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::map<std::string, std::string> fields = ReadFormFields(body);
    // The fields posted again, every byte encoded, read back the same.
    std::string strPosted;
    for (const auto& [name, value] : fields) {
        FUZZ_CHECK(name.size() + value.size() <= body.size());
        strPosted += Encoded(name) + "=" + Encoded(value) + "&";
    }
    FUZZ_CHECK(ReadFormFields(strPosted) == fields);

    AlignmentParameters params;
    std::string strError;
    if (!ReadFormParameters(fields, params, &strError)) {
        FUZZ_CHECK(!strError.empty());
        ErrorPage("Fehlerhafte Eingabe", strError);
        return 0;
    }
    const std::string strQuery = Field(fields, "seq1");
    const std::string strSubject = Field(fields, "seq2");
    SequenceInput query;
    SequenceInput subject;
    if (!ReadSequenceInput(strQuery, "Die erste Sequenz (umgewandelte Referenz)", &query, &strError) ||
        !ReadSequenceInput(strSubject, "Die zweite Sequenz (eigene Sequenz)", &subject, &strError)) {
        FUZZ_CHECK(!strError.empty());
        ErrorPage("Fehlerhafte Eingabe", strError);
        return 0;
    }
    CheckSequence(query, strQuery);
    CheckSequence(subject, strSubject);
    strError = CheckAlignmentParameters(params);
    if (!strError.empty()) {
        ErrorPage("Fehlerhafte Eingabe", strError);
        return 0;
    }
    ResultPage(WriteTwoSequencePage(query, subject, {}, params));
    return 0;
}
