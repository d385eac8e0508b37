#pragma once
// Answers the next file box that opens: picks a path and confirms, or cancels. The box is
// the real QFileDialog; the answer is given from the event loop once the box is shown.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <functional>

#include "tests/support/dialog_answer.h"

class FileDialogDriver {
public:
    // path empty: cancel. inspect: called with the box before it is answered.
    explicit FileDialogDriver(QString path, std::function<void(QFileDialog*)> inspect = {})
        : m_answer([path = std::move(path), inspect = std::move(inspect)](QFileDialog* box) {
            if (inspect)
                inspect(box);
            if (path.isEmpty()) {
                static_cast<QDialog*>(box)->reject();
                return;
            }
            // As the user would: the folder, then the name typed into the box's name field.
            const QFileInfo info(path);
            box->setDirectory(info.absolutePath());
            if (auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(info.fileName());
            static_cast<QDialog*>(box)->accept();
            if (box->isVisible()) {
                ADD_FAILURE() << "the file box did not take " << path.toStdString();
                static_cast<QDialog*>(box)->reject();
            }
        })
    {
    }

    bool Shown() const { return m_answer.Shown(); }

private:
    DialogAnswer<QFileDialog> m_answer;
};
