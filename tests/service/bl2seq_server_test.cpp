// The service in this process on a free loopback port, with an HTTP client as the browser:
// the form, the output pages of the real blastn, and every guard.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "service/bl2seq_pages.h"
#include "service/bl2seq_server.h"
#include "align/two_sequence_alignment.h"
#include "analysis/analysis_run.h"
#include "analysis/convert_reference.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "tests/align/alignment_test_support.h"
#include "tests/support/charz_text.h"
#include "tests/support/end_cpg_amplicon.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The trailing question mark is part of the path the form posts to and the service answers on.
const char kOutputAddress[] = "/blast/bl2seq/wblast2.cgi?";
const char kFormType[] = "application/x-www-form-urlencoded";

// Each test gets its own service on a free loopback port, run by Serve on a second thread, while
// the test acts as the browser through one client.
class Bl2seqServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here returns before the thread starts, which is why TearDown checks
        // joinable.
        ASSERT_TRUE(m_server.Bind(0));
        m_serving = std::thread([this] { m_server.Serve(); });
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server.Port());
        // Polls the form up to 500 times, 10 ms apart, about five seconds in all, and returns at
        // the first answer; only if none comes does the test fail.
        for (int i = 0; i < 500; ++i) {
            if (m_client->Get(kFormPath))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the service does not answer on port " << m_server.Port();
    }

    void TearDown() override
    {
        // Stop must come first so that Serve returns and the join below does not wait forever.
        m_server.Stop();
        if (m_serving.joinable())
            m_serving.join();
    }

    // Sends the fields URL-encoded to the output address; extra headers such as Origin are passed
    // as given.
    httplib::Result Post(const Fields& fields, const httplib::Headers& headers = {})
    {
        return m_client->Post(kOutputAddress, headers, FormBody(fields), kFormType);
    }

    // The page text of a successful alignment.
    std::string AlignedPageText(const Fields& fields)
    {
        // A failed request returns an explanatory text instead of aborting, so the caller's
        // comparisons fail and show it.
        const httplib::Result res = Post(fields);
        if (!res)
            return "no answer: " + httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200) << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
        // Only the pre block's text is returned, the part that holds BLAST's own output.
        return PreText(res->body);
    }

    // The bound port as decimal text, for building Host and Origin values.
    std::string Port() const { return std::to_string(m_server.Port()); }

    // The server is declared before the thread and the client, so it is destroyed after them.
    Bl2seqServer m_server;
    std::thread m_serving;
    std::unique_ptr<httplib::Client> m_client;
};

// A known pair: 120 random bases, and a copy with a substitution at index 30 and a base
// inserted before index 80 that differs from both neighbours, so that the gap has one place.
struct KnownPair {
    std::string strReference = RandomBases(2024, 120);
    std::string strRead;
    std::string strAlignedReference; // the reference as aligned, with the gap

    KnownPair()
    {
        strRead = strReference;
        // The substitution always differs from the reference: 'c' where the reference has 'a', and
        // 'a' everywhere else.
        strRead[30] = strReference[30] == 'a' ? 'c' : 'a';
        char cInserted = 'a';
        // Takes the first letter from 'a' upward that is unlike both neighbours; with 'c' and 'g'
        // around the gap it picks 'a'. A letter equal to a neighbour would let the gap sit in two
        // places.
        while (cInserted == strReference[79] || cInserted == strReference[80])
            ++cInserted;
        // The read becomes 121 letters long, and the aligned reference gets its gap at index 80 to
        // match.
        strRead.insert(80, 1, cInserted);
        strAlignedReference = strReference.substr(0, 80) + "-" + strReference.substr(80);
    }
};

// As a user pastes it: upper case, lines of 50 bases ending in CR LF, after the header if any.
std::string Pasted(const std::string& strHeader, const std::string& strLetters)
{
    // A header gets its own line; an empty header adds nothing.
    std::string s = strHeader.empty() ? "" : strHeader + "\r\n";
    // 121 letters give lines of 50, 50 and 21.
    for (std::size_t i = 0; i < strLetters.size(); i += 50) {
        std::string strLine = strLetters.substr(i, 50);
        for (char& c : strLine)
            c = static_cast<char>(c - 'a' + 'A');
        s += strLine + "\r\n";
    }
    return s;
}

