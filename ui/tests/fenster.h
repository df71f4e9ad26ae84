// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the window tests: a fresh, shown and active window, its
// controls by name, and the error box caught while it is open.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string_view>

#include "core/befehl.h"

#include "ui/Anwendung.h"
#include "ui/BitBtn.h"
#include "ui/Delta2.h"
#include "ui/RadioGroup.h"

class Fenster {
public:
    Fenster() : form_(std::make_unique<TFDelta2>())
    {
        form_->show();
        if (!QTest::qWaitForWindowActive(form_.get()))
            qFatal("the window did not become active");
    }

    TFDelta2 *form() const { return form_.get(); }

    template <class T = QWidget>
    T *control(std::string_view name) const
    {
        const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        auto *widget = form_->findChild<T *>(objectName);
        if (!widget)
            qFatal("no control %s", qPrintable(objectName));
        return widget;
    }

    QLineEdit *edit() const { return control<QLineEdit>("Edit1"); }
    RadioGroup *chances() const { return control<RadioGroup>("rg1"); }
    QRadioButton *chance(int index) const { return chances()->button(index); }
    QString panel(std::string_view name) const { return control<QLabel>(name)->text(); }

    // The seven result panels' texts in the order the window writes them.
    QStringList panels() const
    {
        QStringList texts;
        for (const std::string_view name : kessomat::AusgabePanels)
            texts << panel(name);
        return texts;
    }

private:
    std::unique_ptr<TFDelta2> form_;
};

// Runs an action that may open the error box; closes the box with its OK
// button once it is open and returns its caption and text (empty when no box
// opened).
struct ErrorBoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
};

template <class Action>
ErrorBoxSeen catchErrorBox(Action action)
{
    ErrorBoxSeen seen;
    QMetaObject::Connection connection = QObject::connect(
        Anwendung::instance(), &Anwendung::errorBoxShown, [&seen](QMessageBox *box) {
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = static_cast<int>(box->buttons().size());
            seen.modal = box->isModal() && QApplication::activeModalWidget() == box;
            QTest::keyClick(box, Qt::Key_Return);  // OK, by the keyboard as a user would
        });
    action();
    QObject::disconnect(connection);
    return seen;
}
