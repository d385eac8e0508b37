// The main frame's menus, toolbar and status bar: built from the command tables, and kept
// up to date with the document's title, the recent files and the lock keys.

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/commands.h"
#include "app/frame_host.h"
#include "app/lock_key_state.h"
#include "app/main_frame.h"

namespace {

// A command with a picture gets the desktop theme's icon of its theme name, falling back to the
// program's own XPM resource. A command without a picture gets an empty icon.
QIcon CommandIcon(int nId)
{
    const CommandPicture* picture = FindCommandPicture(nId);
    if (!picture)
        return QIcon();
    const QIcon own(QStringLiteral(":/icons/%1.xpm").arg(QLatin1String(picture->pszOwnName)));
    return QIcon::fromTheme(QLatin1String(picture->pszThemeName), own);
}

// The menu text of a recent file: its number as mnemonic, then the path.
QString RecentFileText(int nIndex, const QString& path)
{
    QString shown = path;
    // A literal '&' is doubled so that Qt shows it instead of taking it as a mnemonic; the leading
    // '&' makes the digit the mnemonic. Index 0 with path a&b gives "&1 a&&b", shown as "1 a&b".
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(shown);
}

} // namespace

void CMainFrame::CreateActions()
{
    // Builds one action per command id, with text from the command table when there is one, and
    // records it in m_actions. Triggering goes through OnCommand, so menu, toolbar and key all
    // meet the same enable check.
    auto make = [this](int nId) {
        const CommandText* text = FindCommandText(nId);
        auto* action = new QAction(this);
        action->setData(nId);
        if (text) {
            action->setText(QString::fromUtf8(text->pszText));
            action->setStatusTip(QString::fromUtf8(text->pszPrompt));
            if (*text->pszToolTip)
                action->setToolTip(QString::fromUtf8(text->pszToolTip));
        }
        action->setIcon(CommandIcon(nId));
        // The keys are the accelerators' (see eventFilter); the menu only shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, nId] { OnCommand(nId); });
        m_actions[nId] = action;
        return action;
    };
    for (const MenuText& menu : MenuBarTexts())
        for (const CommandText& item : menu.items)
            if (item.nId)
                make(item.nId);
    // Ids already made from the menus are skipped, so menu and toolbar share one action and its
    // enabled and checked state.
    for (int nId : ToolbarCommands())
        if (nId && !m_actions.count(nId))
            make(nId);
    // These ids, like the Go commands below, must come from the menu or toolbar tables: std::map's
    // operator[] on an id not yet made yields a null action.
    for (int nId : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        m_actions[nId]->setCheckable(true);
        m_actions[nId]->setChecked(true);
    }
    // Back, Forward and the BLAST start page stay disabled whatever the page.
    for (int nId : {ID_GO_BACK, ID_GO_FORWARD, ID_GO_START_PAGE})
        m_actions[nId]->setEnabled(false);
    // The recent-file list: its first entry stands for the empty list, the others show
    // only while there are so many files.
    for (int i = 1; i < kRecentFileCount; ++i) {
        // The menu tables list only the first entry, so the others are made here, each with the
        // first entry's prompt.
        QAction* entry = make(ID_FILE_MRU_FILE1 + i);
        entry->setStatusTip(m_actions[ID_FILE_MRU_FILE1]->statusTip());
        entry->setVisible(false);
    }
    m_actions[ID_FILE_MRU_FILE1]->setEnabled(false);
}

void CMainFrame::CreateMenus()
{
    for (const MenuText& menuText : MenuBarTexts()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuText.pszTitle));
        if (!m_pFileMenu)
            m_pFileMenu = menu;
        for (const CommandText& item : menuText.items) {
            if (!item.nId) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(m_actions[item.nId]);
            // The further recent-file entries follow the first one directly, in whichever menu
            // holds it.
            if (item.nId == ID_FILE_MRU_FILE1)
                for (int i = 1; i < kRecentFileCount; ++i)
                    menu->addAction(m_actions[ID_FILE_MRU_FILE1 + i]);
        }
    }
    UpdateRecentFileMenu();
}