TEST_F(Bl2seqServerTest, FormOffersEveryFieldAndPostsToTheOutputAddress)
{
    const httplib::Result res = m_client->Get(kFormPath);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string& page = res->body;

    // With POST the browser keeps the action's address as it is: after submitting it shows
    // http://127.0.0.1:PORT/blast/bl2seq/wblast2.cgi? with the question mark.
    std::smatch action;
    // The action is read from the form itself, so the test fails if the form posts anywhere else.
    ASSERT_TRUE(std::regex_search(page, action, std::regex("<form method=\"post\" action=\"([^\"]*)\"")));
    EXPECT_EQ(action[1].str(), kOutputAddress);

    for (const char* pszPart : {
             "<meta charset=\"utf-8\">",
             "enctype=\"application/x-www-form-urlencoded\"",
             "<textarea id=\"seq1\" name=\"seq1\"",
             "<textarea id=\"seq2\" name=\"seq2\"",
             "Erste Sequenz (die umgewandelte Referenz)",
             "Zweite Sequenz (die eigene Sequenz)",
             "<select name=\"program\"><option value=\"blastn\" selected>blastn</option></select>",
             "\xC3\x9C" "bereinstimmung (Match) <input type=\"text\" name=\"reward\" value=\"1\"",
             "Fehlpaarung (Mismatch) <input type=\"text\" name=\"penalty\" value=\"-2\"",
             "name=\"penalty\" value=\"-2\"",
             "name=\"gapopen\" value=\"5\"",
             "name=\"gapextend\" value=\"2\"",
             "name=\"evalue\" value=\"10\"",
             "name=\"word_size\" value=\"11\"",
             "<input type=\"checkbox\" name=\"filter\" value=\"on\"> Filter",
             "<input type=\"submit\" value=\"Align\">",
         })
        EXPECT_NE(page.find(pszPart), std::string::npos) << pszPart;
    // The form must work without scripts.
    EXPECT_EQ(page.find("<script"), std::string::npos);

    // The same origin under its other name.
    const httplib::Result local = m_client->Get(kFormPath, {{"Host", "LocalHost:" + Port()}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->status, 200);
}

TEST_F(Bl2seqServerTest, AlignsAKnownPairOnThePlusStrandAsTheLibraryDoes)
{
    const KnownPair pair;
    // The header carries markup, quotes and an ampersand, so the page must escape every one of
    // them.
    const std::string strHeader = ">ref <b>\"x\"</b> & 'y'";
    const Fields fields = {{"seq1", Pasted(strHeader, pair.strReference)},
                           {"seq2", Pasted("", pair.strRead)},
                           {"program", "blastn"},
                           {"reward", "1"},
                           {"penalty", "-2"},
                           {"gapopen", "5"},
                           {"gapextend", "2"},
                           {"evalue", "10"},
                           {"word_size", "11"}};
    const httplib::Result res = Post(fields);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_NE(res->body.find("Sequence 1: ref &lt;b&gt;&quot;x&quot;&lt;/b&gt; &amp; &#39;y&#39;"), std::string::npos)
        << res->body;
    // No raw tag may reach the page, so a header cannot add markup.
    EXPECT_EQ(res->body.find("<b>"), std::string::npos);
    // Around BLAST's own text, the page speaks German and leads back to the form.
    EXPECT_NE(res->body.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(res->body.find("<title>BLAST 2 Sequenzen: Ergebnis</title>"), std::string::npos);
    EXPECT_NE(res->body.find("<h1>BLAST: Ergebnis des Vergleichs</h1>\n<pre>\n"), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("</pre>\n<p><a href=\"/blast/bl2seq/bl2.html\">Zwei neue Sequenzen vergleichen</a></p>"),
              std::string::npos)
        << res->body;

    const std::string strText = PreText(res->body);
    // ReadPageBack joins the letters of the query and subject lines; the query shows the reference
    // with its gap, and the subject shows the read.
    const ReadBack back = ReadPageBack(strText);
    EXPECT_EQ(back.strQuery, pair.strAlignedReference);
    EXPECT_EQ(back.strSbjct, pair.strRead);
    EXPECT_EQ(back.nQueryStart, 1);
    // 121 columns with one gap and one substitution leave 119 identities.
    EXPECT_NE(strText.find(" Identities = 119/121 (98%), Gaps = 1/121 (1%)\n Strand = Plus / Plus\n"),
              std::string::npos)
        << strText;

    AlignmentParameters params;
    // An unsent checkbox means the filter is off, so the direct call runs with bFilter false.
    params.bFilter = false; // the box was not sent
    // The library gets the same pasted texts, so an identical text shows the service changes
    // nothing in the alignment, only the page around it.
    const AlignmentResult direct = AlignTwoSequences(fields[0].second, fields[1].second, params);
    ASSERT_TRUE(direct.Ok()) << direct.strText;
    EXPECT_EQ(strText, direct.strText);
}

TEST_F(Bl2seqServerTest, AlignsTheReverseComplementOnTheMinusStrand)
{
    const KnownPair pair;
    // A name that looks like an alignment line must not be read as one.
    const std::string strText = AlignedPageText(
        {{"seq1", ">Query: 7 ggg\n" + pair.strReference}, {"seq2", ReverseComplement(pair.strRead)}});
    const ReadBack back = ReadPageBack(strText);
    EXPECT_EQ(back.strQuery, pair.strAlignedReference);
    EXPECT_EQ(back.strSbjct, pair.strRead) << "the subject letters are the reverse complement of the pasted read";
    EXPECT_EQ(back.nQueryStart, 1);
    EXPECT_NE(strText.find(" Strand = Plus / Minus\n"), std::string::npos) << strText;
    // On the minus strand the subject is numbered backward, from 121 on its first line down to 1.
    EXPECT_NE(strText.find("\nSbjct: 121  "), std::string::npos) << strText;
    EXPECT_NE(strText.find(" 1\n\nParameters:"), std::string::npos) << "the subject ends at its first base\n" << strText;
}

// The CpGs the analysis calls on a page of the service, "position status " each.
std::string PageCalls(const std::string& reference, const std::string& page)
{
    CorvinaSettings settings;
    InitOptionDefaultsFrom(settings, "/nowhere", "/nowhere");
    CAnalysisState state(settings.optionen);
    // The analysis gets the original reference, while the form was given the converted one.
    state.StoreReference(reference.c_str());
    AnalysisInputs inputs;
    // The page text goes through the same line-end handling and field text as a pasted page would.
    inputs.czBlastText = SequenceFieldText(FieldLineEnds(page));
    // A fixed date string keeps the analysis input the same on every run.
    inputs.czDatum = "Sonntag, der 13.12.2026";
    const AnalysisResult result = AnalyseBlastPage(state, inputs);
    std::string calls;
    for (const AnalysisCall& call : result.calls)
        calls += std::to_string(call.nRefPos) + call.cStatus + " ";
    return calls;
}

// A clone with every CpG unmethylated, its first and last CpG at its very ends, in vector:
// the page keeps the classic layout, with the converted reference's letters (a CpG's c kept)
// on the query lines and the read's own on the subject lines, and the analysis calls every
// CpG, both ends too, as the batch does.
TEST_F(Bl2seqServerTest, PageOfAnUnmethylatedCloneCallsTheCpGsAtItsEnds)
{
    const EndCpGAmplicon amplicon = MakeEndCpGAmplicon();
    const std::string strConverted = Text(ConvertReference(CCharz(amplicon.reference.c_str())));
    // Every CpG gets status 'n', so every expected call is unmethylated.
    const std::string strClone = Bisulfite(amplicon, std::string(amplicon.cpgs.size(), 'n'), false);
    std::string expected;
    for (const int nPos : amplicon.cpgs)
        expected += std::to_string(nPos) + "n ";
    for (const bool bReversed : {false, true}) {
        // Forty random bases on each side play the vector around the clone.
        const std::string strRead = RandomBases(3, 40) + strClone + RandomBases(4, 40);
        const std::string strText = AlignedPageText(
            {{"seq1", strConverted}, {"seq2", bReversed ? ReverseComplement(strRead) : strRead}});
        EXPECT_NE(strText.find(bReversed ? " Strand = Plus / Minus\n" : " Strand = Plus / Plus\n"),
                  std::string::npos)
            << strText;
        const ReadBack back = ReadPageBack(strText);
        EXPECT_EQ(back.nQueryStart, 1) << bReversed;
        // The whole converted reference aligns from position 1, so the CpGs at both ends are
        // covered.
        EXPECT_EQ(back.strQuery, strConverted) << bReversed;
        EXPECT_EQ(back.strSbjct, strClone) << bReversed;
        EXPECT_EQ(PageCalls(amplicon.reference, strText), expected) << bReversed;
    }
}

TEST_F(Bl2seqServerTest, SaysWhenNothingWasFound)
{
    // Aligned as three letters, two random sequences share a chance hit; "agc" over and over
    // reads as "agt" and, turned round, as "gtt" over and over, which random letters do not hold.
    std::string strUnlike;
    // Builds "agcagc…" up to 120 letters.
    while (strUnlike.size() < 120)
        strUnlike += "agc"[strUnlike.size() % 3];
    const std::string strText =
        AlignedPageText({{"seq1", RandomBases(7, 120)}, {"seq2", strUnlike}, {"filter", "on"}});
    EXPECT_NE(strText.find("\n***** No significant similarity was found *****\n"), std::string::npos) << strText;
    const ReadBack back = ReadPageBack(strText);
    EXPECT_EQ(back.strQuery, "");
    EXPECT_EQ(back.strSbjct, "");
}

TEST_F(Bl2seqServerTest, FilterShowsALowComplexityStretchAsN)
{
    // 60 random letters, a 30-letter ca repeat at indexes 60 to 89, then 60 more: 150 in all.
    std::string strReference = RandomBases(5, 60) + "cacacacacacacacacacacacacacaca" + RandomBases(6, 60);
    const Fields withFilter = {{"seq1", strReference}, {"seq2", strReference}, {"filter", "on"}};
    const ReadBack masked = ReadPageBack(AlignedPageText(withFilter));
    // Query and subject are identical, so the masked query has no gaps and can be compared index
    // by index.
    ASSERT_EQ(masked.strQuery.size(), strReference.size());
    EXPECT_EQ(masked.strSbjct, strReference);
    std::size_t nMasked = 0;
    for (std::size_t i = 0; i < strReference.size(); ++i) {
        if (masked.strQuery[i] == 'n') {
            ++nMasked;
            // Masking may reach four letters beyond each end of the repeat, indexes 56 to 95.
            EXPECT_TRUE(i >= 56 && i < 96) << "masked outside the repeat at " << i << ": " << masked.strQuery;
        } else {
            EXPECT_EQ(masked.strQuery[i], strReference[i]) << i;
        }
    }
    EXPECT_GE(nMasked, 30u) << masked.strQuery;

    // Without the filter field nothing is masked.
    const ReadBack plain = ReadPageBack(AlignedPageText({{"seq1", strReference}, {"seq2", strReference}}));
    EXPECT_EQ(plain.strQuery, strReference);
}

struct GuardRow {
    const char* name;
    const char* method;
    const char* path;
    std::string host;        // "PORT" stands for the port; empty: the client's own
    std::string contentType;
    std::string body;
    int status;
    const char* mustShow;
    const char* mustNotShow; // nullptr: nothing in particular
};

// Lets gtest show a failing row by its name alone, not by its bytes.
void PrintTo(const GuardRow& row, std::ostream* os)
{
    *os << row.name;
}

// Runs every row against a fresh service from the fixture.
class Bl2seqGuardTest : public Bl2seqServerTest, public testing::WithParamInterface<GuardRow> {};

TEST_P(Bl2seqGuardTest, RefusesAndKeepsAnswering)
{
    const GuardRow& row = GetParam();
    httplib::Headers headers;
    // "PORT" is replaced by the bound port; a row with an empty host keeps the client's default
    // header.
    if (!row.host.empty())
        headers.emplace("Host", std::regex_replace(row.host, std::regex("PORT"), Port()));
    const httplib::Result res = std::string(row.method) == "GET"
                                    ? m_client->Get(row.path, headers)
                                    : m_client->Post(row.path, headers, row.body, row.contentType.c_str());
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, row.status) << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(res->body.find(row.mustShow), std::string::npos) << res->body;
    if (row.mustNotShow) {
        EXPECT_EQ(res->body.find(row.mustNotShow), std::string::npos) << res->body;
    }

    // Every refusal must leave the service serving the form on the same client.
    const httplib::Result after = m_client->Get(kFormPath);
    ASSERT_TRUE(after) << "no answer after the refusal: " << httplib::to_string(after.error());
    EXPECT_EQ(after->status, 200);
}

// Forty valid bases shared by the rows; it is defined above them because the rows are built during
// static initialisation in this order.
const std::string kGood = RandomBases(3, 40);

// Rows cover a foreign host or a loopback address on another port (403), a body whose one sequence
// alone is kMaxRequestBodyBytes long (413), bad characters reported by line, column and code,
// empty or missing sequences, out-of-range numbers, another program, score pairs blastn refuses, a
// multipart form (415), a GET without a form (400) and an unknown page (404). Where mustNotShow is
// set, the user's markup must not come back unescaped.
INSTANTIATE_TEST_SUITE_P(
    Rows, Bl2seqGuardTest,
    testing::Values(
        GuardRow{"foreign host", "GET", kFormPath, "evil.example:PORT", "", "", 403, "Zugriff verweigert", nullptr},
        GuardRow{"foreign host posting", "POST", kOutputAddress, "attacker.test", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}}), 403, "Zugriff verweigert", nullptr},
        GuardRow{"loopback on another port", "GET", kFormPath, "127.0.0.1:1", "", "", 403, "Zugriff verweigert", nullptr},
        GuardRow{"body over 1 MiB", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", std::string(kMaxRequestBodyBytes, 'a')}, {"seq2", kGood}}), 413,
                 "gr\xC3\xB6\xC3\x9F" "er als 1048576 Bytes", nullptr},
        GuardRow{"markup in a sequence", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", "ACGT<script>alert(1)</script>"}, {"seq2", kGood}}), 400,
                 "Die erste Sequenz (umgewandelte Referenz) enth\xC3\xA4lt in Zeile 1, Stelle 5, ein unzul\xC3\xA4ssiges "
                 "Zeichen \xC2\xBB&lt;\xC2\xAB (Code 0x3C)",
                 "<script"},
        GuardRow{"semicolon", "POST", kOutputAddress, "", kFormType, FormBody({{"seq1", kGood}, {"seq2", "ACGT;\nAC"}}),
                 400, "Die zweite Sequenz (eigene Sequenz) enth\xC3\xA4lt in Zeile 1, Stelle 5", nullptr},
        GuardRow{"NUL", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", std::string("AC\0GT", 5)}, {"seq2", kGood}}), 400, "(Code 0x00)", nullptr},
        GuardRow{"control character in the header", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", ">a<b>x\x07\nACGT"}, {"seq2", kGood}}), 400, "ein Steuerzeichen (Code 0x07)", "<b>"},
        GuardRow{"second header line", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", ">a\nACGT\n>b <i>\nACGT"}}), 400,
                 "in Zeile 3 eine weitere Kopfzeile", "<i>"},
        GuardRow{"empty sequence", "POST", kOutputAddress, "", kFormType, FormBody({{"seq1", " \r\n"}, {"seq2", kGood}}),
                 400, "Die erste Sequenz (umgewandelte Referenz) ist leer", nullptr},
        GuardRow{"missing sequence", "POST", kOutputAddress, "", kFormType, FormBody({{"seq1", kGood}}), 400,
                 "Die zweite Sequenz (eigene Sequenz) ist leer", nullptr},
        GuardRow{"word size out of range", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}, {"word_size", "3"}}), 400,
                 "Wortl\xC3\xA4nge muss eine ganze Zahl von 4 bis 100 sein", nullptr},
        GuardRow{"expect no number", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}, {"evalue", "<1>"}}), 400, "Erwartungswert", "<1>"},
        GuardRow{"another program", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}, {"program", "tblastx"}}), 400, "nur das Programm blastn",
                 nullptr},
        GuardRow{"scores blastn refuses", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}, {"reward", "2"}, {"penalty", "-1"}}), 400,
                 "nicht jede Kombination", nullptr},
        GuardRow{"match outweighing mismatch", "POST", kOutputAddress, "", kFormType,
                 FormBody({{"seq1", kGood}, {"seq2", kGood}, {"reward", "3"}, {"penalty", "-1"}}), 400,
                 "Match + 3 \xC3\x97 Mismatch", nullptr},
        GuardRow{"multipart form", "POST", kOutputAddress, "", "multipart/form-data; boundary=x",
                 "--x\r\nContent-Disposition: form-data; name=\"seq1\"\r\n\r\nACGT\r\n--x--\r\n", 415,
                 "application/x-www-form-urlencoded", nullptr},
        GuardRow{"output address without a form", "GET", kOutputAddress, "", "", "", 400,
                 "Bitte f\xC3\xBCllen Sie das Formular aus", nullptr},
        GuardRow{"unknown page", "GET", "/blast/bl2seq/<x>.html", "", "", "", 404, "Seite nicht gefunden", "<x>"}),
    [](const testing::TestParamInfo<GuardRow>& info) { return RowName(info.param.name); });

