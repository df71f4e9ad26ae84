// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Formular.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/BitBtn.h"
#include "ui/Rahmen.h"

namespace {

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) != nullptr;
}

// Controls that take the focus from the arrow keys: those with a focus policy,
// and containers the description marks as able to hold the focus.
bool canTakeFocus(const QWidget *widget)
{
    return widget->isVisibleTo(widget->window()) && widget->isEnabled()
        && (widget->focusPolicy() != Qt::NoFocus || widget->property("canFocus").toBool());
}

bool managedByLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

} // namespace

Formular::Formular(QWidget *parent) : QWidget(parent)
{
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, &Formular::followFirstShowing);
}

Formular::~Formular()
{
    qApp->removeEventFilter(this);
}

int Formular::mulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

QRect Formular::scaledRect(const QRect &rect, int m, int d)
{
    const int left = mulDiv(rect.x(), m, d);
    const int top = mulDiv(rect.y(), m, d);
    const int right = mulDiv(rect.x() + rect.width(), m, d);
    const int bottom = mulDiv(rect.y() + rect.height(), m, d);
    return {left, top, right - left, bottom - top};
}

QPoint Formular::centredPosition(const QRect &primary, const QRect &virtualDesktop, const QSize &outer)
{
    // Integer division truncates toward zero, as the design asks.
    const int left = primary.x() + (primary.width() - outer.width()) / 2;
    const int top = primary.y() + (primary.height() - outer.height()) / 2;
    return {qMax(left, virtualDesktop.left()), qMax(top, virtualDesktop.top())};
}

void Formular::warnOfUnknownProperties() const
{
    // Qt keeps dynamic properties of its own, all named "_q_...".
    static QSet<QByteArray> warned;
    QList<const QObject *> controls{this};
    for (const QWidget *widget : findChildren<QWidget *>())
        controls.append(widget);
    for (const QObject *control : controls) {
        for (const QByteArray &name : control->dynamicPropertyNames()) {
            const std::string_view view(name.constData(), static_cast<std::size_t>(name.size()));
            if (name.startsWith("_q_")
                || std::find(DescriptionProperties.begin(), DescriptionProperties.end(), view)
                    != DescriptionProperties.end())
                continue;
            const QByteArray key = control->objectName().toUtf8() + '/' + name;
            if (warned.contains(key))
                continue;
            warned.insert(key);
            qWarning("Formular: the form description gives %s an unknown property \"%s\"",
                     qPrintable(control->objectName()), name.constData());
        }
    }
}

void Formular::applyDescription()
{
    warnOfUnknownProperties();
    Qt::WindowFlags flags = windowFlags();
    if (property("borderStyle").toString() == QLatin1String("dialog")) {
        // Title, system menu and close box only; with the fixed size below
        // the window manager offers no maximize either.
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (property("formStyle").toString() == QLatin1String("stayOnTop"))
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    centreOnShow_ = property("position").toString() == QLatin1String("mainFormCenter");
    if (property("color").toString() == QLatin1String("buttonFace")) {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    }

    applyFonts();
    // Labels that size themselves to their text, as the description marks them.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->property("autoSize").toBool())
            widget->resize(widget->sizeHint());
    }
    measuredTextHeight_ = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
    if (measuredTextHeight_ != DesignTextHeight)
        scaleBy(measuredTextHeight_, DesignTextHeight);

    if (property("borderStyle").toString() == QLatin1String("dialog"))
        setFixedSize(size());

    // The window's keys, watched from here on: only now do the controls of
    // the description exist, for this class and for any that derives from it.
    qApp->installEventFilter(this);
}

