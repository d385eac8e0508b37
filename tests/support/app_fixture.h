#pragma once
// The desktop program in a test: a folder of its own as the program folder, the local BLAST
// service in-process on a free loopback port, settings that point the browser pane at it,
// and the real application, main window and web view on the offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QClipboard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/global.h"
#include "analysis/options_data.h"
#include "analysis/settings.h"
#include "app/commands.h"
#include "app/corvina_app.h"
#include "app/corvina_view.h"
#include "app/form_win_dlg.h"
#include "app/lower_case_edit.h"
#include "app/main_frame.h"
#include "service/bl2seq_server.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/text/charz_test_support.h"

// Waits until pred holds, running the event loop; false after nTimeoutMs.
inline bool WaitFor(const std::function<bool()>& pred, int nTimeoutMs = 20000)
{
    return QTest::qWaitFor(pred, nTimeoutMs);
}

// The text of a settings field.
inline std::string FieldString(const char (&field)[kPathFieldSize])
{
    return std::string(field, strnlen(field, kPathFieldSize));
}

// The page's plain text, taken from the web engine.
inline QString PageText(QWebEnginePage* page)
{
    QString text;
    bool bDone = false;
    page->toPlainText([&](const QString& result) {
        text = result;
        bDone = true;
    });
    WaitFor([&] { return bDone; }, 10000);
    return text;
}

// Runs a script in the page and returns its result as text.
inline QString RunScript(QWebEnginePage* page, const QString& script)
{
    QVariant value;
    bool bDone = false;
    page->runJavaScript(script, [&](const QVariant& result) {
        value = result;
        bDone = true;
    });
    WaitFor([&] { return bDone; }, 10000);
    return value.toString();
}

class LocalServiceThread {
public:
    LocalServiceThread()
    {
        if (!m_server.Bind(0)) {
            ADD_FAILURE() << "the service could not listen";
            return;
        }
        m_thread = std::thread([this] { m_server.Serve(); });
    }
    ~LocalServiceThread()
    {
        m_server.Stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_server.Port()); }
    std::string StartAddress() const { return Base() + "/blast/bl2seq/bl2.html"; }
    std::string OutputAddress() const { return Base() + "/blast/bl2seq/wblast2.cgi?"; }
    int Port() const { return m_server.Port(); }

private:
    Bl2seqServer m_server;
    std::thread m_thread;
};

class AppFixture : public testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        m_previousDir = getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_EQ(chdir(m_folder.path().c_str()), 0);
        // The user settings (the recent file list) live for the whole test process; each test
        // starts the program as on a first run.
        QSettings().clear();
    }
    void TearDown() override
    {
        // The test's end closes the program as a termination signal does: without questions.
        if (m_pApp && m_pApp->GetMainWnd())
            m_pApp->GetMainWnd()->CloseWithoutQuestions();
        m_pApp.reset();
        QApplication::clipboard()->clear();
        [[maybe_unused]] const int n = chdir(m_previousDir.c_str());
    }

    // Stores settings in the program folder as a previous run would have left them: the
    // defaults for this folder, the BLAST addresses on the test's service, then change.
    void StoreSettings(const std::function<void(OptionenData&)>& change = {})
    {
        InitOptionDefaultsFrom(g_Corvina.settings, m_folder.path().c_str(), m_folder.path().c_str());
        ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastStart, m_service.StartAddress()));
        ASSERT_TRUE(SetSettingsText(g_OptionenData.szBlastOutput, m_service.OutputAddress()));
        if (change)
            change(g_OptionenData);
        ASSERT_TRUE(WriteOptions(g_Corvina.settings));
    }

    // Starts the program as `corvina ARGS` would and waits for the first page.
    void StartApp(const QStringList& args = {})
    {
        m_pApp = std::make_unique<CCorvinaApp>();
        ASSERT_TRUE(m_pApp->InitInstance(args));
        ASSERT_NE(View(), nullptr);
        ASSERT_TRUE(WaitFor([this] { return !View()->LastLoadedAddress().isEmpty() && !View()->page()->isLoading(); }))
            << "the first page did not load";
    }

    CMainFrame* Frame() const { return m_pApp->GetMainWnd(); }
    CFormWinDlg* Form() const { return Frame()->GetFormPane(); }
    CCorvinaView* View() const { return Frame()->GetView(); }
    CLowerCaseEdit* SeqEdit() const { return qobject_cast<CLowerCaseEdit*>(Form()->GetDlgItem(IDC_FW_EDSEQ)); }

    // Loads an address in the pane and waits until that load has completed.
    bool LoadAndWait(const QString& address)
    {
        QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
        View()->Navigate(address);
        return WaitFor([&] { return completed.count() > 0; });
    }

    // Fills the two-sequence form in the pane and submits it, as the user would; waits until
    // the navigation that follows has completed (and the analysis it started has run).
    bool SubmitForm(const QString& seq1, const QString& seq2, bool bFilter = false)
    {
        QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
        const QString script =
            QStringLiteral("document.getElementById('seq1').value = %1;"
                           "document.getElementById('seq2').value = %2;"
                           "document.querySelector('input[name=filter]').checked = %3;"
                           "document.forms[0].submit(); 'ok';")
                .arg(JsString(seq1), JsString(seq2), bFilter ? QStringLiteral("true") : QStringLiteral("false"));
        if (RunScript(View()->page(), script) != QLatin1String("ok"))
            return false;
        return WaitFor([&] { return completed.count() > 0; }, 60000);
    }

    // The example reference converted in the form, then its BLAST page arriving as the
    // browser pane reports it: the text on the clipboard, then the message. Waits until the
    // result file is shown.
    void ArriveWithExamplePage()
    {
        SeqEdit()->SetText(ExampleText("reference.txt"));
        qobject_cast<QAbstractButton*>(Form()->GetDlgItem(IDC_FW_BTUMWANDELN))->click();
        QApplication::clipboard()->setText(ExampleText("blast_page.txt"));
        QSignalSpy completed(View(), &CCorvinaView::NavigationCompleted);
        QEvent message(static_cast<QEvent::Type>(QEvent::User + WM_BLAST_OUTPUT));
        QCoreApplication::sendEvent(Frame(), &message);
        ASSERT_TRUE(WaitFor([&] { return completed.count() > 0; }));
    }

    static QString ExampleText(const char* name)
    {
        QFile file(QStringLiteral(CORVINA_SOURCE_DIR "/examples/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QString JsString(const QString& text)
    {
        QString s = text;
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        s.replace(QLatin1Char('\''), QLatin1String("\\'"));
        s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }

    TempFolder m_folder;
    LocalServiceThread m_service;
    std::unique_ptr<CCorvinaApp> m_pApp;
    std::string m_previousDir;
};