TEST_F(Bl2seqServerTest, RefusesAnOversizedChunkedBody)
{
    // Without a length the body comes in chunks, which httplib's own limit does not count.
    const std::string strChunk = "seq1=" + std::string(64 * 1024, 'a');
    std::size_t nSent = 0;
    const httplib::Result res = m_client->Post(
        kOutputAddress,
        [&](std::size_t, httplib::DataSink& sink) {
            // With the 1048576-byte limit from the rows, the provider stops once more than 1114117
            // bytes have gone out, after 17 chunks, so the body is past the limit by more than a
            // chunk.
            if (nSent > kMaxRequestBodyBytes + strChunk.size()) {
                sink.done();
                return true;
            }
            nSent += strChunk.size();
            // A failed write returns false, which ends the upload.
            return sink.write(strChunk.data(), strChunk.size());
        },
        kFormType);
    // The service answers 413 and stops reading; a client still sending may see its write
    // cut off before it reads that answer. Either way the body was refused.
    if (res) {
        EXPECT_EQ(res->status, 413) << res->body;
    } else {
        EXPECT_TRUE(res.error() == httplib::Error::Canceled || res.error() == httplib::Error::Write)
            << httplib::to_string(res.error());
    }
    // The service must still answer after cutting the upload short.
    const httplib::Result after = m_client->Get(kFormPath);
    ASSERT_TRUE(after) << httplib::to_string(after.error());
    EXPECT_EQ(after->status, 200);
}