bool CMainFrame::OnCreate()
{
    CreateMenus();
    m_wndToolBar = new QToolBar(QStringLiteral("Symbolleiste"), this);
    // QMainWindow's saveState and restoreState identify a toolbar by its object name.
    m_wndToolBar->setObjectName(QStringLiteral("Toolbar128"));
    m_wndToolBar->setIconSize(QSize(16, 16));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int nId : ToolbarCommands()) {
        if (nId)
            m_wndToolBar->addAction(m_actions[nId]);
        else
            m_wndToolBar->addSeparator();
    }
    if (m_wndToolBar->actions().isEmpty()) {
        qDebug("Failed to create toolbar\n");
        return false;
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    // Keeps the toolbar command's tick in step when the toolbar is hidden or shown by other means.
    connect(m_wndToolBar, &QToolBar::visibilityChanged, m_actions[ID_VIEW_TOOLBAR], &QAction::setChecked);

    m_wndStatusBar = new QStatusBar(this);
    // The order matters: UpdateIndicators lights indexes 0, 1 and 2 from caps lock, num lock and
    // scroll lock.
    const char* const indicators[] = {"UF", "NUM", "RF"};
    for (int i = 0; i < 3; ++i) {
        m_pIndicators[i] = new QLabel(QString::fromLatin1(indicators[i]), m_wndStatusBar);
        m_pIndicators[i]->setObjectName(QStringLiteral("Indicator%1").arg(QLatin1String(indicators[i])));
        m_pIndicators[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pIndicators[i]->setAlignment(Qt::AlignCenter);
        // Each panel is at least as wide as "NUM" plus 8 pixels.
        m_pIndicators[i]->setMinimumWidth(m_pIndicators[i]->fontMetrics().horizontalAdvance(QStringLiteral("NUM")) + 8);
        m_wndStatusBar->addPermanentWidget(m_pIndicators[i]);
    }
    setStatusBar(m_wndStatusBar);
    m_wndStatusBar->showMessage(QStringLiteral("Bereit"));
    // A temporary message that expires or is cleared leaves an empty message, and "Bereit" comes
    // back; a non-empty message never enters this branch again.
    connect(m_wndStatusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty())
            m_wndStatusBar->showMessage(QStringLiteral("Bereit"));
    });
    UpdateIndicators();
    return true;
}

void CMainFrame::UpdateFrameTitle()
{
    const CCorvinaDoc& doc = m_pApp->GetDocument();
    const QString title = QFile::decodeName(QByteArray(doc.GetTitle()));
    // An empty title shows the program title alone; a title "probe" gives "probe - " followed by
    // the program title.
    setWindowTitle(title.isEmpty() ? QLatin1String(kAppTitle) : title + QStringLiteral(" - ") + QLatin1String(kAppTitle));
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& files = m_pApp->GetRecentFileList().Files();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* entry = m_actions[ID_FILE_MRU_FILE1 + i];
        // With two files, entries 0 and 1 show numbered paths and are enabled, and every later
        // entry is hidden. With none, entry 0 stays as a disabled "Letzte Datei". A hidden entry
        // keeps stale text until it shows again.
        if (i < files.size())
            entry->setText(RecentFileText(i, files.at(i)));
        else if (i == 0)
            entry->setText(QStringLiteral("Letzte Datei"));
        entry->setEnabled(i < files.size());
        entry->setVisible(i == 0 || i < files.size());
    }
}

void CMainFrame::UpdateIndicators()
{
    LockKeyState state;
    // If the lock state cannot be read, all three panels are greyed out; before OnCreate the
    // labels are null and skipped.
    const bool bKnown = ReadLockKeyState(state);
    const bool on[] = {state.bCapsLock, state.bNumLock, state.bScrollLock};
    for (int i = 0; i < 3; ++i)
        if (m_pIndicators[i])
            m_pIndicators[i]->setEnabled(bKnown && on[i]);
}
