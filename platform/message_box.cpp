/*
 * Routes every message box to a handler: the calling thread's innermost ThreadMessageBoxScope if
 * one is active, else the process's handler. Scopes chain through a thread_local pointer, each
 * remembering the handler it replaced and restoring it on destruction, so scopes must end in
 * reverse order of creation.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/encoding.h"

namespace {

MessageBoxHandler& CurrentHandler()
{
    // A function-local static is built on its first call, so it is ready even when called from
    // another file's static initialiser.
    static MessageBoxHandler handler = StandardErrorMessageBox;
    return handler;
}

// The innermost scope of this thread; null: the process's handler.
thread_local const MessageBoxHandler* t_pThreadHandler = nullptr;

} // namespace

int FirstButton(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    if (!handler)
        handler = StandardErrorMessageBox;
    return std::exchange(CurrentHandler(), std::move(handler));
}

int StandardErrorMessageBox(const char* text, unsigned type)
{
    const std::string line = Cp1252ToUtf8(text ? text : "");
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    return FirstButton(type);
}

int AfxMessageBox(const char* text, unsigned type)
{
    const MessageBoxHandler& handler = t_pThreadHandler ? *t_pThreadHandler : CurrentHandler();
    // A null text reaches the handler as an empty string, so handlers never receive null.
    return handler(text ? text : "", type);
}

ThreadMessageBoxScope::ThreadMessageBoxScope(MessageBoxHandler handler)
    : m_handler(handler ? std::move(handler) : MessageBoxHandler(StandardErrorMessageBox)),
      m_pPrevious(std::exchange(t_pThreadHandler, &m_handler))
{
}

ThreadMessageBoxScope::~ThreadMessageBoxScope()
{
    t_pThreadHandler = m_pPrevious;
}
