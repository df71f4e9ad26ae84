// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Anwendung.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include "ui/Stil.h"

// Starts the Qt application, shows the main window and turns exceptions from commands into an
// error box. Initialize sets the style and Qt's translation, and Run shows the window and enters
// the event loop. Commands go through handle, which passes what they throw to showException. The
// title is worked out once, here, and becomes the caption of that box.
Anwendung::Anwendung(int &argc, char **argv)
    : QApplication(argc, argv), title_(titleFromExecutable(applicationFilePath()))
{
}

Anwendung *Anwendung::instance()
{
    QCoreApplication *app = QCoreApplication::instance();
    auto *application = qobject_cast<Anwendung *>(app);
    if (!application)
        qFatal("Anwendung::instance(): the application object is %s, not an Anwendung",
               app ? app->metaObject()->className() : "missing");
    return application;
}

QString Anwendung::titleFromExecutable(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // Without a full stop the whole name stays: KESSOMAT.EXE and KESSOMAT both end as Kessomat,
    // while .profile leaves an empty title.
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

void Anwendung::Initialize()
{
    setStyle(new Stil);

    // Qt's own strings (the text field's context menu, the box's button)
    // in the user's language.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

int Anwendung::Run()
{
    if (mainForm_) {
        if (!MainFormOnTaskBar)
            mainForm_->setWindowFlag(Qt::Tool);
        mainForm_->setAttribute(Qt::WA_DeleteOnClose);
        mainForm_->show();
    }
    return exec();
}

void Anwendung::HelpContext(int)
{
    throw HelpError(kessomat::MeldungKeineHilfe);
}

bool Anwendung::handle(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::exception &error) {
        showException(error);
    }
    return false;
}

void Anwendung::showException(const std::exception &error)
{
    const QString message = QString::fromStdString(kessomat::MitSchlusspunkt(error.what()));
    // The box runs its own event loop, in which this window may be deleted; the QPointer then
    // turns null.
    QPointer<QWidget> active = activeWindow();
    QMessageBox box(QMessageBox::Critical, title_, message, QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Queued before exec(), which blocks until the box closes, so the signal is emitted from
    // inside the box's event loop. The QPointer covers a box that is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, shown = QPointer<QMessageBox>(&box)] {
            if (shown)
                emit errorBoxShown(shown);
        },
        Qt::QueuedConnection);
    box.exec();
    // Back to the window the error came from, with its focus as it was.
    if (active)
        active->activateWindow();
}
