// Handing the result to programs outside: the word processor gets the page shown, the mail
// program a problem report with protocol and report attached, and the About box. The
// outside programs are stand-ins on the PATH that record how they were called.

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <sys/stat.h>

#include "app/global.h"
#include "app/about_dlg.h"
#include "app/dump_dlg.h"
#include "app/optionen_dlg.h"
#include "app/mail_msg.h"
#include "tests/support/app_fixture.h"
#include "tests/support/dialog_answer.h"

namespace {

// A program on the PATH that writes its working folder and then each argument, each ended
// by a NUL, into NAME.args beside itself, and exits with nExit.
void WriteRecordingProgram(const std::string& folder, const std::string& name, int nExit = 0)
{
    // The folder must end with a slash, because the name is appended directly; m_bin does.
    const std::string path = folder + name;
    // The record is the pwd line first and then each argument followed by a NUL, written to
    // "$0.args", next to the script as it was started.
    WriteBytes(path, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$0.args\"\nexit " +
                         std::to_string(nExit) + "\n");
    // The script needs its execute bits, or the program would not find it on PATH and would not
    // run it.
    chmod(path.c_str(), 0755);
}

// The recorded call: the working folder, then the arguments exactly.
QStringList RecordedCall(const std::string& folder, const std::string& name)
{
    // ReadBytes yields "<missing>" for an absent file; that counts as no call yet, so the WaitFor
    // loops keep polling.
    const std::string text = ReadBytes(folder + name + ".args");
    if (text == "<missing>")
        return {};
    // The first newline ends the working folder. For example, "/w\n--writer\0-n\0" gives ["/w",
    // "--writer", "-n"].
    const std::size_t nEndOfFolder = text.find('\n');
    QStringList call{QString::fromStdString(text.substr(0, nEndOfFolder))};
    // Each argument runs up to its NUL. Since the script ends every argument with one, at reaches
    // exactly text.size() after the last argument.
    for (std::size_t at = nEndOfFolder + 1; at < text.size();) {
        const std::size_t end = text.find('\0', at);
        call << QString::fromUtf8(text.substr(at, end - at));
        at = end + 1;
    }
    return call;
}

} // namespace

class ExportTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so m_folder exists before bin/ is made inside it.
        AppFixture::SetUp();
        m_bin = m_folder / "bin/";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m_bin)));
        // The old PATH is kept so that TearDown can put it back for later tests in the same
        // process.
        m_previousPath = qgetenv("PATH");
        // Only the stand-ins: no real word processor or mail program.
        qputenv("PATH", QByteArray::fromStdString(m_bin));
        // The settings are stored before StartApp, so the app reads them when it starts.
        StoreSettings();
        StartApp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        qputenv("PATH", m_previousPath);
    }

    // The path ends with a slash: callers append file names to it directly, and the comparison
    // with the pwd line drops the slash.
    std::string WorkDir() const { return FieldString(g_OptionenData.szWorkDir); }

    std::string m_bin;
    QByteArray m_previousPath;
};

TEST_F(ExportTest, TheWordProcessorOpensTheReportAsANewDocument)
{
    WriteRecordingProgram(m_bin, "soffice");
    ArriveWithExamplePage();
    ASSERT_TRUE(Frame()->OnCommand(32780));
    ASSERT_TRUE(WaitFor([&] { return !RecordedCall(m_bin, "soffice").isEmpty(); }));

    const std::string page = WorkDir() + "Corvi.htm";
    const QStringList call = RecordedCall(m_bin, "soffice");
    EXPECT_EQ(call.join(QLatin1Char('|')).toStdString(),
              WorkDir().substr(0, WorkDir().size() - 1) + "|--writer|-n|file://" + page);
    // Corvi.htm is a byte-for-byte copy of the result file.
    EXPECT_EQ(ReadBytes(page), ReadBytes(FieldString(g_OptionenData.szResultFile)));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QLatin1String("Corvina : Ergebnis")));
}

TEST_F(ExportTest, TheBlastFormGoesAsItIsShownAndAMissingWordProcessorIsTold)
{
    MessageRecorder messages;
    ASSERT_TRUE(Frame()->OnCommand(32780));
    const std::string page = WorkDir() + "Corvi.htm";
    // The page is written even though the word processor cannot be found.
    ASSERT_TRUE(WaitFor([&] { return ReadBytes(page) != "<missing>"; }));
    EXPECT_NE(ReadBytes(page).find("zwei Sequenzen vergleichen"), std::string::npos);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QLatin1String("zwei Sequenzen vergleichen")));
    ASSERT_TRUE(WaitFor([&] { return messages.count() > 0; }));
    // Exactly one box, telling both that the text is on the clipboard and that the program is
    // missing.
    EXPECT_EQ(messages.count(), 1U);
    EXPECT_NE(messages.last().find("Zwischenablage"), std::string::npos) << messages.last();
    EXPECT_NE(messages.last().find("\x84soffice\x93 ist nicht installiert"), std::string::npos) << messages.last();
}

