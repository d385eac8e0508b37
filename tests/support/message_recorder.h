/*
 * Installs a message-box handler on construction that stores each box's text and type and returns
 * the current answer, and puts back the handler it replaced on destruction, so nested recorders
 * must end in reverse order of creation.
 */
#pragma once
// Records the message boxes shown while it lives and answers them as told.

#include <string>
#include <vector>

#include "platform/message_box.h"

struct RecordedMessage {
    std::string text;
    unsigned type;
};

class MessageRecorder {
public:
    explicit MessageRecorder(int nAnswer = IDOK)
        : m_nAnswer(nAnswer)
        , m_previous(SetMessageBoxHandler([this](const char* text, unsigned type) {
            m_messages.push_back({text, type});
            return m_nAnswer;
        }))
    {
    }
    ~MessageRecorder() { SetMessageBoxHandler(m_previous); }
    // Copying is deleted because the installed handler captures this.
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    std::size_t count() const { return m_messages.size(); }
    const std::string& last() const { return m_messages.back().text; }
    void clear() { m_messages.clear(); }
    // Applies from the next box on, since the handler reads m_nAnswer on each call.
    void answer(int nAnswer) { m_nAnswer = nAnswer; }

private:
    int m_nAnswer;
    std::vector<RecordedMessage> m_messages;
    MessageBoxHandler m_previous;
};
