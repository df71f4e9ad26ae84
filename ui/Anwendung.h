// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>

#include "core/fehler.h"

class QMessageBox;

// A help request that no help system can answer.
class HelpError : public kessomat::Fehler {
public:
    using kessomat::Fehler::Fehler;
};

// The application object: starts the program, owns the main window, and
// reports every error that leaves a command in one error box, after which
// the program goes on. Commands run through handle(); no exception ever
// crosses Qt's event loop.
class Anwendung : public QApplication {
    Q_OBJECT

public:
    Anwendung(int &argc, char **argv);

    // Start-up hook; the calculator has nothing to do in it but load Qt's
    // own translations for the user's language.
    void Initialize();

    // The main window owns the taskbar entry (it is never a tool window).
    bool MainFormOnTaskBar = false;

    // Builds a window of the class; the first one built is the main window.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = new Form;
        if (!mainForm_)
            mainForm_ = reference;
    }

    // Shows the main window and runs the event loop until it closes.
    int Run();

    // The title: the caption of the error box.
    QString Title() const { return title_; }

    // The title rule: the executable's file name without its folder, cut at
    // its first full stop, the first character kept and the rest in lower case.
    static QString titleFromExecutable(const QString &path);

    // Hands a help context to the help system. None is installed, so every
    // request fails.
    [[noreturn]] void HelpContext(int context);

    // Runs a command; an error that leaves it is shown in the error box.
    // Returns whether the command finished without an error.
    bool handle(const std::function<void()> &command);

    // The error box: modal, the title as caption, a stop icon, one OK button.
    void showException(const std::exception &error);

    // The program's application object. Anything else (no application
    // object, or one of another class) ends the program with a message:
    // the window's commands cannot run without it.
    static Anwendung *instance();

signals:
    // The error box is open (for tests and assistive tools that wait on it).
    void errorBoxShown(QMessageBox *box);

private:
    QString title_;
    QPointer<QWidget> mainForm_;
};
