// The whole workflow in the real window: the reference pasted into the form and converted,
// the two-sequence form in the browser pane submitted to the local service, which aligns
// with the real blastn, and the report with its CpG table shown in the pane.

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "app/global.h"
#include "tests/support/app_fixture.h"

class WorkflowTest : public AppFixture {};

TEST_F(WorkflowTest, ReferenceConvertedAlignedAndCalledInThePane)
{
    StoreSettings();
    StartApp();

    // Paste the reference (upper case, as the example file holds it) and convert.
    QApplication::clipboard()->setText(ExampleText("reference.txt"));
    SeqEdit()->setFocus();
    ASSERT_TRUE(Frame()->OnCommand(57637)); // Paste, routed to the sequence field
    ASSERT_TRUE(SeqEdit()->GetText().startsWith(QLatin1String("ggagtctcaggctgcag")));
    qobject_cast<QPushButton*>(Form()->GetDlgItem(IDC_FW_BTUMWANDELN))->click();
    const QString converted = QApplication::clipboard()->text();
    ASSERT_TRUE(converted.startsWith(QLatin1String("ggagtttta"))) << converted.toStdString();

    // The converted reference and the read go into the form in the pane.
    ASSERT_TRUE(SubmitForm(converted, ExampleText("read.txt")));
    ASSERT_TRUE(WaitFor([this] {
        return View()->LastLoadedAddress().startsWith(QLatin1String("file:")) && !View()->page()->isLoading();
    })) << "the report was not shown; last address " << View()->LastLoadedAddress().toStdString();

    // The pane shows the result file of the working folder.
    EXPECT_EQ(View()->url().toLocalFile().toStdString(), FieldString(g_OptionenData.szResultFile));
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "Unbenannt.htm");

    // Its CpG table: number, call, position in the reference, for all 24 CpGs of the clone.
    const QString page = PageText(View()->page());
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+([Mn?])\\s+(\\d+)\\s+(\\d+)\\s*$"),
                                 QRegularExpression::MultilineOption);
    QString calls;
    QStringList positions;
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const auto match = it.next();
        calls += match.captured(2);
        positions << match.captured(3);
    }
    EXPECT_EQ(calls.toStdString(), "MMnMMMMMMMMMMnMMnnMMnMnM") << page.toStdString();
    EXPECT_EQ(positions.join(QLatin1Char(' ')).toStdString(),
              "24 63 74 76 85 89 106 108 113 128 132 136 148 150 163 175 185 198 200 205 219 225 233 240");

    // The form tells the next step; the sequence field is empty again.
    auto* anleitung = qobject_cast<QLabel*>(Form()->GetDlgItem(IDC_FW_STANLEITUNG));
    EXPECT_EQ(anleitung->text(),
              QStringLiteral("Sie können die Ergebnisdatei jetzt abspeichern und den Button \"Neu\" drücken"));
    EXPECT_TRUE(SeqEdit()->GetText().isEmpty());
}
