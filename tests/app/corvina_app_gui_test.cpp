// Start-up of the application: settings from the program folder or the defaults, the
// local service started where the settings point at this machine and stopped at exit, the
// document of the command line, and the recent-file list.

#include <QAction>
#include <QSplitter>
#include <QTcpServer>

#include "app/global.h"
#include "files/handle_registry.h"
#include "tests/support/app_fixture.h"

namespace {

// A loopback port on which nothing listens (just closed again).
quint16 FreePort()
{
    // Listening on port 0 lets the system pick a free loopback port. Closing it right away leaves
    // that port unbound for the test.
    QTcpServer server;
    // Returns 0 when no port can be bound. Callers assert a non-zero port.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 nPort = server.serverPort();
    server.close();
    return nPort;
}

// The PATH while it lives.
class ScopedPath {
public:
    // Saves the current PATH and replaces it. The destructor puts the saved value back, so each
    // test's PATH change ends with its scope.
    explicit ScopedPath(const QByteArray& path) : m_previous(qgetenv("PATH")) { qputenv("PATH", path); }
    ~ScopedPath() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

} // namespace

class StartTest : public AppFixture {};

TEST_F(StartTest, AFirstStartUsesTheDefaultsOfTheProgramFolder)
{
    // No settings file: the default address, 127.0.0.1:8642, may be served already (then
    // nothing is started) or not (then the service is looked for and, missing from the PATH
    // of this test, told about in one box).
    const bool bServed = CLocalService::Answers(QStringLiteral("127.0.0.1"), 8642, 500);
    // PATH then holds only the test folder, so the helper program cannot be found there.
    ScopedPath noService(QByteArray(m_folder.path().c_str()));
    MessageRecorder boxes;
    m_pApp = std::make_unique<CCorvinaApp>();
    ASSERT_TRUE(m_pApp->InitInstance({}));
    if (bServed) {
        EXPECT_EQ(boxes.count(), 0u);
    } else {
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_NE(boxes.last().find("corvina-bl2seq"), std::string::npos) << boxes.last();
    }

    // With no settings file, the program and working folders default to the test folder and its
    // ~CORVI000/ subfolder.
    EXPECT_EQ(FieldString(g_OptionenData.szProgDir), m_folder.path());
    EXPECT_EQ(FieldString(g_OptionenData.szWorkDir), m_folder / "~CORVI000/");
    EXPECT_EQ(FieldString(g_OptionenData.szBlastStart), "http://127.0.0.1:8642/blast/bl2seq/bl2.html");
    EXPECT_EQ(FieldString(g_OptionenData.szBlastOutput), "http://127.0.0.1:8642/blast/bl2seq/wblast2.cgi?");
    EXPECT_TRUE(g_HandleRegistry.DummyFilesExist(kDummyFilePrefix, (m_folder / "~CORVI000/").c_str()));
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_TRUE(Frame()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Unbenannt - Corvina"));
    // The start writes no settings file. ReadBytes gives "<missing>" for an absent file, as these
    // checks use it.
    EXPECT_EQ(ReadBytes(m_folder / "ROVOZODU.INI"), "<missing>");

    // Only closing the window writes the option file, which has a fixed size of 2444 bytes, and
    // the layout file.
    Frame()->close();
    EXPECT_EQ(ReadBytes(m_folder / "ROVOZODU.INI").size(), 2444u);
    EXPECT_NE(ReadBytes(m_folder / "RIROZODE.INI"), "<missing>");
}

TEST_F(StartTest, DamagedSettingsAreToldSetAsideAndReplacedByTheDefaults)
{
    // 3000 bytes of deterministic filler, each below 251, so the damaged file is the same in every
    // run.
    std::string garbage(3000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    WriteBytes(m_folder / "ROVOZODU.INI", garbage);
    // The length 20 is given explicitly because the literal contains a NUL. Without it, the string
    // would end at that byte.
    WriteBytes(m_folder / "RIROZODE.INI", std::string("FormView (x) : {1\0\x01}", 20));
    // An older set-aside copy already exists. The check below shows it is replaced by the newly
    // damaged file.
    WriteBytes(m_folder / "RIROZODE.INI.beschaedigt", "an older copy");
    const bool bServed = CLocalService::Answers(QStringLiteral("127.0.0.1"), 8642, 500);
    ScopedPath noService(QByteArray(m_folder.path().c_str()));
    MessageRecorder boxes;
    m_pApp = std::make_unique<CCorvinaApp>();
    ASSERT_TRUE(m_pApp->InitInstance({}));

    std::vector<std::string> damaged;
    for (const RecordedMessage& box : boxes.messages())
        if (box.text.find("waren besch\xE4" "digt") != std::string::npos)
            damaged.push_back(box.text);
    // Two damage boxes: the first names the set-aside option file and its 3000 bytes, the second
    // names the layout file.
    ASSERT_EQ(damaged.size(), 2U);
    EXPECT_NE(damaged[0].find("ROVOZODU.INI.beschaedigt"), std::string::npos) << damaged[0];
    EXPECT_NE(damaged[0].find("3000 Bytes"), std::string::npos) << damaged[0];
    EXPECT_NE(damaged[1].find("RIROZODE.INI"), std::string::npos) << damaged[1];
    // One more box appears when nothing serves the default address and the helper cannot be found.
    EXPECT_EQ(boxes.count(), bServed ? 2U : 3U);
    // Both damaged files are moved aside byte for byte.
    EXPECT_EQ(ReadBytes(m_folder / "ROVOZODU.INI.beschaedigt"), garbage);
    EXPECT_EQ(ReadBytes(m_folder / "RIROZODE.INI.beschaedigt"), std::string("FormView (x) : {1\0\x01}", 20));
    EXPECT_EQ(FieldString(g_OptionenData.szBlastStart), "http://127.0.0.1:8642/blast/bl2seq/bl2.html");

    // The defaults are saved again at the close, and the next start reads them quietly.
    Frame()->close();
    EXPECT_EQ(ReadBytes(m_folder / "ROVOZODU.INI").size(), 2444u);
    EXPECT_EQ(ReadBytes(m_folder / "RIROZODE.INI").substr(0, 20), "FormView (x) : {100}");
}

TEST_F(StartTest, SettingsThatCannotBeSavedAtTheCloseAreTold)
{
    StoreSettings();
    StartApp();
    // Points the option file into a folder that does not exist, so saving at close fails and is
    // reported in one box naming that path.
    ASSERT_TRUE(SetSettingsText(g_OptionenData.szOptFile, m_folder / "fehlt/ROVOZODU.INI"));
    MessageRecorder boxes;
    Frame()->close();
    ASSERT_EQ(boxes.count(), 1U);
    EXPECT_NE(boxes.last().find("fehlt/ROVOZODU.INI"), std::string::npos) << boxes.last();
}

TEST_F(StartTest, StoredSettingsWinOverTheDefaults)
{
    const std::string otherWork = m_folder / "anderswo/";
    StoreSettings([&](OptionenData& data) {
        data.bMaximize = 0;
        ASSERT_TRUE(SetSettingsText(data.szWorkDir, otherWork));
        ASSERT_TRUE(SetSettingsText(data.szResultFile, otherWork + "Unbenannt.htm"));
    });
    // The stored y value, 220, becomes the first size of the splitter.
    WriteBytes(m_folder / "RIROZODE.INI", "FormView (x) : {100}\r\nFormView (y) : {220}");
    StartApp();
    EXPECT_EQ(FieldString(g_OptionenData.szWorkDir), otherWork);
    EXPECT_FALSE(Frame()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Frame()->GetSplitter()->sizes().at(0), 220);
    // The view opens the start address of the fixture's service.
    EXPECT_EQ(View()->LastLoadedAddress().toStdString(), m_service.StartAddress());
}

TEST_F(StartTest, TheServiceIsStartedWhereNothingAnswersAndStoppedAtExit)
{
    const quint16 nPort = FreePort();
    ASSERT_NE(nPort, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(nPort);
    // Both addresses point at a port where nothing listens, so the app must start the service
    // itself.
    StoreSettings([&](OptionenData& data) {
        ASSERT_TRUE(SetSettingsText(data.szBlastStart, base + "/blast/bl2seq/bl2.html"));
        ASSERT_TRUE(SetSettingsText(data.szBlastOutput, base + "/blast/bl2seq/wblast2.cgi?"));
    });
    // PATH is prefixed with the folder of the built helper program so the app can find it.
    ScopedPath service(QFile::encodeName(QFileInfo(QStringLiteral(CORVINA_BL2SEQ_PATH)).absolutePath()) + ":" +
                       qgetenv("PATH"));
    StartApp();
    EXPECT_TRUE(m_pApp->GetLocalService().IsRunning());
    EXPECT_TRUE(PageText(View()->page()).contains(QLatin1String("zwei Sequenzen vergleichen")));

    Frame()->close();
    // ExitInstance stops the service, and afterwards the port no longer answers.
    m_pApp->ExitInstance();
    EXPECT_FALSE(m_pApp->GetLocalService().IsRunning());
    EXPECT_FALSE(CLocalService::Answers(QStringLiteral("127.0.0.1"), nPort, 500));
}

TEST_F(StartTest, AServiceThatCannotStartIsToldAndTheWindowStillOpens)
{
    const quint16 nPort = FreePort();
    StoreSettings([&](OptionenData& data) {
        ASSERT_TRUE(SetSettingsText(data.szBlastStart, "http://localhost:" + std::to_string(nPort) + "/blast/bl2seq/bl2.html"));
    });
    // With PATH set to a folder that does not exist, the start fails. This gives one box, but
    // InitInstance still succeeds and the window shows.
    ScopedPath noService("/nonexistent");
    MessageRecorder boxes;
    m_pApp = std::make_unique<CCorvinaApp>();
    ASSERT_TRUE(m_pApp->InitInstance({}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().find("corvina-bl2seq"), std::string::npos) << boxes.last();
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FALSE(m_pApp->GetLocalService().IsRunning());
}

TEST_F(StartTest, AServiceElsewhereIsLeftAlone)
{
    // A start address that is not an http address on this machine means no service is started and
    // no box appears.
    StoreSettings([](OptionenData& data) {
        ASSERT_TRUE(SetSettingsText(data.szBlastStart, "/keine/seite.html"));
    });
    MessageRecorder boxes;
    m_pApp = std::make_unique<CCorvinaApp>();
    ASSERT_TRUE(m_pApp->InitInstance({}));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(m_pApp->GetLocalService().IsRunning());
}

TEST_F(StartTest, TheFileOfTheCommandLineIsOpenedAsTheDocument)
{
    // File names are the file system's bytes (UTF-8 here), umlauts included.
    const std::string report = m_folder / "Bericht für Maus.htm";
    WriteBytes(report, "<html><body><p>Alter Bericht</p></body></html>");
    StoreSettings();
    StartApp({QString::fromStdString(report)});
    EXPECT_EQ(View()->url(), QUrl::fromLocalFile(QString::fromStdString(report)));
    // The title and the window caption keep the umlaut as written in the file name.
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "Bericht für Maus.htm");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Bericht für Maus.htm - Corvina"));
    EXPECT_EQ(PageText(View()->page()).trimmed(), QStringLiteral("Alter Bericht"));
    EXPECT_EQ(std::string(m_pApp->GetDocument().m_czHtml.m_str), ReadBytes(report));
    EXPECT_EQ(m_pApp->GetRecentFileList().Files(), QStringList{QString::fromStdString(report)});
    // Command 57616 is the first recent-file entry, as the next test's 57616 + 3 is its fourth.
    EXPECT_TRUE(Frame()->GetCommandAction(57616)->text().endsWith(QString::fromStdString(report)));
}

TEST_F(StartTest, AMissingFileOnTheCommandLineEndsTheStart)
{
    StoreSettings();
    MessageRecorder boxes;
    m_pApp = std::make_unique<CCorvinaApp>();
    // A missing file on the command line makes InitInstance fail, after one box naming the file.
    EXPECT_FALSE(m_pApp->InitInstance({QString::fromStdString(m_folder / "fehlt.htm")}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().find("fehlt.htm"), std::string::npos);
}

TEST_F(StartTest, TheRecentFileListKeepsFourNewestFirst)
{
    StoreSettings();
    StartApp();
    for (int i = 1; i <= 5; ++i) {
        const std::string file = m_folder / ("b" + std::to_string(i) + ".htm");
        WriteBytes(file, "<p>" + std::to_string(i) + "</p>");
        ASSERT_TRUE(m_pApp->OpenDocumentFile(QString::fromStdString(file)));
    }
    const QStringList files = m_pApp->GetRecentFileList().Files();
    // Five files opened, but only four are kept: b5 is first and b1 has dropped out.
    ASSERT_EQ(files.size(), 4);
    EXPECT_TRUE(files.first().endsWith(QLatin1String("b5.htm")));
    EXPECT_TRUE(files.last().endsWith(QLatin1String("b2.htm")));

    // The entries open their files, as the menu shows them; kept for the next start.
    QAction* fourth = Frame()->GetCommandAction(57616 + 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_TRUE(fourth->text().startsWith(QLatin1String("&4 ")));
    // Triggering the fourth entry opens b2 and moves it to the front of the list.
    fourth->trigger();
    EXPECT_EQ(std::string(m_pApp->GetDocument().GetTitle()), "b2.htm");
    EXPECT_TRUE(Frame()->GetCommandAction(57616)->text().endsWith(QLatin1String("b2.htm")));
    // ExitInstance writes the list. A new four-entry list read afterwards starts with b2.
    m_pApp->ExitInstance();
    CRecentFileList stored(4);
    stored.ReadList();
    EXPECT_EQ(stored.Files().first().toStdString(), m_folder / "b2.htm");
}

TEST(LocalServiceUsers, TheServiceLivesWhileAnyProgramUsesItWhoeverStartedIt)
{
    ScopedPath service(QFile::encodeName(QFileInfo(QStringLiteral(CORVINA_BL2SEQ_PATH)).absolutePath()) + ":" +
                       qgetenv("PATH"));
    // Runs once with each release order, because the service must outlive whichever of its users
    // leaves first.
    for (const bool bStarterGoesFirst : {true, false}) {
        SCOPED_TRACE(bStarterGoesFirst ? "the starter goes first" : "the other goes first");
        const quint16 nPort = FreePort();
        ASSERT_NE(nPort, 0);
        const QUrl start(QStringLiteral("http://127.0.0.1:%1/blast/bl2seq/bl2.html").arg(nPort));
        // A note left by a program that ended without its release counts for nothing.
        ASSERT_TRUE(QDir().mkpath(CLocalService::UsersFolder(nPort)));
        // A leftover note file is placed in the users folder beforehand. The counts below stay 2,
        // 1 and 0, so it is never counted.
        WriteBytes((CLocalService::UsersFolder(nPort) + QStringLiteral("/999999999-1.nutzer")).toStdString(), "");

        CLocalService starter;
        CLocalService other;
        // The first Start launches the service. The second finds it already answering and joins as
        // a user.
        ASSERT_EQ(starter.Start(start), CLocalService::Outcome::Started) << starter.ErrorText().toStdString();
        ASSERT_EQ(other.Start(start), CLocalService::Outcome::Answering);
        EXPECT_EQ(CLocalService::CountUsers(nPort), 2);

        (bStarterGoesFirst ? starter : other).Release();
        EXPECT_TRUE(CLocalService::Answers(QStringLiteral("127.0.0.1"), nPort, 2000));
        EXPECT_EQ(CLocalService::CountUsers(nPort), 1);

        (bStarterGoesFirst ? other : starter).Release();
        // After the last release, the service stops within 10 s and no users remain.
        EXPECT_TRUE(WaitFor([&] { return !CLocalService::Answers(QStringLiteral("127.0.0.1"), nPort, 200); }, 10000));
        EXPECT_EQ(CLocalService::CountUsers(nPort), 0);
    }
}
