// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Formular.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/BitBtn.h"
#include "ui/Rahmen.h"
#include "ui/Stil.h"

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

    loadPicturesForScreen();
    applyFonts();
    measuredTextHeight_ = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
    if (measuredTextHeight_ != DesignTextHeight)
        scaleFonts(measuredTextHeight_, DesignTextHeight);
    scaleToFitTexts();

    if (property("borderStyle").toString() == QLatin1String("dialog"))
        setFixedSize(size());

    // The window's keys, watched from here on: only now do the controls of
    // the description exist, for this class and for any that derives from it.
    qApp->installEventFilter(this);
}

namespace {

// Where the description's pictures live in the resources.
constexpr auto PictureFolder = ":/bilder";

// The picture drawn for twice the resolution, beside the one the
// description names: NAME@2x.EXT; empty where there is none.
QPixmap pictureAt2x(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.path() + u'/' + info.completeBaseName() + QLatin1String("@2x.") + info.suffix();
    if (!QFileInfo::exists(name))
        return {};
    QPixmap picture(name);
    picture.setDevicePixelRatio(2.0);
    return picture;
}

} // namespace

void Formular::loadPicturesForScreen()
{
    // Qt's uic loads a picture of the description by its file name and
    // keeps no name: the resource it came from is found by its pixels among
    // the pictures of the folder. Only the highest ratio of any screen
    // counts (a picture too fine for a second screen is scaled down
    // smoothly), and only above 1, so at 96 dpi nothing is loaded twice.
    if (qApp->devicePixelRatio() <= 1.0)
        return;
    QList<QPair<QString, QImage>> pictures;
    for (const QFileInfo &file : QDir(QLatin1String(PictureFolder)).entryInfoList(QDir::Files)) {
        if (!file.completeBaseName().endsWith(QLatin1String("@2x")))
            pictures.append({file.filePath(), QImage(file.filePath())});
    }
    const auto finer = [&pictures](const QPixmap &shown) {
        const QImage pixels = shown.toImage();
        for (const auto &[path, image] : pictures) {
            if (image.size() == pixels.size() && image.convertToFormat(pixels.format()) == pixels)
                return pictureAt2x(path);
        }
        return QPixmap();
    };
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->pixmap().isNull()) {
            if (const QPixmap picture = finer(label->pixmap()); !picture.isNull())
                label->setPixmap(picture);
        }
    }
    for (BitBtn *button : findChildren<BitBtn *>()) {
        if (!button->glyph().isNull()) {
            if (const QPixmap picture = finer(button->glyph()); !picture.isNull())
                button->setGlyph(picture);
        }
    }
}

// The family to draw a description's font with: its own where installed,
// else the first installed of the faces that stand in for it. Only the
// Windows dialog font has stand-ins: first the faces metric-compatible with
// Arial, which come closest to it in width, then common sans faces, and
// where none of them is installed the system's own sans serif face. Resolved
// here once, so that Qt never goes looking for fallbacks of a family that
// does not exist (with a bare font configuration fontconfig's best match for
// an unknown family can be any face at all: a mathematical or a monospaced
// one).
static QString installedFamily(const QString &family)
{
    if (family != QLatin1String("MS Sans Serif"))
        return family;
    static const char *const candidates[] = {
        "MS Sans Serif", "Microsoft Sans Serif",
        "Liberation Sans", "Arimo", "Arial", "Helvetica", "Nimbus Sans", "Nimbus Sans L", "FreeSans",
        "Noto Sans", "DejaVu Sans", "Bitstream Vera Sans",
    };
    // The list of installed families, not QFontDatabase::hasFamily: asked
    // for a family that is not there, that makes fontconfig search its
    // aliases, which costs more than the whole rest of the window.
    const QStringList installed = QFontDatabase::families();
    for (const char *candidate : candidates) {
        const QString name = QLatin1String(candidate);
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    system.setStyleHint(QFont::SansSerif);
    return QFontInfo(system).family();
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

void Formular::scaleFonts(int m, int d)
{
    // The fonts that controls set for themselves keep their proportion to
    // the window font.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->property("fontHeight").toInt() != 0) {
            QFont font = widget->font();
            font.setPixelSize(mulDiv(font.pixelSize(), m, d));
            widget->setFont(font);
        }
    }
}

namespace {

// The window as its description lays it out, before any scaling: every
// control's rectangle, the inner margins and spacing of the layouts, and the
// window's size. Scaling always starts from here, so that each control is
// scaled exactly once whatever factor is tried.
struct Entwurf {
    struct Control {
        QWidget *widget;
        QRect rect;
    };
    struct Layout {
        QLayout *layout;
        QMargins margins;
        int spacing;
    };
    QSize size;
    QList<Control> controls;
    QList<Layout> layouts;

