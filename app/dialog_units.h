#pragma once
// Dialog units: the program's dialogs keep the places of their templates, measured in a
// quarter of the font's mean character width across and an eighth of its height down, so
// that the arrangement stays and scales with the font.

#include <QFont>
#include <QRect>
#include <QWidget>

// The pixel rectangle of a template rectangle (x, y, width, height in dialog units).
QRect DialogUnitsToPixels(const QFont& font, const QRect& units);

// The property that carries a control's template rectangle (a QRect in dialog units).
inline constexpr const char* kDialogRectProperty = "dialogRect";

// Gives w its template rectangle; LayoutDialogChildren places it.
void SetDialogRect(QWidget* w, int x, int y, int cx, int cy);
// Places every direct child of dialog that carries a template rectangle, with the dialog's
// font, and returns the pixel size of a template of cxDialog by cyDialog units.
QSize LayoutDialogChildren(QWidget* dialog, int cxDialog, int cyDialog);
