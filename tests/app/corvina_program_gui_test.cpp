// The program `corvina` as a process: SIGTERM closes it as the window's close does, and
// without a display it says so and ends.

#include <QDir>
#include <QProcess>

#include "tests/support/app_fixture.h"

namespace {

QProcessEnvironment ProgramEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    return env;
}

int FileCount(const std::string& folder)
{
    return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size());
}

// Whether a child of pid has this command name.
bool HasChildProcess(qint64 pid, const char* name)
{
    const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(pid);
    QFile list(children);
    if (!list.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& child : list.readAll().split(' ')) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child.trimmed())));
        if (!child.trimmed().isEmpty() && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return true;
    }
    return false;
}

} // namespace

class ProgramTest : public AppFixture {};

TEST_F(ProgramTest, SigtermWritesTheSettingsAndRemovesThePlaceholders)
{
    // The stored block names a settings folder of its own: the files appear there only when
    // the program writes them at its close.
    const std::string stored = m_folder / "gespeichert/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(stored)));
    StoreSettings([&](OptionenData& data) {
        ASSERT_TRUE(SetSettingsText(data.szOptFile, stored + "ROVOZODU.INI"));
        ASSERT_TRUE(SetSettingsText(data.szDatFile, stored + "RIROZODE.INI"));
    });
    ASSERT_EQ(std::rename((stored + "ROVOZODU.INI").c_str(), (m_folder / "ROVOZODU.INI").c_str()), 0);
    ASSERT_EQ(std::remove((stored + "RIROZODE.INI").c_str()), 0);

    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(m_folder.path()));
    program.setProcessEnvironment(ProgramEnvironment());
    program.start(QStringLiteral(CORVINA_APP_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The placeholder files are made after the signals are taken over.
    const std::string workDir = m_folder / "~CORVI000/";
    ASSERT_TRUE(WaitFor([&] { return FileCount(workDir) == 48; }, 30000)) << FileCount(workDir);
    // The web engine has started (its helper process runs) and may have touched the signals.
    ASSERT_TRUE(WaitFor([&] { return HasChildProcess(program.processId(), "QtWebEngineProc"); }, 30000));
    QTest::qWait(1000);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << err;
    // The web engine's report of its set-up stays off the terminal.
    EXPECT_EQ(err.find("qt.webenginecontext"), std::string::npos) << err;
    EXPECT_EQ(err.find("Init Parameters"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(stored + "ROVOZODU.INI"), ReadBytes(m_folder / "ROVOZODU.INI"));
    EXPECT_EQ(ReadBytes(stored + "RIROZODE.INI").substr(0, 20), "FormView (x) : {100}");
    EXPECT_EQ(FileCount(workDir), 0);
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndEnds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(m_folder.path()));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CORVINA_APP_PATH), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Keine grafische Anzeige"))) << err.toStdString();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_folder / "~CORVI000")));
}
