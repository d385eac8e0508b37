// calls.tsv, clones.tsv and matrix.tsv, written from a small batch made by hand.

#include <gtest/gtest.h>

#include "batch/batch_tables.h"
#include "tests/batch/batch_output_support.h"
#include "tests/batch/table_agreement.h"

namespace {

// Rows run clone by clone in input order and, within a clone, by CpG number, and each row repeats
// the clone's qc. A clone gets one row per call it has: "klon<2> x & 'y'" has no row for CpG 1 at
// position 5, and "leer" has no row at all. The characters <, &, ' stand unescaped in the
// tab-separated text. A failed clone such as klon3 still lists its calls, marked fail.
TEST(CallsTable, RowPerCallOfEveryCloneInInputAndCpGOrder)
{
    EXPECT_EQ(CallsTable(SampleBatch()),
              "clone\tcpg\tposition\tstatus\tqc\tcontext\n"
              "klon1\t1\t5\tM\tpass\tCpG\n"
              "klon1\t2\t12\tn\tpass\tCpG\n"
              "klon1\t3\t14\t?\tpass\tCpG\n"
              "klon1\t4\t40\tM\tpass\tCpG\n"
              "klon<2> x & 'y'\t2\t12\tM\tpass\tCpG\n"
              "klon<2> x & 'y'\t3\t14\t?\tpass\tCpG\n"
              "klon<2> x & 'y'\t4\t40\tn\tpass\tCpG\n"
              "klon3\t1\t5\tn\tfail\tCpG\n"
              "klon3\t2\t12\tn\tfail\tCpG\n"
              "klon3\t3\t14\tn\tfail\tCpG\n"
              "klon3\t4\t40\tn\tfail\tCpG\n"
              "klon4\t1\t5\tM\tpass\tCpG\n"
              "klon4\t2\t12\tn\tpass\tCpG\n"
              "klon4\t3\t14\t?\tpass\tCpG\n"
              "klon4\t4\t40\tM\tpass\tCpG\n");
}

TEST(ClonesTable, RowPerCloneWithEmptyFieldsWhereNothingWasMeasured)
{
    // The first clone came with qualities: trimming kept bases 12 to 71 of its read.
    BatchResult batch = SampleBatch();
    // Only the first clone gets a kept stretch and a mean quality, so every other row must show
    // kept_from, kept_to and mean_quality as empty fields rather than zeros.
    batch.clones[0].nKeptFrom = 12;
    batch.clones[0].nKeptTo = 71;
    batch.clones[0].dMeanQuality = 38.4;
    // The second note holds a tab, which the table must not take as a field break: the expected
    // row joins the notes with "; " and shows that tab as a space.
    batch.clones[2].notes = {"erster Hinweis", "zweiter\tHinweis"};
    // Figures are written with a point and two decimals (97.50), while the reason keeps its own
    // wording with commas. For "leer", which has no alignment, conversion, identity, strand, from
    // and to are empty, but the M, n and ? counts read 0.
    EXPECT_EQ(ClonesTable(batch),
              "clone\tfile\tqc\treason\tconversion\tidentity\tstrand\tfrom\tto\tM\tn\t?\tduplicate_of\tkept_from\tkept_to\t"
              "mean_quality\twarning\n"
              "klon1\ta.fa\tpass\t\t97.50\t95.00\ttop\t1\t60\t2\t1\t1\t\t12\t71\t38.40\t\n"
              "klon<2> x & 'y'\tb.fa\tpass\t\t95.00\t97.22\tbottom\t10\t45\t1\t1\t1\t\t\t\t\t\n"
              "klon3\tc.fa\tfail\tUmwandlung 80,00 % unter 95 %; Identit\xC3\xA4t 83,33 % unter 90 %\t80.00\t83.33\t"
              "top\t1\t60\t0\t4\t0\t\t\t\t\terster Hinweis; zweiter Hinweis\n"
              "klon4\ta.fa\tpass\t\t97.50\t95.00\ttop\t1\t60\t2\t1\t1\tklon1\t\t\t\t\n"
              "leer\tc  d.fa\tfail\tkeine Ausrichtung\t\t\t\t\t\t0\t0\t0\t\t\t\t\t\n");
}

TEST(MatrixTable, RowPerCloneColumnPerCpGAgreeingWithCalls)
{
    const BatchResult batch = SampleBatch();
    // One column per site, headed by its reference position. '-' marks a site the clone has no
    // call for: position 5 for "klon<2> x & 'y'", and every site for "leer".
    EXPECT_EQ(MatrixTable(batch),
              "clone\t5\t12\t14\t40\n"
              "klon1\tM\tn\t?\tM\n"
              "klon<2> x & 'y'\t-\tM\t?\tn\n"
              "klon3\tn\tn\tn\tn\n"
              "klon4\tM\tn\t?\tM\n"
              "leer\t-\t-\t-\t-\n");
    // Checks the matrix cell by cell against the calls table for the listed clones, in this order.
    ExpectMatrixAgreesWithCalls(MatrixTable(batch), CallsTable(batch),
                                {"klon1", "klon<2> x & 'y'", "klon3", "klon4", "leer"});
}

TEST(BatchTables, NoCloneGivesTheHeaderOnly)
{
    BatchResult result = SampleBatch();
    // The sites stay when the clones are cleared, so the matrix header still names all four
    // positions.
    result.clones.clear();
    EXPECT_EQ(MatrixTable(result), "clone\t5\t12\t14\t40\n");
    EXPECT_EQ(CallsTable(result), "clone\tcpg\tposition\tstatus\tqc\tcontext\n");
    EXPECT_EQ(ClonesTable(result),
              "clone\tfile\tqc\treason\tconversion\tidentity\tstrand\tfrom\tto\tM\tn\t?\tduplicate_of\tkept_from\tkept_to\t"
              "mean_quality\twarning\n");
}

} // namespace