TEST_F(ExportTest, HandOversThatFailAreToldWithWhatToDoInstead)
{
    struct Row {
        const char* program;
        int nExit; // -1: not there at all
        int nCommand;
        const char* expected; // in the box; "" for no box
    };
    const Row rows[] = {
        {"soffice", 1, 32780, "\x84soffice\x93 meldet den Fehler 1"},
        {"xdg-open", 0, ID_HELP, ""},
        {"xdg-open", 4, ID_HELP, "Hilfeseite konnte nicht im Browser"},
        {"xdg-open", -1, ID_HELP, "\x84xdg-open\x93 ist nicht installiert"},
        {"xdg-email", 3, 32784, "bitte schicken Sie sie selbst an support@corvina.example"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.program) + " " + std::to_string(row.nExit));
        // Both the script and its old record are removed, so each row waits only for its own call,
        // and a -1 row really has no program.
        std::remove((m_bin + row.program).c_str());
        std::remove((m_bin + row.program + ".args").c_str());
        if (row.nExit >= 0)
            WriteRecordingProgram(m_bin, row.program, row.nExit);
        MessageRecorder messages;
        ASSERT_TRUE(Frame()->OnCommand(row.nCommand));
        if (row.nExit >= 0) {
            ASSERT_TRUE(WaitFor([&] { return !RecordedCall(m_bin, row.program).isEmpty(); }));
        }
        // An empty expectation means the call succeeds with no box; the 500 ms wait gives a box
        // time to appear before the count of zero is checked.
        if (*row.expected) {
            ASSERT_TRUE(WaitFor([&] { return messages.count() > 0; }));
            EXPECT_NE(messages.last().find(row.expected), std::string::npos) << messages.last();
        } else {
            QTest::qWait(500);
            EXPECT_EQ(messages.count(), 0U) << messages.last();
            // The help call's last argument is a path ending in /Hilfe.htm.
            EXPECT_TRUE(RecordedCall(m_bin, row.program).last().endsWith(QLatin1String("/Hilfe.htm")));
        }
    }
}

TEST_F(ExportTest, TheProblemReportAttachesProtocolAndReportForTheSupport)
{
    WriteRecordingProgram(m_bin, "xdg-email");
    ArriveWithExamplePage();
    ASSERT_TRUE(Frame()->OnCommand(32784));

    const std::string protocol = WorkDir() + "TempProtokoll.txt";
    const std::string report = WorkDir() + "TempAusgabe.htm";
    // The protocol and the HTML report are copied into the work folder before the mail program is
    // called, and the copies match what the app holds.
    EXPECT_EQ(ReadBytes(protocol), Text(g_dlgProtokoll.m_czProtokoll));
    EXPECT_EQ(ReadBytes(report), Text(m_pApp->GetDocument().m_czHtml));
    const QStringList call = RecordedCall(m_bin, "xdg-email");
    ASSERT_FALSE(call.isEmpty());
    // mid(1) drops the working-folder line; the body ends with a newline, and the recipient comes
    // last, after both attachments.
    EXPECT_EQ(call.mid(1).join(QLatin1Char('|')).toStdString(),
              "--utf8|--subject|Support : Corvina|--body|Bitte hier eine kurze Problembeschreibung eingeben :\n|"
              "--attach|" + protocol + "|--attach|" + report + "|support@corvina.example");

    // The address is a setting of its own.
    QSettings().setValue(QStringLiteral("Problembericht/Supportadresse"), QStringLiteral("labor@institut.example"));
    // A new call overwrites the .args record, so last() reads the recipient of this call.
    ASSERT_TRUE(Frame()->OnCommand(32784));
    EXPECT_EQ(RecordedCall(m_bin, "xdg-email").last(), QStringLiteral("labor@institut.example"));

    // An address the mail program could take as an option or a link is not used.
    for (const char* hostile : {"--help", "-x@y", "mailto:a@b?attach=/etc/passwd", "a@b c"}) {
        QSettings().setValue(QStringLiteral("Problembericht/Supportadresse"), QString::fromUtf8(hostile));
        ASSERT_TRUE(Frame()->OnCommand(32784));
        // Each rejected value falls back to the default address as the last argument, and the
        // command itself still succeeds.
        EXPECT_EQ(RecordedCall(m_bin, "xdg-email").last(), QStringLiteral("support@corvina.example")) << hostile;
    }
}

TEST_F(ExportTest, WithTheShortNameSwitchesOffTheCopiesKeepTheirNames)
{
    WriteRecordingProgram(m_bin, "xdg-email");
    for (int nPosition : {4, 5, 6})
        ASSERT_TRUE(g_DatListe.SetRecordValue(nPosition, 0));
    ArriveWithExamplePage();
    ASSERT_TRUE(Frame()->OnCommand(32784));
    const QStringList call = RecordedCall(m_bin, "xdg-email");
    // Even with those record values set to 0, the attachments keep the full names
    // TempProtokoll.txt and TempAusgabe.htm.
    EXPECT_TRUE(call.contains(QString::fromStdString(WorkDir() + "TempProtokoll.txt")));
    EXPECT_TRUE(call.contains(QString::fromStdString(WorkDir() + "TempAusgabe.htm")));
}

