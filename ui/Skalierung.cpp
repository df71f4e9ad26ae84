// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Skalierung.h"

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "ui/Textmessung.h"

int mulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

QRect scaledRect(const QRect &rect, int m, int d)
{
    const int left = mulDiv(rect.x(), m, d);
    const int top = mulDiv(rect.y(), m, d);
    const int right = mulDiv(rect.x() + rect.width(), m, d);
    const int bottom = mulDiv(rect.y() + rect.height(), m, d);
    return {left, top, right - left, bottom - top};
}

namespace {

bool managedByLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// The window as its description lays it out, before any scaling: every
// control's rectangle, the inner margins and spacing of the layouts, and the
// window's size. Scaling always starts from here, so that each control is
// scaled exactly once whatever factor is tried.
struct DesignGeometry {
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

    static DesignGeometry of(QWidget *window)
    {
        DesignGeometry design{window->size(), {}, {}};
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!managedByLayout(widget))
                design.controls.append({widget, widget->geometry()});
            if (QLayout *layout = widget->layout())
                design.layouts.append({layout, layout->contentsMargins(), layout->spacing()});
        }
        return design;
    }

    void applyScaled(QWidget *window, int m, int d) const
    {
        const auto scaled = [m, d](int v) { return mulDiv(v, m, d); };
        for (const Control &control : controls) {
            const QRect rect = scaledRect(control.rect, m, d);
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

} // namespace

void scaleUntilTextsFit(QWidget *window, int m, int d)
{
    // The design's rule scales the window by the window font's text height
    // over the design's (m / d). That keeps a face of another height in
    // proportion, but not one of another width: on Linux the stand-in faces
    // differ far more in width than in height (DejaVu Sans sets "Abweichung"
    // 68 pixels wide where the 59-pixel label was drawn for 58). So the
    // window is scaled by the height ratio, or by more, in steps of 1 / 8d
    // (1/104 for the design's 13 pixels: under one per cent), until every
    // text fits its control. The fonts stay at the height the rule gives
    // them; the controls grow around them.
    constexpr int steps = 8;
    const DesignGeometry design = DesignGeometry::of(window);
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(window))
            controls.append(widget);
    }
    const auto everyTextFits = [&controls] {
        return std::all_of(controls.begin(), controls.end(), showsWholeText);
    };
    const int first = m * steps;
    int scaled = first;
    design.applyScaled(window, scaled, d * steps);
    // At most twice the height ratio: a face that needs more is broken.
    while (!everyTextFits() && scaled < 2 * first)
        design.applyScaled(window, ++scaled, d * steps);
}