// The family to draw a description's font with: its own where installed,
// else the first installed of the faces that stand in for it. Only the
// Windows dialog font has stand-ins; the metric-compatible free faces come
// closest to it in width. Resolved here once, so that Qt never goes looking
// for fallbacks of a family that does not exist.
static QString installedFamily(const QString &family)
{
    if (family != QLatin1String("MS Sans Serif"))
        return family;
    const QStringList candidates{family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Helvetica")};
    // The list of installed families, not QFontDatabase::hasFamily: asked
    // for a family that is not there, that makes fontconfig search its
    // aliases, which costs more than the whole rest of the window.
    const QStringList installed = QFontDatabase::families();
    for (const QString &candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return family;
}

void Formular::applyFonts()
{
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    QList<QWidget *> widgets = findChildren<QWidget *>();
    widgets.prepend(this);
    for (QWidget *widget : widgets) {
        const int height = widget->property("fontHeight").toInt();
        if (height == 0)
            continue;
        QFont font = widget->font();
        font.setFamily(installedFamily(font.family()));
        font.setPixelSize(mulDiv(std::abs(height), dpi, 96));
        widget->setFont(font);
    }
}

void Formular::scaleBy(int m, int d)
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (!managedByLayout(widget))
            widget->setGeometry(scaledRect(widget->geometry(), m, d));
        if (widget->property("fontHeight").toInt() != 0) {
            QFont font = widget->font();
            font.setPixelSize(mulDiv(font.pixelSize(), m, d));
            widget->setFont(font);
        }
    }
    resize(mulDiv(width(), m, d), mulDiv(height(), m, d));
}

void Formular::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centreOnShow_ && !centred_) {
        centred_ = true;
        centre({});
        sinceFirstShowing_.start();
        frameWatch_.start();
    }
}

void Formular::followFirstShowing()
{
    // The window manager frames the window only after it is mapped. Until it
    // says how, the window stands centred by its bare size; then it is
    // centred by its outer size, once, and left alone from then on. A window
    // manager that draws no frame says nothing: after ten seconds the window
    // stays as it is.
    if (const auto frame = windowManagerFrame(this)) {
        frameWatch_.stop();
        centre(*frame);
    } else if (sinceFirstShowing_.elapsed() > 10000) {
        frameWatch_.stop();
    }
}

void Formular::centre(const QMargins &frame)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QPoint outer = centredPosition(primary->geometry(), primary->virtualGeometry(),
                                         size().grownBy(frame));
    // The client area's place: independent of what Qt believes the frame is.
    const QPoint client = outer + QPoint(frame.left(), frame.top());
    if (geometry().topLeft() != client)
        setGeometry(QRect(client, size()));
}

bool Formular::moveFocusToSibling(QWidget *from, bool forward)
{
    // The siblings in the order of the focus chain, which is the tab order.
    QList<QWidget *> siblings;
    QWidget *parent = from->parentWidget();
    QWidget *w = from;
    do {
        if (w->parentWidget() == parent)
            siblings.append(w);
        w = w->nextInFocusChain();
    } while (w && w != from);

    const qsizetype n = siblings.size();
    for (qsizetype step = 1; step < n; ++step) {
        QWidget *candidate = siblings[forward ? step : n - step];
        if (!canTakeFocus(candidate))
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // A radio button reached by the keys is also selected.
        if (auto *radio = qobject_cast<QRadioButton *>(candidate); radio && radio->autoExclusive())
            radio->setChecked(true);
        return true;
    }
    return true;  // no other sibling: the key is spent all the same
}

bool Formular::clickAccelerator(QChar letter)
{
    for (BitBtn *button : findChildren<BitBtn *>()) {
        if (!button->accelerator().isNull() && button->accelerator() == letter.toUpper()
            && button->isVisible() && button->isEnabled()) {
            button->accelerate();
            return true;
        }
    }
    return false;
}

bool Formular::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != this || !isActiveWindow())
        return QWidget::eventFilter(watched, event);
    QWidget *focus = focusWidget();
    if (!focus || target != focus)
        return QWidget::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;

    if (key->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        emit helpRequested(helpContextOf(focus));
        return true;
    }
    if (modifiers == Qt::NoModifier && !isTextInput(focus)) {
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return moveFocusToSibling(focus, false);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return moveFocusToSibling(focus, true);
        default:
            break;
        }
    }
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && !isTextInput(focus)) {
        const QString text = key->text();
        if (text.size() == 1 && text[0].isLetterOrNumber() && clickAccelerator(text[0]))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