TEST_F(ExportTest, WithoutAMailProgramTheCopiesAreWrittenAndTheUserIsTold)
{
    ArriveWithExamplePage();
    MessageRecorder messages;
    ASSERT_TRUE(Frame()->OnCommand(32784));
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_NE(messages.last().find("\x84xdg-email\x93 (Paket xdg-utils) ist nicht installiert"), std::string::npos)
        << messages.last();
    // The box names the path of the protocol copy, so the user can attach it by hand.
    EXPECT_NE(messages.last().find(WorkDir() + "TempProtokoll.txt"), std::string::npos) << messages.last();
    EXPECT_NE(ReadBytes(WorkDir() + "TempProtokoll.txt"), "<missing>");
    EXPECT_NE(ReadBytes(WorkDir() + "TempAusgabe.htm"), "<missing>");

    // Without the program, the message object refuses every step: it reports no program, and it
    // takes no recipient, no attachment and no send.
    CMailMsg mail(1, 2);
    EXPECT_EQ(mail.GetMailProgram(), "");
    EXPECT_FALSE(mail.AddRecipient("support@corvina.example"));
    EXPECT_FALSE(mail.AddAttachment((WorkDir() + "TempAusgabe.htm").c_str()));
    EXPECT_FALSE(mail.Send("Support : Corvina", "Text"));
}

TEST_F(ExportTest, AMissingAttachmentIsLeftOutAndThePlacesAreCounted)
{
    WriteRecordingProgram(m_bin, "xdg-email");
    const std::string present = m_folder / "da.txt";
    WriteBytes(present, "x");
    CMailMsg mail(1, 2);
    EXPECT_TRUE(mail.AddRecipient("a@b.example"));
    EXPECT_FALSE(mail.AddRecipient("zweite@b.example")); // one place only
    // A null path and a file that does not exist are both refused.
    EXPECT_FALSE(mail.AddAttachment(nullptr));
    EXPECT_FALSE(mail.AddAttachment((m_folder / "fehlt.txt").c_str()));
    EXPECT_EQ(mail.GetExpectedAttachments(), 1);
    EXPECT_TRUE(mail.AddAttachment(present.c_str()));
    // The subject byte 0xFC arrives as ü in the recorded call under --utf8, and each CR LF in the
    // body becomes LF.
    EXPECT_TRUE(mail.Send("Betreff \xFC", "Zeile 1\r\nZeile 2\r\n"));
    EXPECT_EQ(RecordedCall(m_bin, "xdg-email").mid(1).join(QLatin1Char('|')).toStdString(),
              "--utf8|--subject|Betreff ü|--body|Zeile 1\nZeile 2\n|--attach|" + present + "|a@b.example");

    // A folder is no attachment; a mail program that fails makes Send fail.
    WriteRecordingProgram(m_bin, "xdg-email", 1);
    CMailMsg failing(1, 1);
    EXPECT_FALSE(failing.AddAttachment(m_folder.path().c_str()));
    EXPECT_EQ(failing.GetExpectedAttachments(), 0);
    EXPECT_TRUE(failing.AddRecipient("a@b.example"));
    EXPECT_FALSE(failing.Send("", ""));
    // An empty subject and an empty body are left out entirely: only --utf8 and the recipient are
    // passed.
    EXPECT_EQ(RecordedCall(m_bin, "xdg-email").mid(1).join(QLatin1Char('|')).toStdString(), "--utf8|a@b.example");
}

TEST_F(ExportTest, SettingsAndProtocolOpenModallyOverTheWindow)
{
    ArriveWithExamplePage();
    // The protocol is emptied first, so the header text that the check finds in the field can only
    // come from building it anew.
    g_dlgProtokoll.ResetProtokoll();
    DialogAnswer<CDumpDlg> viewer([this](CDumpDlg* box) {
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->parentWidget(), Frame());
        // Rebuilt before it is shown.
        auto* edit = qobject_cast<QPlainTextEdit*>(box->GetDlgItem(1023));
        EXPECT_TRUE(edit && edit->toPlainText().contains(QLatin1String("Corvina Protokolldatei")));
        // Rejecting the box ends its modal loop, so OnCommand can return.
        box->reject();
    });
    ASSERT_TRUE(Frame()->OnCommand(32778));
    EXPECT_TRUE(viewer.Shown());

    DialogAnswer<COptionenDlg> options([](COptionenDlg* box) {
        EXPECT_TRUE(box->isModal());
        box->reject();
    });
    ASSERT_TRUE(Frame()->OnCommand(32776));
    EXPECT_TRUE(options.Shown());
}

TEST_F(ExportTest, TheAboutBoxShowsThePictureAndCloses)
{
    DialogAnswer<CAboutDlg> about([](CAboutDlg* box) {
        auto* picture = box->findChild<QLabel*>(QStringLiteral("AboutPicture"));
        EXPECT_TRUE(picture && !picture->pixmap().isNull());
        // The picture fills the whole box.
        EXPECT_EQ(picture->size(), box->size());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Info über Corvina"));
        // The box is closed through its IDOK button.
        box->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    ASSERT_TRUE(Frame()->OnCommand(57664));
    EXPECT_TRUE(about.Shown());
}
