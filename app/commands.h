#pragma once
// The command numbers of the program (menu, toolbar, accelerators) and the window message
// with which the browser pane reports the arrival of the BLAST output page. Each QAction
// carries its number as data, so routing and tests name commands by number.

#include <QKeyCombination>
#include <QString>
#include <vector>

enum CommandId : int {
    // Own commands.
    ID_GO_BACK = 32771,
    ID_GO_FORWARD = 32772,
    ID_GO_START_PAGE = 32773,
    ID_VIEW_REFRESH = 32774,
    ID_VIEW_STOP = 32775,
    ID_OPTIONEN = 32776,
    ID_SPEICHERN = 32777,
    ID_PROTOKOLL = 32778,
    ID_WORD = 32780,
    ID_ALLES_MARKIEREN = 32783,
    ID_PROBLEMBERICHT = 32784,
    ID_KLONE_AUSWERTEN = 32785,
    // The framework's standard commands.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// Entries of the recent-file list.
inline constexpr int kRecentFileCount = 4;

// The private window message of the browser pane: the BLAST output page has arrived
// (0x400, the start of the private range, plus 300).
inline constexpr int WM_BLAST_OUTPUT = 0x400 + 300;

// Control numbers of the input form.
enum FormControlId : int {
    IDC_FW_EDSEQ = 1000,
    IDC_FW_BTUMWANDELN = 1003,
    IDC_FW_STANLEITUNG = 1004,
    IDC_FW_EDZELLART = 1005,
    IDC_FW_EDREFINFO = 1006,
    IDC_FW_DATUM = 1007,
    IDC_FW_CHAUSDATEI = 1008,
    IDC_FW_STDATEI = 1009,
    IDC_FW_BTDATEI = 1010,
    IDC_FW_BTLOESCHEN = 1024,
};

// One command as the menu and the toolbar show it.
struct CommandText {
    int nId;
    const char* pszText;     // menu text, '&' before the mnemonic, '\t' before the key text
    const char* pszPrompt;   // status-bar prompt
    const char* pszToolTip;  // tool tip; "" for none
};

// A menu: its title and its items; an item of number 0 is a separator.
struct MenuText {
    const char* pszTitle;
    std::vector<CommandText> items;
};

// The menu bar, left to right.
const std::vector<MenuText>& MenuBarTexts();
// The texts of one command number; null for a number without texts.
const CommandText* FindCommandText(int nId);
// The toolbar, left to right; 0 is a separator.
const std::vector<int>& ToolbarCommands();

// One accelerator: a key with its modifiers and the command it sends.
struct Accelerator {
    QKeyCombination key;
    int nId;
};
const std::vector<Accelerator>& Accelerators();
// The command of a key; 0 for none.
int AcceleratorCommand(QKeyCombination key);

// The name of the picture of a command: the theme's icon name and our own picture
// (":/icons/NAME.xpm"); null for a command without a picture.
struct CommandPicture {
    const char* pszThemeName;
    const char* pszOwnName;
};
const CommandPicture* FindCommandPicture(int nId);
