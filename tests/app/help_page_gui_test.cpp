// The program's own help page: the workflow in five steps with the two addresses in force.

#include <gtest/gtest.h>

#include "app/help_page.h"

TEST(HelpPageTest, TellsTheWorkflowWithBothAddressesEscaped)
{
    const QString page = HelpPageText(QStringLiteral("http://127.0.0.1:8642/blast/bl2seq/bl2.html"),
                                      QStringLiteral("http://x/wblast2.cgi?a=1&b=<2>"));
    EXPECT_TRUE(page.contains(QStringLiteral("Eine Analyse in fünf Schritten")));
    EXPECT_EQ(page.count(QStringLiteral("<li><b>")), 5);
    EXPECT_TRUE(page.contains(QStringLiteral("<code>http://127.0.0.1:8642/blast/bl2seq/bl2.html</code>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<code>http://x/wblast2.cgi?a=1&amp;b=&lt;2&gt;</code>")));
    EXPECT_FALSE(page.contains(QStringLiteral("{{")));
}
