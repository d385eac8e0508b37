/*
 * Holds the program's fixed command tables: the menu bar's texts, the toolbar order, the
 * accelerator keys and the toolbar pictures. Each table is a function-local static, built on first
 * call and returned by reference, so pointers into it stay valid for the program's life.
 * FindCommandText and FindCommandPicture search these tables linearly by command number, and
 * AcceleratorCommand maps a key to its command. A number of 0 marks a separator in the menus and
 * in the toolbar.
 */
#include "app/commands.h"

#include <algorithm>

const std::vector<MenuText>& MenuBarTexts()
{
    // The key text after '\t' is only shown in the menu; which key sends which command is decided
    // by Accelerators. For example, Strg+K shown here works only because Accelerators also lists
    // Ctrl+K for ID_KLONE_AUSWERTEN, so the two tables must be kept in step.
    static const std::vector<MenuText> menus = {
        {"&Datei",
         {
             {ID_FILE_NEW, "&Neu\tStrg+N", "Erstellt ein neues Dokument.", "Neu"},
             {ID_FILE_OPEN, "Ö&ffnen...\tStrg+O", "Öffnet ein bestehendes Dokument.", "Öffnen"},
             {ID_SPEICHERN, "S&peichern\tStrg+S", "Speichert das aktive Dokument.", "Speichern"},
             {ID_FILE_SAVE_AS, "Speichern &unter...", "Speichert das aktive Dokument unter neuem Namen.",
              "Speichern unter"},
             {ID_KLONE_AUSWERTEN, "&Klone auswerten...\tStrg+K",
              "Wertet viele Klone (Spuren, FASTA, FASTQ) gegen eine Referenz aus.", "Klone auswerten"},
             {ID_WORD, "Datei an Word senden...", "Sendet die Ergebnisdatei an Word", "Ergebnis an Word senden"},
             {0, nullptr, nullptr, nullptr},
             {ID_FILE_PRINT, "&Drucken...\tStrg+P", "Druckt das aktive Dokument.", "Drucken"},
             {ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "Ändert den Drucker und die Druckoptionen.",
              "Druckereinrichtung"},
             {ID_FILE_PRINT_PREVIEW, "Druckvorschau...", "Zeigt die Seite im Druckformat an", "Druckansicht zeigen"},
             {0, nullptr, nullptr, nullptr},
             {ID_FILE_MRU_FILE1, "Letzte Datei", "Öffnet dieses Dokument.", ""},
             {0, nullptr, nullptr, nullptr},
             {ID_APP_EXIT, "&Beenden", "Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.",
              "Beenden"},
         }},
        {"&Bearbeiten",
         {
             {ID_EDIT_UNDO, "&Rückgängig\tStrg+Z", "Macht die letzte Aktion rückgängig.", "Rückgängig"},
             {0, nullptr, nullptr, nullptr},
             {ID_EDIT_CUT, "&Ausschneiden\tStrg+X", "Entfernt die Markierung und überträgt sie in die Zwischenablage.",
              "Ausschneiden"},
             {ID_EDIT_COPY, "&Kopieren\tStrg+C", "Kopiert die Markierung und überträgt sie in die Zwischenablage.",
              "Kopieren"},
             {ID_EDIT_PASTE, "E&infügen\tStrg+V", "Fügt den Inhalt der Zwischenablage ein.", "Einfügen"},
             {ID_ALLES_MARKIEREN, "&Alles markieren\tStrg+A", "markiert den gesamten Text in der Datei",
              "alles markieren"},
             {0, nullptr, nullptr, nullptr},
             {ID_OPTIONEN, "Einstellungen...", "Zeigt die Einstellungen an", "Einstellungen..."},
         }},
        {"&Ansicht",
         {
             {ID_VIEW_TOOLBAR, "&Symbolleiste", "Blendet die Symbolleiste ein oder aus.",
              "Symbolleiste ein-/ausschalten"},
             {ID_VIEW_STATUS_BAR, "S&tatusleiste", "Blendet die Statusleiste ein oder aus.",
              "Statusleiste ein-/ausschalten"},
             {0, nullptr, nullptr, nullptr},
             {ID_GO_BACK, "Zurück\tAlt+Nach-links", "Vorherige Seite anzeigen", "Zurück"},
             {ID_GO_FORWARD, "Vorwärts\tAlt+Nach Rechts", "Nächste Seite anzeigen", "Vorwärts"},
             {ID_GO_START_PAGE, "Startseite Blast\t Alt+Pos1", "Blast anzeigen", "Startseite Blast"},
             {ID_VIEW_REFRESH, "Aktualisieren\tF5", "Seite erneut laden", "Aktualisieren"},
             {ID_VIEW_STOP, "Abbrechen\tEsc", "Ladevorgang beenden", "Abbrechen"},
             {0, nullptr, nullptr, nullptr},
             {ID_PROTOKOLL, "Protokoll öffnen...", "Protokoll öffnen", "Protokoll"},
         }},
        {"&?",
         {
             {ID_HELP_FINDER, "&Hilfethemen", "Listet die Hilfethemen auf.", "Hilfethemen"},
             {0, nullptr, nullptr, nullptr},
             {ID_APP_ABOUT, "Inf&o über Corvina...", "Zeigt Programm-, Versions- und Copyright-Informationen an.",
              "Info"},
             {ID_PROBLEMBERICHT, "Problembericht senden...",
              "Wenn ein Problem aufgetreten ist wird ein Bericht an den Support-Service gesendet",
              "Problembericht senden"},
         }},
    };
    return menus;
}

