#pragma once
// A push button that shows a colour of the settings instead of a text: a raised frame, a
// black frame inside it and the colour filling the middle. The button is bound to the
// settings field itself, so it always shows the value in force.

#include <QColor>
#include <QPushButton>

#include "platform/colorref.h"

// COLORREF keeps red in the low byte; QColor wants the channels by name.
QColor QColorFromColorref(COLORREF clr);
COLORREF ColorrefFromQColor(const QColor& colour);

class CColourButton : public QPushButton {
    Q_OBJECT
public:
    CColourButton(COLORREF& rField, QWidget* pParent);

    COLORREF& Field() const { return *m_pField; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    COLORREF* m_pField;
};
