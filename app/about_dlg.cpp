/*
 * Builds the about dialog by hand. The resource picture fills the dialog at its own size, and the
 * OK button sits over it 12 pixels from the bottom right corner and accepts the dialog.
 */
#include "app/about_dlg.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Info über Corvina"));
    const QPixmap picture(QStringLiteral(":/about/corvina_about.png"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("AboutPicture"));
    label->setPixmap(picture);
    label->setGeometry(0, 0, picture.width(), picture.height());
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    const QSize button = ok->sizeHint();
    ok->setGeometry(picture.width() - button.width() - 12, picture.height() - button.height() - 12, button.width(),
                    button.height());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Fixed to the picture's size, so the dialog cannot be resized and the button's placement
    // stays valid.
    setFixedSize(picture.size());
}