const CommandText* FindCommandText(int nId)
{
    // Commands that only the toolbar or the keys reach.
    static const CommandText extra[] = {
        {ID_FILE_SAVE, "", "Speichert das aktive Dokument.", "Speichern"},
        {ID_CONTEXT_HELP, "", "Zeigt Hilfe zu einer Schaltfläche, einem Menü oder einem Fenster an.", "Hilfe"},
    };
    // Menu items are searched before the extra entries, so a number found in both returns the
    // menu's texts. Separators carry number 0, so a call with 0 returns the first separator, whose
    // texts are null.
    for (const MenuText& menu : MenuBarTexts())
        for (const CommandText& item : menu.items)
            if (item.nId == nId)
                return &item;
    for (const CommandText& item : extra)
        if (item.nId == nId)
            return &item;
    return nullptr;
}

const std::vector<int>& ToolbarCommands()
{
    // ID_CONTEXT_HELP is on no menu, which is why FindCommandText keeps its texts in the extra
    // table. Every non-zero entry here also has a picture in FindCommandPicture.
    static const std::vector<int> commands = {
        ID_FILE_NEW,   ID_FILE_OPEN,  ID_SPEICHERN,     0,
        ID_EDIT_CUT,   ID_EDIT_COPY,  ID_EDIT_PASTE,    0,
        ID_FILE_PRINT, ID_PROTOKOLL,  ID_WORD,          0,
        ID_GO_BACK,    ID_GO_FORWARD, ID_GO_START_PAGE, ID_VIEW_REFRESH, ID_VIEW_STOP, 0,
        ID_APP_ABOUT,  ID_CONTEXT_HELP,
    };
    return commands;
}

const std::vector<Accelerator>& Accelerators()
{
    // AcceleratorCommand takes the first match, so a key listed twice would only ever send its
    // first command. One command may still have several keys, as ID_EDIT_COPY has Ctrl+C and
    // Ctrl+Insert.
    static const std::vector<Accelerator> table = {
        {Qt::CTRL | Qt::Key_A, ID_ALLES_MARKIEREN},
        {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
        {Qt::CTRL | Qt::Key_K, ID_KLONE_AUSWERTEN},
        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
        {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
        {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
        // The framework's document save, not the menu's own Save.
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
        {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
        {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
        {QKeyCombination(Qt::Key_Escape), ID_VIEW_STOP},
        {QKeyCombination(Qt::Key_F1), ID_HELP},
        {Qt::SHIFT | Qt::Key_F1, ID_CONTEXT_HELP},
        {QKeyCombination(Qt::Key_F5), ID_VIEW_REFRESH},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
        {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
        {Qt::ALT | Qt::Key_Home, ID_GO_START_PAGE},
        {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
        {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
        {Qt::ALT | Qt::Key_Left, ID_GO_BACK},
        {Qt::ALT | Qt::Key_Right, ID_GO_FORWARD},
        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
        {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    };
    return table;
}

int AcceleratorCommand(QKeyCombination key)
{
    // The keypad sends the same keys; the accelerators do not tell them apart.
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    const auto& table = Accelerators();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Accelerator& a) { return a.key == plain; });
    // No CommandId has the value 0, so 0 tells the caller the key is no accelerator.
    return found == table.end() ? 0 : found->nId;
}

const CommandPicture* FindCommandPicture(int nId)
{
    struct Entry {
        int nId;
        CommandPicture picture;
    };
    // Menu commands that are not on the toolbar, such as ID_KLONE_AUSWERTEN, have no entry here
    // and get null.
    static const Entry pictures[] = {
        {ID_FILE_NEW, {"document-new", "new"}},
        {ID_FILE_OPEN, {"document-open", "open"}},
        {ID_SPEICHERN, {"document-save", "save"}},
        {ID_EDIT_CUT, {"edit-cut", "cut"}},
        {ID_EDIT_COPY, {"edit-copy", "copy"}},
        {ID_EDIT_PASTE, {"edit-paste", "paste"}},
        {ID_FILE_PRINT, {"document-print", "print"}},
        {ID_PROTOKOLL, {"text-x-generic", "protocol"}},
        {ID_WORD, {"x-office-document", "word"}},
        {ID_GO_BACK, {"go-previous", "back"}},
        {ID_GO_FORWARD, {"go-next", "forward"}},
        {ID_GO_START_PAGE, {"go-home", "blast_start"}},
        {ID_VIEW_REFRESH, {"view-refresh", "refresh"}},
        {ID_VIEW_STOP, {"process-stop", "stop"}},
        {ID_APP_ABOUT, {"help-about", "about"}},
        {ID_CONTEXT_HELP, {"help-contextual", "context_help"}},
    };
    for (const Entry& entry : pictures)
        if (entry.nId == nId)
            return &entry.picture;
    return nullptr;
}