    static Entwurf of(QWidget *window)
    {
        Entwurf entwurf{window->size(), {}, {}};
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!managedByLayout(widget))
                entwurf.controls.append({widget, widget->geometry()});
            if (QLayout *layout = widget->layout())
                entwurf.layouts.append({layout, layout->contentsMargins(), layout->spacing()});
        }
        return entwurf;
    }

    void apply(QWidget *window, int m, int d) const
    {
        const auto scaled = [m, d](int v) { return Formular::mulDiv(v, m, d); };
        for (const Control &control : controls) {
            const QRect rect = Formular::scaledRect(control.rect, m, d);
            // A control that sizes itself to its content (a label to its
            // text, a picture to its image) takes its place from the scaling
            // and its size from the content alone.
            if (control.widget->property("autoSize").toBool())
                control.widget->setGeometry(QRect(rect.topLeft(), control.widget->sizeHint()));
            else
                control.widget->setGeometry(rect);
        }
        for (const Layout &layout : layouts) {
            layout.layout->setContentsMargins(scaled(layout.margins.left()), scaled(layout.margins.top()),
                                              scaled(layout.margins.right()), scaled(layout.margins.bottom()));
            if (layout.spacing > 0)
                layout.layout->setSpacing(scaled(layout.spacing));
        }
        window->resize(scaled(size.width()), scaled(size.height()));
        for (const Layout &layout : layouts)
            layout.layout->activate();
    }
};

// The text as shown: a caption's "&" marks its accelerator and is not drawn.
QString shownText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

// The width a single line of text covers with ink, from the left edge where
// it is drawn: glyphs may reach left of the pen and right of the advance.
// The font's metrics round each glyph's ink outward to whole pixels, and a
// column only a little touched by the edge of a glyph is just its
// anti-aliased fringe: where the metrics put the ink exactly one column past
// the room, the text is drawn and its columns at least a quarter dark are
// counted (Liberation Sans sets "Abweichung" in 59 such columns, where its
// metrics say 60, and the design's label is 59 wide).
int inkWidth(const QFont &font, const QString &text, int room)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    const int left = qMin(bounds.left(), 0);
    const int width = qMax(bounds.right() + 1, metrics.horizontalAdvance(text)) - left;
    if (width != room + 1)
        return width;
    QImage canvas(width + 2, metrics.height() + 2, QImage::Format_Alpha8);
    canvas.fill(0);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.drawText(1 - left, 1 + metrics.ascent(), text);
    }
    int right = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar *line = canvas.constScanLine(y);
        for (int x = right; x < canvas.width(); ++x) {
            if (line[x] >= 64)
                right = x + 1;
        }
    }
    return qMax(right - 1, 0);
}

bool fitsRoom(int width, int height, const QRect &room)
{
    return width <= room.width() && height <= room.height();
}

bool labelShowsWholeText(const QLabel *label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return true;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (!label->wordWrap())
        return fitsRoom(inkWidth(label->font(), label->text(), room.width()), metrics.height(), room);
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                               Qt::TextWordWrap | label->alignment(), label->text());
    return fitsRoom(wrapped.width(), wrapped.height(), room);
}

bool buttonShowsWholeText(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    // Qt sets the icon four pixels before the text and centres both.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return fitsRoom(icon + inkWidth(button->font(), shownText(button->text()), room.width() - icon),
                    qMax(metrics.height(), button->icon().isNull() ? 0 : button->iconSize().height()), room);
}

bool radioShowsWholeText(const QRadioButton *radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    const QFontMetrics metrics(radio->font());
    const QWidget *group = radio->parentWidget();
    return fitsRoom(inkWidth(radio->font(), shownText(radio->text()), room.width()), metrics.height(), room)
        && (!group || group->contentsRect().contains(radio->geometry()));
}

bool groupShowsWholeTitle(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return true;
    const QStyleOptionGroupBox option = groupBoxOption(box);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style sets the title in from the frame's left end; it must end as
    // far in from the right end.
    const int inset = label.left() - option.rect.left();
    return label.right() <= option.rect.right() - inset;
}

bool editShowsWholeText(const QLineEdit *edit)
{
    // A field that holds only a few characters shows all of them: room for
    // as many of the widest digits as it takes, plus Qt's two-pixel margins.
    if (edit->maxLength() > 64)
        return true;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics metrics(edit->font());
    return fitsRoom(metrics.horizontalAdvance(QString(edit->maxLength(), u'0')) + 4, metrics.height(), room);
}

bool showsWholeText(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelShowsWholeText(label);
    if (auto *radio = qobject_cast<const QRadioButton *>(control))
        return radioShowsWholeText(radio);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return buttonShowsWholeText(button);
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return groupShowsWholeTitle(box);
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return editShowsWholeText(edit);
    return true;
}

} // namespace

void Formular::scaleToFitTexts()
{
    // The design's rule scales the window by the window font's text height
    // over the design's 13 pixels. That keeps a face of another height in
    // proportion, but not one of another width: on Linux the stand-in faces
    // differ far more in width than in height (DejaVu Sans sets "Abweichung"
    // 68 pixels wide where the 59-pixel label was drawn for 58). So the
    // window is scaled by the height ratio, or by more, in steps of 1/104
    // (under one per cent), until every text fits its control. The fonts stay
    // at the height the rule gives them; the controls grow around them.
    constexpr int steps = 8;
    const Entwurf entwurf = Entwurf::of(this);
    const int d = DesignTextHeight * steps;
    const int first = measuredTextHeight_ * steps;
    QList<QWidget *> controls;
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->isVisibleTo(this))
            controls.append(widget);
    }
    const auto everyTextFits = [&controls] {
        return std::all_of(controls.begin(), controls.end(), showsWholeText);
    };
    int m = first;
    entwurf.apply(this, m, d);
    // At most twice the height ratio: a face that needs more is broken.
    while (!everyTextFits() && m < 2 * first)
        entwurf.apply(this, ++m, d);
    scale_ = {m, d};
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
