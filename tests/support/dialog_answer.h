#pragma once
// Answers the next dialog of a kind once it is shown: looks for it from the event loop
// every 50 ms (for at most 15 s) and hands it to the answer, which must close it.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

template <typename Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(Dialog*)> answer) : m_state(std::make_shared<State>())
    {
        m_state->answer = std::move(answer);
        Arm(m_state);
    }
    ~DialogAnswer() { m_state->bCancelled = true; }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    bool Shown() const { return m_state->bShown; }

private:
    struct State {
        std::function<void(Dialog*)> answer;
        bool bShown = false;
        bool bCancelled = false;
        int nTries = 0;
    };

    static void Arm(std::shared_ptr<State> state)
    {
        QTimer::singleShot(50, [state] {
            if (state->bCancelled || state->bShown)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialog*>(w); dialog && dialog->isVisible()) {
                    state->bShown = true;
                    state->answer(dialog);
                    return;
                }
            }
            if (++state->nTries < 300)
                Arm(state);
        });
    }

    std::shared_ptr<State> m_state;
};
