#pragma once
// Message boxes for the core. Every box goes through a replaceable handler, so the
// desktop program shows a dialog, the command-line tool writes to standard error and
// tests record what would have been shown; a thread may route its own boxes elsewhere for
// a while. Texts are Windows-1252 bytes.

#include <functional>

// Styles: buttons in the low nibble, icons in the second.
enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_RETRYCANCEL = 0x05,
    MB_ICONERROR = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

constexpr unsigned MB_TYPEMASK = 0x0F;
constexpr unsigned MB_ICONMASK = 0xF0;

// Answers.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Shows text with the given style and returns the answer (an ID... value).
using MessageBoxHandler = std::function<int(const char* text, unsigned type)>;

// Installs a handler and returns the previous one; an empty handler restores the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer of the style's first button (OK, Yes, Abort or Retry): what a box answers when
// nobody is there to choose.
int FirstButton(unsigned type);

// The default handler: writes the text (converted to UTF-8) to standard error and answers
// with the first button of the style (OK, Yes, Abort or Retry).
int StandardErrorMessageBox(const char* text, unsigned type);

// Shows a box through this thread's handler, or else the process's; returns its answer.
int AfxMessageBox(const char* text, unsigned type = MB_OK);

// Routes the boxes of the calling thread to handler for as long as it lives, while every
// other thread keeps the process's handler. An analysis collects its messages this way, so
// that analyses running side by side never see each other's boxes and none of them reaches
// a window. Scopes nest; each must end on the thread that made it.
class ThreadMessageBoxScope {
public:
    explicit ThreadMessageBoxScope(MessageBoxHandler handler);
    ~ThreadMessageBoxScope();
    ThreadMessageBoxScope(const ThreadMessageBoxScope&) = delete;
    ThreadMessageBoxScope& operator=(const ThreadMessageBoxScope&) = delete;

private:
    MessageBoxHandler m_handler;
    const MessageBoxHandler* m_pPrevious;
};