// The listening sockets on a port, as "ADDRESS" in the kernel's hex notation of
// /proc/net/tcp (0100007F is 127.0.0.1) and tcp6.
std::vector<std::string> ListeningAddresses(int nPort)
{
    char szPort[8];
    // Four upper-case hex digits as in the table: port 8642 becomes "21C2".
    std::snprintf(szPort, sizeof szPort, "%04X", nPort);
    std::vector<std::string> addresses;
    for (const char* pszTable : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream table(pszTable);
        std::string strLine;
        std::getline(table, strLine); // the column names
        while (std::getline(table, strLine)) {
            std::istringstream fields(strLine);
            std::string strSlot, strLocal, strRemote, strState;
            // Only the first four columns are needed: slot, local address, remote address and
            // state.
            fields >> strSlot >> strLocal >> strRemote >> strState;
            const std::size_t nColon = strLocal.rfind(':');
            // State 0A marks a listening socket; rfind splits the port from the address.
            if (strState == "0A" && nColon != std::string::npos && strLocal.substr(nColon + 1) == szPort)
                addresses.push_back(strLocal.substr(0, nColon));
        }
    }
    return addresses;
}

TEST_F(Bl2seqServerTest, OnlyItsOwnFormMayStartARun)
{
    const Fields fields = {{"seq1", kGood}, {"seq2", kGood}};
    // An Origin from another site and the origin "null" are both refused with 403; only the
    // service's own origin may start a run.
    const httplib::Result foreign = Post(fields, {{"Origin", "http://example.org"}});
    ASSERT_TRUE(foreign) << httplib::to_string(foreign.error());
    EXPECT_EQ(foreign->status, 403);
    const httplib::Result local = Post(fields, {{"Origin", "null"}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->status, 403) << "a page from a file names no origin of ours";
    const httplib::Result own = Post(fields, {{"Origin", "http://127.0.0.1:" + Port()}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200) << own->body;
}

TEST_F(Bl2seqServerTest, ListensOnTheLoopbackAddressOnly)
{
    // Exactly one listening socket, on IPv4 loopback; none on tcp6 and none on all addresses.
    EXPECT_EQ(ListeningAddresses(m_server.Port()), std::vector<std::string>{"0100007F"});
}

TEST_F(Bl2seqServerTest, ASecondServiceCannotTakeTheSamePort)
{
    Bl2seqServer second;
    // Bind reports a taken port by returning false, not by sharing the port.
    EXPECT_FALSE(second.Bind(m_server.Port()));
}

} // namespace

namespace {

// blastn missing from the service's PATH: the form's post is answered with the German reason
// and a server error, and the service goes on answering.
TEST_F(Bl2seqServerTest, TellsWhenBlastnCannotRun)
{
    {
        // With an empty folder as PATH the lookup of blastn fails; both objects restore and remove
        // what they set at the block's end.
        const TempFolder emptyPath;
        const ScopedEnv path("PATH", emptyPath.path());
        const httplib::Result res = Post({{"seq1", "acgtacgtacgt"}, {"seq2", "acgtacgtacgt"}});
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        // A blastn that cannot run is a server error, 500, not a fault in the request.
        EXPECT_EQ(res->status, 500);
        EXPECT_NE(res->body.find("<h1>BLAST-Fehler</h1>"), std::string::npos) << res->body;
        EXPECT_NE(res->body.find("blastn wurde nicht gefunden"), std::string::npos) << res->body;
    }
    // PATH is restored here, and the service must still answer.
    const httplib::Result form = m_client->Get(kFormPath);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
}

} // namespace
