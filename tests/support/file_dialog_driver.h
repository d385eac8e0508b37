#pragma once
// Answers the next file box that opens: picks a path and confirms, or cancels. The box is
// the real QFileDialog; the answer is given from the event loop once the box is shown.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <QTimer>
#include <functional>
#include <memory>

class FileDialogDriver {
public:
    // path empty: cancel. inspect: called with the box before it is answered.
    explicit FileDialogDriver(QString path, std::function<void(QFileDialog*)> inspect = {})
        : m_state(std::make_shared<State>())
    {
        m_state->path = std::move(path);
        m_state->inspect = std::move(inspect);
        Arm(m_state);
    }
    ~FileDialogDriver() { m_state->bCancelled = true; }
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    bool Shown() const { return m_state->bShown; }

private:
    struct State {
        QString path;
        std::function<void(QFileDialog*)> inspect;
        bool bShown = false;
        bool bCancelled = false;
        int nTries = 0;
    };

    static void Arm(std::shared_ptr<State> state)
    {
        QTimer::singleShot(20, [state] {
            if (state->bCancelled || state->bShown)
                return;
            QFileDialog* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    box = d;
            if (!box) {
                if (++state->nTries < 250)
                    Arm(state);
                return;
            }
            state->bShown = true;
            if (state->inspect)
                state->inspect(box);
            if (state->path.isEmpty()) {
                static_cast<QDialog*>(box)->reject();
                return;
            }
            // As the user would: the folder, then the name typed into the box's name field.
            const QFileInfo info(state->path);
            box->setDirectory(info.absolutePath());
            if (auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(info.fileName());
            static_cast<QDialog*>(box)->accept();
            if (box->isVisible()) {
                ADD_FAILURE() << "the file box did not take " << state->path.toStdString();
                static_cast<QDialog*>(box)->reject();
            }
        });
    }

    std::shared_ptr<State> m_state;
};
