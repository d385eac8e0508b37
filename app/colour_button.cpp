#include "app/colour_button.h"

#include <QPainter>

QColor QColorFromColorref(COLORREF clr)
{
    return QColor(static_cast<int>(clr & 0xFF), static_cast<int>((clr >> 8) & 0xFF),
                  static_cast<int>((clr >> 16) & 0xFF));
}

COLORREF ColorrefFromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<COLORREF>(rgb.red()) | static_cast<COLORREF>(rgb.green()) << 8 |
           static_cast<COLORREF>(rgb.blue()) << 16;
}

CColourButton::CColourButton(COLORREF& rField, QWidget* pParent) : QPushButton(pParent), m_pField(&rField)
{
}

void CColourButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int r = width();
    const int b = height();
    // The ring between the two frames shows the dialog behind the button.
    painter.fillRect(rect(), palette().color(QPalette::Window));

    // Raised frame: light falls from the top left. Each edge stops short of the corner
    // that the other colour owns.
    painter.fillRect(0, 0, r - 1, 1, Qt::white);
    painter.fillRect(0, 0, 1, b - 1, Qt::white);
    painter.fillRect(r - 1, 0, 1, b, Qt::black);
    painter.fillRect(0, b - 1, r, 1, Qt::black);

    // Black frame at (2, 2), r - 4 by b - 4: its last row and column are r - 3 and b - 3.
    painter.fillRect(2, 2, r - 4, 1, Qt::black);
    painter.fillRect(2, 2, 1, b - 4, Qt::black);
    painter.fillRect(r - 3, 2, 1, b - 4, Qt::black);
    painter.fillRect(2, b - 3, r - 4, 1, Qt::black);

    painter.fillRect(QRect(QPoint(3, 3), QPoint(r - 4, b - 4)), QColorFromColorref(*m_pField));
}
