#pragma once
// The core's message boxes as QMessageBox dialogs with German buttons.

class QWidget;

// The handler for SetMessageBoxHandler: a modal QMessageBox over the active window, titled
// "Corvina", with the buttons and the icon of the MB_ style; returns the ID... answer.
int QtMessageBox(const char* text, unsigned type);
