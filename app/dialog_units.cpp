/*
 * Converts dialog-unit rectangles into pixels from a font's mean letter width and its height, and
 * places direct children tagged with such rectangles.
 */
#include "app/dialog_units.h"

#include <QFontMetricsF>
#include <QVariant>
#include <cmath>

QRect DialogUnitsToPixels(const QFont& font, const QRect& units)
{
    const QFontMetricsF metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The mean advance is taken over all 52 letters.
    const double baseX = metrics.horizontalAdvance(alphabet) / alphabet.size();
    const double baseY = metrics.height();
    const int left = static_cast<int>(std::lround(units.x() * baseX / 4));
    const int top = static_cast<int>(std::lround(units.y() * baseY / 8));
    // Edges are rounded separately, then subtracted, so adjacent controls share edges. Example:
    // baseX 7, x 3, width 5 gives left 5 (5.25) and right 14, so the width is 9.
    const int right = static_cast<int>(std::lround((units.x() + units.width()) * baseX / 4));
    const int bottom = static_cast<int>(std::lround((units.y() + units.height()) * baseY / 8));
    return QRect(left, top, right - left, bottom - top);
}

void SetDialogRect(QWidget* w, int x, int y, int cx, int cy)
{
    w->setProperty(kDialogRectProperty, QVariant::fromValue(QRect(x, y, cx, cy)));
}

QSize LayoutDialogChildren(QWidget* dialog, int cxDialog, int cyDialog)
{
    // Only direct children are placed; nested widgets keep their geometry.
    for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant rect = w->property(kDialogRectProperty);
        if (rect.isValid())
            w->setGeometry(DialogUnitsToPixels(dialog->font(), rect.toRect()));
    }
    return DialogUnitsToPixels(dialog->font(), QRect(0, 0, cxDialog, cyDialog)).size();
}
